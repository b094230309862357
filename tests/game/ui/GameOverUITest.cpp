/*
 * Kills a player in a running location and follows the death through the revive price, the
 * player's money, the death screen's button and the save file. A death raises the count in the
 * analytics data, from which the price follows; paying takes the money and brings the player back.
 * Values read through the save system are the ones in memory, while FileData and FileJson read
 * back what was written. Several tests compare the two sides, because a dead player's state must
 * stay out of the slot.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/player/Health.h"
#include "game/shell/save/AnalyticsData.h"
#include "game/shell/save/PlayerHealthSaveData.h"
#include "game/shell/save/PlayerMoneySaveData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/services/AnalyticsSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/GameOverUI.h"
#include "game/wildlife/DamageType.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

// A running location with its player, the analytics counting deaths from start-up and the death
// screen in the scene.
class GameOverUITest : public kvtest::SaveSystemTest {
protected:
    GameOverUITest() {
        saves = StartSaveSystem();
        engine::GameObject::Create("AnalyticsSystem")->AddComponent<AnalyticsSystem>();
        engine::SceneManager::LoadScene("SCENE_01");
        engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        player = MakePlayer({4, 0, 4});
        screen = engine::GameObject::Create("GameOverUI")->AddComponent<GameOverUI>();
        // The clock's restore holds the load open for a moment; saves are refused until it is done.
        Frames(30);
        EXPECT_FALSE(saves->IsRestoringLoadedSave());
    }
    // Goes through the ordinary loss of health, by an amount meant to exceed whatever the player
    // has left, so one call is one death.
    void Die() { player.health->GetHealth().DecreaseHealth(1000.0f); }

    SaveSystem* saves = nullptr;
    Player player{};
    GameOverUI* screen = nullptr;
};

TEST(GameOverSurvivedText, IsTheClocksReadingInTwoDigitsEach) {
    // The labels come from the short table loaded below, so the expected text does not depend on
    // the game's own translations.
    engine::Localization::SetCurrent(std::make_unique<engine::Localization>());
    engine::Localization::Current().LoadFromText(
        "Key\tEnglish\nMenu_SurvivedTime\tSurvived\nMenu_Daysd\td\nMenu_Hoursh\th\nMenu_Minutes\tmin\n");
    const struct {
        int minutesSinceStart;
        const char* text;
    } cases[] = {
        // Dying on the first day at 12:05: the clock's own reading, not two hours since the start.
        {12 * 60 + 5, "Survived 00d 12h 05min"},
        {600, "Survived 00d 10h 00min"},
        {3 * 1440 + 59, "Survived 03d 00h 59min"},
        {100 * 1440, "Survived 100d 00h 00min"},
        {0, "Survived 00d 00h 00min"},
        {-5, "Survived 00d 00h 00min"},
    };
    // Days are minutes / 1440, hours the remainder / 60, and minutes what is left: 3 * 1440 + 59
    // gives 3, 0 and 59. Two digits are a minimum width, so 100 days prints in full, and a
    // negative count reads as zero.
    for (const auto& c : cases) EXPECT_EQ(GameOverUI::SurvivedText(c.minutesSinceStart), c.text) << c.minutesSinceStart;
}

TEST_F(GameOverUITest, TheFirstDeathCostsFortyNineAndTheNextOneInAnotherSlotSixtyNine) {
    Die();
    EXPECT_EQ(screen->Price(), 49);
    // The player has to be alive again for the next Die() to count as a second death.
    player.health->GetHealth().SetHealth(50.0f);
    saves->SetActiveSlot(SaveSlotTypes::Slot2, false);
    Die();
    // Deaths are counted in the analytics shared by all slots, so changing the slot does not bring
    // the price back to 49: the second death costs 29 + 2 * 20 = 69.
    EXPECT_EQ(screen->Price(), 69);
    EXPECT_EQ(saves->Data()->Analytics->Death, 2);
}

TEST_F(GameOverUITest, ExactlyThePriceRevivesWithNothingLeftAndTheChargeIsInTheFile) {
    // Exactly the price of a first death, which checks that the comparison lets an equal amount
    // through.
    saves->SaveSlot()->Money->MoneyFromTasks = 49;
    Die();
    screen->ContinueMoneyButtonClick();
    EXPECT_TRUE(player.health->IsAlive());
    EXPECT_EQ(saves->Money(), 0);
    // Quitting straight after the revive: the file already holds the paid revive.
    world->SendApplicationQuit();
    EXPECT_EQ(FileData().GetSlot(SaveSlotTypes::Slot1)->Money->Money(), 0);
    // Charge and revive must reach the file together; with the money gone but the health at zero,
    // the player would have paid for nothing after a restart.
    EXPECT_GT(FileData().GetSlot(SaveSlotTypes::Slot1)->Health->Health, 0.0f);
}

TEST_F(GameOverUITest, ShortMoneyLeavesThePlayerDeadAndTheMoneyWhereItWasAndShakesTheButton) {
    // Only the two parts this test looks at are attached; the other tests run the screen with
    // none.
    GameOverUI::Parts parts;
    parts.moneyButton = engine::GameObject::Create("MoneyButton")->AddComponent<engine::Button>();
    parts.notEnough = engine::GameObject::Create("NotEnough")->AddComponent<engine::Text>();
    screen->SetParts(parts);
    engine::Transform* button = parts.moneyButton->transform();
    // One short of the 49 that a first death costs.
    saves->SaveSlot()->Money->MoneyFromTasks = 48;
    Die();
    EXPECT_FALSE(parts.notEnough->enabled());
    screen->ContinueMoneyButtonClick();
    EXPECT_FALSE(player.health->IsAlive());
    EXPECT_EQ(saves->Money(), 48);
    EXPECT_TRUE(parts.notEnough->enabled());
    EXPECT_TRUE(engine::Tween::IsTweening(button));

    // Pressed again mid-shake: the first shake is gone and the button comes back to its size,
    // though the game is stopped under the screen.
    Frames(3);
    // Shows that the shake has really moved the button off its size, so the second press
    // interrupts it midway. A new shake that took this displaced scale as its resting size would
    // leave the button wrong at the end.
    EXPECT_GT((button->localScale() - engine::Vector3::one()).magnitude(), 1e-3f);
    screen->ContinueMoneyButtonClick();
    Frames(30);
    EXPECT_FALSE(engine::Tween::IsTweening(button));
    EXPECT_LT((button->localScale() - engine::Vector3::one()).magnitude(), 1e-4f);
}

TEST_F(GameOverUITest, SavesWhileDeadKeepTheSlotAsLastSaved) {
    player.manager->transform()->SetPosition({9, 0, 9});
    // Writes the slot while the player is alive; this is the state the later saves must leave
    // untouched.
    saves->SaveFromPause();
    const engine::Json before = FileJson()["SaveSlots"]["Slots"]["Slot1"];

    player.manager->transform()->SetPosition({20, 0, 20});
    Die();
    // Losing focus and the direct save below are two separate ways to a save, and both are tried
    // while the player is dead.
    world->SendApplicationFocus(false);
    saves->Save(true);

    const engine::Json after = FileJson();
    EXPECT_EQ(after["SaveSlots"]["Slots"]["Slot1"], before) << "the dead player never reaches the file";
    // Also shows that the file was written after the death, so the unchanged slot is not simply
    // the result of no save taking place.
    EXPECT_EQ(after["Analytics"]["Death"].AsInt(), 1) << "the death still counts";
}

TEST_F(GameOverUITest, ADeathBeforeAnySaveLeavesTheSlotFresh) {
    Die();
    saves->SaveFromPause();
    // With no earlier save to keep, the slot must still count as unused; otherwise it would offer
    // a game that begins with a dead player.
    EXPECT_FALSE(FileData().GetSlot(SaveSlotTypes::Slot1)->HasSave);
}

}  // namespace
