#pragma once
#include <limits>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "game/shell/IPausable.h"

namespace engine {
class GameObject;
class Image;
class Light;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine

class Bonfire;

// What a fire looks like: flames scaled by the burn time left, the warm light, and a bar over the
// fire with the time left as hours and minutes, turned to the player while he looks at the fire.
// The construction mode's furnace view grows these operations, so each is virtual.
class BonfireView : public engine::Behaviour, public IPausable {
public:
    // The bar is redrawn only once the share of burn time moved by more than this.
    static constexpr float HealthDeltaToUpdate = 0.01f;

    struct Parts {
        engine::ParticleSystem* fireParticle = nullptr;
        engine::Light* fireLight = nullptr;
        engine::GameObject* healthView = nullptr;
        engine::Image* healthFiller = nullptr;
        engine::Text* healthTime = nullptr;
    };

    void SetBonfire(Bonfire* bonfire);
    void SetParts(const Parts& parts);
    void SetColors(engine::Color full, engine::Color middle, engine::Color low);
    void SetParticleScale(float minScale, float maxScale);

    // The bar's colour at a share of burn time: full to middle over the upper half, middle to low
    // over the lower.
    engine::Color FillerColor(float relativeHealth) const;
    // "HH:MM" of burn minutes; the hours go past 24 unwrapped.
    static std::string FormatTime(float minutes);

    void InitFocus();
    void LostFocus();
    void SynchronizeState();
    bool IsPlayerLookOnBonfire() const { return _isPlayerLookOnBonfire; }
    // Flames, light, bar and its text, for scene dumps.
    engine::Json DescribeState() const;

    void Pause() override;
    void Resume() override;
    virtual void UpdateHealth();
    virtual void OnAlive();
    virtual void OnDeath();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void Subscribe(bool on);
    void OnLoadSave(class SaveData& data);
    void CacheCameraPoint();
    void FaceCameraPoint();

    engine::Ref<Bonfire> _bonfire;
    engine::Ref<engine::ParticleSystem> _fireParticle;
    float _minParticleScale = 0.5f;
    float _maxParticleScale = 1.2f;
    engine::Ref<engine::Light> _fireLight;
    engine::Ref<engine::GameObject> _healthView;
    engine::Ref<engine::Image> _healthFiller;
    engine::Ref<engine::Text> _healthTime;
    engine::Color _fullFillerColor;
    engine::Color _middleFillerColor;
    engine::Color _lowFillerColor;
    engine::Ref<engine::Transform> _playerTransform;
    float _lastHealth = std::numeric_limits<float>::lowest();
    bool _isPlayerLookOnBonfire = false;

private:
    // The enabling and disabling steps, as virtual calls.
    void OnChangeHealthEvent() { UpdateHealth(); }
    void OnAliveEvent() { OnAlive(); }
    void OnDeathEvent() { OnDeath(); }
};
