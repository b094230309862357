#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/time/Routine.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

// The arithmetic of the way-out arrow, apart from the component so each case is checked without a
// camera or a screen. Angles are degrees; a yaw or bearing of 0 looks along +z, 90 along +x. Screen
// rotations turn counter-clockwise, the glyph pointing up at 0.
namespace move_pointer {

// How far the target may lie from the way the player faces and still count as in front.
constexpr float FrontHalfAngle = 120.0f;

// The shorter turn from `from` to `to`, in (-180, 180]; clockwise (seen from above) is positive.
float DeltaAngle(float from, float to);
// The direction from `from` to `to` on the ground, in [0, 360).
float Bearing(engine::Vector3 from, engine::Vector3 to);
// The shorter turn from the player's yaw toward the target is clockwise.
bool IsTargetOnRight(float bearing, float yaw);

struct Frame {
    // The target's place on the screen from its centre, -1..1 across either way.
    engine::Vector2 n;
    float bearing = 0.0f;
    float yaw = 0.0f;
    float sqrDistance = 0.0f;
    // The target lies behind the camera: its projection is mirrored through the centre.
    bool behind = false;
};

struct Settings {
    engine::Vector2 screenSizeHalf;
    // Keeps the arrow inside the border.
    engine::Vector2 arrowOffset;
    float maxScale = 1.0f;
    float minScale = 0.6f;
    // Squared, as every nearness test: 2500 is 50 m.
    float maxDistance = 2500.0f;
    // The fraction of the remaining way the arrow moves along the border each frame (held in 0..1).
    float speed = 0.2f;
};

struct Placement {
    bool onScreen = false;
    engine::Vector2 position;
    float rotation = 0.0f;
    // Set only over the target; at a border the arrow keeps its size.
    float scale = 0.0f;
};

// One frame: over the target and turned down while it is on screen and in front, else along the
// border on its side from `current`, turned toward it. A target behind the camera is placed by its
// projection turned back through the centre, so one behind and below the eye goes to the bottom.
Placement Place(const Frame& frame, const Settings& settings, engine::Vector2 current);

}  // namespace move_pointer

// An arrow on the HUD that leads to one world target: over the target, pointing down at it and
// smaller with distance, while it is on screen in front of the player; at the screen's border on
// its side, turned toward it, otherwise. Nothing in the game sets a target of its own accord: a
// scene connects SetTarget and RemoveTarget to its own events (QuestExitPointer).
class MovePointer : public engine::Behaviour {
public:
    static constexpr float PopTime = 0.3f;
    static constexpr float DeactivateDelay = 0.35f;

    struct Parts {
        // Moved on the canvas, and switched off while hidden.
        engine::RectTransform* arrowMove = nullptr;
        // Turned.
        engine::RectTransform* arrowRotate = nullptr;
        // Popped in and out.
        engine::Transform* scaleTransform = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetScales(float maxScale, float minScale, float maxDistance);
    void SetSpeed(float speed) { _speed = speed; }
    // Found through the main camera and the player when not set.
    void SetCamera(engine::Camera* camera);
    void SetPlayer(engine::Transform* player);

    void SetTarget(engine::Transform* target);
    void RemoveTarget();

    engine::Transform* Target() const;
    bool IsArrowEnabled() const { return _isArrowEnabled; }
    const move_pointer::Settings& CurrentSettings() const { return _settings; }

    void Awake() override;
    void LateUpdate() override;

private:
    void Show();
    void Hide();
    void ReadScreen();

    engine::Ref<engine::RectTransform> _arrowMove;
    engine::Ref<engine::RectTransform> _arrowRotate;
    engine::Ref<engine::Transform> _scaleTransform;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Transform> _targetTransform;
    float _maxScale = 1.0f;
    float _minScale = 0.6f;
    float _maxDistance = 2500.0f;
    float _speed = 0.2f;
    // Canvas units per screen pixel: the HUD is laid out in reference units.
    float _dpiCoef = 1.0f;
    move_pointer::Settings _settings;
    bool _isArrowEnabled = false;
    engine::RoutineHandle _popAnimation;
    engine::RoutineHandle _deactivation;
};
