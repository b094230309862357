/*
 * Leads the player to a target in two stages: pure arithmetic turns one frame's projection and
 * angles into a position, rotation and scale, and the component gathers those inputs and applies
 * the result. LateUpdate refreshes the screen settings, builds the frame, calls Place and writes
 * to the arrow's widgets. The arrow's own anchored position serves as the memory of the border
 * movement, so it must be measured from the screen's centre. Show and Hide share one flag and two
 * routine handles, each cancelling what the other started.
 */
#include "game/progression/MovePointer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerManager.h"
#include "game/shell/routines/KVQLibrary.h"

namespace move_pointer {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }
bool IsFinite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// `along` measured against `across`, for a border point: a zero `across` leaves the point at the
// border's end.
float BorderCoordinate(float along, float across, float half, float limit) {
    // The sign comes from `along` alone, since the quotient's sign would also depend on `across`.
    // With along 0.5, across -2, half 960 and limit 900 the result is 0.25 * 960 = 240.
    if (across == 0.0f) return Sign(along) * limit;
    return std::clamp(Sign(along) * std::fabs(along / across) * half, -limit, limit);
}

}  // namespace

// fmod keeps the sign of its first argument, hence the lift into [0, 360) before folding. From 350
// to 10: -340 becomes 20; from 10 to 350: 340 becomes -20.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// atan2 takes x before z so that 0 lies along +z. Height is ignored, and two equal points give 0.
float Bearing(engine::Vector3 from, engine::Vector3 to) {
    const float b = std::atan2(to.x - from.x, to.z - from.z) * engine::Mathf::Rad2Deg;
    return b < 0.0f ? b + 360.0f : b;
}

// A target dead ahead (0) counts as left, one exactly opposite (180) as right.
bool IsTargetOnRight(float bearing, float yaw) { return DeltaAngle(yaw, bearing) > 0.0f; }

Placement Place(const Frame& frame, const Settings& s, engine::Vector2 current) {
    Placement out;
    engine::Vector2 n = frame.n;
    const engine::Vector2 half = s.screenSizeHalf;
    const bool finite = IsFinite(n);
    if (finite && std::fabs(n.x) < 1.0f && std::fabs(n.y) < 1.0f &&
        std::fabs(DeltaAngle(frame.yaw, frame.bearing)) <= FrontHalfAngle) {
        out.onScreen = true;
        out.position = {n.x * half.x, n.y * half.y};
        out.rotation = 180.0f;
        // With the default settings a target 25 m away gives t = 625 / 2500 = 0.25 and scale 1 -
        // 0.4 * 0.25 = 0.9. A `maxDistance` of zero or less gives the smallest scale.
        const float t = s.maxDistance > 0.0f ? Clamp01(frame.sqrDistance / s.maxDistance) : 1.0f;
        out.scale = s.maxScale + (s.minScale - s.maxScale) * t;
        return out;
    }
    if (frame.behind) n = {-n.x, -n.y};
    // A target straight behind that projects onto the very centre gives no way to read: it counts
    // as straight down, the way round.
    if (!finite || (n.x == 0.0f && n.y == 0.0f)) n = {0.0f, -1.0f};
    // Never below zero: std::clamp in BorderCoordinate needs -limit <= limit, even on a screen
    // smaller than the offset.
    const float limitX = std::max(0.0f, half.x - s.arrowOffset.x);
    const float limitY = std::max(0.0f, half.y - s.arrowOffset.y);
    const bool side = std::fabs(n.x) > std::fabs(n.y);
    engine::Vector2 target;
    // On a side border the shorter turn picks left or right, not the sign of n.x, so the arrow
    // agrees with the way the player should turn.
    if (side)
        target.x = IsTargetOnRight(frame.bearing, frame.yaw) ? limitX : -limitX;
    else
        target.x = BorderCoordinate(n.x, n.y, half.x, limitX);
    // When the vertical part dominates, the ratio is at least 1 and the clamp pins y to the top or
    // bottom limit. Otherwise y slides along the side.
    target.y = BorderCoordinate(n.y, n.x, half.y, limitY);
    // A non-finite start would survive the interpolation and stay in the widget, so it jumps to
    // the target instead.
    if (!IsFinite(current)) current = target;
    const float k = Clamp01(s.speed);
    out.position = {current.x + (target.x - current.x) * k, current.y + (target.y - current.y) * k};
    // Up to 45 degrees of lean toward the corner the arrow is nearer.
    const engine::Vector2 p = out.position;
    // The lean follows the smoothed position, so the arrow turns gradually as it slides. At the
    // right end of the top border it is -45 (up and right), at the right end of the bottom border
    // 225 (down and right).
    if (!side) {
        const float lean = half.x > 0.0f ? p.x * 45.0f / half.x : 0.0f;
        out.rotation = p.y > 0.0f ? -lean : 180.0f + lean;
    } else {
        const float lean = half.y > 0.0f ? p.y * 45.0f / half.y : 0.0f;
        out.rotation = p.x > 0.0f ? 270.0f + lean : 90.0f - lean;
    }
    return out;
}

}  // namespace move_pointer

void MovePointer::SetParts(const Parts& parts) {
    _arrowMove = parts.arrowMove;
    _arrowRotate = parts.arrowRotate;
    _scaleTransform = parts.scaleTransform;
}

void MovePointer::SetScales(float maxScale, float minScale, float maxDistance) {
    _maxScale = maxScale;
    _minScale = minScale;
    _maxDistance = maxDistance;
}

engine::Transform* MovePointer::Target() const { return _targetTransform.Get(); }

void MovePointer::SetCamera(engine::Camera* camera) { _camera = camera; }
void MovePointer::SetPlayer(engine::Transform* player) { _player = player; }

// The arrow part must be set before this runs, as its size is measured once here. Three quarters
// of a 100-unit arrow is 75: half its width plus 25 units of margin.
void MovePointer::Awake() {
    if (engine::RectTransform* arrow = _arrowMove.Get()) {
        const engine::Vector2 size = arrow->rect().size();
        _settings.arrowOffset = {size.x * 0.75f, size.y * 0.75f};
    }
}

// The canvas lays widgets out in reference units, so a screen pixel is 1 / its scale factor of
// them; read every frame, as a window may change its size.
void MovePointer::ReadScreen() {
    engine::RectTransform* arrow = _arrowMove.Get();
    engine::Canvas* canvas = arrow ? arrow->canvas() : nullptr;
    if (canvas) canvas = canvas->rootCanvas();
    // A scale factor of 1.5 on a 1920-pixel screen gives a half width of 640 units. Without a
    // canvas, or with a scale of zero or less, pixels count as units.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    _dpiCoef = scale > 0.0f ? 1.0f / scale : 1.0f;
    _settings.screenSizeHalf = {static_cast<float>(engine::Screen::width()) * 0.5f * _dpiCoef,
                                static_cast<float>(engine::Screen::height()) * 0.5f * _dpiCoef};
    _settings.maxScale = _maxScale;
    _settings.minScale = _minScale;
    _settings.maxDistance = _maxDistance;
    _settings.speed = _speed;
}

// A new target while the arrow is shown swaps without another pop. A null one leaves the arrow to
// the next LateUpdate, which hides it.
void MovePointer::SetTarget(engine::Transform* target) {
    _targetTransform = target;
    if (target) Show();
}

void MovePointer::RemoveTarget() {
    _targetTransform = nullptr;
    Hide();
}

void MovePointer::Show() {
    if (_isArrowEnabled) return;
    _isArrowEnabled = true;
    // A hide still on its way must not switch the arrow off after it came back.
    StopRoutine(_deactivation);
    StopRoutine(_popAnimation);
    _deactivation = _popAnimation = {};
    if (engine::RectTransform* arrow = _arrowMove.Get()) arrow->gameObject()->SetActive(true);
    engine::Transform* pop = _scaleTransform.Get();
    if (!pop) return;
    // An inactive component can't run the pop, so the final scale is set at once.
    if (!isActiveAndEnabled()) {
        pop->SetLocalScale({1, 1, 1});
        return;
    }
    pop->SetLocalScale({0, 0, 0});
    _popAnimation = StartRoutine(KVQLibrary::PopScaleFromZero(pop, PopTime));
}

void MovePointer::Hide() {
    if (!_isArrowEnabled) return;
    _isArrowEnabled = false;
    StopRoutine(_popAnimation);
    StopRoutine(_deactivation);
    _deactivation = _popAnimation = {};
    engine::RectTransform* arrow = _arrowMove.Get();
    // The same rule as in Show: without a running component the arrow is switched off immediately.
    if (!isActiveAndEnabled()) {
        if (arrow) arrow->gameObject()->SetActive(false);
        return;
    }
    if (engine::Transform* pop = _scaleTransform.Get())
        _popAnimation = StartRoutine(KVQLibrary::PopScaleToZero(pop, PopTime));
    // The delay (0.35) outlasts the pop (0.3), so the arrow has finished shrinking before it is
    // switched off.
    if (arrow) _deactivation = StartRoutine(KVQLibrary::Deactivate(arrow->gameObject(), DeactivateDelay));
}

void MovePointer::LateUpdate() {
    if (!_isArrowEnabled) return;
    engine::Transform* target = _targetTransform.Get();
    if (!target) {
        // The target went with its scene or its object: nothing is left to lead to.
        RemoveTarget();
        return;
    }
    engine::Camera* camera = _camera ? _camera.Get() : engine::Camera::main();
    engine::Transform* player = _player.Get();
    if (!player)
        if (PlayerManager* manager = PlayerManager::Instance()) player = manager->transform();
    engine::RectTransform* arrow = _arrowMove.Get();
    if (!camera || !player || !arrow) return;
    ReadScreen();
    const engine::Vector2 half = _settings.screenSizeHalf;
    // Both halves are divisors below.
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    const engine::Vector3 p = camera->WorldToScreenPoint(target->position());
    move_pointer::Frame frame;
    // Pixels become canvas units, then -1..1: on a 1920-pixel screen x = 1440 gives 0.5, whatever
    // the canvas scale.
    frame.n = {(p.x * _dpiCoef - half.x) / half.x, (p.y * _dpiCoef - half.y) / half.y};
    frame.bearing = move_pointer::Bearing(player->position(), target->position());
    frame.yaw = player->eulerAngles().y;
    frame.sqrDistance = engine::Vector3::SqrDistance(player->position(), target->position());
    frame.behind = p.z < 0.0f;
    const move_pointer::Placement placed = move_pointer::Place(frame, _settings, arrow->anchoredPosition());
    arrow->SetAnchoredPosition(placed.position);
    if (engine::RectTransform* rotate = _arrowRotate.Get())
        rotate->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, placed.rotation));
    // A border placement carries scale 0, which would make the arrow vanish if applied.
    if (placed.onScreen) arrow->SetLocalScale({placed.scale, placed.scale, placed.scale});
}
