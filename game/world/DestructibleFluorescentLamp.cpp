/*
 * Lets the player shoot a lamp out and keeps the result across saves. A hit accepted by
 * IsValidPlayerWeaponHit leads to Break, which calls ApplyState and adds the burst and the sound;
 * a load calls ApplyState alone, so a lamp loaded as broken is simply dark. ApplyState switches
 * collider, lights, hum and blink controller together, so they agree with `_isDestroyed`. The hum
 * also follows the pause menu, with `_isLampAudioPaused` marking a hum that is due to go on when
 * the pause ends.
 */
#include "game/world/DestructibleFluorescentLamp.h"

#include <algorithm>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/inventory/Weapon.h"
#include "game/player/PlayerManager.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/windows/UIHandler.h"
#include "game/ui/PauseUI.h"
#include "game/world/Lamp.h"

namespace {
bool IsBlank(const std::string& s) {
    // An empty id counts as blank as well. The unsigned char matters: isspace is undefined for the
    // negative values a plain char may hold.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void DestructibleFluorescentLamp::SetHitCollider(engine::Collider* collider) { _collider = collider; }

void DestructibleFluorescentLamp::SetLights(std::vector<engine::Light*> lights) {
    _lights.clear();
    for (engine::Light* light : lights) _lights.emplace_back(light);
}

void DestructibleFluorescentLamp::SetHum(engine::AudioSource* source) { _audioSource = source; }

void DestructibleFluorescentLamp::SetDestroyEffects(engine::ParticleSystem* burst,
                                                    std::shared_ptr<engine::AudioClip> sound) {
    _destroyParticle = burst;
    _destroySound = std::move(sound);
}

void DestructibleFluorescentLamp::SetLampBlinkController(Lamp* lamp) { _lampBlinkController = lamp; }

std::string DestructibleFluorescentLamp::GetName() { return gameObject()->name; }

void DestructibleFluorescentLamp::Awake() {
    // Searches the children, inactive ones included, only when no lights were set, so an explicit
    // list is not added to.
    if (_lights.empty())
        for (engine::Light* light : gameObject()->GetComponentsInChildren<engine::Light>(true)) _lights.emplace_back(light);
    if (!_lampBlinkController) _lampBlinkController = gameObject()->GetComponent<Lamp>();
}

namespace {
// The lamps whose scene has started, to find two sharing an id.
std::vector<engine::Ref<DestructibleFluorescentLamp>>& StartedLamps() {
    // One list for the whole run, shared across worlds. It holds Refs, so lamps that are gone read
    // as null and can be dropped.
    static std::vector<engine::Ref<DestructibleFluorescentLamp>> lamps;
    return lamps;
}
}  // namespace

void DestructibleFluorescentLamp::Start() {
    // Lights set after the creation (a prefab filling its parts) are taken here as well.
    if (_lights.empty()) Awake();
    if (!_lampBlinkController) _lampBlinkController = gameObject()->GetComponent<Lamp>();
    // The scene is built by now: what the editor warned about is said once per lamp, with the
    // lamps of the same world that started before it.
    auto& started = StartedLamps();
    // Has to come before the loop below, which uses each entry without a null check.
    std::erase_if(started, [](const engine::Ref<DestructibleFluorescentLamp>& l) { return !l.Get(); });
    ValidateScene({this});
    if (!IsBlank(_saveId)) {
        for (const auto& ref : started) {
            DestructibleFluorescentLamp* lamp = ref.Get();
            // The same id in another world is no clash, as when one scene is loaded in two worlds.
            if (&lamp->gameObject()->world() != &gameObject()->world() || lamp->_saveId != _saveId) continue;
            ValidateScene({lamp, this});
            // One match is enough: if A, B and C start in that order with one id, B is reported
            // with A, and C with A again.
            break;
        }
    }
    // Added last, so that a lamp does not find itself in the loop above.
    started.emplace_back(this);
}

void DestructibleFluorescentLamp::Bind(bool on) {
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(DestructibleFluorescentLamp::OnPrepareToSave));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(DestructibleFluorescentLamp::OnLoadSave));
    BindEvent(on, PauseUI::OnEnterPause, this, ENGINE_METHOD(DestructibleFluorescentLamp::OnEnterPause));
    BindEvent(on, PauseUI::OnExitPause, this, ENGINE_METHOD(DestructibleFluorescentLamp::OnExitPause));
}

void DestructibleFluorescentLamp::OnEnable() {
    // A pause that began while the lamp was disabled sent its event unheard, so the state is asked
    // for here.
    if (UIHandler::IsPauseOpen()) OnEnterPause();
    Bind(true);
}

void DestructibleFluorescentLamp::OnDisable() { Bind(false); }

bool DestructibleFluorescentLamp::IsValidPlayerWeaponHit(const HitData& hitData) {
    // Any hit that is not a shot casts to null and is turned away.
    const auto* shot = dynamic_cast<const ShotHitData*>(&hitData);
    if (!shot || !shot->Weapon) return false;
    switch (shot->Weapon->WeaponType) {
        case WeaponTypes::Bow:
        case WeaponTypes::Pistol:
        case WeaponTypes::Rifle:
        case WeaponTypes::Shotgun:
        case WeaponTypes::CompoundBow: break;
        default: return false;
    }
    const engine::GameObject* attacker = shot->Attacker.Get();
    const PlayerManager* player = PlayerManager::Instance();
    if (!attacker || !player || player->IsDestroyed()) return false;
    if (attacker == player->gameObject()) return true;
    // The attacker may be a part below the player's object or a parent above it, so both
    // directions are searched. Comparing with `player` makes sure that it is this player and not
    // just some PlayerManager.
    return attacker->GetComponentInParent<PlayerManager>(true) == player ||
           attacker->GetComponentInChildren<PlayerManager>(true) == player;
}

void DestructibleFluorescentLamp::Hit(HitData& hitData) {
    // Refused hits return before the base class hears of them.
    if (_isDestroyed || !IsValidPlayerWeaponHit(hitData)) return;
    Hittable::Hit(hitData);
    Break();
}

void DestructibleFluorescentLamp::Break() {
    if (_isDestroyed) return;
    // Must come before the burst is played: ApplyState stops and clears that same particle system
    // and would wipe it out.
    ApplyState(true);
    if (engine::ParticleSystem* burst = _destroyParticle.Get()) burst->Play(true);
    if (_destroySound)
        if (SoundSystem* sounds = SoundSystem::Instance()) sounds->PlaySound(_destroySound, 1.0f);
}

void DestructibleFluorescentLamp::ApplyState(bool isDestroyed) {
    _isDestroyed = isDestroyed;
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(!isDestroyed);
    for (const auto& light : _lights)
        if (engine::Light* l = light.Get()) l->SetEnabled(!isDestroyed);
    if (isDestroyed)
        HumOff();
    else
        HumOn();
    // Cleared for both states, so a load in the middle of a burst leaves no particles from before
    // it.
    if (engine::ParticleSystem* burst = _destroyParticle.Get()) burst->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (Lamp* lamp = _lampBlinkController.Get()) lamp->SetDestroyedState(isDestroyed);
}

void DestructibleFluorescentLamp::HumOn() {
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    // Enabled first, because a disabled source does not play.
    source->SetEnabled(true);
    // A lamp made whole during a pause must stay silent for now; the mark leaves it to OnExitPause
    // to start the hum.
    if (_isPauseActive) {
        if (source->isPlaying()) source->Pause();
        _isLampAudioPaused = true;
    } else if (!source->isPlaying()) {
        source->Play();
    }
}

void DestructibleFluorescentLamp::HumOff() {
    if (engine::AudioSource* source = _audioSource.Get()) {
        source->SetEnabled(false);
        source->Stop();
    }
    // Dropped with the hum, so that the end of a pause does not bring back the sound of a broken
    // lamp.
    _isLampAudioPaused = false;
}

void DestructibleFluorescentLamp::OnEnterPause() {
    _isPauseActive = true;
    engine::AudioSource* source = _audioSource.Get();
    // Only a source that is playing gets marked; one that was silent before the pause stays silent
    // after it.
    if (source && source->isPlaying()) {
        source->Pause();
        _isLampAudioPaused = true;
    }
}

void DestructibleFluorescentLamp::OnExitPause() {
    _isPauseActive = false;
    if (!_isLampAudioPaused) return;
    _isLampAudioPaused = false;
    engine::AudioSource* source = _audioSource.Get();
    if (_isDestroyed || !source || !source->enabled()) return;
    // A hum cut off by the pause goes on from where it stopped, while one that HumOn only marked
    // has not begun and needs Play.
    if (source->isPaused())
        source->UnPause();
    else
        source->Play();
}

void DestructibleFluorescentLamp::OnPrepareToSave() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (!slot || IsBlank(_saveId)) return;
    std::vector<std::string>& ids = slot->DestroyedFluorescentLampIds;
    // Every copy goes: a list that once held the id twice must not keep a whole lamp broken.
    std::erase(ids, _saveId);
    // With ids a, b, a in the list, lamp a leaves b, a when broken and just b when whole, so a
    // repaired lamp is also forgotten.
    if (_isDestroyed) ids.push_back(_saveId);
}

void DestructibleFluorescentLamp::OnLoadSave(SaveData& data) {
    // Holding the shared pointer keeps the slot alive while its list is read.
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    bool broken = false;
    if (slot && !IsBlank(_saveId)) {
        const auto& ids = slot->DestroyedFluorescentLampIds;
        broken = std::find(ids.begin(), ids.end(), _saveId) != ids.end();
    }
    // Runs without a slot or an id too, and then makes the lamp whole, so nothing carries over
    // from the game played before the load.
    ApplyState(broken);
}

void DestructibleFluorescentLamp::ValidateScene(const std::vector<DestructibleFluorescentLamp*>& lamps) {
    std::map<std::string, std::string> owners;
    for (DestructibleFluorescentLamp* lamp : lamps) {
        if (!lamp) continue;
        const std::string& name = lamp->gameObject()->name;
        if (IsBlank(lamp->_saveId))
            engine::Log::Warning("[DestructibleFluorescentLamp] " + name +
                                 ": no save id; a shot-out lamp is whole again after a load");
        std::string missing;
        if (!lamp->_collider) missing += " collider";
        if (lamp->_lights.empty()) missing += " lights";
        if (!lamp->_destroyParticle) missing += " particles";
        if (!missing.empty())
            engine::Log::Warning("[DestructibleFluorescentLamp] " + name + ": missing references:" + missing);
        if (IsBlank(lamp->_saveId)) continue;
        // emplace leaves an existing entry alone, so `at` points to the first lamp with this id,
        // and each later one is reported against it.
        auto [at, fresh] = owners.emplace(lamp->_saveId, name);
        if (!fresh)
            engine::Log::Warning("[DestructibleFluorescentLamp] " + at->second + " and " + name +
                                 " share the save id \"" + lamp->_saveId + "\"; breaking one breaks both at the next load");
    }
}
