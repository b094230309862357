#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BreakableObjectData;
class BreakableObject;
class SaveData;

// The scene's trees, rocks and crates, in the order the scene lists them, which is the order of
// their records in the save: it writes the live records into the active slot before every save,
// binds the slot's records to the objects when a game is loaded (each object then checks its
// restore time a second later), and asks every broken one to check again whenever a time skip
// begins, with the hour the skip starts at.
class BreakablesHandler : public engine::Behaviour {
public:
    void SetBreakables(const std::vector<BreakableObject*>& breakables);
    std::vector<BreakableObject*> Breakables() const;

    void OnEnable() override;
    void OnDisable() override;

    void OnPrepareToSave();
    void OnLoadSave(SaveData& data);
    void CheckRestoredObjects();

private:
    void Bind(bool on);

    std::vector<engine::Ref<BreakableObject>> _breakables;
    // Saved records past the scene's objects (a later version of the scene may have them again),
    // written back after the objects' own as they were.
    std::vector<std::shared_ptr<BreakableObjectData>> _extraRecords;
};
