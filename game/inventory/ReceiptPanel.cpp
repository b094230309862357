/*
 * Fills one recipe row and its resource counters, keeps them in step with the inventory, and turns
 * a press of the craft button into a craft, an advert offer or a thought that explains the
 * refusal. InitReceiptPanel comes first: it binds the row to a window and a recipe and takes
 * counters from a pool, with zero units held. UpdateCounters then stores the held units in the
 * counters, and the resource checks, the advert offer and the craft limit are worked out from
 * those stored counts, not from the inventory. The row takes no resources itself: it hands itself
 * to the CraftWindow or raises static events.
 */
#include "game/inventory/ReceiptPanel.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemIcons.h"
#include "game/inventory/ReceiptResourceItem.h"
#include "game/monetisation/AdsSystem.h"
#include "game/player/PlayerManager.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"

namespace {

using engine::Localized;

}  // namespace

// ----- the counter -------------------------------------------------------------------------------

void ReceiptResourceItem::SetParts(engine::Image* icon, engine::Text* counter) {
    _resourceIcon = icon;
    _resourceCounter = counter;
}

// Only stores the colours. The text takes them the next time UpdateCounters sees a different
// count, so they belong before Init.
void ReceiptResourceItem::SetColours(engine::Color enough, engine::Color notEnough) {
    _enoughResourceColor = enough;
    _notEnoughResourceColor = notEnough;
}

void ReceiptResourceItem::Init(const Item* item, int currentCount, int totalCount) {
    _item = item;
    if (auto* icon = _resourceIcon.Get()) icon->SetSprite(ItemIcons::SpriteOf(item));
    _totalCount = totalCount;
    // -1 is a count no inventory gives, so the call below gets past its equality test and redraws.
    // Without it, a reused counter whose held count is unchanged would keep the text of its former
    // total.
    _currentCount = -1;
    UpdateCounters(currentCount);
}

void ReceiptResourceItem::UpdateCounters(int currentCount) {
    if (currentCount == _currentCount) return;
    _currentCount = currentCount;
    if (auto* text = _resourceCounter.Get()) {
        // With 2 held of 5 needed this reads "2/5", or "x5" when the held part is switched off.
        // The colour follows the held count in both forms.
        text->SetText(_showTotalCount ? std::to_string(currentCount) + "/" + std::to_string(_totalCount)
                                      : "x" + std::to_string(_totalCount));
        text->SetColor(currentCount < _totalCount ? _notEnoughResourceColor : _enoughResourceColor);
    }
}

// Units still missing: 2 held of 5 gives 3, and 8 held of 5 gives 0 because a surplus is cut off.
// The upper bound matters before the first count, when the held value is -1 and the difference
// would be one more than the total.
int ReceiptResourceItem::NotEnoughAmount() const { return std::clamp(_totalCount - _currentCount, 0, _totalCount); }

void ReceiptResourceItem::OnInfoClick() { CallToShowReceiptItemInfo.Invoke(transform()->position(), _item); }

// ----- the row -----------------------------------------------------------------------------------

void ReceiptPanel::SetParts(const Parts& parts) {
    _itemIcon = parts.itemIcon;
    _itemName = parts.itemName;
    _resourcesPanel = parts.resourcesPanel;
    _craftButton = parts.craftButton;
    _craftButtonImage = parts.craftButtonImage;
    _craftButtonRVIcon = parts.craftButtonRVIcon;
    _craftButtonText = parts.craftButtonText;
    _receiptInstrumentsPanel = parts.instrumentsPanel;
    _receiptInstrumentKnife = parts.instrumentKnife;
    _receiptInstrumentBonfire = parts.instrumentBonfire;
    _receiptInstrumentWorkbench = parts.instrumentWorkbench;
    _receiptInstrumentKnifeIcon = parts.instrumentKnifeIcon;
    _receiptInstrumentBonfireIcon = parts.instrumentBonfireIcon;
    _receiptInstrumentWorkbenchIcon = parts.instrumentWorkbenchIcon;
    _craftTime = parts.craftTime;
}

// CraftProccess compares these by address with the recipe's CraftedItem, so they must be the very
// Item objects the recipes point to, not equal copies.
void ReceiptPanel::SetBuildingItems(const Item* bonfire, const Item* shelter, const Item* smallContainer,
                                    const Item* largeContainer) {
    _bonfire = bonfire;
    _shelter = shelter;
    _smallCraftedContainer = smallContainer;
    _largeCraftedContainer = largeContainer;
}

void ReceiptPanel::SetColours(engine::Color correct, engine::Color rewarded, engine::Color wrong) {
    _receiptInstrumentCorrectColor = correct;
    _receiptInstrumentRewardedColor = rewarded;
    _receiptInstrumentWrongColor = wrong;
}

std::string ReceiptPanel::FormatCraftTime(int minutes) {
    // Negative times read 00:00. Hours do not wrap at a day: 1500 minutes read 25:00.
    minutes = std::max(0, minutes);
    return engine::Format("{0:00}:{1:00}", minutes / 60, minutes % 60);
}

// Can be called again on the same row to show another recipe. The window and the recipe are stored
// first because CheckInstrumentConditions, further down, reads both members. The button's colour
// and state are left alone until UpdateCounters runs.
void ReceiptPanel::InitReceiptPanel(CraftWindow& craftWindow, const Receipt& receipt) {
    _craftWindow = &craftWindow;
    _currentReceipt = &receipt;
    const Item* crafted = receipt.CraftedItem;
    if (auto* icon = _itemIcon.Get()) icon->SetSprite(ItemIcons::SpriteOf(crafted));
    if (auto* name = _itemName.Get()) {
        std::string text = crafted ? crafted->GetName() : "";
        if (receipt.CraftItemCount > 1) text += " x" + std::to_string(receipt.CraftItemCount);
        name->SetText(text);
    }

    // The counters of an earlier fill go back to the pool.
    for (ReceiptResourceItem* counter : _resourceItems) counter->gameObject()->SetActive(false);
    _resourceItems.clear();
    for (std::size_t i = 0; i < receipt.Resources.Size(); ++i) {
        ReceiptResourceItem* counter = nullptr;
        // A counter's active flag doubles as its in-use mark, so an inactive one is free to take.
        // It is switched on below before the next resource is handled; otherwise two resources
        // would pick the same counter.
        for (const auto& pooled : _pool)
            if (ReceiptResourceItem* c = pooled.Get(); c && !c->gameObject()->activeSelf()) {
                counter = c;
                break;
            }
        if (!counter && _counterTemplate)
            if (engine::Transform* panel = _resourcesPanel.Get()) {
                counter = _counterTemplate(*panel);
                // Only a counter made here joins the pool; a reused one is in it already and would
                // otherwise be listed twice.
                if (counter) _pool.emplace_back(counter);
            }
        if (!counter) continue;
        counter->gameObject()->SetActive(true);
        // Starts at zero held, as no inventory is at hand here. The needed units are those after
        // the category's skill, not the raw Counts of the recipe.
        counter->Init(receipt.Resources.Items[i], 0, receipt.GetResourceCount(i));
        _resourceItems.push_back(counter);
    }
    CheckInstrumentConditions();
    // The time of a single craft at the window's present workbench level. UpdateCounters does not
    // redraw it, so a new level shows once the row is filled again.
    if (auto* time = _craftTime.Get())
        time->SetText(FormatCraftTime(
            receipt.GetCraftDurationMinutes(1, craftWindow.WorkbenchLevel(), CraftWindow::WorkbenchLevelBonus)));
    if (auto* text = _craftButtonText.Get()) text->SetText(Localized("Interaction_Workbench"));
}

bool ReceiptPanel::HasKnife() const {
    const PlayerManager* hub = PlayerManager::Instance();
    const InventoryManager* inventory = hub ? hub->Inventory() : nullptr;
    // Without a player hub, or with a hub that has no inventory, the one attached to the craft
    // window's own object is asked. With neither, the knife counts as missing.
    if (!inventory)
        if (const CraftWindow* craft = _craftWindow.Get()) inventory = craft->GetComponent<InventoryManager>();
    return inventory && inventory->HasWeapon(WeaponTypes::Knife);
}

// Returns whether this instrument lets the craft go ahead. One that isn't needed hides its marker
// and passes, whatever isPresent says; a needed one shows its marker, coloured by presence.
// Missing widgets don't change the result.
bool ReceiptPanel::CheckInstrument(bool isNeeded, engine::GameObject* marker, bool isPresent, engine::Image* icon) {
    if (!isNeeded) {
        if (marker) marker->SetActive(false);
        return true;
    }
    if (marker) marker->SetActive(true);
    if (icon) icon->SetColor(isPresent ? _receiptInstrumentCorrectColor : _receiptInstrumentWrongColor);
    return isPresent;
}

void ReceiptPanel::CheckInstrumentConditions() {
    // Starts as passed, and each failing instrument below clears it. The three checks are separate
    // statements, not one && chain, so that a missing knife does not stop the bonfire and
    // workbench markers from being refreshed.
    _instrumentConditionCheck = true;
    const Receipt* receipt = _currentReceipt;
    if (!receipt) return;
    const CraftWindow* craft = _craftWindow.Get();
    const bool any = receipt->IsNeedKnife || receipt->IsNeedBonfire || receipt->IsNeedWorkbench;
    if (auto* strip = _receiptInstrumentsPanel.Get()) strip->SetActive(any);
    if (!CheckInstrument(receipt->IsNeedKnife, _receiptInstrumentKnife.Get(), HasKnife(), _receiptInstrumentKnifeIcon.Get()))
        _instrumentConditionCheck = false;
    if (!CheckInstrument(receipt->IsNeedBonfire, _receiptInstrumentBonfire.Get(), craft && craft->Bonfire(),
                         _receiptInstrumentBonfireIcon.Get()))
        _instrumentConditionCheck = false;
    if (!CheckInstrument(receipt->IsNeedWorkbench, _receiptInstrumentWorkbench.Get(), craft && craft->IsNearWorkbench(),
                         _receiptInstrumentWorkbenchIcon.Get()))
        _instrumentConditionCheck = false;
}

// A recipe without resources passes, since all_of is true for an empty list.
bool ReceiptPanel::CheckResourcesToOpenCraft() const {
    return std::all_of(_resourceItems.begin(), _resourceItems.end(), [](const ReceiptResourceItem* c) { return c->IsOpen(); });
}

// Both sums run over all resources together. With 2 of 3 and 1 of 2 held, 2 units are missing and
// 3 are held for 2 kinds, so the advert may be offered. With 0 of 1 and 1 of 3, the 3 missing
// units are still within the limit, but 1 held unit is fewer than 2 kinds, so it is refused.
bool ReceiptPanel::CanBeOpenByRewarded() const {
    if (!_currentReceipt || !_currentReceipt->CanBeCraftedWithRewarded) return false;
    int missing = 0;
    int held = 0;
    for (const ReceiptResourceItem* counter : _resourceItems) {
        missing += counter->NotEnoughAmount();
        // A counter that was never filled reports -1, which must not lower the sum.
        held += std::max(0, counter->HavingAmount());
    }
    if (static_cast<float>(missing) > NotEnoughRewardedLimit) return false;
    if (held < static_cast<int>(_resourceItems.size())) return false;
    return AdsSystem::IsReadyToShowRewarded();
}

// While the window is blocked by a quest, only the quest's own item may be crafted; otherwise any
// item passes.
bool ReceiptPanel::CheckQuestSystem(const Item* item) const {
    const CraftWindow* craft = _craftWindow.Get();
    if (!craft || !craft->QuestBlocked()) return true;
    return item == craft->QuestItem();
}

bool ReceiptPanel::CheckBuildingCondition() const {
    return !_currentReceipt || _currentReceipt->AvailableInBuilding || !CraftWindow::IsInteriorScene();
}

bool ReceiptPanel::ReadyToOpen() const {
    if (!_currentReceipt) return false;
    // The instrument result is the one stored by the last CheckInstrumentConditions, while the
    // quest, scene and advert conditions are asked afresh on each call.
    return (CheckResourcesToOpenCraft() || CanBeOpenByRewarded()) && _instrumentConditionCheck &&
           CheckQuestSystem(_currentReceipt->CraftedItem) && CheckBuildingCondition();
}

void ReceiptPanel::UpdateCounters(InventoryManager& inventory) {
    const Receipt* receipt = _currentReceipt;
    if (!receipt) return;
    // Every kind of resource is counted, as the craft panel charges them: a recipe asking for a
    // bow could never be made if only consumables and food were counted.
    for (std::size_t i = 0; i < _resourceItems.size() && i < receipt->Resources.Size(); ++i)
        _resourceItems[i]->UpdateCounters(receipt->Resources.HeldUnits(inventory, i));
    // Has to run before ReadyToOpen, which reads the flag it stores. The counters come earlier
    // still, because both the completeness test and the advert offer use their new values.
    CheckInstrumentConditions();
    const bool complete = CheckResourcesToOpenCraft();
    engine::Image* image = _craftButtonImage.Get();
    engine::GameObject* mark = _craftButtonRVIcon.Get();
    if (ReadyToOpen()) {
        // A row that is ready but not complete can only have passed through the advert offer, so
        // completeness alone picks between the two looks.
        _buttonState = complete ? ButtonState::Correct : ButtonState::Rewarded;
        if (image) image->SetColor(complete ? _receiptInstrumentCorrectColor : _receiptInstrumentRewardedColor);
        if (mark) mark->SetActive(!complete);
    } else {
        _buttonState = ButtonState::Wrong;
        if (image) image->SetColor(_receiptInstrumentWrongColor);
    }
}

void ReceiptPanel::Thought(const char* key) { OnCallThought.Invoke(Localized(key)); }

void ReceiptPanel::CraftButtonClick() {
    const Receipt* receipt = _currentReceipt;
    if (!receipt) return;
    const bool complete = CheckResourcesToOpenCraft();
    if (ReadyToOpen()) {
        if (complete) {
            CraftProccess();
            SoundSystem::TryToClick();
            VibrateSystem::TryToTaptic(TapticTypes::Light);
        } else if (CanBeOpenByRewarded()) {
            // The advert may end after the row is gone. The callback therefore holds a Ref and
            // does nothing when it no longer resolves, where a captured raw pointer would dangle.
            engine::Ref<ReceiptPanel> self = this;
            AdsSystem::TryToShowRewarded(RewardedPlacementTypes::CraftRV, [self] {
                if (ReceiptPanel* row = self.Get()) row->CraftProccess();
            });
        }
        return;
    }
    const CraftWindow* craft = _craftWindow.Get();
    const bool questRow = craft && craft->QuestBlocked() && receipt->CraftedItem == craft->QuestItem();
    // Missing resources are reported ahead of the quest block, and the quest block ahead of the
    // instruments. Within the last branch each missing instrument raises its own thought, so one
    // press can raise several.
    if (!complete) {
        // The quest's own item says so once per press, never on every frame the screen is open.
        Thought(questRow ? "Thought_NotEnoughResourcesToCraftQuestKnife" : "Thought_NotEnoughResourcesToCraft");
    } else if (!CheckQuestSystem(receipt->CraftedItem)) {
        Thought("Thought_NeedToCraftQuestItem");
    } else {
        if (receipt->IsNeedKnife && !HasKnife()) Thought("Thought_NeedKnifeToCraftItem");
        if (receipt->IsNeedBonfire && !(craft && craft->Bonfire())) Thought("Thought_NeedBonfireToCraftItem");
        if (receipt->IsNeedWorkbench && !(craft && craft->IsNearWorkbench())) Thought("Thought_NeedWorkbenchToCraftItem");
    }
    // Stands outside the chain above, so it is added to whatever thought was already raised.
    if (!CheckBuildingCondition()) Thought("Thought_CantBuildItHere");
}

void ReceiptPanel::CraftProccess() {
    CraftWindow* craft = _craftWindow.Get();
    const Receipt* receipt = _currentReceipt;
    if (!craft || !receipt) return;
    if (!receipt->IsBuildedItem) {
        // The window must know the row before TryCraftItem is called on it.
        craft->SetCraftedReceipt(this);
        craft->TryCraftItem();
        return;
    }
    const Item* item = receipt->CraftedItem;
    // The null test keeps a recipe without an item from matching a building item that was never
    // set, as both would be nullptr.
    if (item && item == _bonfire)
        OnStartBuilding.Invoke(BuildingTypes::Bonfire);
    else if (item && item == _shelter)
        OnStartBuilding.Invoke(BuildingTypes::Shelter);
    else if (item && item == _smallCraftedContainer)
        OnStartBuilding.Invoke(BuildingTypes::SmallContainer);
    else if (item && item == _largeCraftedContainer)
        OnStartBuilding.Invoke(BuildingTypes::LargeContainer);
    craft->SetCraftedReceipt(this);
    OnCraft.Invoke(PlayerActionsTypes::StartCrafting);
}

int ReceiptPanel::GetMaxCraftCount() const {
    if (_resourceItems.empty()) return CraftWindow::MaxCraftsWithoutResources;
    // The scarcest resource sets the limit: 7 held at 2 per craft allows 3 and 4 held at 1 allows
    // 4, so the result is 3. The starting maximum never gets out, because an empty list has
    // returned above.
    int most = std::numeric_limits<int>::max();
    for (const ReceiptResourceItem* counter : _resourceItems) most = std::min(most, counter->GetIntCount());
    return most;
}

// Passes text keys, not translated text, unlike Thought: "Knife" gives "Receipt_Need_Knife_Header"
// and "Receipt_Need_Knife_Desc".
void ReceiptPanel::OnReceiptNeedInfoClick(const std::string& instrument) {
    OnNeedInfoClicked.Invoke(_currentReceipt, "Receipt_Need_" + instrument + "_Header", "Receipt_Need_" + instrument + "_Desc");
}

void ReceiptPanel::OnInfoCraftButtonClick() { OnInfoClicked.Invoke(_currentReceipt); }
