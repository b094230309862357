#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/world/SheltersSaveData.h"

class SaveData;
class SaveSlotData;
class Shelter;

// One per gameplay scene: keeps the scene's live shelters, writes them into the slot before every
// save (the scene's saved list replaced as a whole, so a broken one leaves the file) and at load
// makes each saved shelter again from the template. A record it cannot put in the scene (a place
// that is no number or lies outside the location) stays in the list as it was. Enabled before
// shelters are made in its scene.
class SheltersHandler : public engine::Behaviour {
public:
    // The prefab a saved shelter is made from; empty: saved shelters are not made again.
    void SetTemplate(std::string prefab) { _shelterPrefab = std::move(prefab); }

    std::vector<Shelter*> Shelters() const;

    void OnPrepareToSave();
    void OnLoadSave(SaveData& data);
    Shelter* CreateShelter(const std::shared_ptr<ShelterSaveData>& data, int savedHour);
    void OnCreateShelter(Shelter* shelter);
    void OnDeleteShelter(Shelter* shelter);
    bool CanProcessShelters() const;
    // The slot's record, made when missing.
    static SheltersSaveData& EnsureSheltersSaveData(SaveSlotData& slot);

    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

    // A shelter is 2.2 m wide: saved ones closer than that to an earlier one are set apart as
    // they are made again (a save may hold any number at one spot).
    static constexpr float RuntimeSpacing = 2.2f;

private:
    void Subscribe(bool on);

    std::string _shelterPrefab = "Shelter";
    std::vector<engine::Ref<Shelter>> _shelters;
    // The scene's records that made no shelter here, written back as they were.
    SheltersSaveData::Records _unboundRecords;
};
