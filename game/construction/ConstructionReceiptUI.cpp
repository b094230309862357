/*
 * Fills one recipe card and answers its clicks. SetParts hands over the widgets, InitReceiptPanel
 * binds a recipe, and UpdateCounters then reads the inventory and the save to refresh the cells,
 * the stock text and the glow. CheckResources works from the amounts stored in the cells, so its
 * answer is only as fresh as the last UpdateCounters. A click either passes the card to the
 * ConstructionUI or sends a thought and runs the buy button's timed slide.
 */
#include "game/construction/ConstructionReceiptUI.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionHandler.h"
#include "game/construction/ConstructionObjectConfig.h"
#include "game/construction/ConstructionSaveSystem.h"
#include "game/construction/ConstructionUI.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ReceiptResourceItem.h"
#include "game/player/PlayerManager.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"

// Call this before the card is enabled: OnEnable subscribes only to the buttons it finds at that
// moment. Swapping buttons on an enabled card would leave the old ones subscribed, because
// OnDisable looks at the current ones.
void ConstructionReceiptUI::SetParts(const Parts& parts) {
    _button = parts.button;
    _notEnoughGlow = parts.notEnoughGlow;
    _choosenOutline = parts.choosenOutline;
    _itemIcon = parts.itemIcon;
    _itemName = parts.itemName;
    _inStockCount = parts.inStockCount;
    _defaultColor = parts.defaultColor;
    _buyedColor = parts.buyedColor;
    _requirements = parts.requirements;
    _resourceItems.clear();
    // The order matters, since cell i shows item i of the recipe.
    for (ReceiptResourceItem* cell : parts.resourceItems) _resourceItems.emplace_back(cell);
    _buyButton = parts.buyButton;
    _buyButtonButton = parts.buyButtonButton;
    _buyButtonText = parts.buyButtonText;
}

void ConstructionReceiptUI::OnEnable() {
    if (engine::Button* button = _button.Get()) button->onClick.Subscribe(this, &ConstructionReceiptUI::OnReceiptClick);
    if (engine::Button* buy = _buyButtonButton.Get())
        buy->onClick.Subscribe(this, &ConstructionReceiptUI::OnBuyButtonClick);
}

void ConstructionReceiptUI::OnDisable() {
    if (engine::Button* button = _button.Get())
        button->onClick.Unsubscribe(this, &ConstructionReceiptUI::OnReceiptClick);
    if (engine::Button* buy = _buyButtonButton.Get())
        buy->onClick.Unsubscribe(this, &ConstructionReceiptUI::OnBuyButtonClick);
}

// Binds the card to a recipe and resets its look. A null recipe is stored too, but the widgets
// stay as they were; CheckResources then answers false and UpdateCounters does nothing.
void ConstructionReceiptUI::InitReceiptPanel(ConstructionHandler* handler, ConstructionUI* ui,
                                             std::shared_ptr<const ConstructionObjectConfig> receipt) {
    _handler = handler;
    _ui = ui;
    _currentReceipt = std::move(receipt);
    const ConstructionObjectConfig* config = _currentReceipt.get();
    if (!config) return;
    if (engine::Image* icon = _itemIcon.Get()) icon->SetSprite(config->Icon);
    if (engine::Text* name = _itemName.Get()) {
        std::string text = engine::Localized(config->NameCode);
        // Skin numbers start at 0 but are shown from 1, so skin 0 reads " #1".
        if (config->UseSkins) text += " #" + std::to_string(config->SkinNumber + 1);
        name->SetText(text);
    }
    ChooseOutline(false);
    if (engine::Image* glow = _notEnoughGlow.Get()) glow->SetEnabled(false);
    const float coef = ConstructionHandler::ConstructionCoef();
    for (std::size_t i = 0; i < _resourceItems.size(); ++i) {
        ReceiptResourceItem* cell = _resourceItems[i].Get();
        if (!cell) continue;
        // Cells beyond the recipe's items or counts are hidden: with four cells and two paid
        // items, cells 2 and 3 go dark.
        const bool used = i < config->Items.size() && i < config->Counts.size();
        cell->gameObject()->SetActive(used);
        // The held amount starts at 0 until UpdateCounters puts in the real one; the need is
        // already scaled by the coefficient.
        if (used) cell->Init(config->Items[i], 0, ConstructionHandler::PayCount(config->Counts[i], coef));
    }
    if (engine::GameObject* buy = _buyButton.Get()) {
        // The rest position is read from the button itself, so this must not run while the button
        // is out or sliding, or the raised place would become the new rest.
        _buyButtonDefaultPos = buy->transform()->localPosition();
        _buyButtonShowPos = _buyButtonDefaultPos + engine::Vector3{0, BuyButtonRise, 0};
    }
}

// True when each cell matched to an item holds at least its need. Missing cells are skipped, and a
// card without a recipe can't be paid.
bool ConstructionReceiptUI::CheckResources() const {
    const ConstructionObjectConfig* config = _currentReceipt.get();
    if (!config) return false;
    for (std::size_t i = 0; i < _resourceItems.size() && i < config->Items.size(); ++i) {
        const ReceiptResourceItem* cell = _resourceItems[i].Get();
        if (cell && cell->HavingAmount() < cell->TotalCount()) return false;
    }
    return true;
}

// Recounts everything the card shows. Without a player or inventory all amounts are 0, and without
// save data the bought stock is 0.
void ConstructionReceiptUI::UpdateCounters(const ConstructionSaveSystem* saveSystem) {
    const ConstructionObjectConfig* config = _currentReceipt.get();
    if (!config) return;
    const PlayerManager* player = PlayerManager::Instance();
    const InventoryManager* inventory = player ? player->Inventory() : nullptr;
    // Every resource counts, whatever its kind, and a card pays for as many pieces as its
    // scarcest resource allows.
    int best = std::numeric_limits<int>::max();
    bool any = false;
    for (std::size_t i = 0; i < _resourceItems.size() && i < config->Items.size(); ++i) {
        ReceiptResourceItem* cell = _resourceItems[i].Get();
        if (!cell) continue;
        const int have = inventory ? inventory->GetItemCount(config->Items[i]) : 0;
        cell->UpdateCounters(have);
        // At least 1, so a resource that costs nothing can't cause a division by zero.
        const int need = std::max(1, cell->TotalCount());
        // Whole division, keeping the smallest result: holding 7 and 4 with needs of 2 and 3 gives
        // 3 and 1, so the card pays for 1 piece.
        best = std::min(best, have / need);
        any = true;
    }
    // With no cell counted, best would still be the largest int, and adding the bought stock to it
    // would overflow.
    _bestCount = any ? best : 0;
    _buyedCount = 0;
    const ConstructionSaveData* data = saveSystem ? saveSystem->Data() : nullptr;
    // The bought counts form one flat list with three slots per type, so type 2 with skin 1 is
    // slot 7. A slot outside the list leaves the stock at 0.
    const int k = static_cast<int>(config->Type) * 3 + config->SkinNumber;
    if (data && data->IAP && k >= 0 && static_cast<std::size_t>(k) < data->IAP->BuyedCounts.size()) {
        const int stock = data->IAP->BuyedCounts[static_cast<std::size_t>(k)];
        // The flag limits the warning to once per card, as the counters may be refreshed many
        // times.
        if (stock < 0 && !_warnedNegativeStock) {
            _warnedNegativeStock = true;
            engine::Log::Warning("[ConstructionReceiptUI] bought stock " + std::to_string(stock) + " of " +
                                 config->NameCode + " read as 0");
        }
        // Clamping matters to the code below and to ReadyToBuild, which take anything above 0 as
        // bought and exactly 0 as none.
        _buyedCount = std::max(0, stock);
    }
    // Only valid after the loop above has put the new amounts into the cells.
    const bool covered = CheckResources();
    if (engine::Text* text = _inStockCount.Get()) {
        // Payable and bought pieces are added up: 1 payable and 2 bought read "x3". The "not
        // enough" text appears only when neither source gives a piece.
        text->SetText(_buyedCount > 0 || covered ? "x" + std::to_string(_bestCount + _buyedCount)
                                                 : engine::Localized(NOTENOUGH));
        text->SetColor(_buyedCount > 0 ? _buyedColor : _defaultColor);
    }
    // Bought stock makes the resource cost irrelevant, so the row is hidden until that stock is
    // used up.
    if (engine::GameObject* row = _requirements.Get()) row->SetActive(_buyedCount == 0);
    if (engine::Image* glow = _notEnoughGlow.Get()) glow->SetEnabled(!covered && _buyedCount <= 0);
}

// This getter and the four after it read the widgets rather than the card's fields, so they report
// what is on screen; a missing widget gives an empty string or false.
std::string ConstructionReceiptUI::StockText() const {
    const engine::Text* text = _inStockCount.Get();
    return text ? text->text() : std::string();
}

bool ConstructionReceiptUI::StockShowsBought() const {
    const engine::Text* text = _inStockCount.Get();
    return text && text->color() == _buyedColor;
}

bool ConstructionReceiptUI::RequirementsShown() const {
    const engine::GameObject* row = _requirements.Get();
    return row && row->activeSelf();
}

bool ConstructionReceiptUI::GlowShown() const {
    const engine::Image* glow = _notEnoughGlow.Get();
    return glow && glow->enabled();
}

bool ConstructionReceiptUI::IsChosen() const {
    const engine::Image* outline = _choosenOutline.Get();
    return outline && outline->enabled();
}

void ConstructionReceiptUI::ChooseOutline(bool on) {
    if (engine::Image* outline = _choosenOutline.Get()) outline->SetEnabled(on);
}

// Relies on the last count, so resources gained since then are not seen until UpdateCounters runs
// again.
void ConstructionReceiptUI::OnReceiptClick() {
    if (ReadyToBuild()) {
        if (ConstructionUI* ui = _ui.Get()) ui->SetBuildingReceipt(this);
        // Lit after the UI call, so this card ends up outlined whatever that call does to the
        // outlines.
        ChooseOutline(true);
        SoundSystem::TryToClick();
        VibrateSystem::TryToTaptic(TapticTypes::Light);
        return;
    }
    OnCallThought.Invoke(engine::Localized("Thought_NotEnoughResourcesToBuild"));
    ShowBuyButton();
}

// Slides the button up, holds it, slides it back and hides it. Further calls are ignored until the
// whole run is over, and a disabled card doesn't start one.
void ConstructionReceiptUI::ShowBuyButton() {
    engine::GameObject* buy = _buyButton.Get();
    if (_isBuyButtonActive || !buy || !isActiveAndEnabled()) return;
    _isBuyButtonActive = true;
    if (engine::Text* text = _buyButtonText.Get()) text->SetText(engine::Localized(BUY));
    buy->SetActive(true);
    engine::Ref<engine::Transform> moved = buy->transform();
    StartRoutine(KVQLibrary::LocalSmoothMovement(moved, _buyButtonShowPos, BuyButtonSlide));
    engine::Ref<ConstructionReceiptUI> self = this;
    // Counted from the start of the upward slide, so the button rests at the top for 3.0 - 0.2 =
    // 2.8 s.
    StartRoutine(KVQLibrary::DelayedCall(
        [self, moved] {
            ConstructionReceiptUI* card = self.Get();
            if (!card) return;
            card->StartRoutine(KVQLibrary::LocalSmoothMovement(moved, card->_buyButtonDefaultPos, BuyButtonSlide));
            engine::Ref<engine::GameObject> button = card->_buyButton;
            // The way back takes 0.2 s and the button goes dark 0.3 s later, 0.5 s after the
            // return began. BuyButtonRest is also 0.5 s; if it were shorter, a new click could
            // show the button just before this pending call hides it.
            card->StartRoutine(KVQLibrary::Deactivate(button, BuyButtonSlide + BuyButtonHideDelay));
            card->StartRoutine(KVQLibrary::DelayedCall(
                [self] {
                    if (ConstructionReceiptUI* c = self.Get()) c->_isBuyButtonActive = false;
                },
                BuyButtonRest));
        },
        BuyButtonShowTime));
}

void ConstructionReceiptUI::OnBuyButtonClick() {
    if (ConstructionUI* ui = _ui.Get()) ui->OnPressShopButton();
}
