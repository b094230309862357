#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/shell/scenes/SceneNames.h"

// A scene exit: entering it asks the player to confirm the move to the next location. The zone is a
// trigger volume; story progress switches it on and off.
class TransitionObject : public engine::Behaviour {
public:
    static inline engine::Event<> OnOpenConfirmationWindow;
    static inline engine::Event<> OnCloseConfirmationWindow;

    // The location the exit leads to; none when the scene file named no location, and then the
    // zone stays closed.
    std::optional<SceneNames> TargetScene() const { return _target; }
    void SetTarget(std::optional<SceneNames> target) { _target = target; }
    void SetZoneCollider(engine::Collider* zone) { _zoneCollider = zone; }
    engine::Collider* ZoneCollider() const { return _zoneCollider.Get(); }

    // Opens or closes the zone's trigger. An exit without a target cannot be opened.
    void Enable();
    void Disable();
    bool IsOpen() const;

private:
    std::optional<SceneNames> _target;
    engine::Ref<engine::Collider> _zoneCollider;
};
