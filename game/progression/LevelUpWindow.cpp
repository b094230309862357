/*
 * Runs the claim of a level-up reward, from the press on the level bar to the item landing in the
 * inventory. OnGetClick asks PlayerLevelSystem to start the claim and Init fills the card. A claim
 * button then hides the card and leads to CompleteClaim, directly with coefficient 1 or through a
 * rewarded ad with 2. The ad's callback and its events can all reach CompleteClaim, so the claim
 * flags and TryCompleteLevelUp decide which of them pays. Bind and the button tokens tie this flow
 * to the component's enabled time.
 */
#include "game/progression/LevelUpWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemIcons.h"
#include "game/monetisation/AdPlacementTypes.h"
#include "game/monetisation/AdsSystem.h"
#include "game/monetisation/Shop.h"
#include "game/player/PlayerManager.h"
#include "game/progression/PlayerLevelSystem.h"
#include "game/progression/PlayerLevelUI.h"
#include "game/progression/QuestSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveSystem.h"
#include "game/world/TimeSkipUI.h"

namespace {
constexpr const char* kHeaderKey = "Menu_YouveGotNewLevel";
constexpr const char* kRewardKey = "Tasks_Reward";
constexpr const char* kClaimX2Key = "Tasks_ClaimX2";
constexpr const char* kClaimKey = "Tasks_Claim";
constexpr const char* kAboutMoneyKey = "Thought_SpendSomeMoney";
// Ad events carry a placement, and the handlers below compare it with this one so that a rewarded
// ad shown for something else leaves this claim alone.
constexpr RewardedPlacementTypes kPlacement = RewardedPlacementTypes::ClaimPlayerLevelRewardX2;
}  // namespace

void LevelUpWindow::SetParts(const Parts& parts) {
    _moneyItem = parts.moneyItem;
    _rewardIcon = parts.rewardIcon;
    _rewardCounter = parts.rewardCounter;
    _headerText = parts.headerText;
    _descriptionText = parts.descriptionText;
    _aboutMoneyText = parts.aboutMoneyText;
    _claimRVText = parts.claimRVText;
    _claimText = parts.claimText;
    _claimButton = parts.claimButton;
    _claimRVButton = parts.claimRVButton;
}

// Only the captions that are the same for every level are set here; the header, the counter and
// the money line's visibility depend on the reward and are set in Init.
void LevelUpWindow::Start() {
    if (engine::Text* text = _descriptionText.Get()) text->SetText(engine::Localized(kRewardKey));
    if (engine::Text* text = _claimRVText.Get()) text->SetText(engine::Localized(kClaimX2Key));
    if (engine::Text* text = _claimText.Get()) text->SetText(engine::Localized(kClaimKey));
    if (engine::Text* text = _aboutMoneyText.Get()) text->SetText(engine::Localized(kAboutMoneyKey));
}

void LevelUpWindow::OnEnable() {
    Bind(true);
    engine::Ref<LevelUpWindow> ref = this;
    // The handler is added to the button SetParts handed over; with no button at this moment there
    // is nothing to add. The lambda holds a Ref and checks it before the call.
    if (engine::Button* button = _claimButton.Get())
        _claimToken = button->onClick.Add([ref] {
            if (LevelUpWindow* w = ref.Get()) w->OnClaimButtonClick();
        });
    if (engine::Button* button = _claimRVButton.Get())
        _claimRVToken = button->onClick.Add([ref] {
            if (LevelUpWindow* w = ref.Get()) w->OnClaimRVButtonClick();
        });
}

// The pending end of the quest's stop is cancelled with the component, so the stop ends here too:
// otherwise the window would refuse every press after it came back.
void LevelUpWindow::OnDisable() {
    Bind(false);
    if (engine::Button* button = _claimButton.Get()) button->onClick.Remove(_claimToken);
    if (engine::Button* button = _claimRVButton.Get()) button->onClick.Remove(_claimRVToken);
    _claimToken = _claimRVToken = 0;
    _isQuestCompleted = false;
}

// Subscribing and unsubscribing share this one list, so an event added here is also released in
// OnDisable.
void LevelUpWindow::Bind(bool on) {
    using S = LevelUpWindow;
    BindEvent(on, PlayerLevelUI::OnGetClick, this, ENGINE_METHOD(S::OnGetClick));
    BindEvent(on, Shop::OnOpenShop, this, ENGINE_METHOD(S::OnOpenShop));
    BindEvent(on, Shop::OnCloseShop, this, ENGINE_METHOD(S::OnCloseShop));
    BindEvent(on, AdsSystem::OnRewardedEarned, this, ENGINE_METHOD(S::OnRewardedEarned));
    BindEvent(on, AdsSystem::OnRewardClosed, this, ENGINE_METHOD(S::OnRewardClosed));
    BindEvent(on, AdsSystem::OnRewardShowFailed, this, ENGINE_METHOD(S::OnRewardShowFailed));
    BindEvent(on, TimeSkipUI::OnStartSkip, this, ENGINE_METHOD(S::OnStartSkip));
    BindEvent(on, TimeSkipUI::OnFinishSkip, this, ENGINE_METHOD(S::OnFinishSkip));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(S::OnOpenInventory));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(S::OnCloseInventory));
    BindEvent(on, QuestSystem::OnCompleteQuest, this, ENGINE_METHOD(S::OnCompleteQuest));
}

void LevelUpWindow::OnCompleteQuest(const Quest*, int) {
    _isQuestCompleted = true;
    // A second quest within the stop starts it again.
    CancelInvoke(QuestCompleteStopName);
    Invoke(QuestCompleteStopName, QuestCompleteStopTime, [this] { _isQuestCompleted = false; });
}

void LevelUpWindow::OnGetClick() {
    // The check comes before TryStartLevelUp, so a refused press starts no claim in the level
    // system that no card would be there to finish.
    if (_isLevelWindowOpen || _isShopOpen || _isInventoryOpen || _isTimeSkipActive || _isQuestCompleted) return;
    PlayerLevelSystem* levels = PlayerLevelSystem::Instance();
    if (!levels) return;
    PlayerLevelReward reward;
    int level = 0;
    if (levels->TryStartLevelUp(reward, level)) Init(reward, level);
}

// The reward and level are kept because payment comes later, possibly after an ad. Flags left by
// the previous claim are cleared here; _isClaimInProgress in particular is reset nowhere else in
// the claim flow.
void LevelUpWindow::Init(const PlayerLevelReward& reward, int level) {
    Window::Show();
    _currentReward = reward;
    _currentLevel = level;
    _isLevelWindowOpen = true;
    _isClaimInProgress = false;
    _isWaitingForRewarded = false;
    _hasRewardedAdEarned = false;

    if (engine::Image* icon = _rewardIcon.Get())
        icon->SetSprite(reward.Item ? ItemIcons::SpriteOf(reward.Item) : std::string());
    if (engine::Text* counter = _rewardCounter.Get()) counter->SetText("x " + std::to_string(reward.Count));
    // The level held before the claim is `level`; the player already counts it as level + 1, so
    // the level being reached reads level + 2.
    if (engine::Text* header = _headerText.Get())
        header->SetText(engine::Localized(kHeaderKey) + " " + std::to_string(level + 2) + "!");
    if (engine::Text* about = _aboutMoneyText.Get())
        about->SetEnabled(reward.Item && reward.Item->ItemType == ItemFilterType::Money);

    engine::Button* doubled = _claimRVButton.Get();
    engine::Button* plain = _claimButton.Get();
    // TryStartClaim disabled both buttons during the previous claim, so each opening enables them
    // again.
    if (doubled) {
        doubled->gameObject()->SetActive(true);
        doubled->SetInteractable(true);
    }
    if (plain) {
        plain->SetInteractable(true);
        if (doubled) {
            // The plain button mirrors the doubled one across their parent's origin: a local x of
            // 140 gives -140, with the same height. Both must share a parent for this to hold.
            const engine::Vector3 at = doubled->transform()->localPosition();
            plain->transform()->SetLocalPosition({-at.x, at.y, at.z});
        }
    }
    _rewardCoefficient = 1;
    // Raised last, so listeners find the card already filled and marked as open.
    OnShowLevelWindow.Invoke();
}

void LevelUpWindow::Hide() {
    Window::Hide();
    _isLevelWindowOpen = false;
    OnCloseWindow.Invoke();
}

// The first press of either button wins: the flag refuses the second, and both buttons go dead
// together. The flag stays set while an ad runs, after the card has closed.
bool LevelUpWindow::TryStartClaim() {
    if (_isClaimInProgress || !_isLevelWindowOpen) return false;
    _isClaimInProgress = true;
    if (engine::Button* button = _claimButton.Get()) button->SetInteractable(false);
    if (engine::Button* button = _claimRVButton.Get()) button->SetInteractable(false);
    return true;
}

void LevelUpWindow::OnClaimButtonClick() {
    if (!TryStartClaim()) return;
    // Hide clears the open flag but keeps _isClaimInProgress, which CompleteClaim requires.
    Hide();
    CompleteClaim(1);
}

void LevelUpWindow::OnClaimRVButtonClick() {
    if (!TryStartClaim()) return;
    Hide();
    // Set before the ad is requested, so that a close or failure event raised during the call
    // already finds the claim waiting.
    _isWaitingForRewarded = true;
    const bool shown = AdsSystem::TryToShowRewarded(kPlacement, [ref = engine::Ref<LevelUpWindow>(this)] {
        if (LevelUpWindow* w = ref.Get()) w->CompleteClaim(2);
    });
    // No ad to show (the ads system tells the player): the plain reward at once.
    if (!shown) CompleteClaim(1);
}

void LevelUpWindow::OnRewardedEarned(RewardedPlacementTypes placement) {
    // This keeps OnRewardClosed from paying the plain reward, leaving the doubled one to the
    // callback; it works when the earned event arrives before the closed one.
    if (placement == kPlacement) _hasRewardedAdEarned = true;
}

void LevelUpWindow::OnRewardClosed(RewardedPlacementTypes placement) {
    if (placement == kPlacement && _isWaitingForRewarded && !_hasRewardedAdEarned) CompleteClaim(1);
}

void LevelUpWindow::OnRewardShowFailed(RewardedPlacementTypes placement) {
    // Unlike the closed event, a failed show pays the plain reward without looking at the earned
    // flag.
    if (placement == kPlacement && _isWaitingForRewarded) CompleteClaim(1);
}

// The level service's claim is cleared by its completion, so a late ad callback after the plain
// path finds nothing to complete.
void LevelUpWindow::CompleteClaim(int coefficient) {
    if (!_isClaimInProgress) return;
    PlayerLevelSystem* levels = PlayerLevelSystem::Instance();
    // Nothing is paid unless the level system confirms the completion.
    if (!levels || !levels->TryCompleteLevelUp()) return;
    _isWaitingForRewarded = false;
    _rewardCoefficient = coefficient;
    // A reward of 50 pays 50 with coefficient 1 and 100 with 2. It is given before the save below
    // so that the save is made after the payment.
    GiveReward(_currentReward.Count * coefficient);
    if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(true);
    // Level() is read after the completion: at 1 or below the skills screen is announced, above
    // that an interstitial is requested instead.
    if (levels->Level() > 1)
        AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnLevelUpWindow, InterstitialDelay);
    else
        OnShowSkillsUI.Invoke();
}

void LevelUpWindow::GiveReward(int count) {
    const Item* item = _currentReward.Item;
    if (!item) {
        engine::Log::Warning("[LevelUpWindow] the reward row of level " + std::to_string(_currentLevel) +
                             " names no item of the list: the claim gives nothing");
        return;
    }
    // The comparison is by pointer, so only the very item given to SetParts is paid through the
    // event, with the multiplied count. Another item of the Money type would go to the inventory.
    if (item == _moneyItem) {
        AddPlayerLevelRewardWindow.Invoke(count);
        return;
    }
    PlayerManager* player = PlayerManager::Instance();
    InventoryManager* inventory = player ? player->Inventory() : nullptr;
    if (!inventory) {
        engine::Log::Warning("[LevelUpWindow] no inventory to take the reward of level " +
                             std::to_string(_currentLevel));
        return;
    }
    // Stackable items go in as one call with the whole count. Three of an unstackable item become
    // three calls of one each.
    if (item->IsStackable || count < 2) {
        inventory->Add(item, count, 100.0f);
        return;
    }
    for (int i = 0; i < count; ++i) inventory->Add(item, 1, 100.0f);
}
