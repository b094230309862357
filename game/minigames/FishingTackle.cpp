/*
 * Turns drags into rod movement, lets the float trail the rod tip and draws the line between them.
 * The input keeps one pointer at a time and raises a scaled delta; the rod's AddInput takes such a
 * delta into a target offset, which Tick then eases towards. The float reads the tip's position
 * and is pulled once the distance exceeds its line length. The line is drawn in LateUpdate from
 * the tip to the float, and on to the fish when there is one. Setup on the float and the line
 * supplies the transforms they follow.
 */
#include "game/minigames/FishingTackle.h"

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/storage/Settings.h"

namespace {

using engine::Mathf;
using engine::Vector3;

constexpr float Pi = 3.14159265358979f;

// Each tuning that would divide by zero or below is told once per asset, not every frame.
void ReportOnce(const std::string& asset, const std::string& problem) {
    // The set lasts for the whole run. The key includes the problem text, which contains the bad
    // value, so the same asset is reported again if that value changes.
    static std::set<std::string> told;
    if (told.insert(asset + "|" + problem).second) engine::Log::Warning("[FishingTackle] " + asset + ": " + problem);
}

// Takes off at most one turn and only above 180: 270 becomes -90, while 180 and negative angles
// stay as they are.
float WrapAngle(float a) { return a > 180.0f ? a - 360.0f : a; }

}  // namespace

const FishingTackleSettings& FishingTackleSettings::Game() {
    // Loaded on the first call and kept for the rest of the run, so later changes to the stored
    // settings are not picked up.
    static const FishingTackleSettings settings = [] {
        FishingTackleSettings s;
        engine::LoadSettings(s, "FishingTackle");
        return s;
    }();
    return settings;
}

// --- the drag area ---------------------------------------------------------------------------

void FishingRodControlInput::Press(int pointerId) {
    // The first pointer down owns the drag until it is released. Negative means nobody owns it, so
    // real pointer ids must be 0 or greater.
    if (_activePointerId < 0) _activePointerId = pointerId;
}

void FishingRodControlInput::Move(int pointerId, engine::Vector2 pixels) {
    // The second test matters when nobody owns the drag: an event with id -1 would otherwise match
    // the idle value.
    if (pointerId != _activePointerId || _activePointerId < 0) return;
    engine::Vector2 delta = pixels;
    if (_normalizeToScreen) {
        // Makes a drag count as a share of the screen, so resolution does not change its effect:
        // 108 pixels across a width of 1080 give 0.1. A screen side of 0 gives no movement instead
        // of a division by zero.
        const int w = engine::Screen::width(), h = engine::Screen::height();
        delta.x = w > 0 ? delta.x / static_cast<float>(w) : 0.0f;
        delta.y = h > 0 ? delta.y / static_cast<float>(h) : 0.0f;
    }
    delta.x *= _sensitivity;
    delta.y *= _sensitivity;
    OnDragDelta.Invoke(delta);
}

void FishingRodControlInput::Release(int pointerId) {
    // Lifting some other finger leaves the current drag running.
    if (pointerId == _activePointerId) _activePointerId = -1;
}

// --- the rod ---------------------------------------------------------------------------------

void FishingRodController::SetParts(engine::Transform* rodTip, FishingRodSettings settings, std::string asset) {
    _rodTip = rodTip;
    _settings = settings;
    if (_settings.Radius <= 0.0f) ReportOnce(asset, "Radius " + std::to_string(_settings.Radius) + " keeps the rod at rest, untilted");
}

void FishingRodController::Remember() {
    // Start, AddInput and Tick all call this, and whichever comes first fixes the rest position.
    // Taking it again after the rod had moved would shift the point it returns to.
    if (_remembered) return;
    _remembered = true;
    engine::Transform* t = transform();
    _initialLocalPosition = t->localPosition();
    _parentTransform = t->parent();
    _targetOffset = {};
    _lastInputTime = engine::Time::time();
}

void FishingRodController::Start() { Remember(); }

// The offset as it stands on screen, with easing, sway and external lift included, unlike
// _targetOffset. It needs Remember to have run.
Vector3 FishingRodController::CurrentOffset() const { return transform()->localPosition() - _initialLocalPosition; }

void FishingRodController::AddInput(engine::Vector2 delta) {
    Remember();
    _lastInputTime = engine::Time::time();
    _targetOffset += Vector3{delta.x * _settings.MoveSensitivity, delta.y * _settings.MoveSensitivity, 0.0f};
    const float length = _targetOffset.magnitude();
    // From rest, a delta inside the dead zone is dropped, not saved up: with a dead zone of 0.1,
    // repeated steps of 0.06 leave the rod at rest.
    if (_settings.UseDeadZone && length < _settings.DeadZoneRadius) _targetOffset = {};
    // Beyond Radius the offset is shortened but keeps its direction: (3, 4) has length 5, so a
    // Radius of 2 scales it by 0.4 to (1.2, 1.6).
    if (_settings.Radius <= 0.0f)
        _targetOffset = {};
    else if (length > _settings.Radius)
        _targetOffset = _targetOffset * (_settings.Radius / length);
}

void FishingRodController::Tick(float dt, float now) {
    Remember();
    const FishingRodSettings& s = _settings;
    const float idleTarget = now - _lastInputTime > s.IdleReturnDelay ? 1.0f : 0.0f;
    // Closes a share of the remaining gap each frame: speed 2 and dt 0.05 close a tenth. The clamp
    // stops a long frame from overshooting.
    _idleBlend += (idleTarget - _idleBlend) * Mathf::Clamp01(s.IdleBlendSpeed * dt);

    Vector3 external = Vector3::up() * _externalLocalYOffset;
    // The lift is meant along world up but the goal is a local position, so under a turned parent
    // it must be converted or the rod would slide sideways.
    if (engine::Transform* parent = _parentTransform.Get()) external = parent->InverseTransformDirection(external);
    // The two axes swing at different rates, so the tip wanders instead of sliding along one
    // diagonal. The blend fades the sway in and out.
    const Vector3 sway = Vector3{s.IdleAmplitude * std::sin(s.IdleFrequency * now * 0.9f),
                                 s.IdleAmplitude * std::sin(s.IdleFrequency * now * 1.3f), 0.0f} *
                         _idleBlend;
    engine::Transform* t = transform();
    const Vector3 goal = _initialLocalPosition + _targetOffset + external + sway;
    t->SetLocalPosition(Vector3::SmoothDamp(t->localPosition(), goal, _currentVelocity, s.SmoothTime, dt));

    float nx = 0.0f, ny = 0.0f;
    if (s.Radius > 0.0f) {
        // Tilt follows the player's target offset, so sway and external lift do not tilt the rod.
        nx = Mathf::Clamp(_targetOffset.x / s.Radius, -1.0f, 1.0f);
        ny = Mathf::Clamp(_targetOffset.y / s.Radius, -1.0f, 1.0f);
    }
    // Tilt keeps a fifth of its strength when fully idle: a blend of 0 gives 1, 0.5 gives 0.6 and
    // 1 gives 0.2.
    const float weight = 0.2f + 0.8f * Mathf::Clamp01(1.0f - _idleBlend);
    const Vector3 target{WrapAngle(ny * s.TiltXMultiplier * weight), WrapAngle(-nx * s.TiltYMultiplier * weight),
                         WrapAngle(nx * s.TiltZMultiplier * weight)};
    for (int i = 0; i < 3; ++i)
        _currentTiltAngles[i] = Mathf::SmoothDamp(WrapAngle(_currentTiltAngles[i]), target[i], _currentTiltVelocity[i],
                                                  s.TiltSmoothTime, dt);
    t->SetLocalRotation(engine::Quaternion::Euler(_currentTiltAngles));
}

void FishingRodController::Update() { Tick(engine::Time::deltaTime(), engine::Time::time()); }

// --- the float -------------------------------------------------------------------------------

void FishingFloatController::SetParts(engine::Transform* floatTip, FishingFloatSettings settings, std::string asset) {
    _floatTip = floatTip;
    _settings = settings;
    if (_settings.LineLength <= 0.0f)
        ReportOnce(asset, "LineLength " + std::to_string(_settings.LineLength) + " keeps the line taut and its tension at 0");
}

void FishingFloatController::Setup(engine::Transform* rodTip, float delayToSimulate, float waterY) {
    _rodTip = rodTip;
    _baseWaterY = waterY;
    _externalYOffset = 0.0f;
    // The rotation held at this moment becomes the base that later tilt is added to.
    _initialRotation = transform()->rotation();
    _currentTiltEuler = {};
    _currentTiltVelocity = {};
    _velocity = {};
    _isActive = false;
    if (rodTip) transform()->SetPosition(rodTip->position() + Vector3{0, _settings.OffsetYOnSpawn, 0});
    // Zero, not a negative value, requests activation on the next Tick, because a negative
    // countdown means none is pending.
    _activateIn = delayToSimulate > 0.0f ? delayToSimulate : 0.0f;
}

void FishingFloatController::Tick(float dt, float now) {
    engine::Transform* tip = _rodTip.Get();
    // Runs before the tip check, so the countdown advances even without a rod tip. A delay of 0.05
    // with dt 0.02 activates on the third Tick.
    if (_activateIn >= 0.0f) {
        _activateIn -= dt;
        if (_activateIn <= 0.0f) {
            _activateIn = -1.0f;
            _isActive = true;
        }
    }
    if (!tip) return;
    engine::Transform* t = transform();
    const FishingFloatSettings& s = _settings;
    // Until activation the float hangs at its spawn offset from the tip and follows it rigidly,
    // without easing or tilt.
    if (!_isActive) {
        t->SetPosition(tip->position() + Vector3{0, s.OffsetYOnSpawn + _externalYOffset, 0});
        t->SetRotation(_initialRotation);
        return;
    }
    const Vector3 tipPos = tip->position();
    const Vector3 pos = t->position();
    const float d = Vector3::Distance(tipPos, pos);
    const float water = _baseWaterY + _externalYOffset;
    Vector3 target;
    float smooth;
    // The pull direction includes height, but the target is put on the water. With the float 4
    // across and 3 below the tip, the distance is 5; a LineLength of 4 puts the target 3.2 across.
    if (d > s.LineLength) {
        const Vector3 dir = (pos - tipPos).normalized();
        target = {tipPos.x + s.LineLength * dir.x, water, tipPos.z + s.LineLength * dir.z};
        smooth = s.TensionSmoothTime;
    } else {
        // On a slack line the float aims at its own x and z, so only the bobbing height draws it.
        target = {pos.x, water + s.IdleBobAmplitude * std::sin(now * s.IdleBobFrequency), pos.z};
        smooth = s.FreeMoveSmoothTime;
    }
    t->SetPosition(Vector3::SmoothDamp(pos, target, _velocity, smooth, dt));
    // Drag reduces the velocity the next SmoothDamp starts from, and also the tilt below. The
    // clamp keeps a long frame from reversing it.
    _velocity = _velocity * (1.0f - Mathf::Clamp01(dt * s.WaterDrag));

    // Drift along x tilts about z, and drift along z tilts about x. Speeds above 1 add no more
    // tilt.
    const Vector3 tiltTarget{-Mathf::Clamp(_velocity.z, -1.0f, 1.0f) * s.MaxTiltAngle, 0.0f,
                             Mathf::Clamp(_velocity.x, -1.0f, 1.0f) * s.MaxTiltAngle};
    for (int i = 0; i < 3; ++i)
        _currentTiltEuler[i] =
            Mathf::SmoothDamp(_currentTiltEuler[i], tiltTarget[i], _currentTiltVelocity[i], s.TiltSmoothTime, dt);
    // Built on the rotation saved by Setup, not the current one, so tilt does not pile up from
    // frame to frame.
    t->SetRotation(_initialRotation * engine::Quaternion::Euler(_currentTiltEuler));

    _currentDistance = d;
    // The distance was measured before this frame's move. With LineLength 4, a distance of 5 gives
    // 0.25, and 8 or more gives 1.
    _tension01 = s.LineLength > 0.0f ? Mathf::Clamp01((d - s.LineLength) / s.LineLength) : 0.0f;
}

void FishingFloatController::Update() { Tick(engine::Time::deltaTime(), engine::Time::time()); }

// --- the line --------------------------------------------------------------------------------

void FishingLineRenderer::SetParts(engine::LineRenderer* line, FishingLineSettings settings, std::string asset) {
    _lineRenderer = line;
    _settings = settings;
    if (_settings.SegmentCount < 2)
        ReportOnce(asset, "SegmentCount " + std::to_string(_settings.SegmentCount) + " draws the line as one straight piece");
    if (_settings.MaxLineLength <= 0.0f)
        ReportOnce(asset, "MaxLineLength " + std::to_string(_settings.MaxLineLength) + " draws the line without sag");
}

int FishingLineRenderer::PointCount() const {
    const engine::LineRenderer* line = _lineRenderer.Get();
    return line ? line->positionCount() : 0;
}

void FishingLineRenderer::Setup(engine::Transform* rodTip, engine::Transform* floatTransform) {
    _rodTip = rodTip;
    _floatTransform = floatTransform;
    // Each setup starts without a fish, so the line ends at the float until one is set.
    _fishTransform = nullptr;
    if (auto* line = _lineRenderer.Get()) line->SetPositionCount(_settings.SegmentCount);
}

namespace {

// A longer span hangs less: maxSag 0.5 with length 3 of 4 gives 0.125, and at maxLength the line
// is straight.
float Sag(float maxSag, float length, float maxLength) {
    if (maxLength <= 0.0f) return 0.0f;
    return maxSag * (1.0f - Mathf::Clamp01(length / maxLength));
}

}  // namespace

void FishingLineRenderer::DrawSingleSegment(Vector3 start, Vector3 end) {
    engine::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    const int n = _settings.SegmentCount < 3 ? 1 : _settings.SegmentCount - 1;
    line->SetPositionCount(n + 1);
    const float sag = Sag(_settings.MaxSag, Vector3::Distance(start, end), _settings.MaxLineLength);
    // The sine is 0 at both ends, so the line still meets the tip and the float, and sags most
    // halfway.
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        line->SetPosition(i, start + (end - start) * t + Vector3{0, -sag * std::sin(Pi * t), 0});
    }
}

// Needs d1 + d2 above 0 and pointCount of at least 4, which DrawTwoSegments ensures; otherwise the
// division or the clamp range breaks down.
int FishingLineRenderer::FloatPointCount(float d1, float d2, int pointCount) {
    // d1 x N / (d1 + d2) rather than the share times N, so a split that lies exactly halfway stays
    // exact and goes to the even count.
    const double share = static_cast<double>(d1) * pointCount / (static_cast<double>(d1) + d2);
    // Under the default rounding mode, distances 1 and 3 with 10 points give 2.5, which rounds to
    // 2. The clamp leaves two points for each part, so k - 1 below is never 0.
    const int k = static_cast<int>(std::nearbyint(share));
    return Mathf::Clamp(k, 2, pointCount - 2);
}

void FishingLineRenderer::DrawTwoSegments(Vector3 rod, Vector3 fishFloat, Vector3 fish) {
    engine::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    const float d1 = Vector3::Distance(rod, fishFloat), d2 = Vector3::Distance(fishFloat, fish);
    // With all three points practically together there is no length to share out, so the split is
    // skipped.
    if (d1 + d2 <= 1e-4f) {
        DrawSingleSegment(rod, fishFloat);
        return;
    }
    const int total = _settings.SegmentCount < 5 ? 4 : _settings.SegmentCount;
    const int k = FloatPointCount(d1, d2, total);
    line->SetPositionCount(total);
    const float sag1 = Sag(_settings.MaxSag, d1, _settings.MaxLineLength);
    const float sag2 = 0.35f * Sag(_settings.MaxSag, d2, _settings.MaxLineLength);
    for (int i = 0; i < k; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(k - 1);
        line->SetPosition(i, rod + (fishFloat - rod) * t + Vector3{0, -sag1 * std::sin(Pi * t), 0});
    }
    const int rest = total - k;
    for (int j = 0; j < rest; ++j) {
        // Starts at j + 1 because the first part already ended on the float. With 10 points and k
        // of 4, t runs from 1/6 to 1, ending on the fish.
        const float t = static_cast<float>(j + 1) / static_cast<float>(rest);
        line->SetPosition(k + j, fishFloat + (fish - fishFloat) * t + Vector3{0, -sag2 * std::sin(Pi * t), 0});
    }
}

void FishingLineRenderer::DrawLine() {
    engine::Transform* rod = _rodTip.Get();
    engine::Transform* fishFloat = _floatTransform.Get();
    // Without a tip or a float the points drawn last stay as they are.
    if (!rod || !fishFloat) return;
    if (engine::Transform* fish = _fishTransform.Get())
        DrawTwoSegments(rod->position(), fishFloat->position(), fish->position());
    else
        DrawSingleSegment(rod->position(), fishFloat->position());
}

void FishingLineRenderer::LateUpdate() {
    DrawLine();
    // The strip follows the points set just now rather than last frame's.
    if (auto* line = _lineRenderer.Get()) line->LateUpdate();
}
