#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/construction/ConstructionSaveData.h"

class SaveData;

// The scene's construction save: at load it makes every saved piece of the scene again from its
// type's template (boxes and closets excepted: the container system brings those back with what
// they hold), and before a save it writes every piece standing in the scene into the slot,
// replacing the scene's list. It also keeps the slot's record for the construction mode, and the
// mode's entry counter, which starts from the record's EntersCount at each load.
class ConstructionSaveSystem : public engine::Behaviour {
public:
    // The finished-piece templates by type value.
    void SetPieceTemplates(std::vector<std::string> templates) { _pieceTemplates = std::move(templates); }
    const std::vector<std::string>& PieceTemplates() const { return _pieceTemplates; }

    ConstructionSaveData* Data() const { return _data.get(); }
    int EnterCount() const { return _enterCount; }
    // The mode counts an entry, after it has read EnterCount.
    void OnEnterConstructionMode() { ++_enterCount; }

    void OnLoadSave(SaveData& data);
    void OnPrepareSave();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);

    std::vector<std::string> _pieceTemplates;
    std::shared_ptr<ConstructionSaveData> _data;
    int _enterCount = 0;
    // Records of the scene's boxes and closets, written back as they were while no standing box
    // answers for them, so a box whose container record is elsewhere is not lost from this list.
    std::vector<ConstructionSaveStructure> _keptContainers;
    // Records that made no piece (no template, a pose that is no number): kept in the file as
    // they were.
    std::vector<ConstructionSaveStructure> _keptRecords;
};
