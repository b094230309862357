#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"

// Lights the outline of every pick-up within reach of the player, so that things worth taking
// stand out of the snow. It sits on a trigger volume that moves with the player; the trigger is
// switched on a second after the start, once the scene's pick-ups are placed and loaded.
class OutlineCollectableHandler : public engine::Behaviour {
public:
    static constexpr float EnableDelay = 1.0f;

    void SetTrigger(engine::Collider* collider) { _collider = collider; }
    engine::Collider* Trigger() const { return _collider.Get(); }
    // The outlines lit now (destroyed ones read empty).
    const std::vector<engine::Ref<engine::Outline>>& OutlineList() const { return _outlineList; }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool IsListed(const engine::Outline* outline) const;

    engine::Ref<engine::Collider> _collider;
    std::vector<engine::Ref<engine::Outline>> _outlineList;
};
