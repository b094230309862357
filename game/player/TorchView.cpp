/*
 * Shows or hides the flame and the condition bar and redraws the bar from a condition fraction.
 * SetHealthBar records the filler's full pose, OnAlive lights the view and draws, UpdateHealth
 * redraws while it is lit, and OnDeath hides it all.
 */
#include "game/player/TorchView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/Torch.h"

void TorchView::SetFire(engine::ParticleSystem* fire) { _fireParticle = fire; }

void TorchView::SetTorch(Torch* torch) { _torch = torch; }

void TorchView::SetHealthBar(engine::GameObject* view, engine::MeshRenderer* filler) {
    _healthView = view;
    _healthFiller = filler;
    // The filler must be at full length here, since its present pose becomes the measure for later
    // drawing. A length of 0.2 centred at x 0.1 puts the left end at 0.
    if (!filler) return;
    const engine::Transform* t = filler->transform();
    _fillerLength = t->localScale().x;
    _fillerLeft = t->localPosition().x - _fillerLength * 0.5f;
}

void TorchView::OnAlive(float fraction) {
    if (engine::GameObject* bar = _healthView.Get()) bar->SetActive(true);
    if (engine::ParticleSystem* fire = _fireParticle.Get()) {
        fire->gameObject()->SetActive(true);
        fire->Play();
    }
    // Set before the update, which does nothing while the torch is out.
    _isAlive = true;
    UpdateHealth(fraction);
}

void TorchView::OnDeath() {
    if (engine::GameObject* bar = _healthView.Get()) bar->SetActive(false);
    if (engine::ParticleSystem* fire = _fireParticle.Get()) fire->gameObject()->SetActive(false);
    _isAlive = false;
}

engine::Color TorchView::ColorFor(float h) const {
    // 0.75 lies halfway from full to middle and 0.25 halfway from middle to low; at 0.5 both
    // branches meet in the middle colour.
    if (h > 0.5f) return engine::Color::Lerp(_fullFillerColor, _middleFillerColor, std::clamp((1.0f - h) * 2.0f, 0.0f, 1.0f));
    return engine::Color::Lerp(_middleFillerColor, _lowFillerColor, std::clamp((0.5f - h) * 2.0f, 0.0f, 1.0f));
}

void TorchView::UpdateHealth(float h) {
    engine::MeshRenderer* filler = _healthFiller.Get();
    // The comparison is with the last value drawn, so small steps add up: after 0.50, 0.495 is
    // skipped and 0.485 is drawn. The negation also turns away a value that is no number.
    if (!_isAlive || !(std::fabs(h - _lastHealth) > HealthDeltaToUpdate) || !filler) return;
    _lastHealth = h;
    _fillColor = ColorFor(h);
    _fillAmount = h;
    ++_redraws;
    filler->material()->SetColor(_fillColor);
    // Filled from the left end: the bar keeps that end and shortens towards it.
    engine::Transform* t = filler->transform();
    // With a full length of 0.2 and the left end at 0, a condition of 0.5 gives a length of 0.1
    // centred at x 0.05.
    const float length = _fillerLength * std::clamp(h, 0.0f, 1.0f);
    engine::Vector3 scale = t->localScale();
    scale.x = length;
    t->SetLocalScale(scale);
    engine::Vector3 position = t->localPosition();
    position.x = _fillerLeft + length * 0.5f;
    t->SetLocalPosition(position);
}
