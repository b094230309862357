/*
 * Fills the recipe list for one category, takes a craft from the chosen recipe to the finished
 * item, and shows a short-lived info panel. Picking a category rebuilds the rows and re-reads the
 * fire and workbench conditions. A craft goes from TryCraftItem, by way of the count slider when
 * there is a choice, to CraftItem, which only starts a time skip; the end of that skip leads to
 * AddCraftedItem, which takes the resources and hands over the result. Between those two steps the
 * craft lives in _isCraftProcessActive, _craftingReceipt and _itemToCraftCount. The game events
 * that drive all this are bound only while the component is enabled.
 */
#include "game/inventory/CraftWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/inventory/Food.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySliderView.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/Item.h"
#include "game/inventory/ReceiptPanel.h"
#include "game/inventory/ReceiptResourceItem.h"
#include "game/monetisation/AdsSystem.h"
#include "game/player/CollisionHandler.h"
#include "game/player/InteractionHandler.h"
#include "game/player/PlayerManager.h"
#include "game/progression/QuestSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/world/Workbench.h"

namespace {

using engine::Localized;

}  // namespace

// The interface pointer cannot tell whether its object still exists, so the component reference is
// tested first and a row that is gone reads as null.
IReceiptRow* CraftWindow::Row::Get() const { return component ? row : nullptr; }

// ----- set up ------------------------------------------------------------------------------------

void CraftWindow::SetViews(const Views& views) {
    _views = views;
    // Emptied first so that a second call replaces the images instead of adding to them; an
    // image's index must stay equal to its category number.
    _filterImages.clear();
    for (engine::Image* image : views.filterButtonImages) _filterImages.emplace_back(image);
    _receiptPanelContainer = views.receiptPanelContainer;
    _fitterPanel = views.fitterPanel;
    _fitter = views.fitter;
    _confirmationWindow = views.confirmationWindow;
    _receiptInfoPanel = views.receiptInfoPanel;
    _infoHeaderText = views.infoHeader;
    _infoDescriptionText = views.infoDescription;
    _foodInfoPanel = views.foodInfoPanel;
    for (std::size_t i = 0; i < _needInfoGroups.size(); ++i) {
        _needInfoGroups[i] = views.needInfoGroups[i];
        _needInfoTexts[i] = views.needInfoTexts[i];
    }
    _craftItemTutorialFinger = views.craftItemTutorialFinger;
    _craftPanelNameText = views.craftPanelNameText;
}

void CraftWindow::SetInventory(InventoryManager* inventory) { _inventory = inventory; }

// The inventory set on this window wins over the player's. The result is null when neither exists,
// so callers have to test it.
InventoryManager* CraftWindow::Inventory() const {
    if (InventoryManager* own = _inventory.Get()) return own;
    const PlayerManager* player = PlayerManager::Instance();
    return player ? player->Inventory() : nullptr;
}

// Without a game controller the scene counts as not interior.
bool CraftWindow::IsInteriorScene() {
    const GameController* controller = GameController::Instance();
    if (!controller) return false;
    switch (controller->Scene()) {
        case SceneNames::SCENE_02:
        case SceneNames::SCENE_04:
        case SceneNames::SCENE_07:
        case SceneNames::SCENE_08: return true;
        default: return false;
    }
}

void CraftWindow::Start() {
    if (engine::Text* title = _craftPanelNameText.Get()) title->SetText(Localized("Craft_Header"));
    _isInBuilding = IsInteriorScene();
    // An inventory handed over earlier through SetInventory is kept; the player's fills in only
    // when there is none.
    if (!_inventory) {
        if (const PlayerManager* player = PlayerManager::Instance()) _inventory = player->Inventory();
    }
}

void CraftWindow::OnEnable() { Bind(true); }

void CraftWindow::OnDisable() {
    Bind(false);
    // The slider's events are not part of Bind: they are bound only while a count is being asked
    // for, so they need their own release here.
    ListenToSlider(false);
}

// One list serves both binding and unbinding, so an event added here is also released on disable.
// Crafting depends on two of them: the end of a time skip delivers the craft, and minimizing the
// game drops it.
void CraftWindow::Bind(bool on) {
    BindEvent(on, QuestSystem::OnNewQuest, this, ENGINE_METHOD(CraftWindow::OnNewStoryQuest));
    BindEvent(on, QuestSystem::OnCompleteQuest, this, ENGINE_METHOD(CraftWindow::OnCompleteStoryQuest));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(CraftWindow::OnOpenInventory));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(CraftWindow::OnCloseInventory));
    BindEvent(on, GameController::OnGameMinimized, this, ENGINE_METHOD(CraftWindow::ClearCraftProccess));
    BindEvent(on, TimeSkipUI::OnFinishSkip, this, ENGINE_METHOD(CraftWindow::AddCraftedItem));
    BindEvent(on, Workbench::OnInteractWithWorkbench, this, ENGINE_METHOD(CraftWindow::OnInteractWithWorkbench));
    BindEvent(on, InteractionHandler::OnTryToCook, this, ENGINE_METHOD(CraftWindow::OnTryToCook));
    BindEvent(on, ReceiptPanel::OnInfoClicked, this, ENGINE_METHOD(CraftWindow::TryToShowInfoPanel));
    BindEvent(on, ReceiptPanel::OnNeedInfoClicked, this, ENGINE_METHOD(CraftWindow::TryToShowReceiptNeedInfoPanel));
    BindEvent(on, ReceiptResourceItem::CallToShowReceiptItemInfo, this,
              ENGINE_METHOD(CraftWindow::TryToShowResourceInfoPanel));
}

void CraftWindow::CallThought(const std::string& key) { OnCallThought.Invoke(Localized(key)); }

// ----- the list ----------------------------------------------------------------------------------

void CraftWindow::CraftCategoryButton(int filterNum) {
    // While a quest asks for an exact item, whatever category is asked for turns into Weapons.
    // This comes before the activity check, so the tutorial finger is switched on even when the
    // window is hidden.
    if (_isQuestBlock) {
        if (engine::GameObject* finger = _craftItemTutorialFinger.Get()) finger->SetActive(true);
        filterNum = static_cast<int>(ReceiptCategoryFilter::Weapons);
    }
    // A hidden window keeps its earlier filter and rows; nothing is rebuilt until a category is
    // picked while it is active.
    if (!gameObject()->activeInHierarchy()) return;
    _activeFilter = filterNum;
    for (std::size_t i = 0; i < _filterImages.size(); ++i) {
        engine::Image* image = _filterImages[i].Get();
        if (!image) continue;
        if (static_cast<int>(i) == filterNum) {
            // Colours are looked up by the image's index, so both colour lists need an entry for
            // each filter image.
            image->SetColor(_views.selectedColors[i]);
            if (isActiveAndEnabled()) StartRoutine(KVQLibrary::PopScale(image->transform(), 0.3f, true));
        } else {
            image->SetColor(_views.normalColors[i]);
        }
    }
    CreateReceiptList(filterNum);
}

void CraftWindow::CreateReceiptList(int filter) {
    // Conditions are read before the rows are made, so rows that ask this window about the fire or
    // workbench while being set up get current values.
    ReadConditions(true);

    if (engine::Transform* container = _receiptPanelContainer.Get()) {
        // The loop walks a copy of the child list, so destroying a child cannot disturb the
        // iteration.
        for (engine::Transform* child : std::vector<engine::Transform*>(container->children()))
            engine::Destroy(child->gameObject());
    }
    _activeReceiptList.clear();
    _activeReceiptPanels.clear();
    // The chosen row went with the list; the chosen recipe stays.
    _craftedReceiptPanel = Row{};

    // Null entries in the collection are skipped, and the order of the collection becomes the
    // order of the rows.
    for (const Receipt* receipt : _receiptCollection) {
        if (!receipt || static_cast<int>(receipt->Category) != filter) continue;
        // The recipe is listed even if no row can be made for it. The info panels check this list,
        // and RowPosition has a fallback for a recipe without a row.
        _activeReceiptList.push_back(receipt);
        engine::Transform* container = _receiptPanelContainer.Get();
        if (!_rowTemplate || !container) continue;
        IReceiptRow* row = _rowTemplate(*container);
        // A cast of a null row gives null too, so the test below covers both a template that
        // returned nothing and a row that is not a component.
        auto* component = dynamic_cast<engine::Component*>(row);
        if (!row || !component) continue;
        row->InitReceiptPanel(*this, *receipt);
        _activeReceiptPanels.push_back(Row{row, engine::Ref<engine::Component>(component)});
    }
    // If the window is closed, UpdateReceipts returns early and this flag stays set, so the list
    // is put in place by the first refresh after opening.
    _isNeedToReposList = true;
    UpdateReceipts();
}

void CraftWindow::UpdateReceipts() {
    if (!_isCraftWindowOpen) return;
    if (InventoryManager* inventory = Inventory()) {
        for (const Row& entry : _activeReceiptPanels)
            if (IReceiptRow* row = entry.Get()) row->UpdateCounters(*inventory);
    }
    // Switched off before the height is set by hand, so that the height computed below is the one
    // that holds.
    if (engine::ContentSizeFitter* fitter = _fitter.Get()) fitter->SetEnabled(false);
    // The height grows by RowHeight for each row that was made, but never drops below
    // MinListHeight, which also covers an empty category.
    _listHeight = std::max(MinListHeight, RowHeight * static_cast<float>(_activeReceiptPanels.size()));
    if (engine::RectTransform* content = _fitterPanel.Get()) {
        content->SetSizeWithCurrentAnchors(engine::Axis::Vertical, _listHeight);
        // The panel is moved only after a rebuild; a plain refresh must not throw away the
        // player's scroll position. The y is minus half the height, so a list 600 high goes to
        // -300, while x is kept.
        if (_isNeedToReposList) {
            const engine::Vector3 at = content->localPosition();
            content->SetLocalPosition({at.x, -_listHeight / 2.0f, 0.0f});
        }
    }
    _isNeedToReposList = false;
}

// An empty result means there is no sensor to ask, which differs from a sensor that finds nothing
// nearby; ReadConditions treats the two differently.
std::optional<CraftWindow::Conditions> CraftWindow::ReadTriggerSensor() {
    const CollisionHandler* sensor = CollisionHandler::Instance();
    if (!sensor) return std::nullopt;
    // A fire counts only close enough to work at.
    return Conditions{sensor->Bonfire() && sensor->DistanceToCraft(), sensor->BonfireLifeInMinutes(),
                      sensor->IsNearWorkBench(), sensor->WorkbenchLevel()};
}

void CraftWindow::ReadConditions(bool keepWithoutSensor) {
    // A source set from outside replaces the trigger sensor entirely: if it returns nothing, the
    // sensor is not asked instead.
    std::optional<Conditions> read = _conditionsSource ? _conditionsSource() : ReadTriggerSensor();
    if (!read) {
        // The list build keeps what it knew; a refresh without a sensor knows nothing is at hand.
        if (keepWithoutSensor) return;
        read = Conditions{};
    }
    _isNearBonfire = read->nearBonfire;
    _bonfireLifeTime = read->bonfireLifeTime;
    _isNearWorkbench = read->nearWorkbench;
    _workbenchLevel = read->workbenchLevel;
}

// The conditions come first, so the counters refreshed by UpdateReceipts are drawn against the new
// values.
void CraftWindow::UpdateConditions() {
    ReadConditions(false);
    UpdateReceipts();
}

// Each frame only the counters are renewed, so changes in the inventory show up while the window
// is open; conditions and list height wait for their own refresh.
void CraftWindow::Update() {
    if (!_isCraftWindowOpen) return;
    InventoryManager* inventory = Inventory();
    if (!inventory) return;
    for (const Row& entry : _activeReceiptPanels)
        if (IReceiptRow* row = entry.Get()) row->UpdateCounters(*inventory);
}

// ----- crafting ----------------------------------------------------------------------------------

void CraftWindow::SetCraftedReceipt(IReceiptRow* row) {
    auto* component = dynamic_cast<engine::Component*>(row);
    // The recipe is stored apart from the row because a list rebuild drops the row, and the choice
    // has to survive that. A null row clears both.
    _craftedReceiptPanel = Row{row, engine::Ref<engine::Component>(component)};
    _craftedReceipt = row ? row->GetReceipt() : nullptr;
}

void CraftWindow::SetCraftedReceipt(const Receipt* receipt) {
    _craftedReceiptPanel = Row{};
    _craftedReceipt = receipt;
}

// A living row is asked first, since it knows its own recipe; the stored recipe answers once the
// row is gone or when none was given.
const Receipt* CraftWindow::CraftedReceipt() const {
    if (IReceiptRow* row = _craftedReceiptPanel.Get()) return row->GetReceipt();
    return _craftedReceipt;
}

// The scarcest resource sets the limit, by whole division. Needing 2 and 3 while holding 7 and 5
// gives 3 and 1, so one craft is possible. A resource with a needed count of zero or less makes
// the result 0.
int CraftWindow::GetMaxCraftCount(const Receipt& receipt, const InventoryManager& inventory) {
    if (receipt.Resources.IsEmpty()) return MaxCraftsWithoutResources;
    int most = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < receipt.Resources.Size(); ++i) {
        const int needed = receipt.GetResourceCount(i);
        const int held = receipt.Resources.HeldUnits(inventory, i);
        most = std::min(most, needed > 0 ? held / needed : 0);
    }
    return most;
}

// Answers only whether the result would fit, not whether the resources suffice. A building, or a
// recipe without a result, takes no place in the grid and so always fits.
bool CraftWindow::HasRoomFor(const Receipt& receipt, int count, const InventoryManager& inventory) {
    const Item* result = receipt.CraftedItem;
    if (receipt.IsBuildedItem || !result) return true;
    count = std::max(1, count);
    // The grid as the payment would leave it: places it empties are free for the result.
    std::vector<std::pair<const Item*, int>> grid;
    for (const auto& slot : inventory.Items()) grid.emplace_back(slot->Item(), slot->Quantity());
    for (std::size_t i = 0; i < receipt.Resources.Size(); ++i) {
        // Widened before multiplying so that a large count cannot overflow an int.
        long long left = static_cast<long long>(receipt.GetResourceCount(i)) * count;
        for (auto& [item, quantity] : grid) {
            if (left <= 0) break;
            if (!item || item != receipt.Resources.Items[i]) continue;
            // The payment is spread over the stacks in grid order. With 5 units to pay and stacks
            // of 3 and 4, the first gives 3 and becomes a free place, the second gives 2 and keeps
            // 2.
            const long long taken = std::min<long long>(left, quantity);
            quantity -= static_cast<int>(taken);
            left -= taken;
            if (quantity <= 0) item = nullptr;
        }
    }
    const long long free = std::count_if(grid.begin(), grid.end(), [](const auto& place) { return !place.first; });
    // A stackable result needs one place at most, whatever the amount: a stack of it left after
    // payment or a single free place is enough.
    if (result->IsStackable) {
        const bool held = std::any_of(grid.begin(), grid.end(), [&](const auto& place) { return place.first == result; });
        return held || free >= 1;
    }
    // Every unit of an item that does not stack takes a place of its own.
    return free >= static_cast<long long>(receipt.CraftItemCount) * count;
}

// True means that the request was accepted: either a craft has started or the slider is now asking
// for the count. False means that nothing was started.
bool CraftWindow::TryCraftItem() {
    if (_isCraftProcessActive) return false;
    const PlayerManager* player = PlayerManager::Instance();
    // A fire close enough to work at lifts the ban on crafting under attack.
    if (player && player->IsUnderAttack() && !_isNearBonfire) {
        CallThought("Thought_CantCraftUnderAttack");
        return false;
    }
    const Receipt* receipt = CraftedReceipt();
    if (!receipt || !receipt->CraftedItem) return false;

    if (!receipt->IsBuildedItem) {
        InventoryManager* inventory = Inventory();
        // Only one craft is checked here, to refuse early; CraftItem checks again with the count
        // the player chose.
        if (inventory && !HasRoomFor(*receipt, 1, *inventory)) {
            CallThought("Thought_NotEnoughSpaceInInventory");
            return false;
        }
        int max = MaxCraftsWithoutResources;
        // A living row supplies its own maximum. Without one it is worked out from the inventory,
        // and with neither the default limit stays.
        if (IReceiptRow* row = _craftedReceiptPanel.Get())
            max = row->GetMaxCraftCount();
        else if (inventory)
            max = GetMaxCraftCount(*receipt, *inventory);
        if (receipt->IsNeedBonfire) {
            // The fire's remaining minutes cap the count, rounded to the nearest whole craft: 45
            // minutes left at 20 per craft is 2.25, so 2.
            const float crafts = _bonfireLifeTime / static_cast<float>(receipt->GetSingleCraftDurationMinutes());
            max = std::min(max, engine::Mathf::RoundToInt(crafts));
        }
        InventorySliderView* slider = _confirmationWindow.Get();
        // The slider appears only when there is more than one count to choose from and a slider
        // exists; otherwise a single craft starts directly.
        if (max > 1 && slider) {
            slider->SetCraftView(receipt->CraftedItem, max);
            ListenToSlider(true);
            VibrateSystem::TryToTaptic(TapticTypes::Light);
            // Nothing is crafting yet at this point; OnConfirmCraft starts it, or OnCancel ends
            // the wait.
            return true;
        }
    }

    _itemToCraftCount = 1;
    if (!CraftItem(1)) return false;
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    return true;
}

void CraftWindow::ListenToSlider(bool on) {
    InventorySliderView* slider = _confirmationWindow.Get();
    // A repeated call with the same state does nothing, so opening the slider twice in a row does
    // not bind the handlers twice.
    if (on == _isListeningToSlider) return;
    _isListeningToSlider = on;
    if (!slider) return;
    BindEvent(on, slider->OnConfirmCraft, this, ENGINE_METHOD(CraftWindow::OnConfirmCraft));
    BindEvent(on, slider->OnCancel, this, ENGINE_METHOD(CraftWindow::OnCancel));
}

void CraftWindow::OnConfirmCraft(int count) {
    // The slider gives only the count; the recipe is whatever is chosen at this moment. The
    // handlers are released afterwards even if the craft was refused.
    CraftItem(count);
    ListenToSlider(false);
}

void CraftWindow::OnCancel() { ListenToSlider(false); }

// Nothing is taken from the inventory here. The room is checked before the clock is asked, so a
// craft that would not fit does not make time pass.
bool CraftWindow::CraftItem(int count) {
    const Receipt* receipt = CraftedReceipt();
    if (_isCraftProcessActive || !receipt || !receipt->CraftedItem) return false;
    count = std::max(1, count);
    if (InventoryManager* inventory = Inventory(); inventory && !HasRoomFor(*receipt, count, *inventory)) {
        CallThought("Thought_NotEnoughSpaceInInventory");
        return false;
    }
    // The duration depends on the count and on the workbench level from the last condition read.
    const int minutes = receipt->GetCraftDurationMinutes(count, _workbenchLevel, WorkbenchLevelBonus);
    // The craft's minutes must pass: a clock that is already skipping ignores the ask, and a craft
    // finished by that other skip's end would come for free.
    TimeSystem* clock = TimeSystem::Instance();
    if (!clock || !clock->SkipTime(minutes)) {
        CallThought("Thought_CantCraftWhileTimeSkips");
        return false;
    }
    // The craft is recorded only after the clock has accepted the skip, so a refusal leaves no
    // half-started craft behind. It must be recorded before the events below, whose listeners may
    // ask about it.
    _isCraftProcessActive = true;
    _itemToCraftCount = count;
    // Held separately from the chosen recipe, so picking another row during the skip does not
    // change what is delivered.
    _craftingReceipt = receipt;
    OnStartSkipTimeOnCrafting.Invoke(SkipTypes::Craft, minutes, receipt->CraftedItem->GetName(), count);
    OnStartCraftProcess.Invoke(receipt);
    return true;
}

void CraftWindow::AddCraftedItem() {
    // The end of any time skip arrives here; without a running craft it is ignored. Clearing the
    // flag at once also keeps a second signal from delivering the same craft again.
    if (!_isCraftProcessActive) return;
    _isCraftProcessActive = false;
    const Receipt* receipt = _craftingReceipt;
    const int count = _itemToCraftCount;
    InventoryManager* inventory = Inventory();
    if (!receipt) return;

    // The grid may have filled while the skip ran: nothing is paid for a result that cannot be kept.
    if (!receipt->IsBuildedItem && inventory && !HasRoomFor(*receipt, count, *inventory)) {
        CallThought("Thought_NotEnoughSpaceInInventory");
        // A count of 0 tells listeners that the craft has ended with nothing made.
        OnFinishCraftProcess.Invoke(receipt, 0);
        _itemToCraftCount = 1;
        _craftingReceipt = nullptr;
        UpdateConditions();
        return;
    }

    // Payment reads the recipe and count from the fields, so it must run before they are reset
    // below. It also has to precede the adding, because the room check counts on the places it
    // empties.
    RemoveCraftedResources();

    if (receipt->IsBuildedItem) {
        SaveSystem* saves = SaveSystem::Instance();
        // Having built something marks the craft tutorial's steps as done. The flags are changed
        // before Save so that they are part of what is written.
        if (TutorialData* tutorial = saves ? saves->Tutorial() : nullptr) {
            tutorial->IsCraftTutorialEnabled = false;
            tutorial->InfoAboutLookAtGroundCraftShowed = true;
            tutorial->IsFirstStageCraftTutorialShowed = true;
            tutorial->InfoAboutCraftPanelShowed = true;
        }
        if (saves) saves->Save(true);
        // A building does not go into the inventory; listeners are told of one item and one
        // completed recipe.
        OnCraftItem.Invoke(receipt->CraftedItem, 1);
        OnCraftReceiptCompleted.Invoke(receipt, 1);
    } else {
        if (inventory) {
            // Each craft is added separately. With a count of 3 and 2 units per craft there are
            // three additions of 2; OnCraftItem then reports 6 units, while
            // OnCraftReceiptCompleted reports 3 crafts.
            for (int i = 0; i < count; ++i) {
                if (!inventory->Add(receipt->CraftedItem, receipt->CraftItemCount, Slot::FullCondition))
                    engine::Log::Warning("[CraftWindow] " + receipt->Describe() + ": a crafted unit found no room");
            }
        }
        OnCraftItem.Invoke(receipt->CraftedItem, receipt->CraftItemCount * count);
        OnCraftReceiptCompleted.Invoke(receipt, count);
    }
    OnFinishCraftProcess.Invoke(receipt, count);
    // The delay leaves time after the result before an advert is tried; an inactive component does
    // not schedule it.
    if (isActiveAndEnabled()) Invoke("TryToShowInter", InterstitialDelay, [this] { TryToShowInter(); });
    _itemToCraftCount = 1;
    _craftingReceipt = nullptr;
}

void CraftWindow::RemoveCraftedResources() {
    const Receipt* receipt = _craftingReceipt;
    InventoryManager* inventory = Inventory();
    if (receipt && inventory) {
        // Both the resources and the knife's wear are per craft and scale with the count: 4 units
        // per craft and a count of 3 remove 12.
        for (std::size_t i = 0; i < receipt->Resources.Size(); ++i)
            inventory->Remove(receipt->Resources.Items[i], receipt->GetResourceCount(i) * _itemToCraftCount, true);
        if (receipt->IsNeedKnife)
            inventory->DecreaseKnifeConditionOnCraft(receipt->KnifeConditionLoss * _itemToCraftCount);
    }
    // Run even if nothing was removed, so the counters and conditions are current once the craft
    // is over.
    UpdateConditions();
}

// Drops the running craft whatever the argument is. As resources are taken only at delivery, there
// is nothing to give back, and the end of the skip is then ignored by AddCraftedItem.
void CraftWindow::ClearCraftProccess(bool) {
    _isCraftProcessActive = false;
    _itemToCraftCount = 1;
    _craftingReceipt = nullptr;
}

void CraftWindow::TryToShowInter() { AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnFinishCraft, 0.2f); }

// ----- the info panel ----------------------------------------------------------------------------

engine::Vector3 CraftWindow::RowPosition(const Receipt* receipt) const {
    // Rows are matched by recipe pointer. If the recipe has no living row, the window's own
    // position is used, so the panel still has a place to appear.
    for (const Row& entry : _activeReceiptPanels) {
        IReceiptRow* row = entry.Get();
        if (row && row->GetReceipt() == receipt) return entry.component->transform()->position();
    }
    return transform()->position();
}

void CraftWindow::ShowInfoText(const std::string& header, const std::string& description) {
    // The texts are also kept in fields, so they are up to date even when the widgets are missing.
    _infoHeader = header;
    _infoDescription = description;
    if (engine::Text* text = _infoHeaderText.Get()) text->SetText(header);
    if (engine::Text* text = _infoDescriptionText.Get()) text->SetText(description);
}

void CraftWindow::ShowFoodInfo(const Item* item) {
    // Both the item type and the actual class must say food. Anything else, null included, hides
    // the food values.
    const Food* food = item && item->ItemType == ItemFilterType::Food ? dynamic_cast<const Food*>(item) : nullptr;
    _isFoodInfoShown = food != nullptr;
    if (engine::GameObject* panel = _foodInfoPanel.Get()) panel->SetActive(_isFoodInfoShown);
    if (!food) return;
    // In the panel's order: health, temperature, thirst, hunger, energy.
    const std::array<float, 5> values{food->HealthValue(), food->TemperatureValue(), food->ThirstValue(),
                                      food->HungerValue(), food->EnergyValue()};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Values are shares turned into percent and truncated: 0.25 shows as 25%, while 0.004
        // becomes 0 and hides its group. Negative values are hidden too.
        const int percent = static_cast<int>(values[i] * 100.0f);
        const bool shown = percent > 0;
        _infoNeedLines[i] = shown ? std::to_string(percent) + "%" : std::string();
        if (engine::GameObject* group = _needInfoGroups[i].Get()) group->SetActive(shown);
        if (engine::Text* text = _needInfoTexts[i].Get(); text && shown) text->SetText(_infoNeedLines[i]);
    }
}

void CraftWindow::TryToShowInfoPanel(const Receipt* receipt) {
    // One info panel at a time: requests made while one is visible or fading out are dropped, not
    // queued.
    if (_isInfoPanelActive || !receipt || !receipt->CraftedItem) return;
    // Only recipes of the category now listed are accepted, since the panel is placed beside the
    // recipe's row.
    if (std::find(_activeReceiptList.begin(), _activeReceiptList.end(), receipt) == _activeReceiptList.end()) return;
    _isInfoPanelActive = true;
    ShowInfoText(receipt->CraftedItem->GetName(), receipt->GetDescription());
    ShowFoodInfo(receipt->CraftedItem);
    ShowInfoPanel(RowPosition(receipt) + engine::Vector3{InfoPanelOffsetForItem, 0.0f, 0.0f});
}

// The position comes from the caller, because a resource cell is not one of the rows RowPosition
// can look up.
void CraftWindow::TryToShowResourceInfoPanel(engine::Vector3 position, const Item* item) {
    if (_isInfoPanelActive || !item) return;
    _isInfoPanelActive = true;
    ShowInfoText(item->GetName(), item->GetDescription());
    ShowFoodInfo(item);
    ShowInfoPanel(position + engine::Vector3{InfoPanelOffsetForResource, 0.0f, 0.0f});
}

void CraftWindow::TryToShowReceiptNeedInfoPanel(const Receipt* receipt, const std::string& headerCode,
                                                const std::string& descCode) {
    if (_isInfoPanelActive || !receipt) return;
    if (std::find(_activeReceiptList.begin(), _activeReceiptList.end(), receipt) == _activeReceiptList.end()) return;
    _isInfoPanelActive = true;
    // The two codes are localization keys, not finished text.
    ShowInfoText(Localized(headerCode), Localized(descCode));
    ShowInfoPanel(RowPosition(receipt) + engine::Vector3{InfoPanelOffsetForNeed, 0.0f, 0.0f});
}

// Fading in and fading out share one routine handle, so whichever starts stops the other first;
// otherwise both would write the panel's alpha.
void CraftWindow::StopFades() { StopRoutine(_fadeRoutine); }

void CraftWindow::ShowInfoPanel(engine::Vector3 position) {
    _infoPanelPosition = position;
    // Timers left from an earlier panel are cancelled, or they would hide this one too soon or
    // release the active flag while it is still visible.
    CancelInvoke("HideInfoPanel");
    CancelInvoke("InfoPanelHidden");
    if (engine::CanvasGroup* panel = _receiptInfoPanel.Get()) {
        panel->transform()->SetPosition(position);
        StopFades();
        panel->SetAlpha(0.0f);
        if (isActiveAndEnabled())
            _fadeRoutine = StartRoutine(KVQLibrary::DOFadeCanvasGroup(panel, 1.0f, GlobalConstants::DELAY_02));
    }
    // The active flag is normally released by the hide timer. When the component is inactive no
    // timer is started, so it is released here; left set, it would block later panels.
    if (isActiveAndEnabled())
        Invoke("HideInfoPanel", InfoShowTime, [this] { HideInfoPanel(); });
    else
        _isInfoPanelActive = false;
}

void CraftWindow::HideInfoPanel() {
    if (engine::CanvasGroup* panel = _receiptInfoPanel.Get()) {
        StopFades();
        panel->SetAlpha(1.0f);
        if (isActiveAndEnabled())
            _fadeRoutine = StartRoutine(KVQLibrary::DOFadeCanvasGroup(panel, 0.0f, GlobalConstants::DELAY_02));
    }
    // The flag is released after the same delay the fade lasts, so a new panel cannot open while
    // the old one is still fading.
    if (isActiveAndEnabled())
        Invoke("InfoPanelHidden", GlobalConstants::DELAY_02, [this] { _isInfoPanelActive = false; });
    else
        _isInfoPanelActive = false;
}

// ----- hooks -------------------------------------------------------------------------------------

void CraftWindow::OnNewQuest(bool isCraftExactItem, const Item* itemToCraft) {
    // A quest that does not ask for an exact item lifts a block left by an earlier quest.
    if (!isCraftExactItem) {
        _isQuestBlock = false;
        return;
    }
    // Set before the category call below, which reads it to switch on the tutorial finger.
    _isQuestBlock = true;
    _questItem = itemToCraft;
    CraftCategoryButton(static_cast<int>(ReceiptCategoryFilter::Weapons));
}

void CraftWindow::OnNewStoryQuest(const Quest* quest, int) {
    if (quest) OnNewQuest(quest->IsCraftExcactItem, quest->ItemToCraft);
}

void CraftWindow::OnCompleteStoryQuest(const Quest* quest, int) {
    if (quest) OnCompleteQuest(quest->IsCraftExcactItem);
}

void CraftWindow::OnCompleteQuest(bool isCraftExactItem) {
    // Only a quest that asks for an exact item can end the block, and only while one is in force;
    // other quests leave the finger alone.
    if (!isCraftExactItem || !_isQuestBlock) return;
    _isQuestBlock = false;
    _questItem = nullptr;
    if (engine::GameObject* finger = _craftItemTutorialFinger.Get()) finger->SetActive(false);
}

void CraftWindow::OnInteractWithWorkbench() {
    // The list is shown at once with whatever the sensor reports now; the delayed refresh then
    // corrects the workbench conditions.
    CraftCategoryButton(static_cast<int>(ReceiptCategoryFilter::Weapons));
    // By then the trigger sensor knows the workbench.
    if (isActiveAndEnabled()) Invoke("UpdateConditions", GlobalConstants::DELAY_02, [this] { UpdateConditions(); });
}

// Cooking opens the Food category, unless a quest block turns it into Weapons.
void CraftWindow::OnTryToCook() { CraftCategoryButton(static_cast<int>(ReceiptCategoryFilter::Food)); }
