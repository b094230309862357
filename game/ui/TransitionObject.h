#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/shell/difficulty/Difficulties.h"
#include "game/shell/scenes/SceneNames.h"

namespace engine {
class GameObject;
}

class ConfirmationWindow;

// A scene exit: entering it asks the player to confirm the move to the next location; approval
// saves and starts the move. The zone is a trigger volume; story progress switches it on and off,
// and free play opens every exit.
class TransitionObject : public engine::Behaviour {
public:
    static inline engine::Event<> OnOpenConfirmationWindow;
    static inline engine::Event<> OnCloseConfirmationWindow;
    // The scene object that holds the scene's shared dialog.
    static constexpr const char* ConfirmationCanvasName = "ConfirmationCanvas";

    // The location the exit leads to; none when the scene file named no location, and then the
    // zone stays closed.
    std::optional<SceneNames> TargetScene() const { return _target; }
    void SetTarget(std::optional<SceneNames> target) { _target = target; }
    void SetZoneCollider(engine::Collider* zone) { _zoneCollider = zone; }
    engine::Collider* ZoneCollider() const { return _zoneCollider.Get(); }
    // The dialog to ask through and the object to show with it (none: the dialog's own); without
    // one the zone finds the scene's shared dialog when it starts.
    void SetConfirmation(engine::GameObject* canvasObject, ConfirmationWindow* window);

    // Opens or closes the zone's trigger. An exit without a target cannot be opened.
    void Enable();
    void Disable();
    bool IsOpen() const;
    // True from the player's entry until the question is answered.
    bool IsAsking() const { return _isAsking; }

    void OnSetPlaymode(Playmodes mode);
    void OnApproveTransit();
    void OnCancelTransit();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void BindConfirmation(bool on);
    void FindSharedConfirmation();

    std::optional<SceneNames> _target;
    engine::Ref<engine::Collider> _zoneCollider;
    engine::Ref<engine::GameObject> _confirmationCanvasObject;
    engine::Ref<ConfirmationWindow> _confirmationWindow;
    bool _isAsking = false;
};
