#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/minigames/QuestSaveableObject.h"
#include "game/minigames/SafeData.h"
#include "game/minigames/SafeMiniGame.h"

// Keeps the safe's record in the slot: the code is drawn at the first load of a scene holding the
// safe and stays the slot's for good; the record also remembers that the safe was opened. Active
// (with its collider) only at its target quest, as the base has it.
class SafeSaver : public QuestSaveableObject {
public:
    static constexpr int DefaultCodeLength = 4;

    // A length outside what a code can have is logged with the object's name at the load and held
    // to the nearest end.
    void SetParts(int codeLength, SafeMiniGame* safeMiniGame);
    int CodeLengthSetting() const { return _codeLength; }
    SafeData& Data() { return *_data; }
    const SafeData& Data() const { return *_data; }

    void Initialize() override;
    void OnPrepareSave() override;
    // Takes the slot's record (drawing its code when it has none) and restores the safe; the base
    // hook is not called, this one restores itself.
    void OnLoadSave(SaveData& data) override;

    void OnOpenSafe();
    // The first CodeLength digits, joined; a record holding fewer gives those it holds.
    std::string GetCodeAsString() const;

private:
    // What a loaded record holds that no code can be: logged once; a closed safe draws a new code.
    void CheckRecord();
    void DrawCode();
    int HeldCodeLength();

    int _codeLength = DefaultCodeLength;
    bool _lengthChecked = false;
    engine::Ref<SafeMiniGame> _safeMiniGame;
    std::shared_ptr<SafeData> _data = std::make_shared<SafeData>();
};
