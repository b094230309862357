/*
 * Takes a breakable from whole to broken and back. A blow lowers a working health object, whose
 * death event calls back into Break, and the outcome goes into the shared record. That record, not
 * the working health, answers whether the object is whole, so focus, breaking and the restore
 * check all read it. Binding a record rebuilds the working health, moves the death subscription
 * over and schedules the check that gives a record loaded as broken its look.
 */
#include "game/world/BreakableObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/Health.h"
#include "game/player/PlayerManager.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/BreakableObjectSettings.h"

namespace {
constexpr const char* CheckToRestoreCall = "CheckToRestore";
}

// A one-point health until the first record is bound, so nothing reads an empty one.
BreakableObject::BreakableObject() : _health(std::make_unique<::Health>(1.0f)) { _type = InteractableTypes::Hittable; }

BreakableObject::~BreakableObject() = default;

void BreakableObject::SetRaycastCollider(engine::Collider* collider) { _raycastCollider = collider; }
void BreakableObject::SetHitFx(engine::ParticleSystem* fx) { _hitFx = fx; }
void BreakableObject::SetBreakPoint(engine::Transform* point) { _breakPoint = point; }
engine::Collider* BreakableObject::RaycastCollider() const { return _raycastCollider.Get(); }

void BreakableObject::SetSounds(engine::AudioSource* source, std::vector<std::shared_ptr<engine::AudioClip>> hitSounds,
                                std::vector<std::shared_ptr<engine::AudioClip>> breakSounds) {
    _source = source;
    _hitSounds = std::move(hitSounds);
    _breakSounds = std::move(breakSounds);
}

void BreakableObject::Awake() { Create(); }

void BreakableObject::Create() {
    // Every slot starts from the Easy row: a saved game replaces the record once the scene's save
    // is applied, and the record keeps the maximum it was made with.
    const float health =
        static_cast<float>(_settings ? _settings->GetHealth(Difficulties::Easy) : BreakableObjectSettings::DefaultHealth);
    InitializeData(std::make_shared<BreakableObjectData>(health, health));
}

// A null record is ignored: the current one stays bound and no check is scheduled. The delayed
// check reads whichever record is bound when it fires, not the one passed here.
void BreakableObject::InitializeData(std::shared_ptr<BreakableObjectData> record) {
    if (!record) return;
    _data = std::move(record);
    // The subscription lives on the old health object. Without this step the armed flag would stay
    // set, the second ArmBreak would return early, and the new health could run out without
    // breaking anything.
    ArmBreak(false);
    _health = std::make_unique<::Health>(_data->Health, _data->MaxHealth);
    ArmBreak(true);
    Invoke(CheckToRestoreCall, GlobalConstants::DELAY_10, [this] { CheckToRestore(); });
}

void BreakableObject::ArmBreak(bool on) {
    if (on == _isBreakArmed) return;
    if (on)
        _health->OnDie.Subscribe(this, ENGINE_METHOD(BreakableObject::OnHealthDie));
    else
        _health->OnDie.Unsubscribe(this, ENGINE_METHOD(BreakableObject::OnHealthDie));
    _isBreakArmed = on;
}

// A health still at NaN counts as alive, because NaN compares unequal to 0.
bool BreakableObject::IsAlive() const { return _data && _data->Health != 0.0f; }

void BreakableObject::Hit(HitData& hitData) {
    Hittable::Hit(hitData);
    _lastForcePos = hitData.HitPosition;
    // A lethal blow runs Break inside this call, before the record takes the value.
    _health->DecreaseHealth(hitData.Damage);
    _data->Health = _health->CurrentValue();
    OnUpdateHealth.Invoke(_health->Health01());
    if (engine::ParticleSystem* fx = _hitFx.Get()) fx->Play();
    if (IsSoundOn()) PlayOneOf(_hitSounds);
}

void BreakableObject::Break() {
    // During a lethal blow the record still holds the health from before it, so this passes once;
    // after Destroy it stops a second break from moving the stamped hour.
    if (!IsAlive()) return;
    _data->Destroy(HoursSinceStart());
    OnDisableHealthView.Invoke();
    SetRaycastColliderEnabled(false);
    DisableOutline();
    SetFocusColliderEnabled(false);
    if (IsSoundOn()) PlayOneOf(_breakSounds);
    // Runs inside the dispatch of OnDie, so the event has to tolerate a listener leaving while it
    // is being invoked.
    ArmBreak(false);
}

void BreakableObject::CheckToRestore() {
    if (!_data || _data->Health != 0.0f) return;
    const int elapsed = HoursSinceStart() - _data->DestroyHour;
    Difficulties difficulty = DifficultyData().Difficulty;
    if (SaveSystem* saves = SaveSystem::Instance())
        if (DifficultyData* slot = saves->Difficulty()) difficulty = slot->Difficulty;
    const int limit =
        _settings ? _settings->GetRestoreHours(difficulty) : BreakableObjectSettings::DefaultRestoreHours;
    // With a limit of 24, an object broken at hour 50 stays broken in a check at hour 73 (23
    // elapsed) and is restored by one at hour 74. A limit of 0 restores it at the next check.
    if (elapsed < limit)
        OnLoadDestroyed();
    else
        OnLoadRestored();
}

void BreakableObject::OnLoadRestored() {
    SetRaycastColliderEnabled(true);
    _data->Restore();
    _health->SetHealthMax(_data->MaxHealth, _data->MaxHealth);
    // Break dropped the subscription, so an object restored in the same session needs it back to
    // be breakable again. After a load it is still armed and this does nothing.
    ArmBreak(true);
}

void BreakableObject::InitFocus() {
    InitializeHealthView();
    if (IsAlive()) EnableOutline();
}

void BreakableObject::LostFocus() {
    Loss();
    DisableOutline();
}

void BreakableObject::InitializeHealthView() { OnInitializeHealthView.Invoke(GetName(), _health->Health01()); }

void BreakableObject::Loss() {
    // A broken object already hid the bar when it broke.
    if (IsAlive()) OnDisableHealthView.Invoke();
}

void BreakableObject::ShowHitFx(engine::Vector3 position) {
    engine::ParticleSystem* fx = _hitFx.Get();
    if (!fx) return;
    fx->transform()->SetPosition(position);
    fx->Play();
}

// Depends on the outline: without one there is no focus collider, and SetFocusColliderEnabled does
// nothing.
engine::Collider* BreakableObject::FocusCollider() const {
    engine::Outline* outline = _outline.Get();
    return outline ? outline->gameObject()->GetComponent<engine::Collider>() : nullptr;
}

void BreakableObject::SetRaycastColliderEnabled(bool on) {
    if (engine::Collider* collider = _raycastCollider.Get()) collider->SetEnabled(on);
}

void BreakableObject::SetFocusColliderEnabled(bool on) {
    if (engine::Collider* collider = FocusCollider()) collider->SetEnabled(on);
}

bool BreakableObject::PlayerPosition(engine::Vector3& position) {
    PlayerManager* player = PlayerManager::Instance();
    if (!player) return false;
    position = player->transform()->position();
    return true;
}

bool BreakableObject::IsSoundOn() { return Settings::Current().Sound; }

int BreakableObject::HoursSinceStart() {
    TimeSystem* clock = TimeSystem::Instance();
    return clock ? clock->HoursSinceStart() : 0;
}

void BreakableObject::PlayOneOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    engine::AudioSource* source = _source.Get();
    // An empty list stops here because there is no index to draw. The draw relies on Range leaving
    // out its upper bound, so two clips give index 0 or 1.
    if (!source || clips.empty()) return;
    source->PlayOneShot(clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
}
