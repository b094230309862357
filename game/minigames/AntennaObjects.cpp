/*
 * Runs the demolition of an antenna: dynamite is installed from the inventory, a firearm shot at
 * the charge sets it off, the building gives way to its ruin, and the dish falls under physics
 * until it rests or the time runs out. Control passes from the trigger zone to the antenna, from
 * the charge back to it through Detonate, and on to the dish through the static OnAntennaDestroyed
 * event. The scene's keeper stores an antenna and its dish in one record, joined by save
 * identifier, and on loading restores the antenna first, because its state decides how the dish is
 * restored.
 */
#include "game/minigames/AntennaObjects.h"

#include <cmath>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Terrain.h"
#include "engine/text/Localization.h"
#include "game/inventory/ClothesHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/inventory/Weapon.h"
#include "game/player/CameraShakeController.h"
#include "game/player/EnergyController.h"
#include "game/player/HealthController.h"
#include "game/player/InteractionHandler.h"
#include "game/player/PlayerManager.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestInteractionEvents.h"
#include "game/progression/QuestSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/services/Settings.h"
#include "game/ui/TransitionObject.h"
#include "game/world/DecorationObject.h"

namespace {

template <class T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& list) {
    return {list.begin(), list.end()};
}

// Creates the slot's record when it has none, so saving and loading both work on a slot that never
// held antennas.
AntennaObjectsSaveSystem& EnsureRecord(SaveSlotData& slot) {
    if (!slot.AntennaObjects) slot.AntennaObjects = std::make_shared<AntennaObjectsSaveSystem>();
    slot.AntennaObjects->EnsureInitialized();
    return *slot.AntennaObjects;
}

SceneNames CurrentScene() {
    GameController* controller = GameController::Instance();
    return controller ? controller->Scene() : SceneNames::SCENE_01;
}

}  // namespace

// ----- the antenna -------------------------------------------------------------------------------

void AntennaDestructionController::SetParts(const Parts& parts) {
    _installTrigger = parts.installTrigger;
    _installedDynamiteVisual = parts.installedDynamiteVisual;
    _dynamiteCharge = parts.dynamiteCharge;
    _intactBuilding = parts.intactBuilding;
    _destroyedBuilding = parts.destroyedBuilding;
    _insideTransition = parts.insideTransition;
    _decorationObjectsToStop = Refs(parts.decorationObjectsToStop);
    _rotationComponentsToDisable = Refs(parts.rotationComponentsToDisable);
    _animatorsToDisable = Refs(parts.animatorsToDisable);
    _explosionFx = parts.explosionFx;
    _smokeFx = parts.smokeFx;
    _explosionAudioSource = parts.explosionAudioSource;
    _explosionClip = parts.explosionClip;
}

void AntennaDestructionController::SetInsideTransition(TransitionObject* transition) {
    _insideTransition = transition;
    SetState(_state, false);
}

void AntennaDestructionController::SetMachinery(std::vector<DecorationObject*> decorations,
                                                std::vector<engine::Animator*> animators) {
    _decorationObjectsToStop = Refs(decorations);
    _animatorsToDisable = Refs(animators);
}

void AntennaDestructionController::SetPenalty(float safeDistance, float health, float energy) {
    _safeDistance = safeDistance;
    _closeExplosionHealth = health;
    _closeExplosionEnergy = energy;
}

void AntennaDestructionController::SetThoughts(std::string closeExplosion, std::string missingDynamite) {
    _closeExplosionThoughtCode = std::move(closeExplosion);
    _missingDynamiteThoughtCode = std::move(missingDynamite);
}

// Without an identifier of its own the antenna is saved under its object's name, so renaming that
// object cuts it off from its earlier record.
std::string AntennaDestructionController::SaveID() const { return _saveID.empty() ? gameObject()->name : _saveID; }

bool AntennaDestructionController::IsSmoking() const {
    const engine::ParticleSystem* smoke = _smokeFx.Get();
    return smoke && smoke->isPlaying();
}

void AntennaDestructionController::Thought(const std::string& key) {
    if (!key.empty()) InteractionHandler::CallThought(engine::Localized(key));
}

// The current quest must be an Interact quest for InstallDynamite. One without a target fits every
// antenna, one with a target fits that antenna alone.
bool AntennaDestructionController::IsInstallQuestActive() const {
    QuestSystem* quests = QuestSystem::Instance();
    if (!quests || !quests->IsActive()) return false;
    const Quest* quest = quests->CurrentQuest();
    return quest && quest->Type == QuestActionTypes::Interact &&
           quest->TargetInteractionActionType == QuestInteractionActionType::InstallDynamite &&
           (!quest->TargetInteractable || quest->TargetInteractable.Get() == this);
}

int AntennaDestructionController::QuestNumberFor(int action) const {
    QuestSystem* quests = QuestSystem::Instance();
    if (!quests) return -1;
    const std::vector<Quest>& list = quests->QuestList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Quest& quest = list[i];
        if (quest.Type == QuestActionTypes::Interact && static_cast<int>(quest.TargetInteractionActionType) == action &&
            (!quest.TargetInteractable || quest.TargetInteractable.Get() == this))
            return static_cast<int>(i);
    }
    return -1;
}

// The state is not checked here, so callers must do it: run on a destroyed antenna, this would set
// it back to DynamiteInstalled. A missing quest ends the call silently, a missing item with a
// thought.
void AntennaDestructionController::TryInstallDynamite() {
    if (_requireActiveInstallQuest && !IsInstallQuestActive()) return;
    PlayerManager* player = PlayerManager::Instance();
    InventoryManager* inventory = player ? player->Inventory() : nullptr;
    if (!_dynamiteItem || !inventory || inventory->GetItemCount(_dynamiteItem) == 0) {
        Thought(_missingDynamiteThoughtCode);
        return;
    }
    // Checked before the item is taken, so no dynamite is spent on an antenna that lacks the
    // visual or the charge.
    if (!_installedDynamiteVisual.Get() || !_dynamiteCharge.Get()) return;
    const int before = inventory->GetItemCount(_dynamiteItem);
    inventory->Remove(_dynamiteItem, 1, false);
    // The count proves that the removal worked: from 3 to 2 the installation goes on, while 3 and
    // still 3 ends it before any state changes.
    if (inventory->GetItemCount(_dynamiteItem) >= before) return;
    // State first, so that whoever handles the quest report or the event already finds the charge
    // installed; the save request follows them.
    SetState(AntennaState::DynamiteInstalled, false);
    QuestInteractionEvents::ReportCompleted(QuestInteractionActionType::InstallDynamite, InteractionTypes::Empty, this,
                                            _dynamiteItem);
    OnDynamiteInstalled.Invoke(this);
    if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(false);
}

void AntennaDestructionController::TryInstallDynamiteFromTrigger() {
    if (_state == AntennaState::Intact) TryInstallDynamite();
}

// Works once per installed charge. The flag goes up before the penalty, so a second call arriving
// while the penalty runs is turned away even though the state is still DynamiteInstalled.
void AntennaDestructionController::Detonate(engine::Vector3 explosionPosition) {
    if (_state != AntennaState::DynamiteInstalled || _isDetonationInProgress) return;
    _isDetonationInProgress = true;
    ApplyCloseExplosionPenalty(explosionPosition);
    // Must come before OnAntennaDestroyed: the dish's StartFall refuses to run unless the
    // antenna's IsDestroyed() holds.
    SetState(AntennaState::Destroyed, true);
    QuestInteractionEvents::ReportCompleted(QuestInteractionActionType::DetonateDynamite, InteractionTypes::Empty, this,
                                            nullptr);
    OnAntennaDestroyed.Invoke(this);
    if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(false);
}

// Affects a player nearer than the safe distance, comparing squares to avoid a root: with a
// distance of 10, an offset of (6, 0, 8) gives 100 against 100 and costs nothing.
void AntennaDestructionController::ApplyCloseExplosionPenalty(engine::Vector3 explosionPosition) {
    PlayerManager* player = PlayerManager::Instance();
    if (!player) return;
    // A player exactly at the safe distance is safe.
    if ((player->transform()->position() - explosionPosition).sqrMagnitude() >= _safeDistance * _safeDistance) return;
    // Health and energy get a ceiling here, not a fixed loss: with a value of 20, health of 80 is
    // reduced to it and health of 15 is left alone.
    if (HealthController* health = player->Health(); health && health->CurrentValue() > _closeExplosionHealth)
        health->ReduceHealthTo(_closeExplosionHealth);
    if (EnergyController* energy = player->Energy(); energy && energy->Value() > _closeExplosionEnergy)
        energy->ReduceNeedTo(_closeExplosionEnergy);
    if (InventoryManager* inventory = player->Inventory())
        if (ClothesHandler* clothes = inventory->ClothesHandler()) clothes->BreakEquippedClothes();
    Thought(_closeExplosionThoughtCode);
}

// Switches the parts to match the state, for play, loading and Start alike. `playEffects` is true
// for a detonation alone, which keeps a loaded ruin from shaking the camera and smoking.
void AntennaDestructionController::SetState(AntennaState state, bool playEffects) {
    _state = state;
    const bool destroyed = state == AntennaState::Destroyed;
    // Restoring Intact or DynamiteInstalled clears the flag, so a charge can be set off again
    // after an earlier save is loaded.
    _isDetonationInProgress = destroyed;
    if (engine::GameObject* intact = _intactBuilding.Get()) intact->SetActive(!destroyed);
    if (engine::GameObject* ruin = _destroyedBuilding.Get()) ruin->SetActive(destroyed);
    if (engine::GameObject* charge = _installedDynamiteVisual.Get())
        charge->SetActive(state == AntennaState::DynamiteInstalled);
    if (engine::Collider* trigger = _installTrigger.Get()) trigger->SetEnabled(state == AntennaState::Intact);
    if (AntennaDynamiteCharge* charge = _dynamiteCharge.Get()) charge->SetShootable(state == AntennaState::DynamiteInstalled);
    if (TransitionObject* hatch = _insideTransition.Get()) {
        if (destroyed) hatch->Enable();
        else hatch->Disable();
    }
    if (!destroyed) {
        StopRoutine(_smokeRoutine);
        if (engine::ParticleSystem* smoke = _smokeFx.Get()) smoke->Stop();
        return;
    }
    for (const auto& ref : _decorationObjectsToStop)
        if (DecorationObject* decoration = ref.Get()) decoration->StopDecorationActivity();
    for (const auto& ref : _rotationComponentsToDisable)
        if (engine::Behaviour* rotation = ref.Get()) rotation->SetEnabled(false);
    for (const auto& ref : _animatorsToDisable)
        if (engine::Animator* animator = ref.Get()) animator->SetEnabled(false);
    if (playEffects) PlayExplosionEffects();
}

void AntennaDestructionController::PlayExplosionEffects() {
    CameraShakeController::Shake(CameraShakeType::Strong);
    VibrateSystem::TryToTaptic(TapticTypes::Heavy);
    if (engine::ParticleSystem* fx = _explosionFx.Get()) fx->Play();
    if (engine::AudioSource* source = _explosionAudioSource.Get(); source && _explosionClip && Settings::Current().Sound)
        source->PlayOneShot(_explosionClip);
    if (engine::ParticleSystem* smoke = _smokeFx.Get()) smoke->Play();
    // An earlier countdown would otherwise cut the new smoke short.
    StopRoutine(_smokeRoutine);
    _smokeRoutine = StartRoutine(StopSmokeLater());
}

// Fetches the smoke after the wait, not before, because the object may be gone by then.
engine::Routine AntennaDestructionController::StopSmokeLater() {
    co_await engine::WaitForSeconds{_smokeDuration};
    if (engine::ParticleSystem* smoke = _smokeFx.Get()) smoke->Stop();
}

// An antenna without a record becomes intact, whatever state it had before the load.
void AntennaDestructionController::LoadState(const AntennaObjectStateData* record) {
    SetState(record ? record->State : AntennaState::Intact, false);
}

// Applies the state already held, so a load that ran before Start is kept.
void AntennaDestructionController::Start() { SetState(_state, false); }

// ----- the zone and the charge -------------------------------------------------------------------

void AntennaDynamiteInstallTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject() || !other.gameObject()->GetComponentInParent<PlayerManager>()) return;
    AntennaDestructionController* antenna = _antennaController.Get();
    if (antenna && antenna->State() == AntennaState::Intact) antenna->TryInstallDynamite();
}

// The flag and the collider list can arrive in either order: each setter applies the flag to the
// list held at that moment, and OnEnable repeats it.
void AntennaDynamiteCharge::SetHitColliders(const std::vector<engine::Collider*>& colliders) {
    _hitColliders = Refs(colliders);
    ApplyColliders();
}

void AntennaDynamiteCharge::SetShootable(bool shootable) {
    _isShootable = shootable;
    ApplyColliders();
}

void AntennaDynamiteCharge::ApplyColliders() {
    for (const auto& ref : _hitColliders)
        if (engine::Collider* collider = ref.Get()) collider->SetEnabled(_isShootable);
}

void AntennaDynamiteCharge::OnEnable() { ApplyColliders(); }

std::string AntennaDynamiteCharge::GetName() { return gameObject()->name; }

bool AntennaDynamiteCharge::IsFirearmShot(const HitData& hit) {
    const auto* shot = dynamic_cast<const ShotHitData*>(&hit);
    if (!shot || !shot->Weapon) return false;
    switch (shot->Weapon->GetWeaponType()) {
        case WeaponTypes::Pistol:
        case WeaponTypes::Rifle:
        case WeaponTypes::Shotgun: return true;
        default: return false;
    }
}

// The base handling runs for any hit on a shootable charge, but a firearm alone sets it off.
// Detonating the antenna's own charge leads back through SetState to SetShootable(false), so the
// next bullet stops at the first check.
void AntennaDynamiteCharge::Hit(HitData& hitData) {
    AntennaDestructionController* controller = _controller.Get();
    if (!_isShootable || !controller) return;
    Hittable::Hit(hitData);
    if (!IsFirearmShot(hitData)) return;
    controller->Detonate(transform()->position());
}

// ----- the dish ----------------------------------------------------------------------------------

void AntennaDishFallController::SetParts(const Parts& parts) {
    _antenna = parts.antenna;
    _rigidbody = parts.rigidbody;
    _colliders = Refs(parts.colliders);
    _componentsToDisable = Refs(parts.componentsToDisable);
    _validationOrigin = parts.validationOrigin;
    _fallbackTransform = parts.fallbackTransform;
    _fallSounds = parts.fallSounds;
}

std::string AntennaDishFallController::AntennaSaveID() const {
    const AntennaDestructionController* antenna = _antenna.Get();
    return antenna ? antenna->SaveID() : std::string();
}

// Called from Start, StartFall and LoadState before they move anything; the first call wins, which
// keeps the scene's own placement for ApplyInitial and FallbackPose.
void AntennaDishFallController::CaptureInitialPose() {
    if (_isInitialized) return;
    _isInitialized = true;
    _initialPosition = transform()->position();
    _initialEulerAngles = transform()->eulerAngles();
}

void AntennaDishFallController::Start() {
    CaptureInitialPose();
    Freeze();
    const AntennaDestructionController* antenna = _antenna.Get();
    // The antenna is already in ruins but its dish was not restored: the dish goes straight to its
    // fallback pose, without a fall and without a save.
    if (antenna && antenna->IsDestroyed() && _state == AntennaDishState::Initial) CompleteFall(true, false);
}

void AntennaDishFallController::OnEnable() {
    BindEvent(true, AntennaDestructionController::OnAntennaDestroyed, this,
              ENGINE_METHOD(AntennaDishFallController::OnAntennaDestroyed));
}

void AntennaDishFallController::OnDisable() {
    BindEvent(false, AntennaDestructionController::OnAntennaDestroyed, this,
              ENGINE_METHOD(AntennaDishFallController::OnAntennaDestroyed));
    StopRoutine(_fallRoutine);
}

// The event is static and also announces other antennas, so the dish compares the sender with its
// own.
void AntennaDishFallController::OnAntennaDestroyed(AntennaDestructionController* antenna) {
    if (antenna && antenna == _antenna.Get()) StartFall();
}

void AntennaDishFallController::SetCollidersEnabled(bool on) {
    for (const auto& ref : _colliders)
        if (engine::Collider* collider = ref.Get()) collider->SetEnabled(on);
}

void AntennaDishFallController::DisableComponents() {
    for (const auto& ref : _componentsToDisable)
        if (engine::Behaviour* component = ref.Get()) component->SetEnabled(false);
}

void AntennaDishFallController::Freeze() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    if (!body->isKinematic()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
}

// Takes the opposite order to Freeze: the body turns dynamic first and its velocities are zeroed
// after, so the fall begins from rest.
void AntennaDishFallController::PreparePhysicsMode() {
    DisableComponents();
    SetCollidersEnabled(true);
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

void AntennaDishFallController::StartFall() {
    const AntennaDestructionController* antenna = _antenna.Get();
    if (_state != AntennaDishState::Initial || !antenna || !antenna->IsDestroyed()) return;
    CaptureInitialPose();
    if (!_rigidbody.Get()) {
        CompleteFall(true, true);
        return;
    }
    StopRoutine(_fallRoutine);
    _state = AntennaDishState::Falling;
    _hasPlayedTerrainImpactFeedback = false;
    PreparePhysicsMode();
    if (SoundSystem* sounds = SoundSystem::Instance(); sounds && !_fallSounds.empty())
        sounds->PlaySound(_fallSounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_fallSounds.size())))],
                          _tuning.fallSoundVolume);
    _fallRoutine = StartRoutine(Fall());
}

// Pushes the dish, then watches it every frame until it rests or the time runs out. The body is
// dynamic already, so gravity works during the start delay and the push alone waits.
engine::Routine AntennaDishFallController::Fall() {
    if (_tuning.startDelay > 0.0f) co_await engine::WaitForSeconds{_tuning.startDelay};
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        // A direction of length 0.01 or less is replaced by the fallback; others are brought to
        // length 1, so the power alone sets the strength: (0, 3, 4) becomes (0, 0.6, 0.8).
        const auto direction = [](engine::Vector3 local, engine::Vector3 fallback) {
            return local.sqrMagnitude() > 1e-4f ? local.normalized() : fallback;
        };
        const engine::Vector3 force = transform()->TransformDirection(direction(_tuning.localForceDirection, {0, 0, 1}));
        const engine::Vector3 torque =
            transform()->TransformDirection(direction(_tuning.localTorqueDirection, {1, 0, 0}));
        if (_tuning.forcePower > 0.0f) body->AddForce(force * _tuning.forcePower, engine::ForceMode::Impulse);
        if (_tuning.torquePower > 0.0f) body->AddTorque(torque * _tuning.torquePower, engine::ForceMode::Impulse);
    }
    float elapsed = 0.0f, stable = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        const float dt = engine::Time::deltaTime();
        if (elapsed < _tuning.fallTimeout) elapsed += dt;
        // The body is fetched again each frame; should it vanish, the dish no longer counts as
        // resting and the timeout ends the loop.
        const engine::Rigidbody* body = _rigidbody.Get();
        const float linear = _tuning.linearVelocityThreshold, angular = _tuning.angularVelocityThreshold;
        // Both speeds must stay low without a break: with a stable time of 1 s and frames of 0.25
        // s, four quiet frames in a row end the fall, while one fast frame sets the count back to
        // zero.
        if (body && body->velocity().sqrMagnitude() <= linear * linear &&
            body->angularVelocity().sqrMagnitude() <= angular * angular)
            stable += dt;
        else
            stable = 0.0f;
        if (stable >= _tuning.stableTime || elapsed >= _tuning.fallTimeout) break;
    }
    CompleteFall(false, true);
}

// Shakes once per fall, at the first touch of the terrain. Contact with other objects leaves the
// flag alone, so it does not use up the effect.
void AntennaDishFallController::OnCollisionEnter(const engine::Collision& collision) {
    if (_state != AntennaDishState::Falling || _hasPlayedTerrainImpactFeedback || !collision.collider) return;
    engine::GameObject* hit = collision.collider->gameObject();
    if (!hit || !hit->GetComponentInParent<engine::Terrain>()) return;
    _hasPlayedTerrainImpactFeedback = true;
    CameraShakeController::Shake(CameraShakeType::Strong);
    VibrateSystem::TryToTaptic(TapticTypes::Heavy);
}

// Finiteness is tested first because NaN makes a comparison false and would slip past the height
// check. A dish exactly at the lowest height or the greatest distance is still valid.
bool AntennaDishFallController::IsValidPose(engine::Vector3 position, engine::Vector3 euler) const {
    if (!engine::Finite(position) || !engine::Finite(euler) || position.y < _tuning.minAllowedY) return false;
    const engine::Transform* origin = _validationOrigin.Get();
    const engine::Vector3 from = origin ? origin->position() : transform()->position();
    return (position - from).magnitude() <= _tuning.maxDistanceFromOrigin;
}

void AntennaDishFallController::FallbackPose(engine::Vector3& position, engine::Vector3& euler) const {
    if (const engine::Transform* fallback = _fallbackTransform.Get()) {
        position = fallback->position();
        euler = fallback->eulerAngles();
        return;
    }
    position = _initialPosition;
    euler = _initialEulerAngles;
}

// Keeps the pose the dish has reached unless the caller asks for the fallback or the pose is not
// valid, as when the dish fell below `minAllowedY`.
void AntennaDishFallController::CompleteFall(bool useFallback, bool saveAfterComplete) {
    StopRoutine(_fallRoutine);
    engine::Vector3 position = transform()->position(), euler = transform()->eulerAngles();
    if (useFallback || !IsValidPose(position, euler)) FallbackPose(position, euler);
    ApplyFixed(position, euler);
    if (saveAfterComplete)
        if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(false);
}

// Both a finished fall and a loaded one end here. The routine is stopped so it cannot complete the
// fall again over this pose, and the body is frozen after the placement.
void AntennaDishFallController::ApplyFixed(engine::Vector3 position, engine::Vector3 euler) {
    _state = AntennaDishState::Fixed;
    StopRoutine(_fallRoutine);
    transform()->SetPosition(position);
    transform()->SetEulerAngles(euler);
    SetCollidersEnabled(true);
    Freeze();
    DisableComponents();
}

// Puts the dish back up when the loaded antenna is standing: a running fall is stopped, the
// captured placement restored and the body frozen again.
void AntennaDishFallController::ApplyInitial() {
    _state = AntennaDishState::Initial;
    StopRoutine(_fallRoutine);
    transform()->SetPosition(_initialPosition);
    transform()->SetEulerAngles(_initialEulerAngles);
    SetCollidersEnabled(true);
    Freeze();
}

void AntennaDishFallController::ForceCompleteBeforeSave() {
    if (_state == AntennaDishState::Falling) CompleteFall(false, false);
}

// The antenna's state outranks the dish's record: while the antenna stands the dish goes back up
// whatever was saved. For a ruin it takes the stored pose if there is a complete, finite one and
// the fallback otherwise; the fall itself is not replayed.
void AntennaDishFallController::LoadState(const AntennaObjectStateData* record, AntennaState antennaState) {
    CaptureInitialPose();
    if (antennaState != AntennaState::Destroyed) {
        ApplyInitial();
        return;
    }
    if (record && record->DishState == AntennaDishState::Fixed && record->HasDishTransform) {
        const engine::Vector3 position = record->DishPosition.ToVector3(), euler = record->DishRotation.ToVector3();
        if (engine::Finite(position) && engine::Finite(euler)) {
            ApplyFixed(position, euler);
            return;
        }
    }
    engine::Vector3 position, euler;
    FallbackPose(position, euler);
    ApplyFixed(position, euler);
}

// A pose is stored for a fixed dish alone. One saved in mid-fall is written without it, so
// LoadState puts it at the fallback.
void AntennaDishFallController::WriteSaveData(AntennaObjectStateData& record) const {
    record.DishState = _state;
    record.HasDishTransform = _state == AntennaDishState::Fixed;
    if (!record.HasDishTransform) return;
    record.DishPosition = LightVector3(transform()->position());
    record.DishRotation = LightVector3(transform()->eulerAngles());
}

// ----- the scene's keeper ------------------------------------------------------------------------

void AntennaObjectsHandler::SetObjects(std::vector<AntennaDestructionController*> antennas,
                                       std::vector<AntennaDishFallController*> dishes) {
    _antennas = Refs(antennas);
    _dishes = Refs(dishes);
}

void AntennaObjectsHandler::OnEnable() {
    BindEvent(true, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(AntennaObjectsHandler::OnPrepareToSave));
    BindEvent(true, SaveSystem::OnLoadSave, this, ENGINE_METHOD(AntennaObjectsHandler::OnLoadSave));
}

void AntennaObjectsHandler::OnDisable() {
    BindEvent(false, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(AntennaObjectsHandler::OnPrepareToSave));
    BindEvent(false, SaveSystem::OnLoadSave, this, ENGINE_METHOD(AntennaObjectsHandler::OnLoadSave));
}

// A dish without an antenna reports an empty identifier, so an empty one is turned away before it
// could match such a dish.
AntennaDishFallController* AntennaObjectsHandler::DishOf(const std::string& saveID) const {
    if (saveID.empty()) return nullptr;
    for (const auto& ref : _dishes)
        if (AntennaDishFallController* dish = ref.Get(); dish && dish->AntennaSaveID() == saveID) return dish;
    return nullptr;
}

// Rebuilds the scene's list from the antennas present and then replaces the old one whole, so
// records of antennas no longer there drop out. The dish adds its fields to the antenna's entry,
// which is why the entry is made first.
void AntennaObjectsHandler::Save(AntennaObjectsSaveSystem& record) const {
    AntennaObjectsSaveSystem::Entries entries;
    for (const auto& ref : _antennas) {
        const AntennaDestructionController* antenna = ref.Get();
        if (!antenna) continue;
        AntennaObjectStateData entry = antenna->GetSaveData();
        if (const AntennaDishFallController* dish = DishOf(entry.SaveID)) dish->WriteSaveData(entry);
        entries.push_back(entry);
    }
    record.GetObjects(CurrentScene()) = std::move(entries);
}

void AntennaObjectsHandler::Load(AntennaObjectsSaveSystem& record) {
    const AntennaObjectsSaveSystem::Entries& entries = record.GetObjects(CurrentScene());
    std::map<std::string, std::string> seen;
    for (const auto& ref : _antennas) {
        AntennaDestructionController* antenna = ref.Get();
        if (!antenna) continue;
        const std::string id = antenna->SaveID();
        // Two antennas of one identifier read one record: said once, at the load.
        if (!id.empty()) {
            if (auto it = seen.find(id); it != seen.end())
                engine::Log::Warning("[AntennaObjectsHandler] " + it->second + " and " + antenna->name() +
                                     " share the save identifier \"" + id + "\": both take its first record");
            else
                seen.emplace(id, antenna->name());
        }
        // Stays null for an empty identifier or one with no entry, and the antenna then loads as
        // Intact. The pointer looks into `entries`, so the list must not change while it is in
        // use.
        const AntennaObjectStateData* found = nullptr;
        if (!id.empty())
            for (const AntennaObjectStateData& entry : entries)
                if (entry.SaveID == id) {
                    found = &entry;
                    break;
                }
        antenna->LoadState(found);
        // Comes after the antenna's own load, because the dish is restored by the state the
        // antenna has just taken.
        if (AntennaDishFallController* dish = DishOf(id)) dish->LoadState(found, antenna->State());
    }
}

void AntennaObjectsHandler::OnPrepareToSave() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (slot) Save(EnsureRecord(*slot));
}

// Takes the slot from the data handed over, not from SaveSystem. The local shared_ptr keeps the
// slot alive while Load works in it.
void AntennaObjectsHandler::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (slot) Load(EnsureRecord(*slot));
}
