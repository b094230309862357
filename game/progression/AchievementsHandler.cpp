/*
 * Turns gameplay events into achievement unlocks and passes them on to the platform's games
 * service. Handlers update counters, masks and lists in a record that lives in the save data, and
 * when a rule is met RegisterLocalAchievement stores the key as unlocked and as pending. Pending
 * keys are reported one at a time: each successful answer removes its key and starts the next, a
 * failure holds the queue for a delay. Loading a save runs the same rules over the stored values,
 * so progress already made is credited without a new event. Writes are gathered behind one delayed
 * save, which disabling the handler or losing focus carries out at once.
 */
#include "game/progression/AchievementsHandler.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "game/construction/ConstructionHandler.h"
#include "game/dog/DogService.h"
#include "game/inventory/Cloth.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/Receipt.h"
#include "game/inventory/Weapon.h"
#include "game/minigames/FishingData.h"
#include "game/minigames/FishingMiniGame.h"
#include "game/minigames/Note.h"
#include "game/player/HealthController.h"
#include "game/progression/AchievementsSaveData.h"
#include "game/progression/GamesServiceSettings.h"
#include "game/progression/PlayerLevelData.h"
#include "game/progression/PlayerLevelSystem.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/progression/TaskSystem.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/time/TimeSystem.h"
#include "game/vehicles/VehicleInputBridge.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/world/BlizzardController.h"
#include "game/world/Tree.h"

namespace {

// Divides the slot's stored time into whole days on load: 1439 gives day 0, 1440 gives day 1.
constexpr int kMinutesInDay = 1440;
// These names identify the delayed calls, so a timer can be cancelled or asked about by the same
// name it was started with.
constexpr const char* kFlushName = "FlushScheduledAchievementsSave";
constexpr const char* kSyncName = "TrySyncPendingAchievements";
constexpr const char* kSignInName = "SignIn";

// Every kind listed here has to be in the record before MasterAngler unlocks. Other catches are
// recorded too but have no effect on that rule.
constexpr std::array<ConsumableTypes, 5> kAnglerFish{ConsumableTypes::Fish_1_Pike, ConsumableTypes::Fish_2_Zander,
                                                     ConsumableTypes::Fish_3_Bream, ConsumableTypes::Fish_4_Crucian,
                                                     ConsumableTypes::Fish_5_Bass};

bool Contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Text made up of whitespace alone comes back empty, which callers use as their test for a blank
// key or note id.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

// A slot without difficulty data counts as not being a story game.
bool IsStory(const SaveSlotData& slot) { return slot.Difficulty && slot.Difficulty->IsStoryMode(); }

bool IsStoryCompleted(const SaveSlotData& slot) { return slot.Quests && slot.Quests->IsQuestSystemCompleted; }

// Keeps the first of each repeated key and the order of the rest, which matters because the
// pending list is sent from the front. Trimming serves only the blank test: a kept key retains its
// spaces, so "A" and " A" stay two keys.
void DropBlanksAndRepeats(std::vector<std::string>& keys) {
    std::vector<std::string> kept;
    kept.reserve(keys.size());
    for (std::string& key : keys)
        if (!Trimmed(key).empty() && !Contains(kept, key)) kept.push_back(std::move(key));
    // The strings were moved out one by one, so the old list is replaced as a whole.
    keys = std::move(kept);
}

}  // namespace

// The array size is part of the type: a new key needs the 30 raised in the declaration too. With
// too few names the remaining entries would be null pointers.
const std::array<const char*, 30>& AchievementsHandler::AllKeys() {
    static const std::array<const char*, 30> keys{
        StartOfSurvival, CompleteTheStory, Survive1Day,     Survive5Days,   Survive10Days,      Survive50Days,
        Lumberjack,      Archer,           Shooter,         Firemaster,     TheCook,            Collector,
        Builder,         Level80Survivalist, AdventureMaster, SurvivalMaster, HardcoreMaster,   FirstCatch,
        MasterAngler,    BelovedPet,       KindOwner,       Bookworm,       Driver,             WolfHunter,
        BearTamer,       Tailor,           Weatherwise,     MasterGunsmith, ArtConnoisseur,     Achiever};
    return keys;
}

// The pointers are compared by address with the items that events carry, so they must be the same
// objects the crafting and collecting code uses, not copies of them.
void AchievementsHandler::SetItems(const Item* bonfire, const Item* rifle, const Item* vinylRecord1,
                                   const Item* vinylRecord2, const Item* vinylRecord3) {
    _bonfire = bonfire;
    _rifle = rifle;
    _vinylRecord1 = vinylRecord1;
    _vinylRecord2 = vinylRecord2;
    _vinylRecord3 = vinylRecord3;
}

// When a local table is set it replaces the settings completely, with no fallback for a key it
// lacks. An empty identifier counts as missing, so the caller sees one kind of failure.
std::optional<std::string> AchievementsHandler::GetGpgsId(const std::string& key) const {
    if (!_gpgsIds) return GamesServiceSettings::Content().AchievementId(key);
    auto it = _gpgsIds->find(key);
    if (it == _gpgsIds->end() || it->second.empty()) return std::nullopt;
    return it->second;
}

// ----- lifecycle ---------------------------------------------------------------------------------

void AchievementsHandler::Bind(bool on) {
    // One list serves both directions, so an event added here is also unbound when the handler is
    // disabled. Each handler below relies on this for being called at all.
    BindEvent(on, SaveSystem::OnLoadSave, this, &AchievementsHandler::OnLoadSave);
    BindEvent(on, TutorialUI::OnFinishTutorial, this, &AchievementsHandler::OnFinishTutorial);
    BindEvent(on, QuestSystem::OnCompleteAllQuests, this, &AchievementsHandler::OnCompleteAllQuests);
    BindEvent(on, TimeSystem::OnNewDay, this, &AchievementsHandler::OnNewDay);
    BindEvent(on, Tree::OnBreakTree, this, &AchievementsHandler::OnBreakTree);
    BindEvent(on, AIHealthHandler::OnPlayerWeaponDamageAccepted, this,
              &AchievementsHandler::OnPlayerWeaponDamageAccepted);
    BindEvent(on, CraftWindow::OnCraftItem, this, &AchievementsHandler::OnCraftItem);
    BindEvent(on, CraftWindow::OnCraftReceiptCompleted, this, &AchievementsHandler::OnCraftReceiptCompleted);
    BindEvent(on, Collectable::OnCollectItem, this, &AchievementsHandler::OnCollectItem);
    BindEvent(on, ConstructionHandler::OnConstructionStand, this, &AchievementsHandler::OnConstructionStand);
    BindEvent(on, PlayerLevelSystem::OnUpdateLevel, this, &AchievementsHandler::OnUpdateLevel);
    BindEvent(on, FishingMiniGame::OnFishCaught, this, &AchievementsHandler::OnFishCaught);
    BindEvent(on, DogService::OnDogTamed, this, &AchievementsHandler::OnDogTamed);
    BindEvent(on, DogService::OnDogStateChanged, this, &AchievementsHandler::OnDogStateChanged);
    BindEvent(on, DogService::OnDogFed, this, &AchievementsHandler::OnDogFed);
    BindEvent(on, Note::OnNoteOpened, this, &AchievementsHandler::OnNoteOpened);
    BindEvent(on, VehicleInputBridge::OnPositiveThrottleApplied, this,
              &AchievementsHandler::OnPositiveThrottleApplied);
    BindEvent(on, AIController::OnDeathStatic, this, &AchievementsHandler::OnAnimalDeath);
    BindEvent(on, BlizzardController::OnBlizzardStarted, this, &AchievementsHandler::OnBlizzardStarted);
    BindEvent(on, BlizzardController::OnBlizzardEnded, this, &AchievementsHandler::OnBlizzardEnded);
    BindEvent(on, HealthController::OnDie, this, &AchievementsHandler::OnPlayerDied);
    BindEvent(on, TaskSystem::OnCompleteAllTasks, this, &AchievementsHandler::OnCompleteAllTasks);
}

void AchievementsHandler::OnEnable() { Bind(true); }

void AchievementsHandler::OnDisable() {
    Bind(false);
    // Disabling cancels the timed callbacks, so a save that was waiting is written now.
    FlushScheduledAchievementsSave();
}

// Sign-in waits for SignInDelay after the start. Unlocks made before it finishes simply collect in
// the pending list.
void AchievementsHandler::Start() { Invoke(kSignInName, SignInDelay, [this] { SignIn(); }); }

// Regaining focus is a chance to send what is still pending, within the usual hold and sign-in
// checks. Losing it writes the record straight away, as a delayed call may not run while the
// application is in the background.
void AchievementsHandler::OnApplicationFocus(bool focused) {
    if (focused)
        TrySyncPendingAchievements();
    else
        FlushScheduledAchievementsSave();
}

// ----- the record --------------------------------------------------------------------------------

AchievementsSaveData* AchievementsHandler::GetAchievementsData() const {
    // Returns null until a save system with loaded data exists, and callers treat that as "do
    // nothing". A missing record is created here, so older saves without one work the same way.
    // The save data owns the result; fetch it again instead of keeping the pointer, since a load
    // can replace it.
    SaveSystem* saves = SaveSystem::Instance();
    if (!saves) return nullptr;
    SaveData* data = saves->Data();
    if (!data) return nullptr;
    if (!data->Achievements) data->Achievements = std::make_shared<AchievementsSaveData>();
    data->Achievements->EnsureInitialized();
    return data->Achievements.get();
}

// The single way to unlock. A key already unlocked returns early, so handlers may call this as
// often as their condition holds without causing another save or report.
void AchievementsHandler::RegisterLocalAchievement(const std::string& key) {
    AchievementsSaveData* data = GetAchievementsData();
    if (!data || Contains(data->UnlockedAchievementIds, key)) return;
    data->UnlockedAchievementIds.push_back(key);
    // Queued before the sync below, which looks at the pending list alone and would otherwise find
    // nothing to send for this key.
    AddPendingAchievement(*data, key);
    ScheduleAchievementsSave();
    TrySyncPendingAchievements();
}

void AchievementsHandler::AddPendingAchievement(AchievementsSaveData& data, const std::string& key) {
    if (!Contains(data.PendingGpgsAchievementIds, key)) data.PendingGpgsAchievementIds.push_back(key);
}

// Walks the unlocked list while growing the pending one. Keys already waiting keep their place,
// and the others join at the end.
void AchievementsHandler::AddAllUnlockedAchievementsToPending() {
    AchievementsSaveData* data = GetAchievementsData();
    if (!data) return;
    for (const std::string& key : data->UnlockedAchievementIds) AddPendingAchievement(*data, key);
}

// The member pointer selects which counter of the record to raise, so all counting rules share one
// path. A counter at threshold - 1 reaches the threshold and unlocks within the same call.
void AchievementsHandler::AddToCounter(int AchievementsSaveData::*counter, int threshold, const char* key) {
    AchievementsSaveData* data = GetAchievementsData();
    if (!data) return;
    int& value = data->*counter;
    // A counter keeps growing after its unlock; it stops at the top of its range rather than wrap.
    if (value < INT_MAX) ++value;
    // The test is "at least", so a counter that is already past its threshold still unlocks if the
    // key is absent. Later calls end in the early return of RegisterLocalAchievement.
    if (value >= threshold) RegisterLocalAchievement(key);
    // Needed even without an unlock, because the counter itself has changed.
    ScheduleAchievementsSave();
}

// ----- the rules ---------------------------------------------------------------------------------

void AchievementsHandler::OnFinishTutorial() { RegisterLocalAchievement(StartOfSurvival); }

// Finishing the quests outside story mode earns nothing. In story mode it gives two keys: the
// general one and the one for the difficulty played.
void AchievementsHandler::OnCompleteAllQuests() {
    SaveSystem* saves = SaveSystem::Instance();
    if (!saves) return;
    DifficultyData* difficulty = saves->Difficulty();
    if (!difficulty || !difficulty->IsStoryMode()) return;
    RegisterLocalAchievement(CompleteTheStory);
    RegisterStoryDifficultyAchievement();
}

// Also called on load. The difficulty is read from the save system, so both callers need it to be
// in place by then. Each level gives its own key alone: finishing on Hard does not grant the ones
// for Easy or Normal.
void AchievementsHandler::RegisterStoryDifficultyAchievement() {
    SaveSystem* saves = SaveSystem::Instance();
    DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    if (!difficulty) return;
    switch (difficulty->Difficulty) {
        case Difficulties::Easy:
            RegisterLocalAchievement(AdventureMaster);
            break;
        case Difficulties::Normal:
            RegisterLocalAchievement(SurvivalMaster);
            break;
        case Difficulties::Hard:
            RegisterLocalAchievement(HardcoreMaster);
            break;
    }
}

void AchievementsHandler::OnNewDay(int day) { CheckDayAchievements(day); }

// The checks are independent rather than exclusive, so a day that is first seen late, as on load,
// earns each mark it has passed. Day 0 or below earns none.
void AchievementsHandler::CheckDayAchievements(int day) {
    if (day <= 0) return;
    RegisterLocalAchievement(Survive1Day);
    if (day >= NewDay05) RegisterLocalAchievement(Survive5Days);
    if (day >= NewDay10) RegisterLocalAchievement(Survive10Days);
    if (day >= NewDay50) RegisterLocalAchievement(Survive50Days);
}

void AchievementsHandler::OnBreakTree() { AddToCounter(&AchievementsSaveData::ChoppedTrees, ChopTrees, Lumberjack); }

// Weapons are pooled by family: both bows raise one counter and the three firearms another. Knife
// hits are deliberately listed and count towards neither.
void AchievementsHandler::OnPlayerWeaponDamageAccepted(const IWeapon* weapon) {
    if (!weapon) return;
    switch (weapon->GetWeaponType()) {
        case WeaponTypes::Bow:
        case WeaponTypes::CompoundBow:
            AddToCounter(&AchievementsSaveData::HitBow, BowHunt, Archer);
            break;
        case WeaponTypes::Pistol:
        case WeaponTypes::Rifle:
        case WeaponTypes::Shotgun:
            AddToCounter(&AchievementsSaveData::HitRifle, RifleHunt, Shooter);
            break;
        case WeaponTypes::Knife:
            break;
    }
}

// The null test on the item matters because _bonfire may itself be unset, and two null pointers
// would compare equal.
void AchievementsHandler::OnCraftItem(const Item* item, int) {
    // One craft counts once, whatever number of units it made.
    if (item && item == _bonfire) AddToCounter(&AchievementsSaveData::CraftBonfire, BonfireCraft, Firemaster);
}

// One finished receipt can serve several rules at once, so they are checked in turn and not as
// alternatives.
void AchievementsHandler::OnCraftReceiptCompleted(const Receipt* receipt, int) {
    if (!receipt) return;
    if (receipt->CountForCookingAchievement) AddToCounter(&AchievementsSaveData::CraftFood, FoodCraft, TheCook);
    // A null item is fine here: dynamic_cast of a null pointer gives null, and the check ends
    // there.
    CheckTailor(receipt->CraftedItem);
    if (receipt->CraftedItem && receipt->CraftedItem == _rifle) RegisterLocalAchievement(MasterGunsmith);
}

// Collects one bit per clothing type made at level 3 or above. Types 0 to 3 give the bits 1, 2, 4
// and 8, so after types 0 and 2 the mask is 5, and with all four it is 15.
void AchievementsHandler::CheckTailor(const Item* crafted) {
    const auto* cloth = dynamic_cast<const Cloth*>(crafted);
    if (!cloth || cloth->Level < 3) return;
    const int type = static_cast<int>(cloth->Type);
    // The range must hold before the shift. A negative shift is undefined, and type 4 would set
    // 16, a value above what all four proper bits add up to, which the numeric comparison below
    // could take for a full set.
    if (type < 0 || type > 3) return;
    AchievementsSaveData* data = GetAchievementsData();
    if (!data) return;
    const int bit = 1 << type;
    // A type made before changes nothing, so neither a check nor a save follows.
    if (data->CraftedMaxClothingMask & bit) return;
    data->CraftedMaxClothingMask |= bit;
    if (data->CraftedMaxClothingMask >= RequiredClothingMask) RegisterLocalAchievement(Tailor);
    ScheduleAchievementsSave();
}

// One event adds one to the counter whatever its second argument says. The same item is then
// tested as a vinyl record.
void AchievementsHandler::OnCollectItem(const Item* item, int) {
    AddToCounter(&AchievementsSaveData::CollectResources, CollectResources, Collector);
    OnCollectVinyl(item);
}

// Gives each record its own bit, 0 meaning "not a record". The null check comes first so that an
// unset record pointer cannot match a missing item.
int AchievementsHandler::GetVinylRecordBit(const Item* item) const {
    if (!item) return 0;
    if (item == _vinylRecord1) return 1;
    if (item == _vinylRecord2) return 2;
    if (item == _vinylRecord3) return 4;
    return 0;
}

// Finding the first and third records gives 1 | 4 = 5; the second completes 7. Picking up the same
// record again leaves the mask as it is and stops at the bit test.
void AchievementsHandler::OnCollectVinyl(const Item* item) {
    const int bit = GetVinylRecordBit(item);
    if (bit == 0) return;
    AchievementsSaveData* data = GetAchievementsData();
    if (!data || (data->FoundVinylRecordsMask & bit)) return;
    data->FoundVinylRecordsMask |= bit;
    if (data->FoundVinylRecordsMask >= RequiredVinylRecordsMask) RegisterLocalAchievement(ArtConnoisseur);
    ScheduleAchievementsSave();
}

void AchievementsHandler::OnConstructionStand(const ConstructionObjectConfig&) {
    AddToCounter(&AchievementsSaveData::BuiltConstructionObjects, BuiltConstructionObjects, Builder);
}

void AchievementsHandler::OnUpdateLevel(int level) {
    if (level >= SurvivalistLevel) RegisterLocalAchievement(Level80Survivalist);
}

// The kind has to be stored before CheckMasterAngler runs, since that check reads the record and
// not the fish just caught.
void AchievementsHandler::OnFishCaught(ConsumableTypes kind) {
    RegisterLocalAchievement(FirstCatch);
    AchievementsSaveData* data = GetAchievementsData();
    if (!data) return;
    AddCaughtFishType(*data, kind);
    CheckMasterAngler();
    ScheduleAchievementsSave();
}

// Keeps each kind once, so the list stays as short as the number of different kinds however many
// fish are caught.
void AchievementsHandler::AddCaughtFishType(AchievementsSaveData& data, ConsumableTypes kind) {
    auto& kinds = data.CaughtFishTypes;
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
}

// Asks whether each required fish is in the record, not how many entries there are. Four required
// kinds plus one that is not required make five entries but no unlock.
void AchievementsHandler::CheckMasterAngler() {
    AchievementsSaveData* data = GetAchievementsData();
    if (!data) return;
    const auto& kinds = data->CaughtFishTypes;
    const bool all = std::all_of(kAnglerFish.begin(), kAnglerFish.end(), [&](ConsumableTypes fish) {
        return std::find(kinds.begin(), kinds.end(), fish) != kinds.end();
    });
    if (all) RegisterLocalAchievement(MasterAngler);
}

void AchievementsHandler::OnDogTamed() { RegisterLocalAchievement(BelovedPet); }

// Any of these three states is taken as proof of a tamed dog, which gives a second route to the
// key besides OnDogTamed. When both fire, the second has no effect.
void AchievementsHandler::OnDogStateChanged(DogState state) {
    if (state == DogState::Following || state == DogState::Waiting || state == DogState::Exhausted)
        RegisterLocalAchievement(BelovedPet);
}

void AchievementsHandler::OnDogFed() { RegisterLocalAchievement(KindOwner); }

// Unlike DropBlanksAndRepeats this stores the trimmed text, so " n1 " and "n1" become one note and
// count once.
void AchievementsHandler::NormalizeReadNoteIds(AchievementsSaveData& data) {
    std::vector<std::string> kept;
    kept.reserve(data.ReadNoteIds.size());
    for (const std::string& entry : data.ReadNoteIds) {
        std::string id = Trimmed(entry);
        if (id.empty() || Contains(kept, id)) continue;
        kept.push_back(std::move(id));
    }
    data.ReadNoteIds = std::move(kept);
}

void AchievementsHandler::OnNoteOpened(const std::string& noteId) {
    const std::string id = Trimmed(noteId);
    if (id.empty()) return;
    AchievementsSaveData* data = GetAchievementsData();
    if (!data) return;
    // The stored ids are cleaned before the lookup; an entry saved with spaces would not match the
    // trimmed id and the note would be counted twice.
    NormalizeReadNoteIds(*data);
    if (Contains(data->ReadNoteIds, id)) return;
    data->ReadNoteIds.push_back(id);
    NormalizeReadNoteIds(*data);
    CheckReadNotesAchievement();
    ScheduleAchievementsSave();
}

// The size of the list is the count, which is right only while the list holds no blanks or
// repeats. Callers normalise it first.
void AchievementsHandler::CheckReadNotesAchievement() {
    AchievementsSaveData* data = GetAchievementsData();
    if (data && static_cast<int>(data->ReadNoteIds.size()) >= RequiredReadNotes) RegisterLocalAchievement(Bookworm);
}

void AchievementsHandler::OnPositiveThrottleApplied() { RegisterLocalAchievement(Driver); }

// A kill counts only if the animal's health handler credits the player with it. Animals without a
// config or health handler are skipped, as are kinds other than wolves and bears.
void AchievementsHandler::OnAnimalDeath(AIController* animal) {
    if (!animal || !animal->Config()) return;
    AIHealthHandler* health = animal->Health();
    if (!health || !health->WasLastKilledByPlayer()) return;
    switch (animal->Config()->Type) {
        case AITypes::Wolf:
            AddToCounter(&AchievementsSaveData::WolfKills, WolfKills, WolfHunter);
            break;
        case AITypes::Bear:
            AddToCounter(&AchievementsSaveData::BearKills, BearKills, BearTamer);
            break;
        default:
            break;
    }
}

// The flag is part of the record, not of this handler, so a blizzard that is under way is
// remembered with the save. Death clears it, and the end of the blizzard rewards it only if it is
// still set.
void AchievementsHandler::OnBlizzardStarted() {
    AchievementsSaveData* data = GetAchievementsData();
    if (!data) return;
    data->IsBlizzardSurvivalInProgress = true;
    ScheduleAchievementsSave();
}

void AchievementsHandler::OnPlayerDied(DamageType) {
    AchievementsSaveData* data = GetAchievementsData();
    // A death outside a blizzard changes nothing, so no save is requested for it.
    if (!data || !data->IsBlizzardSurvivalInProgress) return;
    data->IsBlizzardSurvivalInProgress = false;
    ScheduleAchievementsSave();
}

void AchievementsHandler::OnBlizzardEnded() {
    AchievementsSaveData* data = GetAchievementsData();
    // After a death during the blizzard the flag is already off, and the ending then gives no
    // achievement.
    if (!data || !data->IsBlizzardSurvivalInProgress) return;
    data->IsBlizzardSurvivalInProgress = false;
    RegisterLocalAchievement(Weatherwise);
    ScheduleAchievementsSave();
}

void AchievementsHandler::OnCompleteAllTasks() { RegisterLocalAchievement(Achiever); }

// ----- the load ----------------------------------------------------------------------------------

void AchievementsHandler::OnLoadSave(SaveData& data) {
    // Without an active slot there is no progress to compare, so the record is left untouched.
    if (!data.ActiveSlot()) return;
    AchievementsSaveData* record = GetAchievementsData();
    if (!record) return;
    // A file written elsewhere may hold blanks or repeats in the key lists; a blank is no key (and
    // would hold the report queue for good), a repeat would be reported twice.
    DropBlanksAndRepeats(record->UnlockedAchievementIds);
    DropBlanksAndRepeats(record->PendingGpgsAchievementIds);
    // Runs on the cleaned lists and before the sync, so keys found now go out together with those
    // left from earlier sessions.
    ReconcileSavedAchievements(data);
    TrySyncPendingAchievements();
}

// Grants whatever the stored progress already deserves, for example when an unlock is missing from
// a save whose counter has reached its threshold. Keys already held are ignored, so it can run on
// every load.
void AchievementsHandler::ReconcileSavedAchievements(SaveData& saveData) {
    AchievementsSaveData* data = GetAchievementsData();
    std::shared_ptr<SaveSlotData> slot = saveData.ActiveSlot();
    if (!data || !slot) return;
    // Each unlock may reach the record again (a report sent synchronously), so the values are read
    // through the record each time rather than copied first.
    if (slot->Tutorial && slot->Tutorial->IsTutorialCompleted) RegisterLocalAchievement(StartOfSurvival);
    // Both conditions are needed, as in OnCompleteAllQuests: a completed quest system in another
    // mode does not count.
    if (IsStoryCompleted(*slot) && IsStory(*slot)) RegisterLocalAchievement(CompleteTheStory);
    // The division drops the unfinished day: 7200 minutes give day 5, 7199 give day 4.
    CheckDayAchievements(slot->Time / kMinutesInDay);

    // Pairs a counter with the threshold and key its live handler uses. A counting rule that is
    // left out of the table still works during play but is not caught up on load.
    struct CounterRule {
        int AchievementsSaveData::*counter;
        int threshold;
        const char* key;
    };
    static constexpr std::array<CounterRule, 11> kRules{{
        {&AchievementsSaveData::ChoppedTrees, ChopTrees, Lumberjack},
        {&AchievementsSaveData::HitBow, BowHunt, Archer},
        {&AchievementsSaveData::HitRifle, RifleHunt, Shooter},
        {&AchievementsSaveData::CraftBonfire, BonfireCraft, Firemaster},
        {&AchievementsSaveData::CraftFood, FoodCraft, TheCook},
        {&AchievementsSaveData::CollectResources, CollectResources, Collector},
        {&AchievementsSaveData::BuiltConstructionObjects, BuiltConstructionObjects, Builder},
        {&AchievementsSaveData::WolfKills, WolfKills, WolfHunter},
        {&AchievementsSaveData::BearKills, BearKills, BearTamer},
        {&AchievementsSaveData::CraftedMaxClothingMask, RequiredClothingMask, Tailor},
        {&AchievementsSaveData::FoundVinylRecordsMask, RequiredVinylRecordsMask, ArtConnoisseur},
    }};
    for (const CounterRule& rule : kRules) {
        AchievementsSaveData* record = GetAchievementsData();
        if (record && record->*rule.counter >= rule.threshold) RegisterLocalAchievement(rule.key);
    }
    CheckMasterAngler();
    // Cleaning comes before the count below, otherwise blanks or repeated ids in the save could
    // reach the required number of notes.
    if (AchievementsSaveData* record = GetAchievementsData()) NormalizeReadNoteIds(*record);
    CheckReadNotesAchievement();
    // Adds the catches kept in the slot, which may include kinds the record lacks, and therefore
    // repeats the angler check itself.
    RestoreFishingProgress(saveData);
    if (DogService* dog = DogService::Instance(); dog && dog->IsTamed()) RegisterLocalAchievement(BelovedPet);
    if (slot->LevelData && slot->LevelData->Level >= SurvivalistLevel) RegisterLocalAchievement(Level80Survivalist);
    if (IsStoryCompleted(*slot) && IsStory(*slot)) RegisterStoryDifficultyAchievement();
}

// Merges the slot's own fishing data into the record. Kinds already known are skipped, so
// repeating the merge on each load adds nothing twice.
void AchievementsHandler::RestoreFishingProgress(SaveData& saveData) {
    std::shared_ptr<SaveSlotData> slot = saveData.ActiveSlot();
    if (!slot || !slot->Fishing) return;
    const FishingData& fishing = *slot->Fishing;
    if (fishing.CatchedFishCount > 0) RegisterLocalAchievement(FirstCatch);
    AchievementsSaveData* data = GetAchievementsData();
    if (!data) return;
    for (ConsumableTypes kind : fishing.CatchedFishes) AddCaughtFishType(*data, kind);
    CheckMasterAngler();
}

// ----- saving ------------------------------------------------------------------------------------

void AchievementsHandler::ScheduleAchievementsSave() {
    // The first request starts the timer and later ones join it without pushing it back, so a
    // steady stream of events cannot postpone the save for ever.
    if (_isSaveScheduled) return;
    _isSaveScheduled = true;
    Invoke(kFlushName, SaveDelay, [this] { FlushScheduledAchievementsSave(); });
}

// Reached from the timer, from disabling and from losing focus. It writes whether or not a save
// was scheduled.
void AchievementsHandler::FlushScheduledAchievementsSave() {
    // The flag is cleared together with the timer. If it stayed set after a cancelled call,
    // ScheduleAchievementsSave would return early from then on.
    _isSaveScheduled = false;
    CancelInvoke(kFlushName);
    if (SaveSystem* saves = SaveSystem::Instance(); saves && !saves->IsDestroyed()) saves->SaveMetaData(false);
}

// ----- the games service -------------------------------------------------------------------------

void AchievementsHandler::SignIn() {
    // The answer may come after this handler is gone, so the callback holds a Ref and checks it
    // instead of capturing the bare pointer.
    engine::Ref<AchievementsHandler> self(this);
    engine::Services::Games().SignIn([self](engine::SignInStatus status) {
        if (AchievementsHandler* handler = self.Get(); handler && !handler->IsDestroyed()) handler->OnSignedIn(status);
    });
}

// Any status other than Success leaves the queue as it was; the keys stay pending.
void AchievementsHandler::OnSignedIn(engine::SignInStatus status) {
    if (status != engine::SignInStatus::Success) return;
    // The service may have forgotten what it was told before (another account, a reinstall), so
    // every unlocked key goes out again.
    AddAllUnlockedAchievementsToPending();
    ScheduleAchievementsSave();
    TrySyncPendingAchievements();
    // Raised last, so listeners find the queue already filled and the first report possibly under
    // way.
    OnGpgsAuthenticated.Invoke();
}

// The gate in front of each report: none in flight, the retry hold over, the player signed in, and
// something to send. Callers can use it freely, since a closed gate just returns.
void AchievementsHandler::TrySyncPendingAchievements() {
    if (_isGpgsSyncInProgress) return;
    if (engine::Time::realtimeSinceStartup() < _nextSyncAttemptTime) return;
    if (!engine::Services::Games().IsSignedIn()) return;
    AchievementsSaveData* data = GetAchievementsData();
    if (!data || data->PendingGpgsAchievementIds.empty()) return;
    SendNextPendingAchievement();
}

void AchievementsHandler::SendNextPendingAchievement() {
    AchievementsSaveData* data = GetAchievementsData();
    if (!data || data->PendingGpgsAchievementIds.empty()) return;
    // A copy is needed: OnReported erases this entry from the list, and a reference to it would
    // then dangle.
    const std::string key = data->PendingGpgsAchievementIds.front();
    const std::optional<std::string> id = GetGpgsId(key);
    if (!id) {
        // The key stays first: the queue waits for a build that knows its identifier.
        engine::Log::Error("[Achievements] Не найден GPGS ID для " + key + ".");
        ScheduleSyncRetry();
        return;
    }
    // Set before the call because the service may answer synchronously. OnReported would clear the
    // flag first, and setting it afterwards would block the queue for good.
    _isGpgsSyncInProgress = true;
    engine::Ref<AchievementsHandler> self(this);
    engine::Services::Games().ReportAchievementProgress(*id, 100.0, [self, key](bool ok) {
        if (AchievementsHandler* handler = self.Get(); handler && !handler->IsDestroyed()) handler->OnReported(key, ok);
    });
}

void AchievementsHandler::OnReported(const std::string& key, bool ok) {
    // Cleared before anything else, so that a missing record cannot leave it set and the sync
    // below is not turned away by its own gate.
    _isGpgsSyncInProgress = false;
    AchievementsSaveData* data = GetAchievementsData();
    if (!data) return;
    if (ok) {
        auto& pending = data->PendingGpgsAchievementIds;
        // Erased by value rather than from the front, since the list may have been replaced or
        // changed while the report was on its way.
        pending.erase(std::remove(pending.begin(), pending.end(), key), pending.end());
        ScheduleAchievementsSave();
        // Drains the queue step by step: with A, B and C pending, the answer for A sends B, and
        // the answer for B sends C.
        TrySyncPendingAchievements();
    } else {
        ScheduleSyncRetry();
        ScheduleAchievementsSave();
    }
}

// A failed key stays in the queue, and the hold keeps other triggers, such as a new unlock or
// regained focus, from retrying too soon.
void AchievementsHandler::ScheduleSyncRetry() {
    _nextSyncAttemptTime = engine::Time::realtimeSinceStartup() + SyncRetryDelay;
    // One timer is enough. If it was started for an earlier hold, it fires before the new one
    // ends, and RetrySync then waits out the rest.
    if (IsInvoking(kSyncName)) return;
    Invoke(kSyncName, SyncRetryDelay, [this] { RetrySync(); });
}

void AchievementsHandler::RetrySync() {
    // The callback runs on scaled time and the hold is on real time; a slowed frame (a hit's slow
    // motion) may bring the callback early, and a try before the hold ends would be the last one.
    const double wait = _nextSyncAttemptTime - engine::Time::realtimeSinceStartup();
    if (wait > 0.0) {
        // Waits for just the remainder: with the hold ending at 100 and the callback arriving at
        // 97, the next try comes 3 seconds later.
        Invoke(kSyncName, static_cast<float>(wait), [this] { RetrySync(); });
        return;
    }
    TrySyncPendingAchievements();
}
