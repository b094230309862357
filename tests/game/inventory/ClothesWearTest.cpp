/*
 * Checks how worn garments lose condition by the minute, through hits and by breaking, in what
 * order their end is announced, and how much warmth clothes and a torch give. Wear() puts a
 * garment into the inventory and on the body, so its condition can be read in two places: Stored()
 * finds the inventory's slot and Worn() reads the body's. The fixture writes three ClothesHandler
 * events into `events`, which tests clear after dressing so that it holds what the checked call
 * raised. Minutes and hits come in through static events, as they would in play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/construction/ConstructionRoomChecker.h"
#include "game/inventory/ClothesHandler.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/InAppData.h"
#include "game/player/HealthController.h"
#include "game/player/PlayerTemperature.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/difficulty/DifficultySettingsSO.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/BlizzardController.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

using kvtest::InventoryManagerTest;

class ClothesWearTest : public InventoryManagerTest {
protected:
    ClothesWearTest() {
        hat = MakeCloth("Hat", ClothTypes::Head);
        jacket = MakeCloth("Jacket", ClothTypes::Body);
        boots = MakeCloth("Boots", ClothTypes::Shoes);
        // The same base loss on all three garments keeps the expected numbers a matter of the
        // factors alone.
        for (Cloth* cloth : {hat, jacket, boots}) cloth->LossPerMinute = 0.1f;
        clothes = inventory->ClothesHandler();
        // The returned ids let the destructor take off exactly these handlers. They capture
        // `this`, so they must not outlive the fixture.
        changed = ClothesHandler::OnClothesChanged.Add([this](const ClothesHandler::Clothes&) { events.push_back("Changed"); });
        state = ClothesHandler::OnEquippedClothesStateChanged.Add(
            [this](const ClothesHandler::Clothes&) { events.push_back("State"); });
        destroyed = ClothesHandler::OnDestroyClothes.Add([this](const Item* item, int count) {
            // Whether the garment was still in the inventory when its loss was announced.
            const bool stored = Stored(item) != nullptr;
            events.push_back("Destroy " + item->name + " " + std::to_string(count) + (stored ? " stored" : " gone"));
        });
    }
    ~ClothesWearTest() override {
        ClothesHandler::OnClothesChanged.Remove(changed);
        ClothesHandler::OnEquippedClothesStateChanged.Remove(state);
        ClothesHandler::OnDestroyClothes.Remove(destroyed);
        // Ends the fishing also after a test that left before its own finish, so it cannot slow
        // the wear in the next one.
        MiniGame::OnFinishMiniGame.Invoke(MiniGameTypes::Fishing);
    }

    // Gives null when the inventory does not hold the item, which the tests use as the sign that a
    // garment is gone.
    InventoryManager::SlotPtr Stored(const Item* item) const {
        return InventoryManager::TryToGetContainableItem(inventory->Items(), item, false, 0.0f);
    }
    // Puts the garment into the inventory at `condition` and wears it.
    void Wear(Cloth* cloth, float condition) {
        // A failed ASSERT leaves just this function and not the calling test, which goes on with
        // the garment unworn.
        ASSERT_TRUE(inventory->Add(cloth, 1, condition));
        inventory->WearClothItem(Stored(cloth), false, true);
    }
    // The slot's multipliers come from the difficulty table at every read.
    void SetConditionLoss(float coefficient) {
        auto table = std::make_shared<DifficultySettingsSO>();
        auto row = std::make_shared<DifficultyLevelSettings>();
        // The single row takes the save's own difficulty, so it is the row that applies whatever
        // difficulty the save has.
        row->Difficulty = saves->Difficulty()->Difficulty;
        row->ConditionLossCoefficient = coefficient;
        table->Levels = {row};
        saves->SetDifficultySettings(table);
    }
    // The body has one slot for each cloth type, indexed by the enum's value. The slot stays after
    // its garment is lost and then answers IsEmpty() with true.
    float Worn(ClothTypes place) const { return clothes->CurrentClothes()[static_cast<int>(place)]->Condition(); }

    Cloth* hat = nullptr;
    Cloth* jacket = nullptr;
    Cloth* boots = nullptr;
    ClothesHandler* clothes = nullptr;
    std::vector<std::string> events;
    int changed = 0, state = 0, destroyed = 0;
};

// Every factor of the wear per game minute, on a garment losing 0.1 a minute on its own.
TEST_F(ClothesWearTest, TheWearPerMinuteTakesEveryFactor) {
    struct Case {
        const char* what;
        float difficulty;
        float blizzard;  // 0: no blizzard controller in the scene
        bool blizzardActive;
        bool indoors;
        bool fishing;
        float offer;
        float loss;
    };
    // The factors multiply: the last case is 0.1 x 1.5 x 2 x 0.5 = 0.15. Fishing leaves a fifth of
    // the wear, 0.02. A blizzard that is over, or one seen from a closed room, counts as 1
    // although its multiplier is still set to 2.
    const Case cases[] = {
        {"plain", 1.0f, 0.0f, false, false, false, 1.0f, 0.1f},
        {"blizzard x2", 1.0f, 2.0f, true, false, false, 1.0f, 0.2f},
        {"blizzard over", 1.0f, 2.0f, false, false, false, 1.0f, 0.1f},
        {"blizzard seen from a closed room", 1.0f, 2.0f, true, true, false, 1.0f, 0.1f},
        {"fishing", 1.0f, 0.0f, false, false, true, 1.0f, 0.02f},
        {"bought clothes offer", 1.0f, 0.0f, false, false, false, 0.5f, 0.05f},
        {"hard, blizzard and the offer", 1.5f, 2.0f, true, false, false, 0.5f, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetConditionLoss(c.difficulty);
        saves->Data()->IAP->SpecialOffers.ClothesConditionKoef = c.offer;
        engine::GameObject* weather = nullptr;
        if (c.blizzard > 0.0f) {
            weather = engine::GameObject::Create("Blizzard");
            auto* blizzard = weather->AddComponent<BlizzardController>();
            blizzard->SetClothesWearMultiplier(c.blizzard);
            blizzard->SetBlizzardActive(c.blizzardActive);
            if (c.indoors) ConstructionRoomChecker::OnEnterClosedRoom.Invoke();
        }
        if (c.fishing) MiniGame::OnStartMiniGame.Invoke(MiniGameTypes::Fishing);
        // Worn once the case's conditions are in place and at full condition, so one minute's loss
        // can be read straight from the difference.
        Wear(jacket, 100.0f);

        TimeSystem::OnNewMinute.Invoke(1);
        EXPECT_NEAR(Worn(ClothTypes::Body), 100.0f - c.loss, 1e-4f);
        EXPECT_NEAR(Stored(jacket)->Condition(), 100.0f - c.loss, 1e-4f) << "the stored garment wears with the worn one";

        if (c.fishing) MiniGame::OnFinishMiniGame.Invoke(MiniGameTypes::Fishing);
        // Each case undoes what it set up. The static instance is cleared because it would
        // otherwise still name the destroyed controller, and the jacket is removed so that the
        // next case finds a single one, at 100.
        if (weather) {
            ConstructionRoomChecker::OnExitClosedRoom.Invoke();
            engine::DestroyImmediate(weather);
            BlizzardController::ClearInstance();
        }
        inventory->Remove(jacket, 1, false);
    }
}

TEST_F(ClothesWearTest, AGarmentWornToNothingIsAnnouncedThenGoneFromTheInventory) {
    // 0.05 is less than a minute's loss, so the first minute finishes the jacket, while the boots
    // go on from 50 to 49.9.
    Wear(jacket, 0.05f);
    Wear(boots, 50.0f);
    const float weight = inventory->Weight()->CurrentWeight();
    events.clear();
    TimeSystem::OnNewMinute.Invoke(1);
    // The minute's wear announces the loss while the garment can still be found in the inventory.
    // Changed and State follow once each, after the garment's own event.
    EXPECT_EQ(events, (std::vector<std::string>{"Destroy Jacket -1 stored", "Changed", "State"}));
    EXPECT_EQ(Stored(jacket), nullptr);
    EXPECT_TRUE(clothes->CurrentClothes()[static_cast<int>(ClothTypes::Body)]->IsEmpty());
    EXPECT_FLOAT_EQ(inventory->Weight()->CurrentWeight(), weight - jacket->Weight);
    EXPECT_NEAR(Worn(ClothTypes::Shoes), 49.9f, 1e-4f);
}

TEST_F(ClothesWearTest, AnAnimalHitTakesItsClothDamageFromEveryWornPiece) {
    Wear(hat, 100.0f);
    Wear(jacket, 100.0f);
    // 4 is below the hit's 5, so the boots are lost in the same hit that takes the other two from
    // 100 to 95. The full damage goes to each piece and is not shared out.
    Wear(boots, 4.0f);
    events.clear();
    HealthController::OnClothDamage.Invoke(5.0f);
    EXPECT_FLOAT_EQ(Worn(ClothTypes::Head), 95.0f);
    EXPECT_FLOAT_EQ(Worn(ClothTypes::Body), 95.0f);
    EXPECT_EQ(Stored(boots), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"Destroy Boots -1 gone", "Changed", "State"}))
        << "after a hit the loss is announced once the garment is gone";

    events.clear();
    // Takes the two remaining pieces in spite of their 95. Each has its own Destroy event, but
    // Changed and State come once for the whole call.
    clothes->BreakEquippedClothes();
    EXPECT_EQ(events, (std::vector<std::string>{"Destroy Hat -1 gone", "Destroy Jacket -1 gone", "Changed", "State"}));
    // The worn garments have left the inventory as well, whose eight places are all empty.
    EXPECT_EQ(Describe(inventory->Items()), "- - - - - - - -");
}

TEST_F(ClothesWearTest, NothingWornRaisesNothingByTheMinute) {
    // Added without WearClothItem, so the jacket is carried and none of the three kinds of damage
    // may reach it or raise an event.
    ASSERT_TRUE(inventory->Add(jacket, 1, 100.0f));
    events.clear();
    TimeSystem::OnNewMinute.Invoke(1);
    HealthController::OnClothDamage.Invoke(5.0f);
    clothes->BreakEquippedClothes();
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(Stored(jacket)->Condition(), 100.0f) << "a garment carried, not worn, does not wear";
}

// The player's warmth from the gear: worn clothes by their condition, and a torch only while it
// is in hand.
TEST_F(ClothesWearTest, WornClothesWarmByConditionAndATorchOnlyWhileHeld) {
    auto* warmth = inventory->gameObject()->AddComponent<PlayerTemperature>();
    warmth->SetTorchTemperature(4.0f);
    jacket->Temperature = 10.0f;
    boots->Temperature = 2.0f;
    Wear(jacket, 50.0f);
    Wear(boots, 100.0f);
    // With the boots giving their full 2, the jacket gives 6.5 of its 10 at condition 50: warmth
    // falls more slowly than condition, and a plain product would give 7 in all.
    EXPECT_FLOAT_EQ(warmth->ClothesTemperature(), 8.5f);

    Tool* torch = MakeTool("Torch", ToolTypes::Torch);
    Tool* axe = MakeTool("Axe", ToolTypes::Axe);
    Weapon* knife = MakeWeapon("Knife", WeaponTypes::Knife);
    // The list's type is spelled out because the three pointers have different types, from which
    // no common one would be deduced.
    for (const Item* item : std::initializer_list<const Item*>{torch, axe, knife}) ASSERT_TRUE(inventory->Add(item, 1, 100.0f));
    inventory->TakeActiveItem(Stored(torch));
    EXPECT_FLOAT_EQ(warmth->BonusesTemperature(), 4.0f);
    // The total is the sum of both parts, 8.5 from the clothes and 4 from the torch.
    EXPECT_FLOAT_EQ(warmth->Temperature(), 12.5f);
    inventory->TakeActiveItem(Stored(knife));
    EXPECT_EQ(warmth->BonusesTemperature(), 0.0f) << "a weapon replaced the torch";
    // The torch is taken up again before each way of losing it, so every zero below is a bonus
    // that went away and not one that was never there.
    inventory->TakeActiveItem(Stored(torch));
    inventory->TakeActiveItem(Stored(axe));
    EXPECT_EQ(warmth->BonusesTemperature(), 0.0f) << "another tool replaced it";
    inventory->TakeActiveItem(Stored(torch));
    inventory->ClearActiveSlot();
    EXPECT_EQ(warmth->BonusesTemperature(), 0.0f) << "put away";

    inventory->TakeActiveItem(Stored(torch));
    // OnUnEquip() makes the component drop the bonus while the torch stays the inventory's active
    // item. OnLoadSave() then has to find it there, since no new equipping takes place.
    warmth->OnUnEquip();
    warmth->OnLoadSave(*saves->Data());
    EXPECT_FLOAT_EQ(warmth->BonusesTemperature(), 4.0f) << "a game loaded with the torch in hand";
    // The loss of 100 uses up the whole torch. The bonus has to end with it, although nothing was
    // put away or taken in its place.
    EXPECT_TRUE(inventory->TryToChangeActiveSlotCondition(-100.0f));
    EXPECT_EQ(warmth->BonusesTemperature(), 0.0f) << "the torch burnt out in hand";
}

}  // namespace
