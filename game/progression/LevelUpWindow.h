#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/progression/PlayerLevelRewardSettings.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class Item;
class Quest;
enum class RewardedPlacementTypes;

// The level-up reward window the level bar's claim button opens: the level reached, the level's
// reward and two ways to take it, plain or doubled after a rewarded ad. Taking it completes the
// level-up, hands the reward out, saves, then opens the skills window after the first level or
// asks for an interstitial after any later one. It has no close button: only a claim closes it.
class LevelUpWindow : public Window {
public:
    // A press within this long after a quest's completion is ignored, so the quest's own screens
    // are not covered by the window.
    static constexpr float QuestCompleteStopTime = 2.0f;
    static constexpr const char* QuestCompleteStopName = "DisableQuestCompleteStop";
    // The interstitial after a later claim waits this long.
    static constexpr float InterstitialDelay = 0.2f;

    // Money to credit to the slot's level-up wallet.
    static inline engine::Event<int> AddPlayerLevelRewardWindow;
    // The window finished opening, and hid again.
    static inline engine::Event<> OnShowLevelWindow;
    static inline engine::Event<> OnCloseWindow;
    // The claim that reached the first level is done: the skills window opens.
    static inline engine::Event<> OnShowSkillsUI;

    struct Parts {
        // The item that stands for game money; its rewards go to the wallet.
        const Item* moneyItem = nullptr;
        engine::Image* rewardIcon = nullptr;
        engine::Text* rewardCounter = nullptr;
        engine::Text* headerText = nullptr;
        engine::Text* descriptionText = nullptr;
        engine::Text* aboutMoneyText = nullptr;
        engine::Text* claimRVText = nullptr;
        engine::Text* claimText = nullptr;
        engine::Button* claimButton = nullptr;
        engine::Button* claimRVButton = nullptr;
    };
    void SetParts(const Parts& parts);

    void Hide() override;

    // The level bar's claim button: opens the window unless something covers the game.
    void OnGetClick();
    // Fills and shows the window for the claim of `level` (the level held before it).
    void Init(const PlayerLevelReward& reward, int level);
    void OnClaimButtonClick();
    void OnClaimRVButtonClick();
    // Ends the claim once: the level-up, the reward times `coefficient`, the save and what follows.
    void CompleteClaim(int coefficient);

    void OnOpenShop() { _isShopOpen = true; }
    void OnCloseShop() { _isShopOpen = false; }
    void OnOpenInventory() { _isInventoryOpen = true; }
    void OnCloseInventory() { _isInventoryOpen = false; }
    void OnStartSkip() { _isTimeSkipActive = true; }
    void OnFinishSkip() { _isTimeSkipActive = false; }
    void OnCompleteQuest(const Quest* quest, int number);
    void OnRewardedEarned(RewardedPlacementTypes placement);
    void OnRewardClosed(RewardedPlacementTypes placement);
    void OnRewardShowFailed(RewardedPlacementTypes placement);

    bool IsLevelWindowOpen() const { return _isLevelWindowOpen; }
    bool IsClaimInProgress() const { return _isClaimInProgress; }
    bool IsWaitingForRewarded() const { return _isWaitingForRewarded; }
    int RewardCoefficient() const { return _rewardCoefficient; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    bool TryStartClaim();
    void GiveReward(int count);

    const Item* _moneyItem = nullptr;
    engine::Ref<engine::Image> _rewardIcon;
    engine::Ref<engine::Text> _rewardCounter;
    engine::Ref<engine::Text> _headerText;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<engine::Text> _aboutMoneyText;
    engine::Ref<engine::Text> _claimRVText;
    engine::Ref<engine::Text> _claimText;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::Button> _claimRVButton;
    int _claimToken = 0;
    int _claimRVToken = 0;

    PlayerLevelReward _currentReward;
    int _currentLevel = 0;
    int _rewardCoefficient = 1;
    bool _isShopOpen = false;
    bool _isInventoryOpen = false;
    bool _isTimeSkipActive = false;
    bool _isQuestCompleted = false;
    bool _isLevelWindowOpen = false;
    bool _isClaimInProgress = false;
    bool _isWaitingForRewarded = false;
    bool _hasRewardedAdEarned = false;
};
