#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/time/Routine.h"
#include "game/minigames/MiniGame.h"
#include "game/progression/PlayerActionsTypes.h"
#include "game/shell/IPausable.h"

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine
enum class BuildingTypes;
class Collectable;
class Container;
class InventoryManager;
class Item;
class SaveData;
class TemperatureController;
class PlayerTemperature;
class VehicleDriverMode;
struct TutorialStateSetting;

// The inventory screen of a gameplay scene: the grid, the hotbar, the worn places, the craft panel
// or an open container's grid, the money and the temperature the player feels. It decides when the
// screen may open and close, hides parts of itself during the tutorial and while other modes hold
// the screen, and tells some thirty parts of the game that it opened or closed.
class InventoryView : public engine::Behaviour, public IPausable {
public:
    static inline engine::Event<> OnOpenInventory;
    static inline engine::Event<PlayerActionsTypes> OnOpenInventoryAction;
    static inline engine::Event<> OnCloseInventory;
    static inline engine::Event<PlayerActionsTypes> OnCloseInventoryAction;
    // The screen opened with the craft panel (no container, no tutorial).
    static inline engine::Event<> OnOpenCraftWindow;
    static inline engine::Event<> OnNotEnoughCurrency;
    static inline engine::Event<> OnShopButtonClick;
    static inline engine::Event<> OnDogButtonClick;
    static inline engine::Event<> OnSkillButtonClicked;
    static inline engine::Event<const std::string&> OnCallThought;
    static inline engine::Event<engine::Vector3, const std::string&> OnDescriptionMoneyPanelClick;

    static constexpr const char* TemperaturePostfix = "°C";

    // The screen's widgets, set by its prefab. Any may be missing.
    struct Parts {
        engine::Camera* inventoryCamera = nullptr;
        engine::Canvas* canvas = nullptr;
        engine::CanvasGroup* inventoryCanvasGroup = nullptr;
        engine::CanvasGroup* craftTutorialCanvasGroup = nullptr;
        engine::Text* craftTutorialText = nullptr;
        engine::GameObject* craftWindow = nullptr;
        engine::Text* moneyText = nullptr;
        engine::Text* outsideTemperatureText = nullptr;
        engine::Text* clothesTemperatureText = nullptr;
        engine::Text* insideTemperatureText = nullptr;
        engine::Text* bonusesTemperatureText = nullptr;
        engine::Text* totalTemperatureText = nullptr;
        engine::GameObject* closeInventoryButton = nullptr;
        engine::GameObject* hotbarPanel = nullptr;
        engine::GameObject* filterPanel = nullptr;
        engine::GameObject* trash = nullptr;
        engine::GameObject* plusMoneyButton = nullptr;
        engine::GameObject* shopButton = nullptr;
        engine::GameObject* dogButton = nullptr;
        engine::GameObject* notesAttentionSign = nullptr;
        std::vector<engine::Image*> clothesOutline;
        engine::GameObject* skillsButton = nullptr;
        engine::Text* skillsButtonText = nullptr;
    };
    void SetParts(const Parts& parts);
    // The items that count as notes for the notes sign.
    void SetNotes(std::vector<const Item*> notes) { _notes = std::move(notes); }
    void SetClothesOfferColor(engine::Color colour) { _clothesOfferColor = colour; }

    bool IsOpen() const { return _isInventoryOpen; }
    bool IsContainerOpen() const { return _isContainerOpen; }
    bool TutorialAccessOpen = true;
    bool TutorialAccessClose = true;

    // The cook button, a workbench, and a container 0.1 s after it opened: opens the screen when
    // it is closed.
    void OpenInventoryButtonPressed();
    // The HUD's inventory button and its key, I: opens the screen, or closes it as the close button
    // does, so the way in is always a way out where the tutorial does not lock it.
    void InventoryButtonPressed();
    void TryToShow();
    // The close button, the building mode, pause, the money, shop, dog and skills buttons: closes
    // the screen when it is open and the tutorial allows it.
    void CloseInventoryButtonPressed();
    void TryToHide();
    void SetContainer(Container* container);
    void OnOpenContainer(Container* container);
    void AddMoneyClick();
    void OnShopButtonPressed();
    void OnSkillButtonClick();
    void OnDogButtonPressed();
    void OnMoneyPanelClick();
    void UpdateMoney(int value);
    void HideHotbar();
    void ShowHotbar();
    void UpdateTemperature();
    void RefreshDogButtonVisibility();
    void OnClothesShieldBonus();

    void OnLoadSave(SaveData& data);
    void OnNewMinute(int minute);
    void OnBlizzardStateChanged();
    void OnCollectResource(Collectable* collectable);
    void OnReadingNote();
    void OnShowInventoryStage();
    void OnStartTutorial();
    void OnUpdateTutorialState(const TutorialStateSetting& setting);
    void OnFinishTutorial();
    void OnEnterBuildingMode();
    void OnStartBuilding(BuildingTypes type);
    void OnVehicleEnterStarted(VehicleDriverMode& driverMode);
    void OnVehicleExited(VehicleDriverMode& driverMode);
    // Back after a death at the wheel, once the player is revived.
    void OnReviveAfterVehicle();

    void Pause() override;
    void Resume() override {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe(bool on);
    void Show();
    void Hide();
    void FadeTo(float alpha, bool interactive);
    void SetCraftHintVisible(bool visible);
    void RefreshNotesSign();
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
    void OnHotbarHiddenByMode();
    void OnHotbarShownByMode();
    void OnMiniGameStarted(MiniGameTypes);
    void OnMiniGameFinished(MiniGameTypes);

    engine::Ref<engine::Camera> _inventoryCamera;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasGroup> _inventoryCanvasGroup;
    engine::Ref<engine::CanvasGroup> _craftTutorialCanvasGroup;
    engine::Ref<engine::Text> _craftTutorialText;
    engine::Ref<engine::GameObject> _craftWindow;
    engine::Ref<engine::Text> _moneyText;
    engine::Ref<engine::Text> _outsideTemperatureText;
    engine::Ref<engine::Text> _clothesTemperatureText;
    engine::Ref<engine::Text> _insideTemperatureText;
    engine::Ref<engine::Text> _bonusesTemperatureText;
    engine::Ref<engine::Text> _totalTemperatureText;
    engine::Ref<engine::GameObject> _closeInventoryButton;
    engine::Ref<engine::GameObject> _hotbarPanel;
    engine::Ref<engine::GameObject> _filterPanel;
    engine::Ref<engine::GameObject> _trash;
    engine::Ref<engine::GameObject> _plusMoneyButton;
    engine::Ref<engine::GameObject> _shopButton;
    engine::Ref<engine::GameObject> _dogButton;
    engine::Ref<engine::GameObject> _notesAttentionSign;
    std::vector<engine::Ref<engine::Image>> _clothesOutline;
    engine::Color _clothesOfferColor{1.0f, 0.78f, 0.25f, 1.0f};
    engine::Ref<engine::GameObject> _skillsButton;
    engine::Ref<engine::Text> _skillsButtonText;
    std::vector<const Item*> _notes;

    engine::Ref<InventoryManager> _inventory;
    engine::Ref<TemperatureController> _temperature;
    engine::Ref<PlayerTemperature> _playerTemperature;
    std::string _outsidePrefix, _clothesPrefix, _insidePrefix, _bonusesPrefix, _totalPrefix;
    bool _isInventoryOpen = false;
    bool _isContainerOpen = false;
    bool _isVehicleDrivingModeActive = false;
    bool _isHiddenByDeathAtTheWheel = false;
    engine::RoutineHandle _pendingFinalState;
};
