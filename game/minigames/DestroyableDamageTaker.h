#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/Hittable.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

class WinchHolder;

// A rope that holds the winch on the headframe; any hit that reaches a live rope cuts it (its mesh
// shrinks to the knot) and the story counts it. An arrow that cut it is put away.
class DestroyableDamageTaker : public Hittable {
public:
    static constexpr float CutSeconds = 0.5f;

    // A rope was cut (also for every rope a load restores as cut).
    static inline engine::Event<> OnDestroyObject;

    // The rope's cut shape is blend shape 0 of `skinnedRope`; `mesh` is the intact rope.
    void SetParts(WinchHolder* winch, engine::Collider* collider, engine::MeshRenderer* skinnedRope,
                  engine::MeshRenderer* mesh);
    bool IsActiveRope() const { return _isActive; }
    bool IsCut() const { return _isCut; }
    engine::MeshRenderer* SkinnedRope() const { return _skinnedRope.Get(); }

    void Hit(HitData& hitData) override;
    // Collider off, the intact rope hidden, the cut shape 0 -> 100 in half a second, the report.
    void Destroy();
    void Enable();
    void Disable();

private:
    // The holder, kept by its base: the holder's header names the ropes.
    engine::Ref<engine::Behaviour> _winch;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::MeshRenderer> _skinnedRope, _mesh;
    bool _isActive = false;
    bool _isCut = false;
};

// Marks the winch's parts for the level; it has no behaviour.
class DestroyableObject : public engine::Behaviour {};
