/*
 * Keeps one marker icon over a target in the world. Initialize stores the target and the player,
 * and from then on LateUpdate projects the target to the screen, Place holds the icon inside the
 * border and turns the arrow, and UpdateByDistance sets scale, alpha and label. The distance code
 * and the mini game handlers share _currentAlpha: the first keeps it up to date, the others fade
 * out and back to it. SetParts has to come before Initialize, which reads the icon's width.
 */
#include "game/ui/Pointer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/text/Localization.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/minigames/MiniGame.h"
#include "game/shell/EventBinding.h"
#include "game/ui/PointerPlacement.h"

void Pointer::SetParts(const Parts& parts) {
    _pointerIcon = parts.icon;
    _pointerIconImage = parts.iconImage;
    _pointerRotate = parts.arrow;
    _pointerGroup = parts.group;
    _pointerDistanceText = parts.distance;
    _pointerTipText = parts.tip;
}

void Pointer::SetSettings(std::shared_ptr<const PointerSettingsSO> settings) { _settings = std::move(settings); }

void Pointer::SetTopClearance(engine::RectTransform* widget) { _topClearance = widget; }

// How far down from the screen's top edge the widget reaches, in pixels, while it is drawn.
float Pointer::TopInset() const {
    engine::RectTransform* widget = _topClearance.Get();
    if (!widget || !widget->gameObject()->activeInHierarchy()) return 0.0f;
    if (engine::CanvasGroup::Resolve(widget->gameObject()).alpha <= 0.0f) return 0.0f;
    // The rect's y is the widget's lower edge counted from the bottom of the screen: on a screen
    // 1080 high, y = 900 gives an inset of 180. A widget wholly above the top edge gives 0.
    return std::max(0.0f, _screenSize.y - widget->screenRect().y);
}

engine::Transform* Pointer::Target() const { return _target.Get(); }

const std::string& Pointer::DistanceText() const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string empty;
    engine::Text* text = _pointerDistanceText.Get();
    return text ? text->text() : empty;
}

bool Pointer::IsArrowShown() const {
    engine::RectTransform* arrow = _pointerRotate.Get();
    return arrow && arrow->gameObject()->activeSelf();
}

engine::Vector2 Pointer::IconPosition() const {
    engine::RectTransform* icon = _pointerIcon.Get();
    return icon ? icon->anchoredPosition() : engine::Vector2{};
}

void Pointer::Initialize(PointerTypes type, engine::Transform* target, engine::Transform* player, float xOffset,
                         float yOffset, const std::string& tip) {
    if (!_settings) _settings = std::make_shared<PointerSettingsSO>();
    _hasTarget = true;
    _type = type;
    if (engine::Image* image = _pointerIconImage.Get()) image->SetSprite(_settings->GetIcon(type));
    _target = target;
    _player = player;
    // Half the width is stored, because the border margins are multiples of it: an icon 80 wide
    // gives 40.
    if (engine::RectTransform* icon = _pointerIcon.Get()) _iconWidth = icon->rect().width * 0.5f;
    _offset = {xOffset, yOffset, 0.0f};
    // The first label is always written.
    _lastDistance = std::numeric_limits<float>::max();
    if (engine::Text* tipText = _pointerTipText.Get()) {
        tipText->SetEnabled(!tip.empty());
        tipText->SetText(tip);
    }
    _currentAlpha = _settings->MarkerAlpha;
    FadeTo(_settings->MarkerAlpha);
}

void Pointer::ClearTarget() {
    _target = nullptr;
    // With the flag down LateUpdate returns at once, so a cleared pointer does not report its
    // target as lost while it fades.
    _hasTarget = false;
    FadeTo(0.0f);
}

void Pointer::ReadScreen() {
    _screenSize = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    _meterSuffix = engine::Localization::Current().Get(MeterKey);
    _started = true;
}

void Pointer::Start() { ReadScreen(); }

void Pointer::OnEnable() {
    BindEvent(true, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(Pointer::OnStartMiniGame));
    BindEvent(true, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(Pointer::OnFinishMiniGame));
}

void Pointer::OnDisable() {
    if (engine::CanvasGroup* group = _pointerGroup.Get()) engine::Tween::Kill(group);
    BindEvent(false, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(Pointer::OnStartMiniGame));
    BindEvent(false, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(Pointer::OnFinishMiniGame));
}

void Pointer::OnStartMiniGame(MiniGameTypes) {
    if (!_hasTarget) return;
    _miniGameRunning = true;
    FadeTo(0.0f);
}

void Pointer::OnFinishMiniGame(MiniGameTypes) {
    // Fading back without a target would bring a cleared pointer onto the screen again.
    if (!_hasTarget) return;
    _miniGameRunning = false;
    FadeTo(_currentAlpha);
}

void Pointer::FadeTo(float alpha) {
    engine::CanvasGroup* group = _pointerGroup.Get();
    if (!group) return;
    // Two tweens on one group would both write its alpha, so the running one ends first. The new
    // one starts from the alpha the group has now, without a jump.
    engine::Tween::Kill(group);
    // The lambdas hold a Ref and test it on each call: a step that comes after the group is gone
    // reads 0 and writes nothing.
    engine::Ref<engine::CanvasGroup> target = group;
    engine::Tween::To([target] { return target ? target->alpha() : 0.0f; },
                      [target](float a) {
                          if (target) target->SetAlpha(a);
                      },
                      alpha, FadeTime)
        ->SetTarget(group)
        .SetLink(group);
}

void Pointer::LateUpdate() {
    if (!_hasTarget) return;
    engine::Transform* target = _target.Get();
    // An empty Ref while _hasTarget is still set means the target went away by itself; ClearTarget
    // would have dropped the flag too.
    if (!target) {
        OnLostTarget.InvokeGuarded(this);
        return;
    }
    engine::Transform* player = _player.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!player || !camera) return;
    // Placing and labelling need the screen size and the meter suffix, so they are read here if
    // Start has not run yet.
    if (!_started) ReadScreen();

    const engine::Vector3 from = player->position();
    const engine::Vector3 to = target->position();
    const auto planes = pointer_placement::SidePlanesOf(camera->CalculateFrustumPlanes());
    // A target behind the camera would project to a mirrored place on the screen. The point where
    // the line from the player leaves the view is projected in its stead.
    const engine::Vector3 pointed = pointer_placement::PointedPoint(planes, from, to);
    Place(camera->WorldToScreenPoint(pointed));

    const engine::Vector3 delta = to - from;
    const float distance = delta.magnitude();
    // Placing comes before this exit, because the camera can turn while the distance stays the
    // same.
    if (distance == _lastMagnitude) return;
    _lastMagnitude = distance;
    UpdateByDistance(distance, delta);
}

void Pointer::Place(engine::Vector3 screenPoint) {
    engine::RectTransform* icon = _pointerIcon.Get();
    if (!icon) return;
    // The layer's origin is the screen centre, one unit per pixel.
    const engine::Vector2 local{screenPoint.x + _offset.x - _screenSize.x * 0.5f,
                                screenPoint.y + _offset.y - _screenSize.y * 0.5f};
    // On a 1920 by 1080 screen a projected point at (1920, 540) is (960, 0) here. With a half
    // width of 40 it is pulled in to x = 960 - 48 = 912 and the arrow shows at 270 degrees.
    const pointer_placement::EdgePlacement placed =
        pointer_placement::ClampToScreen(local, _screenSize, _iconWidth, TopInset());
    icon->SetAnchoredPosition(placed.local);
    if (engine::RectTransform* arrow = _pointerRotate.Get()) {
        // The angle has a meaning only at the edge; a hidden arrow keeps its last rotation.
        if (placed.atEdge) arrow->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, placed.arrowDegrees));
        arrow->gameObject()->SetActive(placed.atEdge);
    }
}

void Pointer::UpdateByDistance(float distance, engine::Vector3 delta) {
    const PointerSettingsSO& settings = *_settings;
    if (engine::RectTransform* icon = _pointerIcon.Get()) {
        const float scale = pointer_placement::ByDistance(settings.ScaleRange, distance, settings.MaxDistance);
        icon->SetLocalScale({scale, scale, scale});
    }
    // With a MarkerAlpha of 0.8 and an AlphaRange of (1, 0.5), a target at half of MaxDistance
    // gets 0.8 * 0.75 = 0.6. The value is stored during a mini game as well.
    _currentAlpha = settings.MarkerAlpha * pointer_placement::ByDistance(settings.AlphaRange, distance,
                                                                         settings.MaxDistance);
    engine::CanvasGroup* group = _pointerGroup.Get();
    // A running fade would overwrite the distance's alpha on its next step; a mini game keeps the
    // pointer out of its way, and its end fades back to the alpha stored here.
    if (group && !_miniGameRunning) {
        engine::Tween::Kill(group);
        group->SetAlpha(_currentAlpha);
    }
    const float label = pointer_placement::LabelDistance(delta, settings.MeterCoefficient);
    if (label == _lastDistance) return;
    _lastDistance = label;
    if (engine::Text* text = _pointerDistanceText.Get())
        text->SetText(pointer_placement::LabelText(label, settings.MetersToHideText, _meterSuffix));
}
