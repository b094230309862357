/*
 * Counts rewarded adverts and at set intervals offers skip-ad packs in a window; it also drives
 * the HUD's token counter and picks the symbol on reward buttons. An advert event passes a delay
 * and several checks before the panels are filled and faded in. A click on a panel reaches the
 * window through a static event, the window starts the purchase, and closing the purchase-done
 * dialog closes the window as well. The counter and the symbols read the same skip-ads record in
 * the save and follow its events.
 */
#include "game/monetisation/SkipAdsOffers.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/monetisation/AdsSystem.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/IAPPriceDisplayUtility.h"
#include "game/monetisation/IapPurchaseRewardEntry.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/vehicles/VehicleDriverMode.h"

namespace {
// Icons are glyphs of the game's font, named as the item icons are ("icon:" and the glyph).
std::string Glyph(const std::string& icon) { return icon.rfind("icon:", 0) == 0 ? icon.substr(5) : icon; }
}  // namespace

// ----- the purchase-done dialog ---------------------------------------------------------------------------------

void BuyInformationUI::Close() {
    // SkipAdsOffers listens to this event and hides the window behind, so both go away on one
    // click.
    OnCloseUI.Invoke();
    Hide();
}

// ----- a pack's cell --------------------------------------------------------------------------------------------

void SkipAdsPanel::SetParts(engine::Text* amount, engine::Text* icon, engine::Text* price) {
    _amount = amount;
    _icon = icon;
    _buyButtonPrice = price;
}

void SkipAdsPanel::Fill(const SkipAdsOfferSO& offer) {
    // OnBuyClick and ShownPacks both work from this remembered offer, so it is set even when a
    // text is gone.
    _offer = offer;
    if (engine::Text* t = _amount.Get()) t->SetText(offer.IsInfinite ? Infinity : std::to_string(offer.Amount));
    if (engine::Text* t = _icon.Get()) t->SetText(Glyph(offer.Icon));
    if (engine::Text* t = _buyButtonPrice.Get())
        t->SetText(IAPPriceDisplayUtility::GetLocalizedPriceText(offer.IAP, "SkipAdsOffers"));
}

void SkipAdsPanel::OnBuyClick() {
    // A cell that was never filled has no offer, and a click on it starts nothing. The event is
    // shared by the cells; the offer it carries tells the window which pack was meant.
    if (_offer) OnBuySkipAdsOfferClick.Invoke(*_offer);
}

// ----- the offer window -----------------------------------------------------------------------------------------

void SkipAdsOffers::SetParts(engine::CanvasGroup* group, engine::Text* header, engine::Text* desc,
                             std::vector<SkipAdsPanel*> panels, BuyInformationUI* buyInfo) {
    _canvasGroup = group;
    _skipAdsOfferHeader = header;
    _skipAdsOfferDesc = desc;
    // A second call replaces the panels instead of adding to them. Their order here is the order
    // in which packs fill them.
    _skipAdsPanels.clear();
    for (SkipAdsPanel* panel : panels) _skipAdsPanels.emplace_back(panel);
    _buyInfoUI = buyInfo;
}

void SkipAdsOffers::Start() {
    if (engine::Text* t = _skipAdsOfferHeader.Get()) t->SetText(engine::Localized("SkipAdsOffer_Header"));
    if (engine::Text* t = _skipAdsOfferDesc.Get()) t->SetText(engine::Localized("SkipAdsOffer_Desc"));
    for (const SkipAdsOfferSO& offer : _offersList.SkipAdsOffers) {
        if (offer.IsEmpty()) continue;
        IapPurchaseRewardEntry entry;
        entry.Product = offer.IAP;
        // The entry points into _offersList, so the list must not be replaced or resized while a
        // registered entry may still be used.
        entry.SkipAdsOffer = &offer;
        IAP::RegisterPurchaseReward(entry);
    }
}

void SkipAdsOffers::OnEnable() {
    BindEvent(true, AdsSystem::OnShowRewarded, this, ENGINE_METHOD(SkipAdsOffers::OnShowRewarded));
    BindEvent(true, SkipAdsPanel::OnBuySkipAdsOfferClick, this, ENGINE_METHOD(SkipAdsOffers::OnBuyClick));
    // The dialog has to be set through SetParts before this runs, or its closing goes unheard.
    if (BuyInformationUI* info = _buyInfoUI.Get())
        BindEvent(true, info->OnCloseUI, this, ENGINE_METHOD(SkipAdsOffers::OnBuyInfoClosed));
}

void SkipAdsOffers::OnDisable() {
    BindEvent(false, AdsSystem::OnShowRewarded, this, ENGINE_METHOD(SkipAdsOffers::OnShowRewarded));
    BindEvent(false, SkipAdsPanel::OnBuySkipAdsOfferClick, this, ENGINE_METHOD(SkipAdsOffers::OnBuyClick));
    if (BuyInformationUI* info = _buyInfoUI.Get())
        BindEvent(false, info->OnCloseUI, this, ENGINE_METHOD(SkipAdsOffers::OnBuyInfoClosed));
}

bool SkipAdsOffers::IsDriving() {
    VehicleDriverMode* mode = VehicleDriverMode::CurrentActiveMode();
    return mode && mode->IsDriving();
}

// Null without a save system, loaded data or a skip-ads record; the window then does not open. The
// save keeps ownership, so the pointer is fetched anew for each attempt.
SkipAdsSaveData* SkipAdsOffers::Record() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveData* data = saves ? saves->Data() : nullptr;
    return data ? data->SkipAds.get() : nullptr;
}

void SkipAdsOffers::OnShowRewarded(RewardedPlacementTypes) {
    ++_rewardedCount;
    const int every = _offersSettings.ShowEveryXRewarded;
    // With a setting of 3, counts 1 and 2 return and count 3 goes on. A setting of 0 cannot be a
    // divisor, so the count itself stands in and, being nonzero, ends the attempt.
    const int remainder = every == 0 ? _rewardedCount : _rewardedCount % every;
    if (remainder != 0) return;
    // The count has already moved on, so a turn reached while driving is dropped, not postponed:
    // with a setting of 3, missing it at 3 means waiting until 6. Driving is checked again after
    // the delay, as the player may have set off meanwhile.
    if (IsDriving()) return;
    StartRoutine(KVQLibrary::DelayedCall([this] { TryToShowSkipAdsOffers(); }, _offersSettings.DelayToShowSkipAds));
}

void SkipAdsOffers::NoteListShape() {
    if (_listNoted) return;
    _listNoted = true;
    const auto& offers = _offersList.SkipAdsOffers;
    if (static_cast<int>(offers.size()) < SkipAdsOffersList::WindowPacks)
        engine::Log::Warning("[SkipAdsOffers] SkipAdsOffersList holds " + std::to_string(offers.size()) + " of its " +
                             std::to_string(SkipAdsOffersList::WindowPacks) + " packs: the window shows those there are");
    for (std::size_t i = 0; i < offers.size(); ++i)
        if (offers[i].IsEmpty())
            engine::Log::Warning("[SkipAdsOffers] SkipAdsOffersList entry " + std::to_string(i) +
                                 " grants nothing: its panel stays empty");
}

void SkipAdsOffers::TryToShowSkipAdsOffers() {
    if (IsDriving()) return;
    if (!engine::Services::Billing().IsInitialized()) return;
    const float now = engine::Time::time();
    // The time is stored further down, once the remaining checks have passed, so a refused attempt
    // does not start the cooldown. The comparison is strict: with a cooldown of 60 and a showing
    // at 100, 160 is still too early.
    if (!(now - _lastShowedSkipAdsOfferTime > _offersSettings.MinCooldownBwOffer)) return;
    SkipAdsSaveData* record = Record();
    if (!record || !record->IsReadyToShowOffer()) return;
    NoteListShape();
    _lastShowedSkipAdsOfferTime = now;
    const auto& offers = _offersList.SkipAdsOffers;
    const std::size_t first = static_cast<std::size_t>(FirstOfferedPack(static_cast<int>(record->BuyedSkipAds.size())));
    std::size_t panel = 0;
    // Looks at three list entries from `first`, while `panel` moves on just for those that grant
    // something. With first = 1 and entry 2 empty, entries 1 and 3 go to panels 0 and 1.
    for (std::size_t i = first; i < first + 3 && i < offers.size() && panel < _skipAdsPanels.size(); ++i) {
        if (offers[i].IsEmpty()) continue;
        if (SkipAdsPanel* p = _skipAdsPanels[panel].Get()) p->Fill(offers[i]);
        ++panel;
    }
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
        FadeCanvasGroupUnscaled(group, 1.0f, FadeSeconds);
    }
    _isShown = true;
}

std::vector<SkipAdsTypes> SkipAdsOffers::ShownPacks() const {
    std::vector<SkipAdsTypes> out;
    // Panels keep their offers after Hide, so without this check a closed window would still
    // report packs.
    if (!_isShown) return out;
    for (const auto& ref : _skipAdsPanels)
        if (const SkipAdsPanel* p = ref.Get(); p && p->Offer()) out.push_back(p->Offer()->Type);
    return out;
}

void SkipAdsOffers::OnBuyClick(const SkipAdsOfferSO& offer) {
    _currentBuyedSkipAdsOffer = offer;
    // The answer to a purchase can arrive after the window is destroyed; the reference then yields
    // null and the callback does nothing.
    engine::Ref<SkipAdsOffers> self = this;
    IAP::MakePurchase(offer.IAP, offer.Price, [self] {
        SkipAdsOffers* window = self.Get();
        if (!window) return;
        if (BuyInformationUI* info = window->_buyInfoUI.Get()) info->Show();
    });
}

void SkipAdsOffers::OnBuyInfoClosed() { Hide(); }

void SkipAdsOffers::Hide() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        // Input is switched off before the fade, so a window on its way out takes no more clicks.
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
        FadeCanvasGroupUnscaled(group, 0.0f, FadeSeconds);
    }
    _isShown = false;
}

// ----- the HUD counter ------------------------------------------------------------------------------------------

void SkipAdsCounterPanel::SetParts(engine::CanvasGroup* group, engine::Text* counter, float appearTime, float showTime) {
    _canvasGroup = group;
    _skipAdsCounter = counter;
    _appearTime = appearTime;
    _showTime = showTime;
}

void SkipAdsCounterPanel::OnEnable() {
    BindEvent(true, SaveSystem::OnLoadSave, this, ENGINE_METHOD(SkipAdsCounterPanel::OnLoadSave));
    BindEvent(true, SkipAdsSaveData::OnUpdateSkipAdsAmount, this, ENGINE_METHOD(SkipAdsCounterPanel::OnUpdateSkipAdsAmount));
}

void SkipAdsCounterPanel::OnDisable() {
    BindEvent(false, SaveSystem::OnLoadSave, this, ENGINE_METHOD(SkipAdsCounterPanel::OnLoadSave));
    BindEvent(false, SkipAdsSaveData::OnUpdateSkipAdsAmount, this, ENGINE_METHOD(SkipAdsCounterPanel::OnUpdateSkipAdsAmount));
    StopRoutine(_showRoutine);
}

void SkipAdsCounterPanel::OnLoadSave(SaveData& data) {
    // Sets the baseline for the next update without showing the panel. After loading 5, an update
    // to 5 shows the counter with no pop, and one to 4 pops it.
    _lastAmount = data.SkipAds ? data.SkipAds->SkipAdsAmount : 0;
    if (engine::Text* t = _skipAdsCounter.Get()) t->SetText(std::to_string(_lastAmount));
}

void SkipAdsCounterPanel::OnUpdateSkipAdsAmount(int amount) {
    // A fade-out still waiting from an earlier update would otherwise cut this showing short.
    StopRoutine(_showRoutine);
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group) {
        group->SetAlpha(0.0f);
        FadeCanvasGroupUnscaled(group, 1.0f, _appearTime);
    }
    if (amount != _lastAmount) {
        if (engine::Text* t = _skipAdsCounter.Get()) {
            t->SetText(std::to_string(amount));
            StartRoutine(KVQLibrary::PopScale(t->transform(), PunchSeconds, true));
        }
    }
    _lastAmount = amount;
    engine::Ref<engine::CanvasGroup> target = group;
    const float appear = _appearTime;
    // The wait runs from the start of the fade-in, not its end: with 0.3 and 2.0 seconds the
    // counter is fully visible for about 1.7 before it fades.
    _showRoutine = StartRoutine(KVQLibrary::DelayedCall(
        [target, appear] {
            if (engine::CanvasGroup* g = target.Get()) FadeCanvasGroupUnscaled(g, 0.0f, appear);
        },
        _showTime));
}

// ----- a reward button's symbol ---------------------------------------------------------------------------------

RewardedAdIconView* RewardedAdIconView::AddTo(engine::Image* icon) {
    if (!icon) return nullptr;
    auto* view = icon->gameObject()->AddComponent<RewardedAdIconView>();
    view->SetParts(icon, RewardedAdIcons::Load());
    return view;
}

void RewardedAdIconView::SetParts(engine::Image* icon, const RewardedAdIcons& icons) {
    _icon = icon;
    _icons = icons;
    Refresh();
}

void RewardedAdIconView::Refresh() {
    engine::Image* icon = _icon.Get();
    // OnEnable may call this before SetParts has supplied the image and icons; SetParts calls it
    // again once they are there.
    if (!icon || !_icons) return;
    SaveSystem* saves = SaveSystem::Instance();
    SaveData* data = saves ? saves->Data() : nullptr;
    // Without loaded data or a record, the button shows the symbol for having no tokens.
    const bool tokens = data && data->SkipAds && data->SkipAds->HasSkipAds();
    icon->SetSprite(_icons->GetIcon(tokens));
}

void RewardedAdIconView::OnEnable() {
    BindEvent(true, SkipAdsSaveData::OnSkipAdsStateChanged, this, ENGINE_METHOD(RewardedAdIconView::Refresh));
    // Changes raised while the view was disabled were not heard, so the symbol is brought up to
    // date here.
    Refresh();
}

void RewardedAdIconView::OnDisable() {
    BindEvent(false, SkipAdsSaveData::OnSkipAdsStateChanged, this, ENGINE_METHOD(RewardedAdIconView::Refresh));
}
