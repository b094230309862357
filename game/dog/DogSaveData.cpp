/*
 * Fills, repairs and guards the slot's dog record. Operations that take settings leave the record
 * untouched when given null. The skin operations run EnsureSkinDefaults before they index the
 * list, so skin 0 and the selected skin have entries by then.
 */
#include "game/dog/DogSaveData.h"

#include <algorithm>

#include "game/dog/DogConfig.h"

void DogLocationData::Set(SceneNames scene, engine::Vector3 position, engine::Vector3 eulerRotation) {
    HasValue = true;
    Scene = scene;
    Position = LightVector3(position);
    Rotation = LightVector3(eulerRotation);
}

void DogLocationData::Clear() {
    HasValue = false;
    Position = LightVector3::zero();
    Rotation = LightVector3::zero();
}

void DogSaveData::Initialize(const DogConfig* config) {
    if (!config) return;
    IsInitialized = true;
    State = DogState::AvailableUntamed;
    Name.clear();
    HasAssignedName = false;
    // Marks the free renames as granted, so that EnsureDefaults, which runs on later bindings,
    // does not hand them out again.
    HasInitializedRenameData = true;
    RemainingFreeRenames = config->FreeRenameCount;
    SkinNumber = 0;
    EnsureSkinDefaults();
    CurrentHealth = config->StartHealth;
    CurrentStamina = config->StartStamina;
    // The poses receive just a scene here; HasValue is left alone, so a new record still has no
    // pose to spawn from.
    for (DogLocationData* location : {&CurrentLocation, &WaitingLocation, &ExhaustedLocation})
        location->Scene = config->StartScene;
}

namespace {
// True for an empty text too. The range from tab to carriage return also covers the line breaks
// between them; bytes of non-ASCII letters count as text.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}
}  // namespace

void DogSaveData::EnsureDefaults(const DogConfig* config) {
    if (!config) return;
    if (!HasInitializedRenameData) {
        HasInitializedRenameData = true;
        RemainingFreeRenames = config->FreeRenameCount;
    }
    // The flag is raised here but never lowered: a blank name leaves it as it was read.
    if (!IsBlank(Name)) HasAssignedName = true;
    EnsureSkinDefaults();
}

// Grows the list to reach the selected skin, with the gap locked: skin 3 with the list {true}
// gives {true, false, false, true}.
void DogSaveData::EnsureSkinDefaults() {
    if (SkinNumber < 0) SkinNumber = 0;
    if (UnlockedSkins.empty()) UnlockedSkins.assign(1, true);
    if (static_cast<std::size_t>(SkinNumber) >= UnlockedSkins.size())
        UnlockedSkins.resize(static_cast<std::size_t>(SkinNumber) + 1, false);
    UnlockedSkins[0] = true;
    UnlockedSkins[static_cast<std::size_t>(SkinNumber)] = true;
}

void DogSaveData::ClampStats(const DogConfig* config) {
    if (!config) return;
    // std::clamp needs its lower bound not above its upper one, so a negative maximum is first
    // raised to 0; a maximum of -5 then gives a stat of 0.
    CurrentHealth = std::clamp(CurrentHealth, 0.0f, std::max(config->MaxHealth, 0.0f));
    CurrentStamina = std::clamp(CurrentStamina, 0.0f, std::max(config->MaxStamina, 0.0f));
}

bool DogSaveData::IsSkinUnlocked(int skinNumber) {
    // This may repair the list, which is why a mere question about a skin is not const.
    EnsureSkinDefaults();
    if (skinNumber < 0 || skinNumber > MaxSavedSkinNumber || static_cast<std::size_t>(skinNumber) >= UnlockedSkins.size()) return false;
    return UnlockedSkins[static_cast<std::size_t>(skinNumber)];
}

void DogSaveData::UnlockSkin(int skinNumber) {
    // Past the last skin a save can hold, a number would only grow the list.
    if (skinNumber < 0 || skinNumber > MaxSavedSkinNumber) return;
    EnsureSkinDefaults();
    if (static_cast<std::size_t>(skinNumber) >= UnlockedSkins.size())
        UnlockedSkins.resize(static_cast<std::size_t>(skinNumber) + 1, false);
    UnlockedSkins[0] = true;
    UnlockedSkins[static_cast<std::size_t>(skinNumber)] = true;
}
