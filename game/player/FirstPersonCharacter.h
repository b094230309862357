#pragma once
#include "engine/character/Character.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

// The player's body on the engine's character movement: it carries the camera pitch (on the
// camera's parent, so the body only ever turns about the vertical axis), reports footsteps and
// hurts the player after a long enough fall.
//
// Footsteps compare the squared horizontal distance since the last step with the threshold
// itself, so the default 6 gives a step every sqrt(6) ~ 2.45 m. A fall is timed from the moment
// the movement mode becomes Falling until it becomes anything else; its height is the drop from
// where the fall began.
class FirstPersonCharacter : public engine::Character {
public:
    static inline engine::Event<engine::Vector3> OnFootStep;

    // The pitch limits of the look; the settings' own limits are not used.
    static constexpr float MinLookPitch = -80.0f;
    static constexpr float MaxLookPitch = 80.0f;

    // Damage of a fall of `height` metres lasting `duration` seconds: none when shorter than
    // `minTime` or lower than heightRange.x, then linear from damageRange.x at heightRange.x to
    // damageRange.y at heightRange.y and above.
    static float FallDamage(float height, float duration, float minTime, engine::Vector2 heightRange,
                            engine::Vector2 damageRange);
    // Whether the travel from `last` to `position` makes a footstep (x/z only).
    static bool IsFootStep(engine::Vector3 last, engine::Vector3 position, float threshold);

    bool IsMovementActive() const { return speed() > 0.0f; }

    bool AreFootstepsEnabled() const { return _areFootstepsEnabled; }
    // Also restarts the measuring at the current position.
    void SetFootstepsEnabled(bool enabled);

    virtual void AddControlYawInput(float value);
    virtual void AddControlPitchInput(float value, float minPitch, float maxPitch);
    void SetPitch(float value);
    virtual void ClearControlPitchInput();
    virtual void UpdateCameraParentRotation();
    float CameraPitch() const { return _cameraPitch; }

    // The elevator of the story scenes carries the body: its interpolation goes off meanwhile.
    void OnEnterElevator();
    void OnExitElevator();

    // Settings of the player object.
    void SetCameraParent(engine::Transform* parent);
    engine::Transform* CameraParent() const;
    void SetFootStepDistance(float distance) { _footStepDistance = distance; }
    void SetFallDamageSettings(float minTime, engine::Vector2 heightRange, engine::Vector2 damageRange);
    bool IsFalling() const { return _isFalling; }

    void Start() override;
    void LateUpdate() override;

protected:
    void OnMovementModeChanged(engine::MovementMode previous) override;

private:
    void TryToMakeFallingDamage();

    float _footStepDistance = 6.0f;
    float _minTimeToFallDamage = 0.0f;
    engine::Vector2 _fallingHeightRange{};
    engine::Vector2 _fallingDamageRange{};
    engine::Ref<engine::Transform> _cameraParent;
    engine::Vector3 _lastStepPosition{};
    float _cameraPitch = 0.0f;
    bool _areFootstepsEnabled = true;
    float _fallStartTime = 0.0f;
    float _fallintStartY = 0.0f;
    bool _isFalling = false;
};
