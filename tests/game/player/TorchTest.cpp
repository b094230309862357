/*
 * Drives a lit torch through game minutes raised by hand and checks what it costs the carried item
 * and what its flame and bar show. The fixture puts a torch item in the inventory of a player, and
 * wires a Torch to its TorchView, flame and health bar. Each raise of OnNewMinute reaches the lit
 * torch, which takes condition off the active slot every fifth minute and removes the item once it
 * is used up. Put an item in hand before lighting the torch, because Condition reads the active
 * slot. The last test looks at the shipped settings instead of the fixture's.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/PlayerManager.h"
#include "game/player/Torch.h"
#include "game/player/TorchView.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/BlizzardController.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace kvtest {
namespace {

// A torch in the hand of a player whose inventory is the fixture's, with its flame and bar.
class TorchTest : public InventoryManagerTest {
protected:
    TorchTest() {
        torchItem = MakeTool("Torch", ToolTypes::Torch);
        auto* playerObject = engine::GameObject::Create("Player", *world);
        PlayerManager::Parts parts;
        parts.inventory = inventory;
        playerObject->AddComponent<PlayerManager>()->SetParts(parts);

        auto* model = engine::GameObject::Create("TorchModel", *world);
        auto* flame = engine::GameObject::Create("Flame", *world);
        flame->transform()->SetParent(model->transform(), false);
        fire = flame->AddComponent<engine::ParticleSystem>();
        bar = engine::CreatePrimitive(engine::PrimitiveType::Box, "Bar");
        bar->transform()->SetParent(model->transform(), false);
        filler = engine::CreatePrimitive(engine::PrimitiveType::Box, "Filler");
        filler->transform()->SetParent(bar->transform(), false);
        // The full bar is 0.2 long, the base for the half-length and offset figures at the end of
        // the bar test.
        filler->transform()->SetLocalScale({0.2f, 0.01f, 0.01f});
        torch = model->AddComponent<Torch>();
        view = model->AddComponent<TorchView>();
        TorchSettings settings;
        // The loss is a signed change added to the condition, so burning needs a negative number.
        settings._lossPerEvent = -1;
        settings._minutesPerEvent = 5;
        torch->SetSettings(settings);
        torch->SetView(view);
        view->SetTorch(torch);
        view->SetFire(fire);
        view->SetHealthBar(bar, filler->GetComponent<engine::MeshRenderer>());
    }
    // The event is static and outlives the test's world, so its subscribers are dropped here
    // before the next test raises minutes of its own.
    ~TorchTest() override { TimeSystem::OnNewMinute.Clear(); }

    void Minutes(int n) {
        // The minute number keeps rising over separate calls within a test, as a running clock's
        // would.
        for (int i = 0; i < n; ++i) TimeSystem::OnNewMinute.Invoke(++minute);
    }
    // An empty hand reads as -1, which can't be mistaken for a torch burnt down to 0.
    float Condition() const { return inventory->HasActiveItem() ? inventory->ActiveSlot()->Condition() : -1.0f; }

    Tool* torchItem = nullptr;
    Torch* torch = nullptr;
    TorchView* view = nullptr;
    engine::ParticleSystem* fire = nullptr;
    engine::GameObject* bar = nullptr;
    engine::GameObject* filler = nullptr;
    int minute = 0;
};

TEST_F(TorchTest, BurnsOneConditionEveryFiveMinutesAndIsRemovedAtTheFifteenth) {
    inventory->AddFromVision(torchItem, 1, 3.0f);
    ASSERT_TRUE(inventory->HasActiveItem());
    // These unlit minutes must not count towards the first loss: if they did, the fifth minute
    // would come two minutes after lighting, and the check after four would fail.
    Minutes(3);
    EXPECT_FLOAT_EQ(Condition(), 3.0f) << "an unlit torch does not burn";
    torch->Activate();
    EXPECT_TRUE(view->IsAlive());
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_TRUE(fire->gameObject()->activeSelf());

    Minutes(4);
    EXPECT_FLOAT_EQ(Condition(), 3.0f);
    Minutes(1);
    EXPECT_FLOAT_EQ(Condition(), 2.0f);
    // This makes fourteen lit minutes: losses came at the fifth and the tenth, so 3 - 2 leaves 1.
    // The next minute brings the third loss, which reaches 0 and removes the item.
    Minutes(9);
    EXPECT_FLOAT_EQ(Condition(), 1.0f);
    EXPECT_TRUE(torch->IsActive());
    Minutes(1);
    EXPECT_FALSE(inventory->HasActiveItem());
    EXPECT_EQ(inventory->GetItemCount(torchItem), 0);
    EXPECT_FALSE(torch->IsActive());
    EXPECT_FALSE(view->IsAlive());
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(fire->gameObject()->activeSelf());
}

TEST_F(TorchTest, ABlizzardDoublesTheLossWithoutFlippingItsSign) {
    EXPECT_EQ(torch->GetConditionLoss(), -1) << "no blizzard controller: no blizzard";
    auto* blizzard = engine::GameObject::Create("Blizzard", *world)->AddComponent<BlizzardController>();
    EXPECT_EQ(torch->GetConditionLoss(), -1);
    blizzard->SetBlizzardActive(true);
    EXPECT_EQ(torch->GetConditionLoss(), -2);

    inventory->AddFromVision(torchItem, 1, 3.0f);
    torch->Activate();
    Minutes(5);
    EXPECT_FLOAT_EQ(Condition(), 1.0f);
    // The second doubled loss would take 1 to -1, so removal has to cover a condition that passes
    // zero without landing on it.
    Minutes(5);
    EXPECT_FALSE(inventory->HasActiveItem()) << "removed at the tenth minute, twice as fast";
    EXPECT_FALSE(view->IsAlive());
}

TEST_F(TorchTest, TheMinuteCountSurvivesAPutAway) {
    inventory->AddFromVision(torchItem, 1, 50.0f);
    torch->Activate();
    Minutes(4);
    torch->Deactivate();
    EXPECT_FALSE(view->IsAlive());
    // Ten minutes put away neither burn the torch nor reset its count: four lit minutes before and
    // one after make the fifth, and the condition drops from 50 to 49.
    Minutes(10);
    EXPECT_FLOAT_EQ(Condition(), 50.0f);
    torch->Activate();
    Minutes(1);
    EXPECT_FLOAT_EQ(Condition(), 49.0f);
}

TEST_F(TorchTest, TheBarRedrawsOnlyOnAChangeOverOnePercentAndBlendsItsColours) {
    const engine::Color full(0, 1, 0, 1), middle(1, 1, 0, 1), low(1, 0, 0, 1);
    view->SetColors(full, middle, low);
    view->UpdateHealth(0.9f);
    EXPECT_EQ(view->Redraws(), 0) << "a dead flame draws no bar";

    view->OnAlive(1.0f);
    EXPECT_EQ(view->Redraws(), 1);
    // 0.995 is only 0.005 from the drawn 1.0, under the 0.01 threshold, so neither this call nor
    // the return to 1.0 redraws.
    view->UpdateHealth(0.995f);
    view->UpdateHealth(1.0f);
    EXPECT_EQ(view->Redraws(), 1);
    EXPECT_FLOAT_EQ(view->FillAmount(), 1.0f);

    struct Case {
        float health;
        engine::Color colour;
    } cases[] = {
        {0.75f, engine::Color(0.5f, 1, 0, 1)},
        {0.5f, middle},
        {0.25f, engine::Color(1, 0.5f, 0, 1)},
        {0.0f, low},
    };
    // Each half of the range blends between two colours: 0.75 lies midway from middle to full,
    // giving red 0.5 with green 1, and 0.25 midway from low to middle, giving red 1 with green
    // 0.5.
    for (const Case& c : cases) {
        view->UpdateHealth(c.health);
        const engine::Color drawn = view->FillColor();
        EXPECT_NEAR(drawn.r, c.colour.r, 1e-5f) << c.health;
        EXPECT_NEAR(drawn.g, c.colour.g, 1e-5f) << c.health;
        EXPECT_NEAR(drawn.b, c.colour.b, 1e-5f) << c.health;
        EXPECT_FLOAT_EQ(view->FillAmount(), c.health);
    }
    // The filler shortens towards its left end.
    EXPECT_NEAR(filler->transform()->localScale().x, 0.0f, 1e-6f);
    view->UpdateHealth(0.5f);
    // Half of 0.2 is 0.1. A box scales about its centre, so it also moves left by half the lost
    // length, 0.05, which keeps its left end at -0.1.
    EXPECT_NEAR(filler->transform()->localScale().x, 0.1f, 1e-6f);
    EXPECT_NEAR(filler->transform()->localPosition().x, -0.05f, 1e-6f);
}

TEST(TorchContent, TheTorchAssetBurnsDown) {
    const TorchSettings settings = TorchSettings::Load();
    EXPECT_LT(settings._lossPerEvent, 0) << "added to the condition: burning gives a negative number";
    EXPECT_GE(settings._minutesPerEvent, 1);
}

}  // namespace
}  // namespace kvtest
