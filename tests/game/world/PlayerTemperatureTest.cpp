/*
 * Feeds fire and zone colliders straight into a player's trigger handlers and reads back the
 * inside, bonus and total temperatures. Fires count only once a measuring frame has run, so those
 * checks step frames, while zone and closed-room changes are read back right after the call. The
 * fixture counts the static freeze events to see when the screen frosts over and clears. The
 * garment formula is a static function and is tested without a world.
 */
#include <gtest/gtest.h>

#include "game/construction/ConstructionRoomChecker.h"
#include "game/player/PlayerTemperature.h"
#include "game/world/TemperatureZone.h"
#include "WorldTest.h"

using engine::GameObject;
using engine::Vector3;

namespace kvtest {
namespace {

class PlayerTemperatureTest : public SurvivalWorldTest {
protected:
    PlayerTemperatureTest() {
        body = GameObject::Create("Player", *world);
        warmth = body->AddComponent<PlayerTemperature>();
        // The events are static and the lambdas capture this, so the destructor must remove both
        // tokens or a later test would call into a destroyed fixture.
        enterFreeze = PlayerTemperature::OnEnterFreezeZone.Add([this] { ++freezeEntered; });
        exitFreeze = PlayerTemperature::OnExitFreezeZone.Add([this] { ++freezeLeft; });
    }
    ~PlayerTemperatureTest() override {
        PlayerTemperature::OnEnterFreezeZone.Remove(enterFreeze);
        PlayerTemperature::OnExitFreezeZone.Remove(exitFreeze);
    }
    // Spawns the prefab at the origin with its two fields overridden. The position is not
    // important, because the zone test calls the trigger handlers itself and runs no frames.
    GameObject* MakeZone(float temperature, bool freezeUI) {
        return engine::Instantiate("TemperatureZone", Vector3{}, nullptr,
                                   engine::Json::Object({{"temperature", temperature}, {"freezeUI", freezeUI}}));
    }

    GameObject* body = nullptr;
    PlayerTemperature* warmth = nullptr;
    int freezeEntered = 0, freezeLeft = 0;
    engine::Event<>::Token enterFreeze = 0, exitFreeze = 0;
};

TEST_F(PlayerTemperatureTest, OverlappingFiresGiveTheBestAndAClosedRoomRaisesItAndAddsItsBonus) {
    GameObject* eight = MakeFire({0.5f, 0, 0}, 8.0f);
    GameObject* twelve = MakeFire({-0.5f, 0, 0}, 12.0f);
    warmth->OnTriggerEnter(ZoneOf(eight));
    warmth->OnTriggerEnter(ZoneOf(twelve));
    // Entering the same fire twice must change nothing: the best fire still gives 12, neither 24
    // nor 20.
    warmth->OnTriggerEnter(ZoneOf(twelve));
    Frames(9);
    EXPECT_EQ(warmth->InsideTemperature(), 0.0f) << "fires are measured on every tenth frame";
    Frames(1);
    EXPECT_FLOAT_EQ(warmth->InsideTemperature(), 12.0f);
    EXPECT_FLOAT_EQ(warmth->Temperature(), 12.0f);

    ConstructionRoomChecker::OnEnterClosedRoom.Invoke();
    // Inside a closed room 12 rises by a tenth to 13.2, and the separate bonus of 10 makes the
    // total 23.2.
    EXPECT_FLOAT_EQ(warmth->InsideTemperature(), 13.2f);
    EXPECT_FLOAT_EQ(warmth->BonusesTemperature(), 10.0f);
    EXPECT_FLOAT_EQ(warmth->Temperature(), 23.2f);
    ConstructionRoomChecker::OnExitClosedRoom.Invoke();
    EXPECT_FLOAT_EQ(warmth->Temperature(), 12.0f);

    // No trigger exit is sent for the destroyed fire, so the next measurement has to drop it by
    // itself and fall back to 8.
    engine::DestroyImmediate(twelve);
    Frames(10);
    EXPECT_FLOAT_EQ(warmth->InsideTemperature(), 8.0f) << "a destroyed fire warms no more";
    warmth->OnTriggerExit(ZoneOf(eight));
    Frames(10);
    EXPECT_EQ(warmth->InsideTemperature(), 0.0f);
}

TEST_F(PlayerTemperatureTest, TemperatureZonesAddUpAndOnlyFreezingOnesThatAskFrostTheScreen) {
    GameObject* frost = MakeZone(-5.0f, true);
    GameObject* draught = MakeZone(-5.0f, false);
    GameObject* hollow = MakeZone(3.0f, true);
    warmth->OnTriggerEnter(TriggerOf(frost));
    warmth->OnTriggerEnter(TriggerOf(frost));
    warmth->OnTriggerEnter(TriggerOf(draught));
    warmth->OnTriggerEnter(TriggerOf(hollow));
    // The repeated entry counts once: -5 - 5 + 3 = -7. One freeze event is raised, since the
    // draught does not ask for frost and the hollow asks but is warm.
    EXPECT_FLOAT_EQ(warmth->BonusesTemperature(), -7.0f);
    EXPECT_EQ(freezeEntered, 1);

    warmth->OnTriggerExit(TriggerOf(draught));
    warmth->OnTriggerExit(TriggerOf(hollow));
    EXPECT_EQ(freezeLeft, 0) << "leaving a zone that never frosted the screen clears nothing";
    EXPECT_FLOAT_EQ(warmth->BonusesTemperature(), -5.0f);
    warmth->OnTriggerExit(TriggerOf(frost));
    // A second exit from the same zone must neither raise the event again nor take -5 away twice,
    // which would leave +5.
    warmth->OnTriggerExit(TriggerOf(frost));
    EXPECT_EQ(freezeLeft, 1);
    EXPECT_EQ(warmth->Temperature(), 0.0f);
}

TEST(ClothTemperature, AGarmentKeepsThirtyPercentOfItsWarmthWhenWornOut) {
    EXPECT_FLOAT_EQ(PlayerTemperature::CalculateClothTemperature(10.0f, 100.0f), 10.0f);
    // Half worn lies midway between the ends: 10 * (0.3 + 0.7 * 0.5) = 6.5.
    EXPECT_FLOAT_EQ(PlayerTemperature::CalculateClothTemperature(10.0f, 50.0f), 6.5f);
    EXPECT_FLOAT_EQ(PlayerTemperature::CalculateClothTemperature(10.0f, 0.0f), 3.0f);
}

}  // namespace
}  // namespace kvtest
