/*
 * Presses the difficulty window's buttons through their handlers, lets frames pass for the
 * animations, and checks the choice both on the window and in the save data. The save system and
 * the game controller are created before the window, because accepting writes the chosen level
 * into the save. A separate table at the end checks the revive price without any scene.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Screen.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/ui/DifficultyWindow.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/HudPrefabs.h"
#include "tests/game/shell/ShellTest.h"

namespace {

class DifficultyWindowTest : public kvtest::ShellTest {
protected:
    DifficultyWindowTest() {
        engine::Screen::SetSize(1280, 720);
        saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        // The registry is reached through static calls and may still hold the prefab from an
        // earlier test, so it is filled only when the entry is absent.
        if (!engine::PrefabRegistry::Has(DifficultyWindow::Prefab)) RegisterHudPrefabs();
        root = engine::Instantiate(DifficultyWindow::Prefab, engine::Vector3{});
        window = root->GetComponentInChildren<DifficultyWindow>(true);
        Frames(2);
        window->Show();
    }
    // The screen size is static state and would otherwise carry over into the next test.
    ~DifficultyWindowTest() override { engine::Screen::Reset(); }
    // Converts to whole frames at 60 per second; adding 0.5 rounds to the nearest, so a product
    // just under a whole number does not lose a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    float Scale(const char* button) const {
        return window->transform()->Find(std::string("Panel/") + button)->localScale().x;
    }

    SaveSystem* saves = nullptr;
    engine::GameObject* root = nullptr;
    DifficultyWindow* window = nullptr;
};

TEST_F(DifficultyWindowTest, AcceptBeforeAChoiceDoesNothing) {
    int set = 0;
    // The event is static and the handler refers to a local, so the token must be removed before
    // the test returns.
    const auto token = DifficultyWindow::OnSetDifficulty.Add([&] { ++set; });
    EXPECT_FALSE(window->CanAccept());
    window->OnAcceptButtonClick();
    EXPECT_EQ(set, 0);
    EXPECT_FALSE(saves->Difficulty()->IsDifficultyChoosen);
    DifficultyWindow::OnSetDifficulty.Remove(token);
}

TEST_F(DifficultyWindowTest, OnlyTheNewestChoiceEndsEnlarged) {
    window->OnHardButtonClick();
    Seconds(0.1f);
    // Pressed six frames after Hard, so Hard has to return to normal size from wherever its
    // animation had got to.
    window->OnEasyButtonClick();
    Seconds(0.5f);
    EXPECT_NEAR(Scale("EasyButton"), DifficultyWindow::ChosenScale, 1e-3f);
    EXPECT_NEAR(Scale("HardButton"), 1.0f, 1e-3f);
    EXPECT_NEAR(Scale("NormalButton"), 1.0f, 1e-3f);
    EXPECT_EQ(window->ChosenDifficulty(), Difficulties::Easy);
    EXPECT_FALSE(window->Description().empty());
}

TEST_F(DifficultyWindowTest, AcceptSavesTheLevelWithItsCoefficientsResumesAndRemovesTheWindow) {
    int set = 0;
    const auto token = DifficultyWindow::OnSetDifficulty.Add([&] { ++set; });
    window->OnHardButtonClick();
    window->OnAcceptButtonClick();
    EXPECT_EQ(set, 1);
    DifficultyData* difficulty = saves->Difficulty();
    EXPECT_EQ(difficulty->Difficulty, Difficulties::Hard);
    EXPECT_TRUE(difficulty->IsDifficultyChoosen);
    // The expected coefficients come from the same SetDifficulty call, so retuning the numbers
    // does not break this test; it checks that accepting applies them.
    DifficultyData expected;
    expected.SetDifficulty(Difficulties::Hard);
    EXPECT_FLOAT_EQ(difficulty->NeedsCoef, expected.NeedsCoef);
    EXPECT_FLOAT_EQ(difficulty->DamageCoef, expected.DamageCoef);
    EXPECT_NE(saves->DumpData().Dump().find("\"Difficulty\":\"Hard\""), std::string::npos)
        << "the save tree holds the level";
    // Held through a Ref, which reads as null once the object is destroyed; the plain root pointer
    // could not be checked for that.
    engine::Ref<engine::GameObject> kept = root;
    Seconds(0.6f);
    EXPECT_EQ(kept.Get(), nullptr) << "the template is gone half a second later";
    DifficultyWindow::OnSetDifficulty.Remove(token);
}

}  // namespace

namespace {

// The price is 29 + 20 * deaths with the count held at zero or above: 1 gives 49, 2 gives 69, and
// -3 gives 29 just as 0 does.
TEST(GameOverPrice, GrowsByTwentyPerDeathAndCountsANegativeCountAsNone) {
    const struct {
        int deaths;
        int price;
    } cases[] = {{1, 49}, {2, 69}, {0, 29}, {-3, 29}};
    for (const auto& c : cases) EXPECT_EQ(GameOverUI::RevivePrice(c.deaths), c.price) << c.deaths;
}

}  // namespace
