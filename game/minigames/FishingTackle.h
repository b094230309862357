#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiEvents.h"

// The rod, the float and the line a fishing visit puts over the hole, and the drag area on the
// fishing screen that steers the rod. Each piece runs once per frame on the frame's scaled time
// (Tick with the delta, called from Update), so a seeded run replays exactly.

struct FishingRodSettings {
    // Largest offset of the rod from its rest position, metres.
    float Radius = 0.69f;
    // Offset per unit of drag (a drag across the whole screen is 1 unit).
    float MoveSensitivity = 4.0f;
    float SmoothTime = 0.14f;
    bool UseDeadZone = false;
    float DeadZoneRadius = 0.01f;
    // The sway while the player does not drag.
    float IdleAmplitude = 0.03f;
    float IdleFrequency = 1.0f;
    float IdleReturnDelay = 0.6f;
    float IdleBlendSpeed = 2.0f;
    // Degrees of roll, pitch and yaw at a full offset.
    float TiltZMultiplier = 30.0f;
    float TiltXMultiplier = 5.0f;
    float TiltYMultiplier = 25.0f;
    float TiltSmoothTime = 0.1f;

    template <class A>
    void Serialize(A& a) {
        a("Radius", Radius);
        a("MoveSensitivity", MoveSensitivity);
        a("SmoothTime", SmoothTime);
        a("UseDeadZone", UseDeadZone);
        a("DeadZoneRadius", DeadZoneRadius);
        a("IdleAmplitude", IdleAmplitude);
        a("IdleFrequency", IdleFrequency);
        a("IdleReturnDelay", IdleReturnDelay);
        a("IdleBlendSpeed", IdleBlendSpeed);
        a("TiltZMultiplier", TiltZMultiplier);
        a("TiltXMultiplier", TiltXMultiplier);
        a("TiltYMultiplier", TiltYMultiplier);
        a("TiltSmoothTime", TiltSmoothTime);
    }
};

struct FishingFloatSettings {
    // Height below the rod tip while the float hangs.
    float OffsetYOnSpawn = -0.1f;
    // Rod tip to float; beyond it the line is taut.
    float LineLength = 0.5f;
    float FreeMoveSmoothTime = 0.25f;
    float TensionSmoothTime = 0.08f;
    // Share of the float's velocity taken away per second.
    float WaterDrag = 2.0f;
    float IdleBobAmplitude = 0.01f;
    float IdleBobFrequency = 1.5f;
    float MaxTiltAngle = 12.0f;
    float TiltSmoothTime = 0.12f;

    template <class A>
    void Serialize(A& a) {
        a("OffsetYOnSpawn", OffsetYOnSpawn);
        a("LineLength", LineLength);
        a("FreeMoveSmoothTime", FreeMoveSmoothTime);
        a("TensionSmoothTime", TensionSmoothTime);
        a("WaterDrag", WaterDrag);
        a("IdleBobAmplitude", IdleBobAmplitude);
        a("IdleBobFrequency", IdleBobFrequency);
        a("MaxTiltAngle", MaxTiltAngle);
        a("TiltSmoothTime", TiltSmoothTime);
    }
};

struct FishingLineSettings {
    int SegmentCount = 20;
    // A line this long or longer hangs straight.
    float MaxLineLength = 3.0f;
    float MaxSag = 0.5f;

    template <class A>
    void Serialize(A& a) {
        a("SegmentCount", SegmentCount);
        a("MaxLineLength", MaxLineLength);
        a("MaxSag", MaxSag);
    }
};

// The three tunings of content/settings/FishingTackle.json, read once.
struct FishingTackleSettings {
    FishingRodSettings Rod;
    FishingFloatSettings Float;
    FishingLineSettings Line;

    template <class A>
    void Serialize(A& a) {
        a("Rod", Rod);
        a("Float", Float);
        a("Line", Line);
    }
    static const FishingTackleSettings& Game();
};

// The drag area: one finger at a time steers the rod. A movement is raised in screen units (a drag
// across the whole width is 1) when normalised, else in pixels, times the sensitivity.
class FishingRodControlInput : public engine::Behaviour,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IInitializePotentialDragHandler,
                               public engine::IDragHandler {
public:
    engine::Event<engine::Vector2> OnDragDelta;

    void SetSensitivity(float s) { _sensitivity = s; }
    void SetNormalizeToScreen(bool on) { _normalizeToScreen = on; }
    int ActivePointerId() const { return _activePointerId; }

    // The three steps of a finger, also called directly by tests.
    void Press(int pointerId);
    void Move(int pointerId, engine::Vector2 pixels);
    void Release(int pointerId);

    void OnPointerDown(engine::PointerEventData& e) override { Press(e.pointerId); }
    void OnPointerUp(engine::PointerEventData& e) override { Release(e.pointerId); }
    // Drags from the first movement on: a short flick still steers.
    void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(engine::PointerEventData& e) override { Move(e.pointerId, e.delta); }

private:
    float _sensitivity = 1.0f;
    bool _normalizeToScreen = true;
    int _activePointerId = -1;
};

// The rod: drags move it within a radius of its rest position in its parent's frame (the hole's
// rod container lies flat, so the offset runs across the ice), it tilts with the offset and sways
// gently once the player lets go. It stays where it was dragged.
class FishingRodController : public engine::Behaviour {
public:
    void SetParts(engine::Transform* rodTip, FishingRodSettings settings, std::string asset = "Rod");
    engine::Transform* RodTip() const { return _rodTip.Get(); }
    const FishingRodSettings& Settings() const { return _settings; }
    engine::Vector3 TargetOffset() const { return _targetOffset; }
    engine::Vector3 CurrentOffset() const;
    float ExternalYOffset() const { return _externalYOffset; }
    float IdleBlend() const { return _idleBlend; }
    engine::Vector3 CurrentTiltAngles() const { return _currentTiltAngles; }

    void AddInput(engine::Vector2 delta);
    // An offset along world up (the reel's pull).
    void SetExternalWorldUpOffset(float offset) { _externalLocalYOffset = offset; }

    // One frame: `now` is the game time in seconds.
    void Tick(float dt, float now);

    void Start() override;
    void Update() override;

private:
    void Remember();

    engine::Ref<engine::Transform> _rodTip;
    FishingRodSettings _settings;
    engine::Ref<engine::Transform> _parentTransform;
    engine::Vector3 _currentTiltAngles{};
    engine::Vector3 _currentTiltVelocity{};
    float _lastInputTime = 0.0f;
    float _idleBlend = 0.0f;
    engine::Vector3 _targetOffset{};
    engine::Vector3 _currentVelocity{};
    engine::Vector3 _initialLocalPosition{};
    float _externalYOffset = 0.0f;
    float _externalLocalYOffset = 0.0f;
    float _clock = 0.0f;
    bool _remembered = false;
};

// The float: it hangs under the rod tip while the rod slides in, then lies on the water, bobbing
// while the line is slack and pulled along behind the tip once the line is taut.
class FishingFloatController : public engine::Behaviour {
public:
    void SetParts(engine::Transform* floatTip, FishingFloatSettings settings, std::string asset = "Float");
    engine::Transform* FloatTip() const { return _floatTip.Get(); }
    const FishingFloatSettings& Settings() const { return _settings; }
    bool IsActive() const { return _isActive; }
    float ExternalYOffset() const { return _externalYOffset; }
    float CurrentDistance() const { return _currentDistance; }
    float Tension01() const { return _tension01; }
    engine::Vector3 Velocity() const { return _velocity; }

    // Hangs under `rodTip` and starts to float `delayToSimulate` seconds later; `waterY` is the
    // water's world height.
    void Setup(engine::Transform* rodTip, float delayToSimulate, float waterY);
    void SetExternalYOffset(float yOffset) { _externalYOffset = yOffset; }

    void Tick(float dt, float now);
    void Update() override;

private:
    engine::Ref<engine::Transform> _floatTip;
    FishingFloatSettings _settings;
    engine::Ref<engine::Transform> _rodTip;
    engine::Vector3 _velocity{};
    bool _isActive = false;
    float _baseWaterY = 0.0f;
    float _externalYOffset = 0.0f;
    engine::Quaternion _initialRotation = engine::Quaternion::identity();
    engine::Vector3 _currentTiltEuler{};
    engine::Vector3 _currentTiltVelocity{};
    float _currentDistance = 0.0f;
    float _tension01 = 0.0f;
    // The named delay before the float floats: seconds left, below 0 when none runs.
    float _activateIn = -1.0f;
};

// The line from the rod tip to the float, and on to the hooked fish once there is one.
class FishingLineRenderer : public engine::Behaviour {
public:
    void SetParts(engine::LineRenderer* line, FishingLineSettings settings, std::string asset = "Line");
    engine::LineRenderer* Line() const { return _lineRenderer.Get(); }
    const FishingLineSettings& Settings() const { return _settings; }
    int PointCount() const;

    void Setup(engine::Transform* rodTip, engine::Transform* floatTransform);
    void SetFishTarget(engine::Transform* fishTransform) { _fishTransform = fishTransform; }
    void ClearFishTarget() { _fishTransform = nullptr; }

    void DrawLine();
    void DrawSingleSegment(engine::Vector3 start, engine::Vector3 end);
    void DrawTwoSegments(engine::Vector3 rod, engine::Vector3 fishFloat, engine::Vector3 fish);
    // How many of N points run to the float when the float is d1 along a line of d1 + d2.
    static int FloatPointCount(float d1, float d2, int pointCount);

    // After the rod and float moved this frame.
    void LateUpdate() override;

private:
    engine::Ref<engine::LineRenderer> _lineRenderer;
    FishingLineSettings _settings;
    engine::Ref<engine::Transform> _floatTransform;
    engine::Ref<engine::Transform> _rodTip;
    engine::Ref<engine::Transform> _fishTransform;
};
