/*
 * Opens and closes the ad break overlay by raising the pause event, with the ads system running on
 * the service double. The fixture builds the ads system before the overlay and sets every reading
 * of its clock through now, while fades and slides advance with Frames at 60 frames a second.
 * Payments arrive through a static event and add up in paid. The last test covers the sliding
 * offer panel, which has its own five second timer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/services/TestAdsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/monetisation/AdPause.h"
#include "game/monetisation/AdsData.h"
#include "game/monetisation/AdsSystem.h"
#include "game/monetisation/MonetisationPrefabs.h"
#include "game/monetisation/RemoveAdsInGameOffer.h"
#include "game/shell/save/PlayerMoneySaveData.h"
#include "game/ui/PauseUI.h"
#include "game/shell/save/TutorialData.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

// The ad break as the HUD builds it, over the ads system on the service double, past the tutorial.
class AdPauseTest : public kvtest::SaveSystemTest {
protected:
    AdPauseTest() {
        engine::Localization::Current().LoadFromText(
            "Key\tEnglish\nAdPause_Header\tAd break\nAdPause_Desc\tAn advert comes\nPause_Continue\tContinue\n");
        saves = StartSaveSystem();
        saves->Tutorial()->IsTutorialCompleted = true;
        world->BeginConstruction();
        ads = engine::GameObject::Create("AdsSystem")->AddComponent<AdsSystem>();
        AdsSettings settings;
        settings.StartDelayBeforeShowingInter = 60.0f;
        ads->SetSettings(settings);
        // The lambda reads now on every call, so assigning now moves the ads clock at once.
        // Running frames does not move it.
        ads->SetClock([this] { return now; });
        world->EndConstruction();
        BuildAdPause(*world);
        overlay = engine::FindObjectOfType<AdPause>();
        AdPause::OnAddInterstitialMoney.Add([this](int money) { paid += money; });
        Frames(3);
    }
    ~AdPauseTest() override {
        // The events are static and outlive the fixture; the money handler captures this and would
        // write into a destroyed object during a later test.
        AdPause::OnAddInterstitialMoney.Clear();
        AdsSystem::OnNeedToShowAdPause.Clear();
    }
    engine::CanvasGroup* Group() { return overlay->GetComponent<engine::CanvasGroup>(); }
    void OpenPause() { PauseUI::OnEnterPause.Invoke(); }
    // The path is relative to the overlay and must exist, because the result of Find is used
    // directly.
    engine::GameObject* Part(const char* path) { return overlay->transform()->Find(path)->gameObject(); }
    void PressContinue() { Part("Window/Panel/ContinueButton")->GetComponent<engine::Button>()->Press(); }

    SaveSystem* saves = nullptr;
    AdsSystem* ads = nullptr;
    AdPause* overlay = nullptr;
    double now = 0.0;
    int paid = 0;
};

TEST_F(AdPauseTest, ShowsItsTextsAndFadesInOnceDue) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(Part("Window/Panel/Header")->GetComponent<engine::Text>()->text(), "Ad break");
    EXPECT_FALSE(overlay->GetComponent<engine::Canvas>()->enabled());
    // The 60 s start delay is already over at 100, so this refusal comes from the longer wait
    // before the first ad break.
    now = 100.0;
    OpenPause();
    EXPECT_FALSE(overlay->IsActive()) << "not in the first 300 s";
    now = 300.0;
    OpenPause();
    ASSERT_TRUE(overlay->IsActive());
    EXPECT_TRUE(overlay->GetComponent<engine::Canvas>()->enabled());
    EXPECT_TRUE(Group()->blocksRaycasts());
    EXPECT_TRUE(Group()->interactable());
    // 30 frames are half a second, so a one second fade is near 0.5; the wide bounds leave room
    // for its curve. The next 32 frames take it past the end.
    Frames(30);
    EXPECT_GT(Group()->alpha(), 0.3f);
    EXPECT_LT(Group()->alpha(), 0.7f);
    Frames(32);
    EXPECT_EQ(Group()->alpha(), 1.0f);
}

TEST_F(AdPauseTest, ContinuePaysOnlyWhenTheInterstitialIsAccepted) {
    now = 300.0;
    OpenPause();
    ASSERT_TRUE(overlay->IsActive());
    PressContinue();
    EXPECT_EQ(paid, 30);
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_FALSE(Group()->blocksRaycasts());
    EXPECT_EQ(Group()->alpha(), 0.0f) << "hidden at once, no fade";
    PressContinue();
    EXPECT_EQ(paid, 30) << "once";

    // The next break, when the interstitial is refused at that moment: nothing paid, still closed.
    now = 1000.0;
    Frames(30);  // the accepted interstitial shows and closes; its cooldown runs from here
    // 400 s after the close, which is past both the interstitial cooldown and the 300 s between
    // breaks.
    now = 1400.0;
    OpenPause();
    ASSERT_TRUE(overlay->IsActive());
    // Ads go off only after the overlay has opened, so the refusal happens at the press and not at
    // the pause.
    AdsSystem::Data()->IsAdsEnabled = false;
    PressContinue();
    EXPECT_EQ(paid, 30);
    EXPECT_FALSE(overlay->IsActive());
}

TEST_F(AdPauseTest, TheRemoveAdsPanelSlidesForFiveSecondsFromTheFirstShow) {
    engine::Screen::SetSize(1280, 720);
    engine::GameObject* hud = engine::GameObject::Create("HUD");
    BuildRemoveAdsInGameOffer(*world, hud);
    auto* panel = engine::FindObjectOfType<RemoveAdsInGameOffer>();
    Frame();
    const engine::Vector3 shown = panel->ShowPosition();
    EXPECT_FLOAT_EQ(panel->HidePosition().y, shown.y - 216.0f);
    EXPECT_EQ(panel->transform()->localPosition(), panel->HidePosition());
    panel->HideOffer();
    EXPECT_EQ(panel->transform()->localPosition(), panel->HidePosition()) << "hidden: nothing to do";

    panel->ShowOffer();
    Frames(90);
    EXPECT_EQ(panel->transform()->localPosition(), shown);
    Frames(120);  // 3.5 s after the first show
    panel->ShowOffer();
    // 90 + 120 + 96 = 306 frames, or 5.1 s. Had the second show restarted the timer, the panel
    // would stay up until 8.5 s.
    Frames(96);  // 5.1 s
    EXPECT_FALSE(panel->IsShown()) << "a second show does not extend the five seconds";
    Frames(70);
    EXPECT_EQ(panel->transform()->localPosition(), panel->HidePosition());

    int disabled = 0;
    RemoveAdsInGameOffer::OnAdsDisabledByRV.Add([&] { ++disabled; });
    panel->ShowOffer();
    panel->RemoveAdsByRV();
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(panel->IsShown());
    // The handler refers to the local counter, so it has to go before the test returns.
    RemoveAdsInGameOffer::OnAdsDisabledByRV.Clear();
    engine::Screen::Reset();
}

}  // namespace
