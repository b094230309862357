#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/world/BonfiresSaveData.h"

class Bonfire;
class SaveData;

// One per gameplay scene: keeps the scene's living fires (made in play, fed scene fires, the
// construction mode's furnaces), writes their records into the active slot before every save and,
// at load, makes each saved fire again from the template and binds the records of the scene's own
// fires by their id. Furnace records are saved here but restored by the construction mode.
class BonfiresHandler : public engine::Behaviour {
public:
    // The prefab a saved fire is made from.
    void SetTemplate(std::string prefab) { _template = std::move(prefab); }

    // Live listed fires, in list order.
    std::vector<Bonfire*> Bonfires() const;

    void OnPrepareToSave();
    void OnLoadSave(SaveData& data);
    void OnCreateBonfire(Bonfire* bonfire);
    void OnDestroyBonfire(Bonfire* bonfire);

    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

    // A fire's ring of stones is 1.2 m across: saved fires closer than that to an earlier one are
    // set apart as they are made again (a save may hold any number at one spot).
    static constexpr float RuntimeSpacing = 1.2f;

private:
    void Subscribe(bool on);
    Bonfire* FindSceneBonfire(const std::string& id) const;

    std::string _template = "Bonfire";
    std::vector<engine::Ref<Bonfire>> _bonfires;
    // Records of scene fires this scene no longer has: kept in the file for a later version.
    BonfiresSaveData::Records _unboundRecords;
};
