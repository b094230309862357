/*
 * Shows a fire's state through flames, light and a bar with the time left, which turns toward the
 * player's camera point. The fire's events drive it during play, while SynchronizeState sets
 * everything directly from the burn time, for example after a load. UpdateHealth handles amounts,
 * OnAlive and OnDeath switch the parts, and focus shows or hides the bar. Each part is looked up
 * before use, so a view lacking some of them still works. The fire must be set before enabling,
 * because the subscriptions go to the fire known then.
 */
#include "game/world/BonfireView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerManager.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveSystem.h"
#include "game/world/Bonfire.h"

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void BonfireView::SetBonfire(Bonfire* bonfire) { _bonfire = bonfire; }

void BonfireView::SetParts(const Parts& parts) {
    _fireParticle = parts.fireParticle;
    _fireLight = parts.fireLight;
    _healthView = parts.healthView;
    _healthFiller = parts.healthFiller;
    _healthTime = parts.healthTime;
}

void BonfireView::SetColors(engine::Color full, engine::Color middle, engine::Color low) {
    _fullFillerColor = full;
    _middleFillerColor = middle;
    _lowFillerColor = low;
}

void BonfireView::SetParticleScale(float minScale, float maxScale) {
    _minParticleScale = minScale;
    _maxParticleScale = maxScale;
}

// Two blends meet at the half: 0.75 lies midway between full and middle, 0.5 is exactly middle,
// 0.25 lies midway between middle and low, and 0 is low.
engine::Color BonfireView::FillerColor(float rel) const {
    if (rel > 0.5f) return engine::Color::Lerp(_fullFillerColor, _middleFillerColor, Clamp01(2.0f * (1.0f - rel)));
    return engine::Color::Lerp(_middleFillerColor, _lowFillerColor, Clamp01(2.0f * (0.5f - rel)));
}

// Hours and minutes, both rounded down: 125.7 gives 02:05. Negative or non-finite input gives
// 00:00, and hours run past two digits, so 6000 gives 100:00.
std::string BonfireView::FormatTime(float minutes) {
    const double total = std::isfinite(minutes) ? std::max(0.0, static_cast<double>(minutes)) : 0.0;
    const auto hours = static_cast<long long>(std::floor(total / 60.0));
    const auto rest = static_cast<long long>(std::floor(total - static_cast<double>(hours) * 60.0));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", hours, rest);
    return text;
}

void BonfireView::CacheCameraPoint() {
    // A point still alive is kept; the player is asked again when there is none or it has gone.
    if (_playerTransform.Get()) return;
    if (const PlayerManager* player = PlayerManager::Instance())
        if (engine::Transform* point = player->CameraPoint()) _playerTransform = point;
}

// The bar's face toward the eye: a world panel shows its front along its own forward axis.
void BonfireView::FaceCameraPoint() {
    engine::GameObject* bar = _healthView.Get();
    const engine::Transform* eye = _playerTransform.Get();
    if (!bar || !eye) return;
    engine::Vector3 away = bar->transform()->position() - eye->position();
    // Dropping the height keeps the bar upright when the eye is above or below it.
    away.y = 0.0f;
    // With the eye straight above or below, within about 0.001 units, no direction is left to look
    // along, so the bar keeps its turn.
    if (away.sqrMagnitude() < 1e-6f) return;
    bar->transform()->SetRotation(engine::Quaternion::LookRotation(away));
}

void BonfireView::Start() {
    _isPlayerLookOnBonfire = false;
    CacheCameraPoint();
    UpdateHealth();
    FaceCameraPoint();
    const Bonfire* fire = _bonfire.Get();
    // A cold fire raises no event at the start, so its flames, light and bar are switched off
    // here.
    if (!fire || fire->IsDead()) OnDeath();
}

void BonfireView::Update() {
    // The player may move while the bar is up, so it is turned again each frame; otherwise that
    // work is skipped.
    if (_isPlayerLookOnBonfire) FaceCameraPoint();
}

void BonfireView::UpdateHealth() {
    const Bonfire* fire = _bonfire.Get();
    if (!fire) return;
    const float rel = fire->RelativeHealth();
    // The last share is stored only when the parts are redrawn, so small steps add up until they
    // pass the threshold instead of being lost.
    if (std::fabs(rel - _lastHealth) > HealthDeltaToUpdate) {
        _lastHealth = rel;
        if (engine::Image* filler = _healthFiller.Get()) {
            filler->SetColor(FillerColor(rel));
            filler->SetFillAmount(rel);
        }
        if (engine::ParticleSystem* flames = _fireParticle.Get()) {
            // With scales from 0.5 to 1.5, a half-full fire gets 1.0.
            const float scale = _minParticleScale + (_maxParticleScale - _minParticleScale) * Clamp01(rel);
            flames->transform()->SetLocalScale({scale, scale, scale});
        }
    }
    // Outside the threshold, so the time stays exact even when the bar and flames are not redrawn.
    if (engine::Text* time = _healthTime.Get()) time->SetText(FormatTime(fire->Health()));
}

void BonfireView::InitFocus() {
    _isPlayerLookOnBonfire = true;
    CacheCameraPoint();
    const Bonfire* fire = _bonfire.Get();
    // A cold fire has no time to show, so looking at it leaves the bar hidden.
    if (engine::GameObject* bar = _healthView.Get()) bar->SetActive(fire && fire->IsAlive());
    FaceCameraPoint();
}

void BonfireView::LostFocus() {
    _isPlayerLookOnBonfire = false;
    if (engine::GameObject* bar = _healthView.Get()) bar->SetActive(false);
}

void BonfireView::SynchronizeState() {
    // Amounts come first, so the flames have their size before they are started.
    UpdateHealth();
    const Bonfire* fire = _bonfire.Get();
    if (fire && fire->IsAlive())
        OnAlive();
    else
        OnDeath();
}

void BonfireView::OnAlive() {
    _isPlayerLookOnBonfire = true;
    CacheCameraPoint();
    if (engine::GameObject* bar = _healthView.Get()) bar->SetActive(true);
    if (engine::ParticleSystem* flames = _fireParticle.Get()) {
        flames->gameObject()->SetActive(true);
        // OnDeath switches the child effects off, so they must be active again before Play reaches
        // them.
        for (int i = 0; i < flames->transform()->childCount(); ++i)
            flames->transform()->GetChild(i)->gameObject()->SetActive(true);
        flames->Play(true);
    }
    if (engine::Light* light = _fireLight.Get()) light->SetEnabled(true);
    FaceCameraPoint();
}

void BonfireView::OnDeath() {
    _isPlayerLookOnBonfire = false;
    if (engine::GameObject* bar = _healthView.Get()) bar->SetActive(false);
    if (engine::ParticleSystem* flames = _fireParticle.Get()) {
        // Stops the children too, but the flames' own object stays active so that particles
        // already in the air can finish.
        flames->Stop(true);
        // The glowing core goes with the flames; the embers already in the air fade on their own.
        for (int i = 0; i < flames->transform()->childCount(); ++i)
            flames->transform()->GetChild(i)->gameObject()->SetActive(false);
    }
    if (engine::Light* light = _fireLight.Get()) light->SetEnabled(false);
}

void BonfireView::Pause() {
    if (engine::ParticleSystem* flames = _fireParticle.Get()) flames->Pause(true);
}

// Chooses by the fire's present state instead of simply playing on, which would bring flames back
// on a fire that is out.
void BonfireView::Resume() {
    engine::ParticleSystem* flames = _fireParticle.Get();
    if (!flames) return;
    const Bonfire* fire = _bonfire.Get();
    if (fire && fire->IsAlive())
        flames->Play(true);
    else
        flames->Stop(true);
}

void BonfireView::OnLoadSave(SaveData&) {
    // The held point must be dropped first, because CacheCameraPoint keeps one that is still alive
    // and would not take the player's current one.
    _playerTransform = engine::Ref<engine::Transform>();
    CacheCameraPoint();
}

// One list serves both binding and unbinding, so an event added here is also released on disable.
void BonfireView::Subscribe(bool on) {
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(BonfireView::OnLoadSave));
    Bonfire* fire = _bonfire.Get();
    if (!fire) return;
    BindEvent(on, fire->OnChangeHealth, this, ENGINE_METHOD(BonfireView::OnChangeHealthEvent));
    BindEvent(on, fire->OnDeath, this, ENGINE_METHOD(BonfireView::OnDeathEvent));
    BindEvent(on, fire->OnAlive, this, ENGINE_METHOD(BonfireView::OnAliveEvent));
}

void BonfireView::OnEnable() { Subscribe(true); }
void BonfireView::OnDisable() { Subscribe(false); }

// Reports what is actually in effect, not just what was set: the bar counts as shown only if its
// parents are active too. A missing part reads as false, or as an empty time.
engine::Json BonfireView::DescribeState() const {
    const engine::ParticleSystem* flames = _fireParticle.Get();
    const engine::Light* light = _fireLight.Get();
    const engine::GameObject* bar = _healthView.Get();
    const engine::Text* time = _healthTime.Get();
    return engine::Json::Object({{"flames", flames && flames->isEmitting()},
                                 {"light", light && light->isActiveAndEnabled()},
                                 {"bar", bar && bar->activeInHierarchy()},
                                 {"time", time ? time->text() : std::string()}});
}
