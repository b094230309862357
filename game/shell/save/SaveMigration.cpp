#include "game/shell/save/SaveMigration.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/EnumTraits.h"
#include "game/shell/save/SaveRecords.h"

void ValidateSaveData(SaveData& data) {
    // The slot's scene is loaded by name when the slot is played: a scene that is no location
    // (the menu, the loading screen) would load a scene without a game controller, and the load
    // would never end.
    for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>()) {
        SaveSlotData* slot = data.GetSlot(type).get();
        if (!slot || !slot->Location) continue;
        PlayerLocationData& location = *slot->Location;
        if (!IsGameplayScene(location.CurrentScene)) {
            engine::Log::Warning("[SaveSystem] " + std::string(engine::EnumName(type)) + " is in scene " +
                                 std::to_string(static_cast<int>(location.CurrentScene)) +
                                 ", which is no location; using SCENE_01");
            location.CurrentScene = SceneNames::SCENE_01;
        }
        // PreviousScene is left as it is: the main menu sets it to Main_Menu before a slot load,
        // and the spawn choice depends on it.
    }
}

void MigrateSaveData(SaveData& data, bool isNewData, bool isGlobalSettingsMissing) {
    const int version = data.SaveVersion;
    if (isNewData) {
        if (version <= 4) data.SaveVersion = SaveData::CurrentVersion;
        return;
    }

    SaveSlotData* active = data.ActiveSlot().get();

    // Files before version 1 had no slot flag: a slot was a game when it was played.
    if (active && !active->HasSave) {
        if (version == 0 || IsLegacySlotLikelyUsed(active)) active->HasSave = true;
    }

    // Money found and earned in play used to be global; it belongs to the slot it was found in.
    if (version <= 1 && active) {
        PlayerMoneySaveData& global = *data.Money;
        PlayerMoneySaveData& slot = *active->Money;
        slot.MoneyFromContainers += global.MoneyFromContainers;
        slot.MoneyFromTasks += global.MoneyFromTasks;
        slot.MoneyFromLevelUp += global.MoneyFromLevelUp;
        global.MoneyFromContainers = 0;
        global.MoneyFromTasks = 0;
        global.MoneyFromLevelUp = 0;
    }

    // Options used to be kept per slot; the active slot's (or the first slot that has them) become
    // the options of the whole file.
    if (version < 3 || isGlobalSettingsMissing || !data.Settings) {
        if (!data.Settings) data.Settings = std::make_shared<SettingsData>();
        std::shared_ptr<SettingsData> source = active ? active->Settings : nullptr;
        if (!source) {
            for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>()) {
                if (auto slot = data.GetSlot(type); slot && slot->Settings) {
                    source = slot->Settings;
                    break;
                }
            }
        }
        if (source) data.Settings->CopyFrom(source.get());
        for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>())
            if (auto slot = data.GetSlot(type)) slot->Settings.reset();
    }

    // Runs of games saved before the speedrun timer existed cannot be verified.
    if (version <= 4) {
        for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>()) {
            auto slot = data.GetSlot(type);
            if (!slot || !slot->HasSave) continue;
            if (!slot->Speedrun) slot->Speedrun = std::make_shared<SpeedrunPlayerData>();
            if (slot->Speedrun->State == SpeedrunState::NotStarted) {
                slot->Speedrun->State = SpeedrunState::Invalid;
                slot->Speedrun->InvalidReason = SpeedrunInvalidReason::LegacySave;
            }
        }
        data.SaveVersion = SaveData::CurrentVersion;
    }
}

bool IsLegacySlotLikelyUsed(const SaveSlotData* slot) {
    if (!slot) return false;
    if (slot->Location) {
        if (slot->Location->CurrentScene != SceneNames::SCENE_01) return true;
        if (slot->Location->Position.Position.sqrMagnitude() >= kMinSavedPositionSqr) return true;
    }
    if (slot->Time > SaveSlotData::InitialTimeOffsetMinutes) return true;
    if (const TutorialData* t = slot->Tutorial.get()) {
        if (t->CurrentTutorialNumber > 0 || t->IsTutorialCompleted || t->IsContextTutorialPassed ||
            t->IsShopTutorialPassed || t->IsCutscenePassed || t->IsSkillsTutorialCompleted ||
            t->ShopOpeningCount > 0 || t->LoadSceneCounter > 0)
            return true;
    }
    if (const DifficultyData* d = slot->Difficulty.get()) {
        if (d->IsDifficultyChoosen || d->Playmode != Playmodes::Story) return true;
    }
    if (slot->ViewedNotes > 0) return true;
    if (slot->TotalNotes > 1) return true;
    return false;
}
