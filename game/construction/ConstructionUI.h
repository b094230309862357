/*
 * Declares the construction screen, a behaviour driven from three sides: the mode's events (enter,
 * exit, dummy set or cleared, destroy mode changed), the player's button presses, and the engine's
 * Awake, OnEnable, OnDisable and Update. Its scene objects arrive together as plain pointers in
 * one bundle and have matching members held through engine::Ref. The handler and the vision are
 * not in that bundle: they come with each entry into the mode. A few flags, the current filter and
 * the list of cards form the state that the rest of the game can read back.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/construction/ConstructionTypes.h"

namespace engine {
// Only pointers and engine::Ref to these types appear below, so their names are enough here. A
// method body that looks inside one of them needs that type's own header.
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
struct ConstructionObjectConfig;
class ConstructionDummy;
class ConstructionHandler;
class ConstructionReceiptUI;
class ConstructionShop;
class ConstructionVision;
class ConstructionWarningsUI;

// The construction mode's screen: six tabs of recipe cards, the building panel (build, turn,
// cancel) while a preview stands, the take-apart panel, the switch between the two, the kit shop
// and the close button. It talks to the mode only through the mode's operations and events.
class ConstructionUI : public engine::Behaviour {
public:
    // More cards than this and the list's fitter grows the list to hold them.
    static constexpr int MaxCardsWithoutFitter = 5;
    static constexpr float PopTime = 0.3f;
    static constexpr float ModeButtonScaleTime = 0.1f;
    // A factor and not a size: at 1.1 a button 200 units wide is drawn 220 wide.
    static constexpr float ModeButtonChosenScale = 1.1f;

    // The thirteen texts, in the order of `Parts::texts`.
    static constexpr int TextCount = 13;
    // Declared without values, so it needs exactly one definition outside the class. The extent
    // ties it to TextCount: an initialiser with fewer keys still compiles and leaves null pointers
    // at the end.
    static const char* const TextKeys[TextCount];

    // Every pointer starts as null and every list as empty, so a caller may fill in just the parts
    // it has; whatever it leaves out stays null.
    struct Parts {
        engine::CanvasGroup* canvasGroup = nullptr;
        ConstructionShop* shop = nullptr;
        ConstructionWarningsUI* warning = nullptr;
        engine::GameObject* keyboardShortcutTips = nullptr;
        engine::GameObject* constructionMenu = nullptr;
        // A name and not an object, unlike the pointers around it.
        std::string receiptPanel;  // the card's prefab
        std::vector<engine::Image*> filterButtonImages;
        std::vector<engine::Transform*> filterButtons;
        engine::RectTransform* fitterPanel = nullptr;
        engine::ContentSizeFitter* fitter = nullptr;
        engine::Transform* receiptPanelContainer = nullptr;
        // Shared and const: the screen keeps the recipes alive together with their other holders
        // but cannot change them.
        std::vector<std::shared_ptr<const ConstructionObjectConfig>> receiptCollection;
        engine::GameObject* underDevelopmentPanel = nullptr;
        engine::GameObject* buildingPanel = nullptr;
        engine::GameObject* destroyPanel = nullptr;
        engine::Transform* buildButton = nullptr;
        engine::Transform* destroyButton = nullptr;
        engine::GameObject* rotateButton = nullptr;
        engine::Transform* constructionModeButton = nullptr;
        engine::GameObject* constructionModeButtonOutline = nullptr;
        engine::Transform* destroyModeButton = nullptr;
        engine::GameObject* destroyModeButtonOutline = nullptr;
        std::vector<engine::Text*> texts;  // by TextKeys
    };
    // The members that mirror the bundle are values of their own, so the caller's Parts can be a
    // temporary.
    void SetParts(const Parts& parts);

    bool IsActive() const { return _isActive; }
    bool IsDestroyModeActive() const { return _isDestroyModeActive; }
    // A flag of its own; the class has no member for the dummy, so the preview cannot be reached
    // through this screen.
    bool HasActiveDummy() const { return _hasActiveDummy; }
    // Refers to the live list. Copy it before calling anything that may rebuild the cards while
    // walking through it.
    const std::vector<engine::Ref<ConstructionReceiptUI>>& ActiveReceiptPanels() const { return _activeReceiptPanels; }
    // May give null: no receipt is remembered when the screen is created.
    ConstructionReceiptUI* LastReceipt() const;
    ConstructionHandler* Handler() const;
    ConstructionShop* Shop() const;
    int CurrentFilter() const { return _currentFilter; }
    bool FitterEnabled() const;
    bool UnderDevelopmentShown() const;
    bool BuildingPanelShown() const;
    bool DestroyPanelShown() const;
    bool MenuShown() const;

    // The handler and vision are handed over on each entry and are not known before the first one.
    void OnEnterConstructionMode(ConstructionHandler* handler, ConstructionVision* vision, bool needToOpenShop);
    void OnExitConstructionMode();

    void OnPressCategoryButton(int filterNum);
    void OnPressCancelButton();
    void OnPressCloseButton();
    // Press and release arrive as two calls, which gives a held button a start and an end.
    void OnPressRotateButtonDown();
    void OnPressRotateButtonUp();
    void OnPressBuildButton();
    void OnPressEnterConstructionButton();
    void OnPressEnterDestroyButton();
    void OnPressDestroyButton();
    void OnPressShopButton();

    void CreateReceiptList(int filter);
    void UpdateReceipts();
    void SetBuildingReceipt(ConstructionReceiptUI* receipt);
    bool CheckEnoughResourceToSetReceiptAgain();
    void TryToSetReceiptAgain();
    void ShowBuyButtonOnLastReceipt();

    void OnSetDummy(ConstructionDummy* dummy);
    void OnClearDummy();
    void ShowUndestroyableReason(const std::string& objectName);
    // Records the flag and does nothing else: panels and outlines do not move because of this
    // call.
    void OnChangeDestroyMode(bool status) { _isDestroyModeActive = status; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Bind(bool on);
    void Hide();
    void SetOutlines(bool construction);
    void HighlightTab(int filter);
    void Pop(engine::Transform* target);

    // From here to the texts the members follow the order of Parts. A Ref is read through Get(),
    // whose result can be null and is tested before use.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<ConstructionShop> _shop;
    engine::Ref<ConstructionWarningsUI> _warning;
    engine::Ref<engine::GameObject> _keyboardShortcutTips;
    engine::Ref<engine::GameObject> _constructionMenu;
    std::string _receiptPanel;
    std::vector<engine::Ref<engine::Image>> _filterButtonImages;
    std::vector<engine::Ref<engine::Transform>> _filterButtons;
    engine::Ref<engine::RectTransform> _fitterPanel;
    engine::Ref<engine::ContentSizeFitter> _fitter;
    engine::Ref<engine::Transform> _receiptPanelContainer;
    std::vector<std::shared_ptr<const ConstructionObjectConfig>> _receiptCollection;
    engine::Ref<engine::GameObject> _underDevelopmentPanel;
    engine::Ref<engine::GameObject> _buildingPanel;
    engine::Ref<engine::GameObject> _destroyPanel;
    engine::Ref<engine::Transform> _buildButton;
    engine::Ref<engine::Transform> _destroyButton;
    engine::Ref<engine::GameObject> _rotateButton;
    engine::Ref<engine::Transform> _constructionModeButton;
    engine::Ref<engine::GameObject> _constructionModeButtonOutline;
    engine::Ref<engine::Transform> _destroyModeButton;
    engine::Ref<engine::GameObject> _destroyModeButtonOutline;
    std::vector<engine::Ref<engine::Text>> _texts;

    engine::Ref<ConstructionHandler> _handler;
    engine::Ref<ConstructionVision> _vision;
    // Separate from _isActive, so a reader who needs both the mode and its take-apart half has to
    // test both.
    bool _isDestroyModeActive = false;
    bool _isActive = false;
    bool _hasActiveDummy = false;
    bool _rotateKeyHeld = false;
    std::vector<engine::Ref<ConstructionReceiptUI>> _activeReceiptPanels;
    engine::Ref<ConstructionReceiptUI> _lastReceipt;
    engine::Vector2 _fitterPanelSize{};
    // Starts at 0, so this value alone cannot tell whether a tab has been pressed yet.
    int _currentFilter = 0;
};
