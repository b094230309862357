#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
struct ConstructionObjectConfig;
class ConstructionHandler;
class ConstructionSaveSystem;
class ConstructionUI;
class ReceiptResourceItem;

// One recipe card of the construction menu: the piece's icon and name, one cell per resource
// (held / needed), and the bought stock. A card that can be paid chooses its piece; one that
// cannot makes the player think so and slides out its buy button.
class ConstructionReceiptUI : public engine::Behaviour {
public:
    static constexpr const char* NOTENOUGH = "Construction_NotEnough";
    static constexpr const char* BUY = "Menu_Buy";
    // The buy button's shown place above its rest, its slide, its time out and the wait after it
    // went back before it may come out again.
    static constexpr float BuyButtonRise = 200.0f;
    static constexpr float BuyButtonSlide = 0.2f;
    static constexpr float BuyButtonShowTime = 3.0f;
    static constexpr float BuyButtonHideDelay = 0.3f;
    static constexpr float BuyButtonRest = 0.5f;

    // A localised thought for the HUD's thought line.
    static inline engine::Event<const std::string&> OnCallThought;

    struct Parts {
        engine::Button* button = nullptr;
        engine::Image* notEnoughGlow = nullptr;
        engine::Image* choosenOutline = nullptr;
        engine::Image* itemIcon = nullptr;
        engine::Text* itemName = nullptr;
        engine::Text* inStockCount = nullptr;
        engine::Color defaultColor{0.95f, 0.96f, 0.98f, 1.0f};
        engine::Color buyedColor{1.0f, 0.8f, 0.3f, 1.0f};
        engine::GameObject* requirements = nullptr;
        std::vector<ReceiptResourceItem*> resourceItems;
        engine::GameObject* buyButton = nullptr;
        engine::Button* buyButtonButton = nullptr;
        engine::Text* buyButtonText = nullptr;
    };
    void SetParts(const Parts& parts);

    void InitReceiptPanel(ConstructionHandler* handler, ConstructionUI* ui,
                          std::shared_ptr<const ConstructionObjectConfig> receipt);
    void UpdateCounters(const ConstructionSaveSystem* saveSystem);
    bool CheckResources() const;
    bool ReadyToBuild() const { return CheckResources() || _buyedCount > 0; }
    const ConstructionObjectConfig* Receipt() const { return _currentReceipt.get(); }
    int BuyedCount() const { return _buyedCount; }
    bool IsBuyButtonActive() const { return _isBuyButtonActive; }
    bool IsChosen() const;
    // The best number of pieces the held resources pay for, as the card last counted.
    int BestCount() const { return _bestCount; }
    std::string StockText() const;
    bool StockShowsBought() const;
    bool RequirementsShown() const;
    bool GlowShown() const;
    engine::Vector3 BuyButtonShowPos() const { return _buyButtonShowPos; }

    void OnReceiptClick();
    void ShowBuyButton();
    void OnBuyButtonClick();
    void ChooseOutline(bool on);
    void ClearChoice() { ChooseOutline(false); }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _notEnoughGlow;
    engine::Ref<engine::Image> _choosenOutline;
    engine::Ref<engine::Image> _itemIcon;
    engine::Ref<engine::Text> _itemName;
    engine::Ref<engine::Text> _inStockCount;
    engine::Color _defaultColor;
    engine::Color _buyedColor;
    engine::Ref<engine::GameObject> _requirements;
    std::vector<engine::Ref<ReceiptResourceItem>> _resourceItems;
    engine::Ref<engine::GameObject> _buyButton;
    engine::Ref<engine::Button> _buyButtonButton;
    engine::Ref<engine::Text> _buyButtonText;

    std::shared_ptr<const ConstructionObjectConfig> _currentReceipt;
    engine::Ref<ConstructionHandler> _handler;
    engine::Ref<ConstructionUI> _ui;
    engine::Vector3 _buyButtonDefaultPos{};
    engine::Vector3 _buyButtonShowPos{};
    int _buyedCount = 0;
    int _bestCount = 0;
    bool _isBuyButtonActive = false;
    bool _warnedNegativeStock = false;
};
