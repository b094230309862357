#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/inventory/Collectable.h"

// A caught fish lying on the ice by the hole: it flaps (its animator's catch flag) until picked
// up, and the whole fish goes once it is.
class FishCollectable : public Collectable {
public:
    // The caught fish joins the scene's saved collectables.
    static inline engine::Event<Collectable*> OnSpawnFish;

    // Called by the fishing catch once the fish lies on the ice.
    void Create();

    // A fish re-created at a load lies still.
    void InitializeData(std::shared_ptr<CollectableObjectData> data) override;
    void Deactivate() override;

    engine::Transform* LineAnchor() const { return _lineAnchor.Get(); }

    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    void SetCatchAnimatorFlag(std::string flag) { _catchAnimatorFlag = std::move(flag); }
    void SetLineAnchor(engine::Transform* anchor) { _lineAnchor = anchor; }
    const std::string& CatchAnimatorFlag() const { return _catchAnimatorFlag; }

private:
    engine::Ref<engine::Animator> _animator;
    std::string _catchAnimatorFlag = "Catch";
    engine::Ref<engine::Transform> _lineAnchor;
};
