#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Tree;

// On a standing tree: a felled trunk falling on it fells it too, and the player gets its
// resources wherever he stands (as much as the weight allows), without a resource event.
class TreeCatcher : public engine::Behaviour {
public:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The blow a trunk deals (it breaks any tree at once) and the knocked tree's yield.
    void Catch(engine::GameObject* trunk);

private:
    void GiveResources();

    engine::Ref<::Tree> _tree;
};
