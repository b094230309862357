#pragma once
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "game/shell/save/SaveSlotTypes.h"
#include "game/shell/scenes/SceneNames.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ConfirmationWindow;
class MainMenuUI;
class SaveSlotData;
class SaveSlotsWindow;

// One row of the save-slot window: the slot's title, its last save, the time survived, where it
// is and its difficulty, or an empty-slot line.
class SaveSlotItemView : public engine::Behaviour {
public:
    struct Parts {
        engine::Button* select = nullptr;
        engine::Button* clear = nullptr;
        engine::GameObject* selected = nullptr;
        engine::GameObject* unselected = nullptr;
        engine::Text* title = nullptr;
        engine::Text* lastSave = nullptr;
        engine::Text* survival = nullptr;
        engine::Text* location = nullptr;
        engine::Text* difficulty = nullptr;
    };
    void SetParts(const Parts& parts);

    void Initialize(SaveSlotsWindow* owner);
    void Refresh(SaveSlotTypes slotType, const SaveSlotData& data, bool isSelected);
    void SetSelected(bool isSelected);
    SaveSlotTypes SlotType() const { return _slotType; }

    // The row's texts, as they read for a slot record.
    static std::string TitleText(SaveSlotTypes slotType);
    // "dd.MM.yyyy HH:mm"; empty for a date never set.
    static std::string DateText(engine::DateTime date);
    // Hours under a game day, then days and hours, counted from the slot's starting minute.
    static std::string SurvivalText(int time);
    static std::string LocationText(SceneNames scene);
    static std::string DifficultyText(int level);

    void OnSelectClick();
    void OnClearClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);

    engine::Ref<engine::Button> _select;
    engine::Ref<engine::Button> _clear;
    engine::Ref<engine::GameObject> _selected;
    engine::Ref<engine::GameObject> _unselected;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _lastSave;
    engine::Ref<engine::Text> _survival;
    engine::Ref<engine::Text> _location;
    engine::Ref<engine::Text> _difficulty;
    engine::Ref<SaveSlotsWindow> _owner;
    SaveSlotTypes _slotType = SaveSlotTypes::Slot1;
    bool _isInitialized = false;
};

// The main menu's list of the five save slots: select one and load it (an empty slot starts a
// new game), clear one after a question, or go back.
class SaveSlotsWindow : public Window {
public:
    struct Parts {
        engine::Text* header = nullptr;
        engine::Button* load = nullptr;
        engine::Text* loadText = nullptr;
        engine::Button* back = nullptr;
        ConfirmationWindow* confirmation = nullptr;
        std::vector<SaveSlotItemView*> rows;
    };
    void SetParts(const Parts& parts);

    void Init(MainMenuUI* mainMenu);
    void Show() override;
    void SelectSlot(SaveSlotTypes slotType);
    void RequestClearSlot(SaveSlotTypes slotType);
    void ClearSelection();
    void OnLoadButtonClick();
    void OnBackButtonClick();

    bool HasSelectedSlot() const { return _hasSelectedSlot; }
    SaveSlotTypes SelectedSlot() const { return _selectedSlotType; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void BindConfirmation(bool on);
    void ApproveClear();
    void CancelClear();
    void RefreshRows();
    void RefreshLoadButton();

    engine::Ref<engine::Text> _header;
    engine::Ref<engine::Button> _load;
    engine::Ref<engine::Text> _loadText;
    engine::Ref<engine::Button> _back;
    engine::Ref<ConfirmationWindow> _confirmation;
    std::vector<engine::Ref<SaveSlotItemView>> _slotViews;

    engine::Ref<MainMenuUI> _mainMenuUI;
    SaveSlotTypes _selectedSlotType = SaveSlotTypes::Slot1;
    bool _hasSelectedSlot = false;
    SaveSlotTypes _pendingClearSlotType = SaveSlotTypes::Slot1;
};
