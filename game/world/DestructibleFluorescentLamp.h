#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/shell/Hittable.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class Light;
class ParticleSystem;
}  // namespace engine

class Lamp;
class SaveData;

// A fluorescent tube the player can shoot out: a shot from a bow or a firearm puts its lights and
// hum out for good, with a burst of glass and a break. The slot remembers it by its save id
// (`SaveSlotData.DestroyedFluorescentLampIds`), so it stays dark at every later load. A knife, an
// animal or a falling tree leaves it whole.
class DestructibleFluorescentLamp : public Hittable {
public:
    void SetSaveId(std::string id) { _saveId = std::move(id); }
    const std::string& SaveId() const { return _saveId; }
    void SetHitCollider(engine::Collider* collider);
    // Empty: every light of the children, inactive ones included.
    void SetLights(std::vector<engine::Light*> lights);
    void SetHum(engine::AudioSource* source);
    void SetDestroyEffects(engine::ParticleSystem* burst, std::shared_ptr<engine::AudioClip> sound);
    // None: the Lamp on the same object.
    void SetLampBlinkController(Lamp* lamp);

    std::string GetName() override;
    bool IsAlive() const override { return !_isDestroyed; }
    void Hit(HitData& hitData) override;

    bool IsDestroyed() const { return _isDestroyed; }
    const std::vector<engine::Ref<engine::Light>>& Lights() const { return _lights; }
    engine::AudioSource* Hum() const { return _audioSource.Get(); }

    // A shot from the player's bow or firearm; the rest never breaks a lamp.
    static bool IsValidPlayerWeaponHit(const HitData& hitData);
    // Log lines for a lamp that cannot be saved or shown as authored, and for lamps that share an
    // id; what the editor warned about, run once the scene is built.
    static void ValidateScene(const std::vector<DestructibleFluorescentLamp*>& lamps);

    void OnPrepareToSave();
    void OnLoadSave(SaveData& data);
    void OnEnterPause();
    void OnExitPause();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void Break();
    void ApplyState(bool isDestroyed);
    void HumOn();
    void HumOff();

    std::string _saveId;
    engine::Ref<engine::Collider> _collider;
    std::vector<engine::Ref<engine::Light>> _lights;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::ParticleSystem> _destroyParticle;
    std::shared_ptr<engine::AudioClip> _destroySound;
    engine::Ref<Lamp> _lampBlinkController;
    bool _isDestroyed = false;
    bool _isPauseActive = false;
    bool _isLampAudioPaused = false;
};
