#include "game/monetisation/MonetisationPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <memory>
#include <utility>
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "game/monetisation/AdPause.h"
#include "game/monetisation/AdsSystem.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/KelvaroIapRewardHandler.h"
#include "game/inventory/ItemsContent.h"
#include "game/monetisation/StoreIapPaymentProvider.h"
#include "game/monetisation/RemoveAdsInGameOffer.h"
#include "game/monetisation/SkipAdsOffers.h"
#include "game/ui/MenuWidgets.h"

namespace {

// values: "adsNotReadyUI" (the notice's prefab), "rewardedAdUnitId", "interstitialAdUnitId",
// "bannerAdUnitId" (an ads account's units; the desktop provider needs none).
engine::GameObject* BuildAdsSystem(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* ads = go->AddComponent<AdsSystem>();
    // Before the component registers and starts the service.
    ads->SetNotReadyPrefab(ctx.String("adsNotReadyUI", AdsSystem::DefaultNotReadyPrefab));
    ads->SetAdUnits(ctx.String("rewardedAdUnitId"), ctx.String("interstitialAdUnitId"), ctx.String("bannerAdUnitId"));
    return go;
}

// values: "purchaseTimeoutSeconds" (real seconds before an unanswered purchase fails), "useXsolla",
// "useYookassa" (allow the two web providers), "paymentBlockerTemplate" (the overlay's prefab; empty
// for none), and the object paths "rewardHandler", "storeProvider", "yookassaProvider",
// "xsollaProvider" (any may be empty). The subscription feature's switch comes from content.
engine::GameObject* BuildIAP(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* iap = go->AddComponent<IAP>();
    iap->SetPurchaseTimeoutSeconds(ctx.Float("purchaseTimeoutSeconds", IAP::DefaultPurchaseTimeoutSeconds));
    iap->SetUseXsolla(ctx.Bool("useXsolla", false));
    iap->SetUseYookassa(ctx.Bool("useYookassa", false));
    iap->SetPaymentBlockerTemplate(ctx.String("paymentBlockerTemplate"));
    iap->SetSubscriptionOfferSettings(SubscriptionOfferSettings::Load());
    auto parts = std::make_shared<IAP::Parts>();
    engine::Ref<IAP> ref = iap;
    const std::pair<const char*, engine::GameObject* IAP::Parts::*> paths[] = {
        {"rewardHandler", &IAP::Parts::rewardHandler},
        {"storeProvider", &IAP::Parts::storeProvider},
        {"yookassaProvider", &IAP::Parts::yookassaProvider},
        {"xsollaProvider", &IAP::Parts::xsollaProvider}};
    for (const auto& [key, member] : paths) {
        const std::string path = ctx.String(key);
        if (path.empty()) continue;
        ctx.ResolvePath(
            path,
            [ref, parts, member = member](engine::GameObject* target) {
                (*parts).*member = target;
                if (IAP* i = ref.Get()) i->SetParts(*parts);
            },
            std::string(key) + " of IAP");
    }
    return go;
}

// values: "subscriptionArrowItem" (the item of the subscription's daily reward). The offers' lasting
// effects come from content/settings/InAppSettings.json.
engine::GameObject* BuildKelvaroIapRewardHandler(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* handler = go->AddComponent<KelvaroIapRewardHandler>();
    handler->SetSettings(InAppSettings::Load());
    const std::string arrow = ctx.String("subscriptionArrowItem", "Arrow");
    const Item* item = ItemsContent::Game().Find(arrow);
    if (!item) engine::Log::Warning("[KelvaroIapRewardHandler] No item " + arrow + " for the subscription's daily reward");
    handler->SetSubscriptionArrowItem(item);
    return go;
}

engine::GameObject* BuildStoreIapPaymentProvider(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<StoreIapPaymentProvider>();
    return go;
}

// A dark pill above the hotbar saying that no advert is ready, on a canvas of its own over the HUD,
// the inventory and the pause menu (a refill can be asked for from each), under the shared dialog.
// It takes no touches: the screen under it stays usable for its two seconds.
engine::GameObject* BuildNotReadyNotice(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    auto* canvas = engine::CreateScreenCanvas(world, ctx.name(), 74);
    engine::GameObject* root = canvas->gameObject();
    engine::GameObject* pill = engine::CreateWidget(world, "Pill", root, {0.5f, 0.0f}, {0, 150}, {460, 52});
    auto* back = pill->AddComponent<engine::Image>();
    back->SetColor(engine::Color(0.08f, 0.1f, 0.13f, 0.85f));
    back->SetCornerRadius(26);
    back->SetRaycastTarget(false);
    engine::Text* text = engine::CreateLabel(world, "Text", pill, {0.5f, 0.5f}, {0, 0}, {440, 46}, 24,
                                             engine::Color(0.97f, 0.98f, 1.0f, 1.0f));
    text->SetRaycastTarget(false);
    return root;
}

}  // namespace

// A dimmed full screen over the pause menu and its dialog (and under a full-screen advert), with a
// card: the header, the line saying what comes and pays, and Continue as a wide green button.
void BuildAdPause(engine::World& world) {
    auto* canvas = engine::CreateScreenCanvas(world, "AdPause", 78);
    engine::GameObject* root = canvas->gameObject();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    engine::GameObject* window = engine::CreateWidget(world, "Window", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    window->GetComponent<engine::RectTransform>()->StretchToParent();
    engine::GameObject* card = menu::DimmedCard(world, window, {720, 380}, 0.7f);
    AdPause::Parts parts;
    parts.canvas = canvas;
    parts.raycaster = window->GetComponent<engine::Image>();
    parts.group = group;
    parts.header = menu::Label(world, "Header", card, {0, 125}, {660, 60}, 40);
    parts.desc = menu::Label(world, "Desc", card, {0, 25}, {620, 110}, 26, "", menu::Muted);
    parts.continueButton = menu::TextButton(world, "ContinueButton", card, {0, -115}, {440, 84}, menu::Go, "", 30,
                                            &parts.continueText);
    root->AddComponent<AdPause>()->SetParts(parts);
}

// A dark card with the offer's text, anchored at the bottom centre of the HUD; it parks itself
// below the screen when the scene starts.
void BuildRemoveAdsInGameOffer(engine::World& world, engine::GameObject* hud) {
    engine::GameObject* panel = engine::CreateWidget(world, "RemoveAdsInGameOffer", hud, {0.5f, 0.0f}, {0, 110}, {520, 120});
    auto* back = panel->AddComponent<engine::Image>();
    back->SetColor(menu::Card);
    back->SetSprite("rounded");
    back->SetCornerRadius(18);
    back->SetRaycastTarget(false);
    engine::Text* text = menu::Label(world, "Text", panel, {0, 0}, {490, 100}, 24, "Menu_RemoveAdsInGameOffer");
    text->SetRaycastTarget(false);
    panel->AddComponent<RemoveAdsInGameOffer>()->SetOfferText(text);
}

void RegisterMonetisationPrefabs() {
    engine::PrefabRegistry::Register("AdsSystem", BuildAdsSystem);
    engine::PrefabRegistry::Register("IAP", BuildIAP);
    engine::PrefabRegistry::Register("KelvaroIapRewardHandler", BuildKelvaroIapRewardHandler);
    engine::PrefabRegistry::Register("StoreIapPaymentProvider", BuildStoreIapPaymentProvider);
    engine::PrefabRegistry::Register(AdsSystem::DefaultNotReadyPrefab, BuildNotReadyNotice);
}

// The skip-ad offer: a dimmed window of three pack cards on a canvas of its own above the HUD and
// the inventory, its purchase-done dialog on the canvas above it, and the HUD's token counter
// left of the shop button. Hidden until a rewarded advert opens the window.
void BuildSkipAdsOffers(engine::World& world) {
    auto hidden = [](engine::CanvasGroup* group) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    };
    // The dialog first, so the window can hold it.
    auto* dialogCanvas = engine::CreateScreenCanvas(world, "SkipAdsBuyInformation", 63);
    engine::GameObject* dialogRoot = dialogCanvas->gameObject();
    auto* dialogGroup = dialogRoot->AddComponent<engine::CanvasGroup>();
    hidden(dialogGroup);
    engine::GameObject* dialogWindow = engine::CreateWidget(world, "Window", dialogRoot, {0.5f, 0.5f}, {0, 0}, {0, 0});
    dialogWindow->GetComponent<engine::RectTransform>()->StretchToParent();
    engine::GameObject* dialogCard = menu::DimmedCard(world, dialogWindow, {560, 300}, 0.4f);
    menu::Label(world, "Header", dialogCard, {0, 90}, {520, 56}, 36, "Shop_Congratulations");
    menu::Label(world, "Desc", dialogCard, {0, 15}, {500, 70}, 26, "Shop_YouBuyedOffer", menu::Muted);
    engine::Button* gotIt = menu::TextButton(world, "GotItButton", dialogCard, {0, -90}, {300, 72}, menu::Go, "Note_GotIt", 28);
    auto* buyInfo = dialogRoot->AddComponent<BuyInformationUI>();
    buyInfo->SetCanvasGroup(dialogGroup);
    engine::Ref<BuyInformationUI> infoRef = buyInfo;
    gotIt->onClick.Add([infoRef] {
        if (BuyInformationUI* info = infoRef.Get()) info->Close();
    });

    auto* canvas = engine::CreateScreenCanvas(world, "SkipAdsOffers", 62);
    engine::GameObject* root = canvas->gameObject();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    hidden(group);
    engine::GameObject* window = engine::CreateWidget(world, "Window", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    window->GetComponent<engine::RectTransform>()->StretchToParent();
    engine::GameObject* card = menu::DimmedCard(world, window, {900, 520}, 0.6f);
    engine::Text* header = menu::Label(world, "Header", card, {0, 210}, {820, 56}, 38);
    engine::Text* desc = menu::Label(world, "Desc", card, {0, 150}, {820, 50}, 24, "", menu::Muted);
    std::vector<SkipAdsPanel*> panels;
    for (int i = 0; i < 3; ++i) {
        const float x = -280.0f + 280.0f * static_cast<float>(i);
        engine::GameObject* cell = engine::CreateWidget(world, "Pack" + std::to_string(i), card, {0.5f, 0.5f}, {x, -40}, {240, 300});
        auto* back = cell->AddComponent<engine::Image>();
        back->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.08f));
        back->SetCornerRadius(18);
        engine::Text* icon = menu::Label(world, "Icon", cell, {0, 80}, {200, 90}, 64);
        engine::Text* amount = menu::Label(world, "Amount", cell, {0, 0}, {200, 60}, 40);
        engine::Text* price = nullptr;
        engine::Button* buy = menu::TextButton(world, "BuyButton", cell, {0, -95}, {200, 70}, menu::Go, "", 28, &price);
        auto* panel = cell->AddComponent<SkipAdsPanel>();
        panel->SetParts(amount, icon, price);
        engine::Ref<SkipAdsPanel> panelRef = panel;
        buy->onClick.Add([panelRef] {
            if (SkipAdsPanel* p = panelRef.Get()) p->OnBuyClick();
        });
        panels.push_back(panel);
    }
    engine::Button* close = menu::TextButton(world, "CloseButton", card, {400, 220}, {64, 64}, menu::Card, "", 32);
    if (auto* t = close->GetComponentInChildren<engine::Text>()) t->SetText("✕");
    auto* offers = root->AddComponent<SkipAdsOffers>();
    offers->SetOffers(SkipAdsOffersList::Load());
    offers->SetSettings(SkipAdsSettingsSO::Load());
    offers->SetParts(group, header, desc, panels, buyInfo);
    engine::Ref<SkipAdsOffers> offersRef = offers;
    close->onClick.Add([offersRef] {
        if (SkipAdsOffers* o = offersRef.Get()) o->Hide();
    });
}

void BuildSkipAdsCounter(engine::World& world, engine::GameObject* hud) {
    engine::GameObject* panel = engine::CreateWidget(world, "SkipAdsCounter", hud, {1.0f, 1.0f}, {-140, -160}, {110, 44});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    auto* back = panel->AddComponent<engine::Image>();
    back->SetColor(engine::Color(0.08f, 0.1f, 0.13f, 0.85f));
    back->SetCornerRadius(22);
    back->SetRaycastTarget(false);
    const RewardedAdIcons icons = RewardedAdIcons::Load();
    menu::Label(world, "Icon", panel, {-30, 0}, {40, 40}, 26)->SetText(icons.SkipAdsIcon.rfind("icon:", 0) == 0 ? icons.SkipAdsIcon.substr(5) : icons.SkipAdsIcon);
    engine::Text* counter = menu::Label(world, "Count", panel, {18, 0}, {60, 40}, 26);
    panel->AddComponent<SkipAdsCounterPanel>()->SetParts(group, counter, 0.3f, 2.0f);
}
