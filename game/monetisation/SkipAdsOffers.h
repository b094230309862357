#pragma once
#include <cfloat>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/monetisation/AdPlacementTypes.h"
#include "game/monetisation/SkipAdsSettings.h"
#include "game/shell/windows/Window.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine
class SaveData;

// The one purchase-done dialog of its owner: a congratulation, what was bought and a button that
// closes it.
class BuyInformationUI : public Window {
public:
    // The player closed the dialog.
    engine::Event<> OnCloseUI;
    // The dialog's button: tells the owner, then hides.
    void Close();
};

// One pack's cell in the offer window: its token count ("∞" for the unlimited pack), its picture
// and its store price on the buy button.
class SkipAdsPanel : public engine::Behaviour {
public:
    static inline engine::Event<const SkipAdsOfferSO&> OnBuySkipAdsOfferClick;
    static constexpr const char* Infinity = "∞";

    void SetParts(engine::Text* amount, engine::Text* icon, engine::Text* price);
    void Fill(const SkipAdsOfferSO& offer);
    const SkipAdsOfferSO* Offer() const { return _offer ? &*_offer : nullptr; }
    // The buy button.
    void OnBuyClick();

private:
    engine::Ref<engine::Text> _amount;
    engine::Ref<engine::Text> _icon;
    engine::Ref<engine::Text> _buyButtonPrice;
    std::optional<SkipAdsOfferSO> _offer;
};

// The window that sells skip-ad packs after every few rewarded adverts of a scene: three
// neighbouring packs of the list, further along the more packs were bought, until every pack or the
// unlimited one was bought.
class SkipAdsOffers : public engine::Behaviour {
public:
    static constexpr float FadeSeconds = 0.5f;

    void SetOffers(SkipAdsOffersList list) { _offersList = std::move(list); }
    void SetSettings(const SkipAdsSettingsSO& settings) { _offersSettings = settings; }
    void SetParts(engine::CanvasGroup* group, engine::Text* header, engine::Text* desc, std::vector<SkipAdsPanel*> panels,
                  BuyInformationUI* buyInfo);
    // The first of the three packs offered after `bought` packs: 0, 1, then 2.
    static int FirstOfferedPack(int bought) { return bought <= 0 ? 0 : bought == 1 ? 1 : 2; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void TryToShowSkipAdsOffers();
    void Hide();
    bool IsShown() const { return _isShown; }
    int RewardedCount() const { return _rewardedCount; }
    // The packs on the panels now, in order.
    std::vector<SkipAdsTypes> ShownPacks() const;

private:
    void OnShowRewarded(RewardedPlacementTypes placement);
    void OnBuyClick(const SkipAdsOfferSO& offer);
    void OnBuyInfoClosed();
    void NoteListShape();
    static bool IsDriving();
    static SkipAdsSaveData* Record();

    SkipAdsOffersList _offersList;
    SkipAdsSettingsSO _offersSettings;
    engine::Ref<BuyInformationUI> _buyInfoUI;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _skipAdsOfferHeader;
    engine::Ref<engine::Text> _skipAdsOfferDesc;
    std::vector<engine::Ref<SkipAdsPanel>> _skipAdsPanels;

    std::optional<SkipAdsOfferSO> _currentBuyedSkipAdsOffer;
    float _lastShowedSkipAdsOfferTime = -FLT_MAX;
    int _rewardedCount = 0;
    bool _isShown = false;
    bool _listNoted = false;
};

// The HUD's token count, flashed when it changes.
class SkipAdsCounterPanel : public engine::Behaviour {
public:
    static constexpr float PunchScale = 0.15f;
    static constexpr float PunchSeconds = 1.0f;

    void SetParts(engine::CanvasGroup* group, engine::Text* counter, float appearTime, float showTime);
    void OnEnable() override;
    void OnDisable() override;
    int LastAmount() const { return _lastAmount; }

private:
    void OnLoadSave(SaveData& data);
    void OnUpdateSkipAdsAmount(int amount);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _skipAdsCounter;
    float _appearTime = 0.3f;
    float _showTime = 2.0f;
    engine::RoutineHandle _showRoutine;
    int _lastAmount = 0;
};

// The advert symbol of a reward button, a token's symbol while the player owns tokens: a tap then
// spends a token and plays no advert.
class RewardedAdIconView : public engine::Behaviour {
public:
    // The view on the icon's object, with the symbols of content/settings/RewardedAdIcons.json.
    static RewardedAdIconView* AddTo(engine::Image* icon);

    void SetParts(engine::Image* icon, const RewardedAdIcons& icons);
    void Refresh();
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Image> _icon;
    std::optional<RewardedAdIcons> _icons;
};
