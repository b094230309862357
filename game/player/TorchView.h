#pragma once
#include <limits>

#include "engine/core/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine
class Torch;

// The torch's flame and the small condition bar on its handle. The bar fills from its left end
// and runs from the full colour (condition 1) through the middle one (0.5) to the low one (0); it
// is redrawn only when the condition moved by more than 1 %.
class TorchView : public engine::Behaviour {
public:
    static constexpr float HealthDeltaToUpdate = 0.01f;

    void SetFire(engine::ParticleSystem* fire);
    void SetTorch(Torch* torch);
    // The bar object and its filler, a mesh whose length (local x scale) is the fill at full.
    void SetHealthBar(engine::GameObject* view, engine::MeshRenderer* filler);
    void SetColors(engine::Color full, engine::Color middle, engine::Color low) {
        _fullFillerColor = full;
        _middleFillerColor = middle;
        _lowFillerColor = low;
    }

    void OnAlive(float fraction);
    void OnDeath();
    void UpdateHealth(float fraction);

    bool IsAlive() const { return _isAlive; }
    float FillAmount() const { return _fillAmount; }
    engine::Color FillColor() const { return _fillColor; }
    // How many times the bar was drawn.
    int Redraws() const { return _redraws; }
    // The bar colour for a condition fraction.
    engine::Color ColorFor(float fraction) const;

private:
    engine::Ref<engine::ParticleSystem> _fireParticle;
    engine::Ref<Torch> _torch;
    engine::Ref<engine::GameObject> _healthView;
    engine::Ref<engine::MeshRenderer> _healthFiller;
    engine::Color _fullFillerColor{0.35f, 0.85f, 0.3f, 1};
    engine::Color _middleFillerColor{0.95f, 0.8f, 0.2f, 1};
    engine::Color _lowFillerColor{0.9f, 0.2f, 0.15f, 1};
    // The lowest float, so the first update always draws.
    float _lastHealth = std::numeric_limits<float>::lowest();
    bool _isAlive = false;

    // The filler's rest pose: its length at full and the x of its left end.
    float _fillerLength = 0.0f;
    float _fillerLeft = 0.0f;
    float _fillAmount = 1.0f;
    engine::Color _fillColor{};
    int _redraws = 0;
};
