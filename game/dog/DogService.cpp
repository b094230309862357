/*
 * Applies the rules of the player's dog to the record in the active save slot and tells listeners
 * about changes through events. A typical change leaves when the system is off, calls
 * EnsureRuntimeData to have a bound record, tests the state, writes the record and only then
 * raises events. Loading a save rebinds the record and replays its whole content to listeners.
 * Each new game minute drains stamina and then health, and a scene transition cancels the running
 * task. State, stats, places and names live in the record, while the active task and the cooldown
 * start minutes are held by the service itself.
 */
#include "game/dog/DogService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "game/dog/DogConfig.h"
#include "game/dog/DogSaveData.h"
#include "game/monetisation/InAppData.h"
#include "game/player/PlayerManager.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/scenes/SceneTransition.h"
#include "game/shell/time/TimeSystem.h"
#include "game/wildlife/AIController.h"

namespace {

// A destroyed controller is treated as none, so callers need to test only for null.
GameController* LiveController() {
    GameController* controller = GameController::Instance();
    return controller && !controller->IsDestroyed() ? controller : nullptr;
}

// What the runtime's own trim takes away at both ends of a name.
bool IsWhiteSpace(std::uint32_t cp) {
    // Works on code points, not bytes. A name made only of ideographic spaces (0x3000) counts as
    // blank, while the zero width space 0x200B lies outside the ranges and counts as a character.
    return cp == ' ' || (cp >= '\t' && cp <= '\r') || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// An empty string has no points, and all_of over nothing is true, so empty counts as blank too.
bool IsBlank(const std::string& text) {
    const std::vector<std::uint32_t> points = engine::DecodeUtf8(text);
    return std::all_of(points.begin(), points.end(), IsWhiteSpace);
}

// Decoding first lets a multi-byte space be cut whole. last is exclusive and its loop stops at
// first, so a text of spaces alone gives an empty string. For " Rex " the bounds go from 0 and 5
// to 1 and 4, which leaves "Rex".
std::string Trim(const std::string& text) {
    const std::vector<std::uint32_t> points = engine::DecodeUtf8(text);
    std::size_t first = 0;
    std::size_t last = points.size();
    while (first < last && IsWhiteSpace(points[first])) ++first;
    while (last > first && IsWhiteSpace(points[last - 1])) --last;
    std::string out;
    for (std::size_t i = first; i < last; ++i) engine::AppendUtf8(out, points[i]);
    return out;
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

// ----- switch and subscriptions -----------------------------------------------------------------

void DogService::SetSystemEnabled(bool enabled) {
    if (_isSystemEnabled == enabled) return;
    _isSystemEnabled = enabled;
    // Turned on while the component is off or its object inactive, the service only remembers the
    // flag, and OnEnable subscribes later.
    Subscribe(enabled && this->enabled() && gameObject()->activeInHierarchy());
}

void DogService::OnEnable() {
    if (_isSystemEnabled) Subscribe(true);
}

// Tests the subscription rather than the system flag, because what matters here is whether
// handlers are still bound to this object.
void DogService::OnDisable() {
    if (_isSubscribed) Subscribe(false);
}

void DogService::Subscribe(bool on) {
    // SetSystemEnabled and OnEnable may both ask for the same thing, and this test keeps a handler
    // from being bound twice or released twice.
    if (_isSubscribed == on) return;
    _isSubscribed = on;
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(DogService::OnLoadSave));
    BindEvent(on, TimeSystem::OnNewMinute, this, ENGINE_METHOD(DogService::OnNewMinute));
    BindEvent(on, SceneTransition::OnStartTransition, this, ENGINE_METHOD(DogService::OnStartSceneTransition));
}

// ----- queries -----------------------------------------------------------------------------------

bool DogService::IsTamedState(DogState state) const {
    // An exhausted dog is still tamed, so it can be renamed or recovered, but IsCommandableState
    // keeps it from taking orders.
    return state == DogState::Following || state == DogState::Waiting || state == DogState::Exhausted;
}

bool DogService::IsCommandableState(DogState state) const {
    return state == DogState::Following || state == DogState::Waiting;
}

bool DogService::IsInitialized() const { return Bound() && _saveData->IsInitialized; }
// Without a bound record the state reads as Inactive, so the tests built on it answer false. A
// true IsTamed therefore also proves that _saveData is set, and methods such as NeedsInitialName
// rely on that when they read it directly.
DogState DogService::State() const { return Bound() ? _saveData->State : DogState::Inactive; }
bool DogService::IsTamed() const { return IsTamedState(State()); }
bool DogService::IsAvailableUntamed() const { return State() == DogState::AvailableUntamed; }
bool DogService::IsExhausted() const { return State() == DogState::Exhausted; }

// Read from the purchases of the save as a whole, not from the slot's dog, so it can be true while
// the dog is untamed or no record is bound.
bool DogService::IsDogUnlockedGlobally() const {
    SaveSystem* saves = SaveSystem::Instance();
    SaveData* data = saves ? saves->Data() : nullptr;
    return data && data->IAP && data->IAP->IsDogUnlocked;
}

bool DogService::HasAssignedName() const { return Bound() && _saveData->HasAssignedName; }
int DogService::RemainingFreeRenames() const { return Bound() ? _saveData->RemainingFreeRenames : 0; }
float DogService::CurrentHealth() const { return Bound() ? _saveData->CurrentHealth : 0.0f; }
float DogService::CurrentStamina() const { return Bound() ? _saveData->CurrentStamina : 0.0f; }
int DogService::CurrentSkinNumber() const { return Bound() ? _saveData->SkinNumber : 0; }

// Empty only when the system is off. A missing record or a blank name gives the fallback, so the
// result is not proof that the player has named the dog; HasAssignedName tells that.
std::string DogService::CurrentName() const {
    if (!Enabled()) return {};
    if (_saveData && !IsBlank(_saveData->Name)) return _saveData->Name;
    return GetFallbackName();
}

std::string DogService::GetFallbackName() const {
    if (_config && !IsBlank(_config->FallbackName)) return _config->FallbackName;
    return DefaultFallbackName;
}

// The current location wins whatever the state is. The exhausted and waiting places serve only
// when it is unset, a following dog without any place is taken to be on the player's scene, and
// the configured start scene comes last.
SceneNames DogService::GetCurrentScene() {
    const SceneNames start = _config ? _config->StartScene : SceneNames::SCENE_01;
    if (!Enabled()) return start;
    // The query may bind or initialise the record, which is why it is not const.
    EnsureRuntimeData();
    const DogSaveData& data = *_saveData;
    if (data.CurrentLocation.HasValue) return data.CurrentLocation.Scene;
    if (data.State == DogState::Exhausted && data.ExhaustedLocation.HasValue) return data.ExhaustedLocation.Scene;
    if (data.State == DogState::Waiting && data.WaitingLocation.HasValue) return data.WaitingLocation.Scene;
    if (data.State == DogState::Following)
        if (GameController* controller = LiveController()) return controller->Scene();
    return start;
}

bool DogService::TryGetScenePoseForState(SceneNames& scene, engine::Vector3& position, engine::Vector3& rotation) {
    scene = GetCurrentScene();
    // GetCurrentScene binds a record only while the system is on, so there may still be none here.
    if (!_saveData) return false;
    const DogSaveData& data = *_saveData;
    const DogLocationData* location = nullptr;
    // The state's own place comes before CurrentLocation, the reverse of GetCurrentScene. The two
    // agree because SetWaiting, SetExhausted and SetTransformAndScene write both places with the
    // same values.
    if (data.State == DogState::Exhausted && data.ExhaustedLocation.HasValue)
        location = &data.ExhaustedLocation;
    else if (data.State == DogState::Waiting && data.WaitingLocation.HasValue)
        location = &data.WaitingLocation;
    else if (data.CurrentLocation.HasValue)
        location = &data.CurrentLocation;
    if (location) {
        scene = location->Scene;
        position = location->Position.ToVector3();
        rotation = location->Rotation.ToVector3();
        return true;
    }
    // With no stored place the player's pose stands in, whatever the dog's state, and the scene
    // must then come from the controller so that it matches that pose.
    GameController* controller = LiveController();
    if (!controller || !TryGetPlayerPose(position, rotation)) return false;
    scene = controller->Scene();
    return true;
}

bool DogService::CanReceiveCommands() const { return IsCommandableState(State()); }

// Feeding is for a dog that is tired enough. With a threshold of 0.8 and a maximum of 100, stamina
// 90 is refused and 70 is accepted.
bool DogService::CanStartFeeding() const {
    return CanReceiveCommands() && !IsBusy() && _config &&
           GetStaminaNormalized() <= Clamp01(_config->FeedingAllowedStaminaThresholdNormalized);
}

float DogService::GetStaminaNormalized() const {
    // Avoids a division by zero; a dog without a usable maximum counts as fully tired.
    if (!_config || _config->MaxStamina <= 0) return 0;
    return Clamp01(CurrentStamina() / _config->MaxStamina);
}

// A negative cost counts as zero, so it cannot let through a dog that takes no commands.
bool DogService::HasEnoughStamina(float cost) const {
    return CanReceiveCommands() && CurrentStamina() >= std::max(cost, 0.0f);
}

bool DogService::CanStartSearchBase(std::string& failureThoughtKey) const {
    // Cleared first, so a refusal with an empty key means one of the silent reasons: no command
    // accepted, a task running, no config or too little stamina. Only the cooldown sets a key.
    failureThoughtKey.clear();
    if (!CanReceiveCommands() || IsBusy() || !_config) return false;
    // A tired dog says nothing of the cooldown.
    if (CurrentStamina() < std::max(_config->SearchCommandStaminaCost, 0.0f)) return false;
    if (IsSearchOnCooldown()) {
        failureThoughtKey = DogSearchCooldownThoughtKey;
        return false;
    }
    return true;
}

// Tests in the same order as CanStartSearchBase but with the hunt's own cost and cooldown, so a
// recent search does not hold back a hunt.
bool DogService::CanStartHuntBase(std::string& failureThoughtKey) const {
    failureThoughtKey.clear();
    if (!CanReceiveCommands() || IsBusy() || !_config) return false;
    if (CurrentStamina() < std::max(_config->HuntCommandStaminaCost, 0.0f)) return false;
    if (IsHuntOnCooldown()) {
        failureThoughtKey = DogHuntCooldownThoughtKey;
        return false;
    }
    return true;
}

// A start at minute 100 with a cooldown of 30 still runs at minute 129 (29 elapsed) and is over at
// 130. The NeverStarted mark is sorted out before the subtraction, so it is never taken for a real
// minute.
bool DogService::IsCooldownRunning(std::int32_t startedAt, std::int32_t cooldownMinutes) const {
    if (!_config || cooldownMinutes <= 0 || startedAt == NeverStarted) return false;
    const TimeSystem* clock = TimeSystem::Instance();
    // Both operands are widened to 64 bits so that the difference cannot overflow. A missing clock
    // reads as minute 0, as it does where the start is recorded.
    const std::int64_t now = clock ? clock->GetMinutesSinceStart() : 0;
    const std::int64_t elapsed = now - static_cast<std::int64_t>(startedAt);
    // The minute was recorded on another slot's clock (a younger slot, or an earlier save of this
    // one): the cooldown it started belongs to a game the player has left.
    if (elapsed < 0) return false;
    return elapsed < cooldownMinutes;
}

bool DogService::IsSearchOnCooldown() const {
    return _config && IsCooldownRunning(_lastSearchStartMinute, _config->SearchCooldownMinutes);
}

bool DogService::IsHuntOnCooldown() const {
    return _config && IsCooldownRunning(_lastHuntStartMinute, _config->HuntCooldownMinutes);
}

bool DogService::CanStartTamingFlow() const { return IsAvailableUntamed(); }
// This button and the claim button below share the state test and differ only in the global
// unlock, so they are never both shown.
bool DogService::ShouldShowDogPurchaseButton() const { return IsAvailableUntamed() && !IsDogUnlockedGlobally(); }
bool DogService::ShouldShowOwnedUnlockClaimButton() const { return IsAvailableUntamed() && IsDogUnlockedGlobally(); }
bool DogService::CanOpenEditWindow() const { return IsTamed(); }
bool DogService::CanStartRecoveryFlow() const { return IsExhausted(); }
bool DogService::NeedsInitialName() const { return IsTamed() && !_saveData->HasAssignedName; }
bool DogService::CanRenameDog() const {
    return IsTamed() && _saveData->HasAssignedName && _saveData->RemainingFreeRenames > 0;
}
// Leaves the count of free renames out, which matches the conditions of TryRenameDogByRewarded.
bool DogService::CanRenameDogAny() const { return IsTamed() && _saveData->HasAssignedName; }

// Compares the name as a rename would store it, so "Rex " is no different from a current "Rex".
bool DogService::HasDifferentRenameName(const std::string& dogName) {
    if (!Enabled()) return false;
    EnsureRuntimeData();
    std::string normalized;
    return TryNormalizeName(dogName, normalized) && IsDifferentFromCurrentName(normalized);
}

int DogService::GetMaxNameLength() const {
    if (!Enabled() || !_config) return DefaultMaxNameLength;
    // A configured limit of zero or less is raised to 1, since otherwise TrimToMaxLength would cut
    // every name down to nothing.
    return std::max(_config->MaxNameLength, 1);
}

std::string DogService::TrimToMaxLength(const std::string& dogName) const {
    if (dogName.empty()) return {};
    const int limit = GetMaxNameLength();
    // The limit counts UTF-16 units, as the name field does: a character outside the basic plane
    // (an emoji) takes two, and one that would straddle the limit is left out whole.
    int units = 0;
    std::string out;
    for (std::uint32_t cp : engine::DecodeUtf8(dogName)) {
        const int width = cp >= 0x10000 ? 2 : 1;
        // Stops at the first character that does not fit instead of skipping it, so the result is
        // always a beginning of the text. With a limit of 4, three letters and an emoji would need
        // 5 units, and only the letters remain.
        if (units + width > limit) break;
        units += width;
        engine::AppendUtf8(out, cp);
    }
    return out;
}

// Only the localized text is trimmed and cut. When the key or its text is blank, the fallback name
// is handed back as it is.
std::string DogService::GetSuggestedName() const {
    if (!Enabled()) return {};
    if (!_config || IsBlank(_config->SuggestedNameLocalizationKey)) return GetFallbackName();
    const std::string text = engine::Localized(_config->SuggestedNameLocalizationKey);
    if (IsBlank(text)) return GetFallbackName();
    return TrimToMaxLength(Trim(text));
}

bool DogService::IsDogSkinUnlocked(int skinNumber) {
    if (skinNumber < 0 || !Enabled()) return false;
    EnsureRuntimeData();
    return _saveData->IsSkinUnlocked(skinNumber);
}

// Measures from the pose last written to the record, so the answer is only as fresh as the latest
// SetTransformAndScene. Without a recorded place the distance is not tested at all.
bool DogService::CanStartCombatAssist(const AIController* attacker) {
    if (_saveData && _saveData->CurrentLocation.HasValue) {
        const engine::Vector3 at = _saveData->CurrentLocation.Position.ToVector3();
        return CanStartCombatAssist(attacker, &at);
    }
    return CanStartCombatAssist(attacker, nullptr);
}

bool DogService::CanStartCombatAssist(const AIController* attacker, const engine::Vector3* dogPositionOverride) {
    if (!Enabled() || !_config) return false;
    if (!attacker || !attacker->IsAlive() || !attacker->IsPredator()) return false;
    // IsBusy would be too strict here: a combat assist already running must not block the test, so
    // that it can be repeated during the assist.
    if (_activeTaskType != DogActiveTaskType::None && _activeTaskType != DogActiveTaskType::CombatAssist) return false;
    const DogState state = State();
    if (state == DogState::Exhausted) return false;
    // A waiting dog leaves its place only where the config lets it.
    if (state == DogState::Waiting && !_config->CanBreakWaitingForCombatAssist) return false;
    if (!IsCommandableState(state)) return false;
    GameController* controller = LiveController();
    if (!controller || GetCurrentScene() != controller->Scene()) return false;
    if (dogPositionOverride) {
        // The longer of the two distances counts: with an attack distance of 2 and a reaction
        // distance of 10, a predator 8 away is within reach.
        const float reach = std::max(_config->CombatAssistAttackDistance, _config->CombatAssistReactionDistance);
        const engine::Vector3 offset = attacker->transform()->position() - *dogPositionOverride;
        if (offset.magnitude() > reach) return false;
    }
    return CurrentStamina() >= std::max(_config->CombatAssistStaminaCost, 0.0f);
}

// Only a waiting dog can be called. From another scene the distance is meaningless and the call is
// allowed; on the same scene the player must be at least CallDistance away, with height counted
// in.
bool DogService::CanCallDog(SceneNames playerScene, engine::Vector3 playerPosition) const {
    if (!Enabled() || IsBusy() || State() != DogState::Waiting || !_config) return false;
    const DogLocationData& waiting = _saveData->WaitingLocation;
    if (!waiting.HasValue) return false;
    if (playerScene != waiting.Scene) return true;
    const engine::Vector3 at = waiting.Position.ToVector3();
    const double dx = static_cast<double>(playerPosition.x) - at.x;
    const double dy = static_cast<double>(playerPosition.y) - at.y;
    const double dz = static_cast<double>(playerPosition.z) - at.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) >= static_cast<double>(_config->CallDistance);
}

bool DogService::IsWaitingOnAnotherScene(SceneNames playerScene) {
    return Enabled() && State() == DogState::Waiting && GetCurrentScene() != playerScene;
}

bool DogService::IsExhaustedOnAnotherScene(SceneNames playerScene) {
    return Enabled() && State() == DogState::Exhausted && GetCurrentScene() != playerScene;
}

std::string DogService::GetDebugSummary() {
    // Must come before the other reads: it may bind the record, and the getters in the argument
    // list do not bind one themselves.
    const SceneNames scene = GetCurrentScene();
    return engine::Format("State={0}; Task={1}; Scene={2}; HP={3:F1}; Stamina={4:F1}; Skin={5}; Tamed={6}; Busy={7}",
                          std::string(engine::EnumName(State())), std::string(engine::EnumName(_activeTaskType)),
                          std::string(engine::EnumName(scene)), CurrentHealth(), CurrentStamina(),
                          CurrentSkinNumber(), std::string(IsTamed() ? "True" : "False"),
                          std::string(IsBusy() ? "True" : "False"));
}

// ----- binding and loading -------------------------------------------------------------------------

void DogService::EnsureRuntimeData() {
    if (!_saveData) {
        SaveSystem* saves = SaveSystem::Instance();
        SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
        if (slot) {
            // The slot and the service share one object, so whatever is written through _saveData
            // is already in the slot when it is saved.
            if (!slot->Dog) slot->Dog = std::make_shared<DogSaveData>();
            _saveData = slot->Dog;
            // Runs once per binding and before ClampStats below, so that a stat above the maximum
            // can still be seen and reported.
            RepairBoundRecord();
        } else {
            // Belongs to no save; the next load binds the slot's own record.
            _saveData = std::make_shared<DogSaveData>();
        }
    }
    // From here on the steps run at every call, not only after binding, so a mutator can count on
    // an initialised record whichever method was called first.
    if (!_saveData->IsInitialized) _saveData->Initialize(_config.get());
    _saveData->EnsureDefaults(_config.get());
    _saveData->EnsureSkinDefaults();
    _saveData->ClampStats(_config.get());
}

// Needs the config for the name limit, the start scene and the maximum stats, so without one the
// record stays as loaded.
void DogService::RepairBoundRecord() {
    if (!_config) return;
    DogSaveData& data = *_saveData;
    const std::string cut = TrimToMaxLength(data.Name);
    if (cut != data.Name) {
        ReportSaveRepair("DogService", "Dog.Name \"" + data.Name + "\" is longer than " +
                                           std::to_string(GetMaxNameLength()) + " characters, cut to \"" + cut + "\"");
        data.Name = cut;
    }
    const std::pair<const char*, DogLocationData*> locations[] = {{"CurrentLocation", &data.CurrentLocation},
                                                                  {"WaitingLocation", &data.WaitingLocation},
                                                                  {"ExhaustedLocation", &data.ExhaustedLocation}};
    // The scene is checked even where the location has no value, so an unset location ends up with
    // a gameplay scene too.
    for (const auto& [name, location] : locations) {
        if (IsGameplayScene(location->Scene)) continue;
        ReportSaveRepair("DogService", std::string("Dog.") + name + ".Scene " +
                                           std::string(engine::EnumName(location->Scene)) + " is no location, read as " +
                                           std::string(engine::EnumName(_config->StartScene)));
        location->Scene = _config->StartScene;
    }
    for (const auto& [name, value] : {std::pair{"CurrentHealth", &data.CurrentHealth},
                                      std::pair{"CurrentStamina", &data.CurrentStamina}}) {
        const float max = std::string_view(name) == "CurrentHealth" ? _config->MaxHealth : _config->MaxStamina;
        // Only reports; the value itself is left to ClampStats in EnsureRuntimeData. A record not
        // yet initialised is passed over because Initialize has still to run on it.
        if (*value > max && data.IsInitialized)
            ReportSaveRepair("DogService", std::string("Dog.") + name + " " + std::to_string(*value) +
                                               " is above the maximum, held at " + std::to_string(max));
    }
}

// Binds the loaded slot's record, creating one where the slot has none, and then brings all
// listeners up to date. Without an active slot the service keeps the record it had.
void DogService::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (!slot) return;
    if (!slot->Dog) slot->Dog = std::make_shared<DogSaveData>();
    // Another slot brings another dog.
    if (_saveData != slot->Dog) {
        _saveData = slot->Dog;
        RepairBoundRecord();
    }
    EnsureRuntimeData();
    CancelActiveTask();
    if (!Enabled()) {
        NotifySystemDisabled();
        return;
    }
    // Everything is sent whether or not it changed, because listeners may still show the previous
    // slot's dog. A following or waiting dog has had its state sent once already by
    // CancelActiveTask, so listeners must bear a repeat.
    OnDogStateChanged.Invoke(State());
    OnDogNameChanged.Invoke(CurrentName());
    OnDogHealthChanged.Invoke(_saveData->CurrentHealth);
    OnDogStaminaChanged.Invoke(_saveData->CurrentStamina);
    OnDogFreeRenamesChanged.Invoke(_saveData->RemainingFreeRenames);
    OnDogGlobalUnlockChanged.Invoke(IsDogUnlockedGlobally());
    OnDogActiveTaskChanged.Invoke(_activeTaskType);
    OnDogSkinChanged.Invoke(_saveData->SkinNumber);
    RaiseTransformChanged();
}

// Sends neutral values so that listeners show no dog, and leaves the record untouched. The global
// unlock keeps its real value, as it does not depend on the system being on.
void DogService::NotifySystemDisabled() {
    ClearActiveTask();
    OnDogStateChanged.Invoke(DogState::Inactive);
    OnDogNameChanged.Invoke(std::string());
    OnDogHealthChanged.Invoke(0.0f);
    OnDogStaminaChanged.Invoke(0.0f);
    OnDogFreeRenamesChanged.Invoke(0);
    OnDogGlobalUnlockChanged.Invoke(IsDogUnlockedGlobally());
    OnDogSkinChanged.Invoke(0);
}

// Expects a bound record. The event goes out only on a real change and after the write, so a
// listener that queries the service already sees the new state.
void DogService::SetState(DogState state) {
    if (_saveData->State == state) return;
    _saveData->State = state;
    OnDogStateChanged.Invoke(state);
}

void DogService::RaiseTransformChanged() {
    const DogLocationData& current = _saveData->CurrentLocation;
    if (!current.HasValue) return;
    OnDogTransformChanged.Invoke(current.Scene, current.Position.ToVector3(), current.Rotation.ToVector3());
}

// On false the two outputs are left untouched, so callers must not use them.
bool DogService::TryGetPlayerPose(engine::Vector3& position, engine::Vector3& rotation) {
    PlayerManager* player = PlayerManager::Instance();
    if (!player || player->IsDestroyed()) return false;
    const engine::Transform* t = player->transform();
    position = t->position();
    rotation = t->eulerAngles();
    return true;
}

// ----- state -----------------------------------------------------------------------------------------

void DogService::TameDog() {
    if (!Enabled()) return;
    EnsureRuntimeData();
    // A dog already tamed, exhausted ones included, keeps its stats and place; a second call must
    // not refill them.
    if (IsTamed()) return;
    // Listeners of the state hear it before the rest: the stats are still the untamed dog's.
    SetState(DogState::Following);
    DogSaveData& data = *_saveData;
    data.HasInteractedWithDog = true;
    if (_config) {
        data.CurrentHealth = _config->MaxHealth;
        data.CurrentStamina = _config->MaxStamina;
    }
    engine::Vector3 position;
    engine::Vector3 rotation;
    // The dog starts out where the player stands. Without a live controller or player it keeps the
    // place it had.
    if (GameController* controller = LiveController(); controller && TryGetPlayerPose(position, rotation))
        data.CurrentLocation.Set(controller->Scene(), position, rotation);
    data.ClampStats(_config.get());
    OnDogTamed.Invoke();
    OnDogHealthChanged.Invoke(data.CurrentHealth);
    OnDogStaminaChanged.Invoke(data.CurrentStamina);
    OnDogFreeRenamesChanged.Invoke(data.RemainingFreeRenames);
    RaiseTransformChanged();
}

void DogService::SetAvailableUntamed() {
    if (!Enabled()) return;
    EnsureRuntimeData();
    // A tamed dog is never turned back into an untamed one.
    if (!IsTamed()) SetState(DogState::AvailableUntamed);
}

void DogService::SetFollowing() {
    if (!Enabled()) return;
    EnsureRuntimeData();
    // An exhausted dog is refused here; it gets back on its feet through RestoreFromExhausted.
    if (!CanReceiveCommands()) return;
    // Cleared before the state event, so that no listener finds a waiting place on a following
    // dog. OnDogFollowing is raised even when the dog was following already, unlike the state
    // event.
    _saveData->WaitingLocation.Clear();
    SetState(DogState::Following);
    OnDogFollowing.Invoke();
}

void DogService::SetWaiting(SceneNames scene, engine::Vector3 position, engine::Vector3 eulerRotation) {
    if (!Enabled()) return;
    EnsureRuntimeData();
    if (!CanReceiveCommands()) return;
    // Both places are written before SetState, because a listener of the state may ask for the
    // pose at once and must get the new one.
    _saveData->WaitingLocation.Set(scene, position, eulerRotation);
    _saveData->CurrentLocation.Set(scene, position, eulerRotation);
    SetState(DogState::Waiting);
    OnDogWaiting.Invoke();
    RaiseTransformChanged();
}

// Does not look at the distance; CanCallDog does that. The key is set only for an exhausted dog,
// and other refusals leave it empty.
bool DogService::TryCallDog(SceneNames playerScene, engine::Vector3 playerPosition, engine::Vector3 playerEulerRotation,
                            std::string& failureThoughtKey) {
    failureThoughtKey.clear();
    if (!Bound()) return false;
    if (_saveData->State == DogState::Waiting) {
        EnsureRuntimeData();
        DogSaveData& data = *_saveData;
        // Has to be read before the waiting place is cleared on the next line.
        const bool wasOnPlayerScene = data.WaitingLocation.HasValue && data.WaitingLocation.Scene == playerScene;
        data.WaitingLocation.Clear();
        SetState(DogState::Following);
        OnDogFollowing.Invoke();
        // Called from another location, the dog arrives with the player; the spawner places it.
        if (!wasOnPlayerScene) data.CurrentLocation.Set(playerScene, playerPosition, playerEulerRotation);
        return true;
    }
    if (_saveData->State == DogState::Exhausted) failureThoughtKey = DogNeedsHelpThoughtKey;
    return false;
}

void DogService::RestoreFromExhausted() {
    if (!Enabled()) return;
    EnsureRuntimeData();
    if (!IsExhausted()) return;
    DogSaveData& data = *_saveData;
    if (_config) {
        // With a maximum of 100 and a ratio of 0.3 the dog gets 30 health. A ratio of 0 still
        // gives 1, so that it does not stand up with no health and go down again at the next
        // health change.
        data.CurrentHealth = std::max(_config->MaxHealth * Clamp01(_config->RecoveryHealthRestoreNormalized), 1.0f);
        data.CurrentStamina = _config->MaxStamina * Clamp01(_config->RecoveryStaminaRestoreNormalized);
    } else {
        data.CurrentHealth = std::max(data.CurrentHealth, 1.0f);
    }
    // CurrentLocation is kept, so the dog gets up where it lay.
    data.ExhaustedLocation.Clear();
    data.WaitingLocation.Clear();
    SetState(DogState::Following);
    data.ClampStats(_config.get());
    OnDogHealthChanged.Invoke(data.CurrentHealth);
    OnDogStaminaChanged.Invoke(data.CurrentStamina);
    // The flag is part of the dog's record, so the first recovery is reported once per dog, not
    // once per session.
    if (!data.HasTrackedFirstRecoveryAnalytics) {
        data.HasTrackedFirstRecoveryAnalytics = true;
        OnDogAnalyticsFirstRecovered.Invoke();
    }
    OnDogRestored.Invoke();
    OnDogFollowing.Invoke();
}

// ----- tasks -----------------------------------------------------------------------------------------

bool DogService::TryBeginActiveTask(DogActiveTaskType taskType) {
    // One task at a time. None stands for no task and cannot be begun.
    if (taskType == DogActiveTaskType::None || !Enabled() || IsBusy()) return false;
    _activeTaskType = taskType;
    OnDogActiveTaskChanged.Invoke(taskType);
    return true;
}

void DogService::ClearActiveTask() {
    if (_activeTaskType == DogActiveTaskType::None) return;
    _activeTaskType = DogActiveTaskType::None;
    OnDogActiveTaskChanged.Invoke(DogActiveTaskType::None);
}

// Sends the unchanged state again so that listeners return from the task to following or waiting.
// SetState could not do this, as it is silent when nothing changes.
void DogService::ResetActiveTaskToBaseState() {
    if (CanReceiveCommands()) OnDogStateChanged.Invoke(_saveData->State);
}

void DogService::CompleteActiveTask(DogActiveTaskType taskType) {
    // A late completion of one type must not end a task of another type begun since.
    if (taskType != _activeTaskType) return;
    ClearActiveTask();
    ResetActiveTaskToBaseState();
}

void DogService::CancelActiveTask() {
    if (!IsTamed()) return;
    // Raised before the task is cleared, while the service still knows which task is being
    // stopped. It also goes out when no task is running, so listeners must accept that.
    OnDogTaskCancelled.Invoke();
    ClearActiveTask();
    ResetActiveTaskToBaseState();
}

void DogService::MarkSearchStarted() {
    const TimeSystem* clock = TimeSystem::Instance();
    // The minute is kept in the service and not in the dog's record. Without a clock it is 0, the
    // same value IsCooldownRunning then takes for the present.
    _lastSearchStartMinute = clock ? clock->GetMinutesSinceStart() : 0;
}

void DogService::MarkHuntStarted() {
    const TimeSystem* clock = TimeSystem::Instance();
    _lastHuntStartMinute = clock ? clock->GetMinutesSinceStart() : 0;
}

// ----- stats -----------------------------------------------------------------------------------------

bool DogService::TryConsumeStamina(float cost) {
    if (!CanReceiveCommands()) return false;
    cost = std::max(cost, 0.0f);
    // Tested before anything is spent, so a refusal costs nothing. A cost equal to what is left
    // passes: 20 of 20 leaves 0.
    if (_saveData->CurrentStamina < cost) return false;
    ChangeStamina(-cost);
    return true;
}

void DogService::ChangeStamina(float delta) {
    if (!Enabled()) return;
    EnsureRuntimeData();
    _saveData->CurrentStamina += delta;
    // The upper bound comes from the config, so without one the sum is stored unbounded. The event
    // follows even if the clamp left the value as it was.
    if (_config) _saveData->CurrentStamina = std::clamp(_saveData->CurrentStamina, 0.0f, _config->MaxStamina);
    OnDogStaminaChanged.Invoke(_saveData->CurrentStamina);
}

void DogService::RestoreStamina(float amount) {
    // Zero and negative amounts are ignored, so this cannot be used to drain.
    if (amount > 0 && Enabled()) ChangeStamina(amount);
}

void DogService::OnNewMinute(int) {
    if (!Enabled()) return;
    EnsureRuntimeData();
    if (!CanReceiveCommands() || !_config) return;
    // Only following and waiting dogs get this far, so the second rate is the waiting one.
    const float drain = _saveData->State == DogState::Following ? _config->PassiveStaminaDrainPerMinuteFollowing
                                                                : _config->PassiveStaminaDrainPerMinuteWaiting;
    if (drain > 0) ChangeStamina(-drain);
    // Reads the value after the drain, so health starts to fall in the same minute stamina runs
    // out: 0.5 stamina with a drain of 1 becomes 0, and health is charged at once.
    if (_saveData->CurrentStamina > 0) return;
    const float healthDrain = std::max(_config->HealthDrainPerMinuteWhenStaminaEmpty, 0.0f);
    if (healthDrain == 0) return;
    SceneNames scene;
    engine::Vector3 position;
    engine::Vector3 rotation;
    // ChangeHealth needs a place in case the dog collapses, so a minute without a known pose costs
    // no health.
    if (!TryGetScenePoseForState(scene, position, rotation)) return;
    ChangeHealth(-healthDrain, scene, position, rotation, DogHealthChangeReason::EmptyStaminaDrain);
}

void DogService::ChangeHealth(float delta, SceneNames scene, engine::Vector3 position, engine::Vector3 eulerRotation,
                              DogHealthChangeReason reason) {
    if (!Enabled()) return;
    EnsureRuntimeData();
    DogSaveData& data = *_saveData;
    const bool isLoss = IsTamed() && delta < 0;
    // Worked out before the clamp hides the overshoot. Health 5 with a delta of -8 gives -3, so it
    // counts as reaching zero; the clamp then stores 0, and listeners are told the full 8.
    const bool reachedZero = isLoss && data.CurrentHealth + delta <= 0;
    data.CurrentHealth += delta;
    if (_config) data.CurrentHealth = std::clamp(data.CurrentHealth, 0.0f, _config->MaxHealth);
    OnDogHealthChanged.Invoke(data.CurrentHealth);
    if (isLoss) {
        const float amount = -delta;
        if (reason == DogHealthChangeReason::EmptyStaminaDrain)
            OnDogHealthDrainedByEmptyStamina.Invoke(amount, reachedZero);
        else
            OnDogDamaged.Invoke(reason, amount, reachedZero);
    }
    // Also a dog already down: each further loss lays it down again where it now is.
    if (data.CurrentHealth <= 0 && IsTamed()) SetExhausted(scene, position, eulerRotation);
}

void DogService::ApplyPlayerDamage(float rawDamage, SceneNames scene, engine::Vector3 position,
                                   engine::Vector3 eulerRotation) {
    if (!IsTamed()) return;
    // Without a config the damage counts in full. A multiplier of 0.5 turns 20 into 10, and one of
    // 0 or less makes the dog immune to the player.
    const float multiplier = _config ? std::max(_config->PlayerDamageMultiplier, 0.0f) : 1.0f;
    const float damage = std::max(rawDamage, 0.0f) * multiplier;
    if (damage <= 0) return;
    ChangeHealth(-damage, scene, position, eulerRotation, DogHealthChangeReason::PlayerDamage);
}

void DogService::SetExhausted(SceneNames scene, engine::Vector3 position, engine::Vector3 eulerRotation) {
    if (!Enabled()) return;
    EnsureRuntimeData();
    if (!IsTamed()) return;
    DogSaveData& data = *_saveData;
    // CancelActiveTask is not used here, because it would announce following or waiting once more
    // just before the dog goes down.
    if (IsBusy()) {
        OnDogTaskCancelled.Invoke();
        ClearActiveTask();
    }
    data.WaitingLocation.Clear();
    data.ExhaustedLocation.Set(scene, position, eulerRotation);
    data.CurrentLocation.Set(scene, position, eulerRotation);
    // Health is forced to zero because the method can also be called directly, with health left.
    // The record is complete before SetState tells anyone.
    data.CurrentHealth = 0;
    SetState(DogState::Exhausted);
    OnDogHealthChanged.Invoke(0.0f);
    if (!data.HasTrackedFirstExhaustedAnalytics) {
        data.HasTrackedFirstExhaustedAnalytics = true;
        OnDogAnalyticsFirstExhausted.Invoke();
    }
    // Raised at every call, also for a dog already down, where SetState stays silent because the
    // state is the same.
    OnDogExhausted.Invoke();
    RaiseTransformChanged();
}

// ----- location and flows --------------------------------------------------------------------------

void DogService::SetTransformAndScene(SceneNames scene, engine::Vector3 position, engine::Vector3 eulerRotation) {
    if (!Enabled()) return;
    EnsureRuntimeData();
    DogSaveData& data = *_saveData;
    data.CurrentLocation.Set(scene, position, eulerRotation);
    // The state's own place has to move along, since TryGetScenePoseForState prefers it and would
    // otherwise go on returning the old spot.
    if (data.State == DogState::Exhausted) data.ExhaustedLocation.Set(scene, position, eulerRotation);
    if (data.State == DogState::Waiting) data.WaitingLocation.Set(scene, position, eulerRotation);
    RaiseTransformChanged();
}

void DogService::MarkDogSeen() {
    if (!Enabled()) return;
    EnsureRuntimeData();
    _saveData->HasSeenDog = true;
}

void DogService::RequestTamingFlow() {
    if (!Enabled()) return;
    EnsureRuntimeData();
    // Only asks for the flow to open; the dog stays untamed until TameDog is called.
    if (!IsAvailableUntamed()) return;
    DogSaveData& data = *_saveData;
    data.HasInteractedWithDog = true;
    if (!data.HasTrackedFirstTamingInterestAnalytics) {
        data.HasTrackedFirstTamingInterestAnalytics = true;
        OnDogAnalyticsFirstInterest.Invoke();
    }
    OnDogTamingRequested.Invoke();
}

void DogService::RequestEditFlow() {
    if (!Enabled()) return;
    EnsureRuntimeData();
    if (IsTamed()) OnDogEditRequested.Invoke();
}

void DogService::RequestRecoveryFlow() {
    if (!Enabled()) return;
    EnsureRuntimeData();
    if (IsExhausted()) OnDogRecoveryRequested.Invoke();
}

// ----- names -----------------------------------------------------------------------------------------

bool DogService::TryNormalizeName(const std::string& dogName, std::string& normalized) const {
    normalized.clear();
    if (IsBlank(dogName)) return false;
    // Trimmed before cutting, so that outer spaces do not use up the limit: with a limit of 3, "
    // Rex" gives "Rex" and not " Re".
    normalized = TrimToMaxLength(Trim(dogName));
    // The cut can leave nothing: with a limit of 1, an emoji of two units does not fit, and the
    // name is refused.
    return !IsBlank(normalized);
}

// Needs a bound record. The current name is put through the same trim and cut, so both sides
// compare alike; letter case counts, so "rex" differs from "Rex".
bool DogService::IsDifferentFromCurrentName(const std::string& normalized) const {
    const std::string current = IsBlank(_saveData->Name) ? GetFallbackName() : _saveData->Name;
    return normalized != TrimToMaxLength(Trim(current));
}

bool DogService::TryAssignInitialName(const std::string& dogName, std::string& appliedName) {
    appliedName.clear();
    if (!Enabled()) return false;
    EnsureRuntimeData();
    std::string normalized;
    if (!IsTamed() || !TryNormalizeName(dogName, normalized)) return false;
    _saveData->Name = normalized;
    _saveData->HasAssignedName = true;
    // The stored name may be shorter than the one passed in, so callers should show appliedName.
    appliedName = _saveData->Name;
    OnDogNameChanged.Invoke(CurrentName());
    return true;
}

void DogService::SetDogName(const std::string& dogName) {
    std::string applied;
    TryAssignInitialName(dogName, applied);
}

bool DogService::TryRenameDog(const std::string& dogName, std::string& appliedName) {
    appliedName.clear();
    if (!Enabled()) return false;
    EnsureRuntimeData();
    std::string normalized;
    // All tests come before the first write, so a blank or unchanged name does not use up a free
    // rename.
    if (!IsTamed() || !_saveData->HasAssignedName || _saveData->RemainingFreeRenames <= 0 ||
        !TryNormalizeName(dogName, normalized) || !IsDifferentFromCurrentName(normalized))
        return false;
    _saveData->Name = normalized;
    _saveData->RemainingFreeRenames = std::max(_saveData->RemainingFreeRenames - 1, 0);
    appliedName = _saveData->Name;
    OnDogNameChanged.Invoke(CurrentName());
    OnDogFreeRenamesChanged.Invoke(_saveData->RemainingFreeRenames);
    return true;
}

void DogService::RenameDog(const std::string& dogName) {
    std::string applied;
    TryRenameDog(dogName, applied);
}

// Neither tests nor lowers the count of free renames, and takes it as given that the reward was
// earned. The unchanged count is still announced.
bool DogService::TryRenameDogByRewarded(const std::string& dogName, std::string& appliedName) {
    appliedName.clear();
    if (!Enabled()) return false;
    EnsureRuntimeData();
    std::string normalized;
    if (!IsTamed() || !_saveData->HasAssignedName || !TryNormalizeName(dogName, normalized) ||
        !IsDifferentFromCurrentName(normalized))
        return false;
    _saveData->Name = normalized;
    appliedName = _saveData->Name;
    OnDogNameChanged.Invoke(CurrentName());
    OnDogFreeRenamesChanged.Invoke(_saveData->RemainingFreeRenames);
    return true;
}

// ----- skins, purchase, reports ----------------------------------------------------------------------

bool DogService::TryUnlockDogSkin(int skinNumber) {
    if (skinNumber < 0 || skinNumber > DogSaveData::MaxSavedSkinNumber || !Enabled()) return false;
    EnsureRuntimeData();
    // A skin already unlocked is also a success: true means the skin is available now, not that
    // this call unlocked it.
    if (!_saveData->IsSkinUnlocked(skinNumber)) _saveData->UnlockSkin(skinNumber);
    return true;
}

bool DogService::TrySetDogSkin(int skinNumber) {
    if (skinNumber < 0 || !Enabled()) return false;
    EnsureRuntimeData();
    if (!_saveData->IsSkinUnlocked(skinNumber)) return false;
    // Choosing the skin already worn succeeds without an event.
    if (_saveData->SkinNumber == skinNumber) return true;
    _saveData->SkinNumber = skinNumber;
    OnDogSkinChanged.Invoke(skinNumber);
    return true;
}

// Works without a bound dog record and does not test whether the system is on, because the
// purchase belongs to the whole save.
void DogService::SetGlobalUnlockPurchased(bool isUnlocked) {
    SaveSystem* saves = SaveSystem::Instance();
    SaveData* data = saves ? saves->Data() : nullptr;
    if (!data || !data->IAP || data->IAP->IsDogUnlocked == isUnlocked) return;
    data->IAP->IsDogUnlocked = isUnlocked;
    OnDogGlobalUnlockChanged.Invoke(isUnlocked);
}

void DogService::TrackTamedByIapAnalytics() {
    if (!Enabled()) return;
    EnsureRuntimeData();
    // The dog has to be tamed already, so this must be called after TameDog, not before.
    if (IsTamed()) OnDogAnalyticsTamedByIap.Invoke();
}

void DogService::TrackTamedByResourcesAnalytics() {
    if (!Enabled()) return;
    EnsureRuntimeData();
    if (IsTamed()) OnDogAnalyticsTamedByResources.Invoke();
}

void DogService::TrackSuccessfulFeedingAnalytics() {
    if (!Enabled()) return;
    EnsureRuntimeData();
    if (_saveData->HasTrackedFirstFeedingAnalytics) return;
    // Set before the event, so a listener that calls back in cannot cause a second report.
    _saveData->HasTrackedFirstFeedingAnalytics = true;
    OnDogAnalyticsFirstFed.Invoke();
}

// Raised for each feeding of a tamed dog, unlike TrackSuccessfulFeedingAnalytics, which reports
// only the first.
void DogService::NotifyDogFed() {
    if (IsTamed()) OnDogFed.Invoke();
}

// A task begun on one scene is not carried over to the next.
void DogService::OnStartSceneTransition() {
    if (IsTamed()) CancelActiveTask();
}
