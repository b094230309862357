/*
 * Keeps a fire's burn time in its save record and holds it between 0 and a cap made from settings,
 * skill and blizzard. Fires made in play light themselves in Awake through Init, while scene fires
 * wait for a feed or a saved record. The clock's minute event burns the time down and its hour
 * event decides on removal; fuel and loading both go through AddHealth. The view, the sound and
 * the scene's handler learn of changes by the events raised here. Load replaces the record itself,
 * so the pose and pivot code works on whichever record is held.
 */
#include "game/world/Bonfire.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/player/PlayerManager.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/BlizzardController.h"
#include "game/world/BonfireView.h"

namespace {

// Without a skill system the factor is 1, which leaves both the cap and the fuel values as the
// settings give them.
float CampfireCoef() {
    const SkillSystem* skills = SkillSystem::Instance();
    return skills ? skills->CampfireCoef() : 1.0f;
}

int HoursSinceStart() {
    const TimeSystem* clock = TimeSystem::Instance();
    return clock ? clock->HoursSinceStart() : 0;
}

}  // namespace

Bonfire::Bonfire() {
    _type = InteractableTypes::Bonfire;
    _interaction = InteractionTypes::BonfireFuel;
}

void Bonfire::SetView(BonfireView* view) { _view = view; }

void Bonfire::SetPreloaded(std::string sceneId) {
    _isPreloadedBonfire = true;
    _data->Id = std::move(sceneId);
}

// With a maximum of 100 and a skill factor of 1.25 the cap is 125; a blizzard clamp of 20 brings
// it down to 20. Without settings the cap is 0 and no fire can hold any burn time.
float Bonfire::GetCurrentMaxHealth() const {
    const int maxTime = _settings ? _settings->GetMaxTime(SlotDifficulty()) : 0;
    const auto cap = static_cast<long long>(std::ceil(static_cast<double>(maxTime) * CampfireCoef()));
    long long result = std::clamp<long long>(cap, 0, std::numeric_limits<int>::max());
    if (const BlizzardController* blizzard = BlizzardController::Instance())
        result = std::min<long long>(result, blizzard->GetBonfireLifetimeClampMinutes(this));
    return static_cast<float>(result);
}

// A cap of 0 counts as empty, which avoids the division by zero.
float Bonfire::RelativeHealth() const {
    const float cap = GetCurrentMaxHealth();
    return cap > 0.0f ? Health() / cap : 0.0f;
}

// Adding 0 serves as a refresh: Load uses it to fit the burn time to the cap again and to tell the
// listeners.
void Bonfire::AddHealth(int addedHealth, bool shouldRefreshLastInteraction) {
    if (_data->Health <= 0.0f) OnAlive.InvokeGuarded();
    _data->Health = std::clamp(_data->Health + static_cast<float>(addedHealth), 0.0f, GetCurrentMaxHealth());
    if (shouldRefreshLastInteraction) _data->LastInteractionHour = HoursSinceStart();
    OnChangeHealth.InvokeGuarded();
}

bool Bonfire::TryAddHealth(BonfireFuelTypes type) {
    // With a cap of 100, a fire at 99 minutes refuses fuel; one at 98 takes it and AddHealth cuts
    // the surplus.
    if (RelativeHealth() >= FullShare) return false;
    const BlizzardController* blizzard = BlizzardController::Instance();
    const float multiplier = blizzard ? blizzard->GetFuelEfficiencyMultiplier(this) : 1.0f;
    const int value = _settings ? _settings->GetFuelValues(SlotDifficulty(), type) : 0;
    // Rounded up once, after both factors: fuel worth 30 minutes at skill 1.25 and blizzard
    // multiplier 0.5 gives 18.75, so 19 minutes. The clamp on the next line comes before the cast
    // because converting a double outside int's range is undefined.
    const double minutes = std::ceil(static_cast<double>(multiplier) * (static_cast<double>(value) * CampfireCoef()));
    AddHealth(static_cast<int>(std::clamp(minutes, 0.0, static_cast<double>(std::numeric_limits<int>::max()))), true);
    OnAddingFuel.InvokeGuarded();
    // A scene fire is saved from its first feed on, so the fuel given to it lasts across loads.
    if (_isPreloadedBonfire && !_isListed) {
        // Set before the event, so a listener that feeds the fire again does not announce it
        // twice.
        _isListed = true;
        OnCreateBonfire.InvokeGuarded(this);
    }
    return true;
}

void Bonfire::Awake() {
    if (!_settings) _settings = BonfireSettingsSO::Load();
    // The mark must be set by now: an unmarked fire is lit and announced at once.
    if (!_isPreloadedBonfire) {
        Init();
        return;
    }
    // The scene's fire keeps its authored pose; the record carries it for tools and the dump.
    StorePose();
}

void Bonfire::Start() {
    // Unfed since the scene began, until a record or a feed says otherwise.
    if (_isPreloadedBonfire && !_isListed) _data->LastInteractionHour = HoursSinceStart();
    SynchronizeViewState();
}

// The burn time is zeroed first so that AddHealth sees a dead fire and raises OnAlive. A start
// health of 0 or more wins over the settings and is rounded up, 12.2 to 13; the default of -1
// means none was given.
void Bonfire::Init() {
    StorePose();
    _data->Health = 0.0f;
    const int start = _startHealth >= 0.0f ? static_cast<int>(std::ceil(_startHealth))
                      : _settings               ? _settings->GetStartTime(SlotDifficulty())
                                                : 0;
    AddHealth(start, true);
    _data->LastInteractionHour = HoursSinceStart();
    _isListed = true;
    OnCreateBonfire.InvokeGuarded(this);
}

void Bonfire::Load(std::shared_ptr<BonfireSaveData> data) {
    if (!data) return;
    // The record is shared, not copied: later burning and feeding write straight into the one
    // passed in.
    _data = std::move(data);
    // The template's yaw has to be noted before anything turns the pivot; StorePivot compares with
    // it later.
    _yawWithoutRecord.reset();
    if (!_data->HasLocalAngleY && transform()->childCount() > 0)
        _yawWithoutRecord = transform()->GetChild(0)->localEulerAngles().y;
    const SaveSystem* saves = SaveSystem::Instance();
    const SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    const double now = slot ? slot->Time : _data->LastSavedMinute;
    // Part minutes count as whole ones: 50 minutes left, saved at minute 100 and loaded at 130.5,
    // makes 31 elapsed and 19 left. A slot time earlier than the record's burns nothing, and
    // without a slot no time has passed.
    const double elapsed = std::max(0.0, std::ceil(now - static_cast<double>(_data->LastSavedMinute)));
    _data->Health = static_cast<float>(
        std::clamp(static_cast<double>(_data->Health) - elapsed, 0.0, static_cast<double>(GetCurrentMaxHealth())));
    if (_isPreloadedBonfire) {
        // A scene fire stands where the scene puts it; a record saying otherwise is written over.
        _isListed = true;
        // Copied before StorePose writes the scene's pose into the record, since the comparison
        // below needs the saved numbers.
        const LightVector3 pos = _data->Pos;
        const LightVector3 rot = _data->Rot;
        StorePose();
        if (!(pos == _data->Pos) || !(rot == _data->Rot))
            ReportSaveRepair("Bonfire", "scene fire '" + SceneId() + "' is saved at " +
                                            engine::Format("({0}, {1}, {2})", pos.x, pos.y, pos.z) +
                                            "; it stands where the scene puts it");
    } else {
        transform()->SetPosition(_data->Pos.ToVector3());
        transform()->SetEulerAngles(_data->Rot.ToVector3());
        ApplyPivot();
    }
    // The last interaction hour stays untouched, so a load does not restart the wait before an
    // unfed fire is removed.
    AddHealth(0, false);
    // Comes after AddHealth, which raises OnAlive even on a cold fire; this sets the view by the
    // actual burn time.
    SynchronizeViewState();
}

void Bonfire::StorePose() {
    _data->Pos = LightVector3::KeptPlace(_data->Pos, transform()->position());
    _data->Rot = LightVector3::KeptTurn(_data->Rot, transform()->rotation());
    StorePivot();
}

void Bonfire::StorePivot() {
    if (transform()->childCount() > 0) {
        const float yaw = transform()->GetChild(0)->localEulerAngles().y;
        // Compared as angles, so 359.995 and 0 degrees count as the same turn.
        auto same = [yaw](float other) { return std::fabs(engine::Mathf::DeltaAngle(other, yaw)) < 0.01f; };
        // The record's own numbers while they still say how the pivot stands.
        if (_data->HasLocalAngleY ? same(_data->LocalAngleY) : _yawWithoutRecord && same(*_yawWithoutRecord)) return;
        _data->LocalAngleY = yaw;
        _data->HasLocalAngleY = true;
    }
    // Without a pivot the record's yaw is never read: a loaded one is written back as it came.
}

// Sets the yaw alone; the pivot keeps its own tilt on the other two axes.
void Bonfire::ApplyPivot() {
    if (!_data->HasLocalAngleY || transform()->childCount() == 0) return;
    engine::Transform* pivot = transform()->GetChild(0);
    engine::Vector3 angles = pivot->localEulerAngles();
    angles.y = _data->LocalAngleY;
    pivot->SetLocalEulerAngles(angles);
}

// Hands out the live record, not a snapshot, so what happens to the fire afterwards shows in it
// too.
std::shared_ptr<BonfireSaveData> Bonfire::GetSaveData() {
    StorePose();
    // The clock's own minute: the slot's time is written by the clock in the same save event, in
    // no fixed order, and a stale one would burn the fire down too far at the next load.
    if (const TimeSystem* clock = TimeSystem::Instance()) {
        _data->LastSavedMinute = static_cast<float>(clock->GetMinutesSinceStart());
    } else if (const SaveSystem* saves = SaveSystem::Instance(); saves && saves->SaveSlot()) {
        _data->LastSavedMinute = static_cast<float>(saves->SaveSlot()->Time);
    }
    return _data;
}

// A fire with 100 minutes left under a cap of 20 drops to 20 and stays alight; OnDeath follows if
// the cap leaves nothing. When the burn time already fits, no event is raised.
void Bonfire::ApplyBlizzardClamp() {
    const float clamped = std::clamp(_data->Health, 0.0f, GetCurrentMaxHealth());
    if (engine::Mathf::Approximately(clamped, _data->Health)) return;
    _data->Health = clamped;
    OnChangeHealth.InvokeGuarded();
    if (_data->Health <= 0.0f) OnDeath.InvokeGuarded();
}

void Bonfire::SetHealth(float minutes) {
    const bool wasAlive = IsAlive();
    // NaN would pass through the clamp unchanged, so any value that is not finite becomes 0.
    _data->Health = std::clamp(std::isfinite(minutes) ? minutes : 0.0f, 0.0f, GetCurrentMaxHealth());
    if (!wasAlive && IsAlive()) OnAlive.InvokeGuarded();
    OnChangeHealth.InvokeGuarded();
    if (wasAlive && !IsAlive()) OnDeath.InvokeGuarded();
}

void Bonfire::SynchronizeViewState() {
    if (BonfireView* view = _view.Get()) view->SynchronizeState();
}

// The flag stops a second call from starting the routines and raising the event again.
// Deactivation waits 0.12 against the shrink's 0.1, so the shrink can finish before the object is
// switched off.
void Bonfire::Destroy() {
    if (_data->IsConstruction || _isRemoved) return;
    _isRemoved = true;
    StartRoutine(KVQLibrary::LocalScale(engine::Ref<engine::Transform>(transform()), engine::Vector3::zero(), 0.1f));
    StartRoutine(KVQLibrary::Deactivate(engine::Ref<engine::GameObject>(gameObject()), 0.12f));
    OnDestroyBonfire.InvokeGuarded(this);
}

std::string Bonfire::GetCursorName() const {
    const BonfireTypes type = BonfireType();
    const char* key = type == BonfireTypes::Furnace     ? "Cursor_Furnace"
                      : type == BonfireTypes::Fireplace ? "Cursor_Fireplace"
                                                        : "Cursor_Bonfire";
    return engine::Localized(key);
}

void Bonfire::InitFocus() {
    if (BonfireView* view = _view.Get()) view->InitFocus();
}

void Bonfire::LostFocus() {
    if (BonfireView* view = _view.Get()) view->LostFocus();
}

void Bonfire::OnEnable() {
    BindEvent(true, TimeSystem::OnNewMinute, this, ENGINE_METHOD(Bonfire::OnNewMinute));
    BindEvent(true, TimeSystem::OnNewHour, this, ENGINE_METHOD(Bonfire::OnNewHour));
}

// Must mirror OnEnable exactly, or a disabled fire would go on burning or be bound twice when
// enabled again.
void Bonfire::OnDisable() {
    BindEvent(false, TimeSystem::OnNewMinute, this, ENGINE_METHOD(Bonfire::OnNewMinute));
    BindEvent(false, TimeSystem::OnNewHour, this, ENGINE_METHOD(Bonfire::OnNewHour));
}

void Bonfire::OnNewMinute(int) {
    // A fire already out returns here, so OnDeath is not repeated every minute.
    if (_data->Health <= 0.0f) return;
    _data->Health -= 1.0f;
    OnChangeHealth.InvokeGuarded();
    if (_data->Health <= 0.0f) OnDeath.InvokeGuarded();
}

void Bonfire::OnNewHour(int) {
    // The scene's own fire stays where the scene puts it, however long it lies cold.
    if (_isPreloadedBonfire || _isRemoved) return;
    const PlayerManager* player = PlayerManager::Instance();
    // Without a player there is no distance to judge, so the decision waits for a later hour.
    if (!player) return;
    const engine::Vector3 playerPosition = player->transform()->position();
    const int hours = HoursSinceStart();
    const bool unfed = hours - _data->LastInteractionHour > GlobalConstants::HoursToDestroyBonfire;
    const bool away = (playerPosition - transform()->position()).magnitude() > RemovalDistanceFromPlayer;
    // All conditions must hold in the same hour: a cold fire with the player exactly 30 units away
    // stays and is tested again next hour.
    if (unfed && away && _data->Health <= 0.0f && !_data->IsConstruction) Destroy();
}
