#include "app/ScriptedAngler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/minigames/FishingMiniGame.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A player's eye needs a moment after the bar shows to see the hook's jerk is over.
constexpr float BarReadDelay = 0.65f;
// Within this of the shadow the float is on it: the hand rests.
constexpr float OnTheShadow = 0.1f;
// The line's reach across the water (0.4 m for a tip 0.3 m over it on 0.5 m of line): with the tip
// that far beyond the shadow, the taut line draws the float right onto it.
constexpr float Lead = 0.4f;
constexpr float MaxPixelsPerFrame = 24.0f;

Vector3 Level(Vector3 v, float y) { return {v.x, y, v.z}; }

}  // namespace

void ScriptedAngler::Begin(FishingMiniGame* visit, float seconds) {
    _visit = visit;
    _secondsLeft = seconds;
    engine::Ref<ScriptedAngler> self = this;
    _system = gameObject()->world().AddSystem(engine::FramePhase::FrameStart, [self] {
        if (ScriptedAngler* hand = self.Get()) hand->BeforeInput();
    });
}

void ScriptedAngler::OnDestroy() {
    if (_system >= 0) gameObject()->world().RemoveSystem(_system);
    _system = -1;
}

void ScriptedAngler::Lift() {
    if (_finger != Finger::Up) engine::Input::PointerUp(0, _at);
    _finger = Finger::Up;
}

void ScriptedAngler::BeforeInput() {
    _secondsLeft -= engine::Time::unscaledDeltaTime();
    FishingMiniGame* visit = _visit.Get();
    if (!visit || !visit->IsActive() || _secondsLeft <= 0.0f) {
        Lift();
        if (_system >= 0) gameObject()->world().RemoveSystem(_system);
        _system = -1;
        engine::Destroy(gameObject());
        return;
    }
    switch (visit->CurrentPhase()) {
        case FishingHintStage::Chase:
            _barSeconds = 0.0f;
            Steer();
            break;
        case FishingHintStage::Tension:
            WorkTheBar();
            break;
        default: Lift(); break;
    }
}

void ScriptedAngler::Steer() {
    if (_finger == Finger::OnBar) Lift();
    FishingMiniGame* visit = _visit.Get();
    FishingRodController* rod = visit->Rod();
    FishingFloatController* fishingFloat = visit->Float();
    FishingTarget* shadow = visit->ChaseState() ? visit->ChaseState()->CurrentTarget() : nullptr;
    engine::Transform* container = visit->RodContainer();
    if (!rod || !fishingFloat || !shadow || !container) return;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (_finger == Finger::Up) {
        _at = {w * 0.3f, h * 0.5f};
        engine::Input::PointerDown(0, _at);
        _finger = Finger::Dragging;
        return;
    }
    const Vector3 floatAt = fishingFloat->FloatTip() ? fishingFloat->FloatTip()->position() : fishingFloat->transform()->position();
    const Vector3 fish = shadow->Position();
    Vector3 toFish = Level(fish - floatAt, 0.0f);
    const float apart = toFish.magnitude();
    if (apart < OnTheShadow) return;
    toFish = toFish * (1.0f / apart);
    // The tip the line's reach beyond the shadow, seen from the float: the taut line draws the
    // float onto it. Past the rod's reach the tip stays on its rim.
    const Vector3 local = container->InverseTransformPoint(fish + toFish * Lead);
    Vector2 wanted{local.x, local.y};
    const float reach = rod->Settings().Radius * 0.95f;
    const float far = std::sqrt(wanted.x * wanted.x + wanted.y * wanted.y);
    if (far > reach) wanted = {wanted.x * reach / far, wanted.y * reach / far};
    // The drag area turns a drag across the whole screen into MoveSensitivity of offset.
    const float sensitivity = rod->Settings().MoveSensitivity;
    if (sensitivity <= 0.0f) return;
    const Vector3 now = rod->TargetOffset();
    Vector2 step{(wanted.x - now.x) / sensitivity * w, (wanted.y - now.y) / sensitivity * h};
    const float length = std::sqrt(step.x * step.x + step.y * step.y);
    if (length > MaxPixelsPerFrame) step = {step.x * MaxPixelsPerFrame / length, step.y * MaxPixelsPerFrame / length};
    const Vector2 next{_at.x + step.x, _at.y + step.y};
    // Near the screen's edge the finger is lifted and put down again in the middle.
    if (next.x < 40 || next.x > w - 40 || next.y < 40 || next.y > h - 40) {
        Lift();
        return;
    }
    _at = next;
    engine::Input::PointerMove(0, _at);
}

void ScriptedAngler::WorkTheBar() {
    if (_finger == Finger::Dragging) Lift();
    _barSeconds += engine::Time::unscaledDeltaTime();
    FishingMiniGame* visit = _visit.Get();
    engine::GameObject* screen = visit->UIObject();
    FishingTensionUI* bar = screen ? screen->GetComponentInChildren<FishingTensionUI>(true) : nullptr;
    if (!bar || !bar->Marker() || _barSeconds < BarReadDelay) return;
    // What the marker shows: -100 at no tension, +100 at full.
    const float tension = bar->Marker()->localPosition().y / FishingTensionUI::DefaultHeightRange + 0.5f;
    if (_finger == Finger::Up && tension < 0.48f) {
        _at = {static_cast<float>(engine::Screen::width()) * 0.8f, static_cast<float>(engine::Screen::height()) * 0.45f};
        engine::Input::PointerDown(0, _at);
        _finger = Finger::OnBar;
    } else if (_finger == Finger::OnBar && tension > 0.52f) {
        Lift();
    }
}
