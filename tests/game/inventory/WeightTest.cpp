/*
 * Checks how much a player can carry, how changes are announced, and which cell size the inventory
 * grid picks for a number of items. The carry weight is the base plus all bonuses, multiplied by
 * strength; the load is measured against it, but free space against the base alone. Subscription
 * and strength come from singletons, so tests that change them clear the instances first.
 * Announcements are recorded as pairs of current and maximum weight.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/inventory/InventorySettingsSO.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/monetisation/IAP.h"
#include "game/progression/SkillSystem.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

// Reports a running subscription, which adds 10 before strength is applied: a base of 30 becomes
// 40.
class Subscribed : public IAP {
public:
    bool IsSubscriptionEffectiveActive() const override { return true; }
};

// Multiplies the whole sum, bonuses included, and not just the base.
class Strong : public SkillSystem {
public:
    float MaxWeightCoef() const override { return 1.2f; }
};

class WeightTest : public kvtest::InventoryTest {
protected:
    // The listener is added after the base weight is set, so setting up leaves nothing in
    // announced and the tests can count from zero.
    WeightTest() {
        weight = engine::GameObject::Create("Player")->AddComponent<InventoryWeightHandler>();
        weight->SetMaxWeight(30.0f);
        InventoryWeightHandler::OnChangeInventoryWeight.Add(
            [this](float current, float maximum) { announced.emplace_back(current, maximum); });
    }

    InventoryWeightHandler* weight = nullptr;
    std::vector<std::pair<float, float>> announced;
};

TEST_F(WeightTest, TheCarryWeightIsTheBasePlusEveryBonusTimesStrength) {
    struct Bonuses {
        float effects, rewarded, permanent, firstOffer, native;
        bool subscribed, strong;
        float expected;
    };
    // Rows with a single bonus show that each source counts by itself. The last two reach 60 by
    // different routes: 30 + 20 + 10 for the subscription, and (30 + 20) x 1.2 for strength.
    const Bonuses cases[] = {
        {0, 0, 0, 0, 0, false, false, 30.0f},
        {0, 0, 10, 0, 0, true, true, 60.0f},  // (30 + 10 + 10) x 1.2
        {5, 0, 0, 0, 0, false, false, 35.0f},
        {0, 15, 0, 0, 0, false, false, 45.0f},
        {0, 0, 0, 7, 0, false, false, 37.0f},
        {0, 0, 0, 0, 4, false, false, 34.0f},
        {2, 3, 4, 5, 6, true, false, 60.0f},
        {2, 3, 4, 5, 6, false, true, 60.0f},  // 50 x 1.2
    };
    for (const Bonuses& c : cases) {
        // Forgets the singletons of the row before, or its subscription or strength would count in
        // this one too.
        SingletonInstances::ClearAll();
        if (c.subscribed) engine::GameObject::Create("IAP")->AddComponent<Subscribed>();
        if (c.strong) engine::GameObject::Create("Skills")->AddComponent<Strong>();
        auto* handler = engine::GameObject::Create("Player")->AddComponent<InventoryWeightHandler>();
        handler->SetMaxWeight(30.0f);
        handler->ChangeWeightBonus(c.effects);
        handler->OnRVWeightBonus(c.rewarded);
        handler->OnPermanentWeightBonus(c.permanent);
        handler->OnFirstOfferPermanentWeightBonus(c.firstOffer);
        handler->OnNativeWeightBonus(c.native);
        EXPECT_FLOAT_EQ(handler->MaxWeight(), c.expected)
            << c.effects << " " << c.rewarded << " " << c.permanent << " " << c.firstOffer << " " << c.native
            << " subscribed=" << c.subscribed << " strong=" << c.strong;
        // Only the base makes room.
        EXPECT_FLOAT_EQ(handler->FreeSpace(), 30.0f);
    }
}

TEST_F(WeightTest, BonusesComeAndGoAndEveryChangeIsAnnounced) {
    // 30 + 5 + 12 = 47.
    weight->ChangeWeightBonus(5.0f);
    weight->OnRVWeightBonus(12.0f);
    EXPECT_FLOAT_EQ(weight->MaxWeight(), 47.0f);
    // This bonus is taken back by adding its negative, while the rewarded one has its own call
    // that needs no amount.
    weight->ChangeWeightBonus(-5.0f);
    weight->OnFinishRVWeightBonus();
    EXPECT_FLOAT_EQ(weight->MaxWeight(), 30.0f);
    // Four calls, four announcements: index 1 is the state with both bonuses, index 3 the state
    // with none.
    ASSERT_EQ(announced.size(), 4u);
    EXPECT_EQ(announced[1], std::make_pair(0.0f, 47.0f));
    EXPECT_EQ(announced[3], std::make_pair(0.0f, 30.0f));

    // The subscription changes outside: the state is announced again on request.
    SingletonInstances::ClearAll();
    engine::GameObject::Create("IAP")->AddComponent<Subscribed>();
    weight->RefreshWeightState();
    EXPECT_EQ(announced.back(), std::make_pair(0.0f, 40.0f));
    // The inventory's announcement replaces the base one.
    bool baseRaised = false;
    // This event belongs to the one handler, unlike the static one. Whoever wants the player's
    // weight has to listen to the static event.
    weight->OnChangeWeight.Add([&](float, float) { baseRaised = true; });
    weight->AddWeight(1.0f);
    EXPECT_FALSE(baseRaised);
}

TEST_F(WeightTest, WeightMovesOnlyByNonNegativeAmountsAndTheLoadUsesTheCarryWeight) {
    weight->UpdateWeight(12.0f);
    weight->AddWeight(-5.0f);
    EXPECT_FLOAT_EQ(weight->CurrentWeight(), 12.0f);
    EXPECT_EQ(announced.size(), 2u) << "a negative add still announces";
    weight->RemoveWeight(-5.0f);
    EXPECT_FLOAT_EQ(weight->CurrentWeight(), 12.0f);
    // Only the sign of the amount is checked, not the result: 12 - 20 gives -8.
    weight->RemoveWeight(20.0f);
    EXPECT_FLOAT_EQ(weight->CurrentWeight(), -8.0f) << "the next recount mends it";
    weight->UpdateWeight(36.0f);
    weight->OnPermanentWeightBonus(10.0f);
    EXPECT_FLOAT_EQ(weight->WeightLoad(), 36.0f / 40.0f);
    // 30 - 36 = -6: the bonus of 10 raises the carry weight to 40 but makes no room.
    EXPECT_FLOAT_EQ(weight->FreeSpace(), -6.0f);

    // A store that may carry nothing is overloaded by anything.
    WeightHandler* box = engine::GameObject::Create("Box")->AddComponent<WeightHandler>();
    std::vector<float> boxAnnounced;
    box->OnChangeWeight.Add([&](float current, float) { boxAnnounced.push_back(current); });
    // No maximum and nothing carried must give 0, not the NaN of 0 / 0.
    EXPECT_EQ(box->WeightLoad(), 0.0f);
    box->AddWeight(0.5f);
    EXPECT_GT(box->WeightLoad(), 1.0f);
    EXPECT_EQ(boxAnnounced, std::vector<float>{0.5f});
}

TEST_F(WeightTest, TheGridTakesTheFirstCellSizeThatStillApplies) {
    InventorySettingsSO settings;
    // The first number is a limit the item count must stay below: 15 takes the first row, 16 the
    // second. Rows have to be in rising order because the first match wins, and a count past all
    // limits, such as 40, gets the last row.
    settings.CellSizes = {{16, 120, 12, 12}, {24, 100, 10, 10}, {32, 84, 8, 8}};
    EXPECT_EQ(settings.GetInventoryCellSize(5), settings.CellSizes[0]);
    EXPECT_EQ(settings.GetInventoryCellSize(15), settings.CellSizes[0]);
    EXPECT_EQ(settings.GetInventoryCellSize(16), settings.CellSizes[1]);
    EXPECT_EQ(settings.GetInventoryCellSize(40), settings.CellSizes[2]);
    EXPECT_EQ(settings.GetInventoryCellSize(-1), settings.CellSizes[0]);
    // An empty table is a content fault, not a crash.
    EXPECT_EQ(settings.GetContainerCellSize(3), InventoryCellSizeData());
    EXPECT_NE(settings.CellSizes[0].GetHashCode(), settings.CellSizes[1].GetHashCode());
}

}  // namespace
