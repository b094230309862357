/*
 * Checks building pieces against their registered templates: which snap zones a piece carries,
 * when those zones switch on, when the piece may be taken apart, and which recipes reach the menu.
 * Most tests spawn pieces by type through the fixture, call them directly, then read back zone
 * colliders and counters. Two separate facts run through them: a zone is free or busy, and its
 * collider is on or off. A third, the connected count, is raised and lowered by signals from other
 * pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Settings.h"
#include "game/construction/ConstructionObject.h"
#include "game/construction/ConstructionObjectConfig.h"
#include "game/construction/ConstructionPieces.h"
#include "game/construction/ConstructionPrefabs.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/inventory/ItemsContent.h"
#include "game/player/InteractionPrefabs.h"
#include "game/shell/SingletonInstances.h"
#include "game/world/WorldPrefabs.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;
using T = ConstructionObjectTypes;
using Z = ConstructionZoneTypes;

namespace kvtest {
namespace {

class ConstructionPiecesTest : public WorldTest {
protected:
    // Prefab registration may already have been done by an earlier test in the same process, so
    // one known name from each group stands for the whole group and the group is registered only
    // if that name is absent.
    ConstructionPiecesTest() {
        if (!engine::PrefabRegistry::Has("Bonfire")) RegisterWorldPrefabs();
        if (!engine::PrefabRegistry::Has("CraftedContainer")) RegisterInventoryPrefabs();
        if (!engine::PrefabRegistry::Has("HingeDoor")) RegisterInteractionPrefabs();
        if (!engine::PrefabRegistry::Has("BonfireGhost")) RegisterConstructionPrefabs();
    }
    // The world goes first, so its objects are torn down while the singleton instances are still
    // set. Clearing the instances afterwards keeps the next test from finding pointers into a
    // world that is gone.
    ~ConstructionPiecesTest() override {
        world.reset();
        SingletonInstances::ClearAll();
    }
    // The turn is applied after spawning, so zone points must be read after this returns. The
    // result is null if the template's root has no ConstructionObject, and the world owns the
    // piece.
    ConstructionObject* Piece(T type, Vector3 at = {}, float yaw = 0) {
        GameObject* go = engine::Instantiate(PieceTemplateName(type), at, nullptr);
        go->transform()->SetEulerAngles({0, yaw, 0});
        return go->GetComponent<ConstructionObject>();
    }
    // Keeps the order of Zones(), so an index here is a position among zones of one type, not the
    // flat index. On a floor, wall zone 0 is flat zone 4.
    static std::vector<ConstructionZoneTrigger*> ZonesOf(const ConstructionObject& piece, Z type) {
        std::vector<ConstructionZoneTrigger*> found;
        for (ConstructionZoneTrigger* zone : piece.Zones())
            if (zone->WaitedType() == type) found.push_back(zone);
        return found;
    }
    // Looks at the collider, not at the busy flag: a free zone is still counted as off until a
    // recipe that fits it is chosen.
    static int Enabled(const std::vector<ConstructionZoneTrigger*>& zones) {
        int n = 0;
        for (const ConstructionZoneTrigger* zone : zones) n += zone->ZoneCollider()->enabled() ? 1 : 0;
        return n;
    }
};

TEST(ConstructionTypesTest, EveryTypeSnapsToItsZoneAndValuesOutsideOneToFortyFourToAFloor) {
    // Indexed by the enum's numeric value, so inserting or reordering a type shifts every later
    // entry. For example, value 4 gives Roof and value 30 gives PlacedOnPlane.
    const Z table[45] = {Z::Basement, Z::Wall, Z::Wall, Z::Wall, Z::Roof, Z::Stairs, Z::RoofWall, Z::RoofWall,
                         Z::RoofPitch, Z::Interactive, Z::Interactive, Z::Interactive, Z::Interactive, Z::Interactive,
                         Z::HangedOnWall, Z::HangedOnWall, Z::HangedOnWall, Z::Interactive, Z::Interactive,
                         Z::Interactive, Z::Interactive, Z::Interactive, Z::Interactive, Z::Interactive,
                         Z::Interactive, Z::Interactive, Z::Interactive, Z::Decor, Z::HangedOnWall, Z::HangedOnWall,
                         Z::PlacedOnPlane, Z::UnderCeiling, Z::HangedOnWall, Z::Interactive, Z::Interactive,
                         Z::HangedOnWall, Z::Interactive, Z::Interactive, Z::Interactive, Z::PlacedOnPlane,
                         Z::Interactive, Z::HangedOnWall, Z::HangedOnWall, Z::HangedOnWall, Z::PlacedOnPlane};
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(GetZoneByObjectType(static_cast<T>(i)), table[i]) << engine::EnumName(static_cast<T>(i));
    // One below the range, one just past its end and one far out. Since 0 is Basement too, a
    // caller can't tell a bad value from a real floor by the result.
    for (int outside : {-1, 45, 255}) EXPECT_EQ(GetZoneByObjectType(static_cast<T>(outside)), Z::Basement) << outside;
}

TEST_F(ConstructionPiecesTest, EveryTypeHasATemplateWhosePieceIsOfThatType) {
    for (int i = 0; i < ConstructionObjectTypesCount; ++i) {
        const T type = static_cast<T>(i);
        ASSERT_TRUE(HasPieceTemplate(type)) << engine::EnumName(type);
        // Ten units apart, so type 3 stands at x 30 and neighbours keep their distance.
        ConstructionObject* piece = Piece(type, {10.0f * static_cast<float>(i), 0, 0});
        ASSERT_NE(piece, nullptr) << engine::EnumName(type);
        EXPECT_EQ(piece->Type(), type);
        for (ConstructionZoneTrigger* zone : piece->Zones())
            EXPECT_FALSE(zone->ZoneCollider()->enabled()) << engine::EnumName(type) << ": zones wake switched off";
    }
    // The literal pins the enum's count as well, and would also catch a piece left over from an
    // earlier test.
    EXPECT_EQ(ConstructionObject::ScenePieces().size(), 45u);
}

TEST_F(ConstructionPiecesTest, ChoosingARecipeSwitchesOnTheFreeZonesThatFitItAndAFreedZoneWaitsForTheNextChoice) {
    ConstructionObject* floor = Piece(T::Basement);
    const auto walls = ZonesOf(*floor, Z::Wall);
    const auto floors = ZonesOf(*floor, Z::Basement);
    ASSERT_EQ(walls.size(), 4u);
    ASSERT_EQ(floors.size(), 4u);
    // A choice works in both directions: it switches on free zones of the matching kind and
    // switches off the rest. That is why the next choice, a wall with a door, takes the floor
    // zones from 4 to 0.
    floor->OnChooseObjectToBuild(T::Basement);
    EXPECT_EQ(Enabled(floors), 4);
    EXPECT_EQ(Enabled(walls), 0);
    // Marked busy while its collider is already off, so the flag has to be remembered until the
    // next choice, which then gives 4 - 1 = 3.
    walls[0]->OnBusy();
    floor->OnChooseObjectToBuild(T::WallWithDoor);
    EXPECT_EQ(Enabled(floors), 0);
    EXPECT_EQ(Enabled(walls), 3) << "the busy wall zone stays off";
    walls[0]->OnFree();
    EXPECT_FALSE(walls[0]->ZoneCollider()->enabled()) << "freed, it waits for the next choice";
    floor->OnChooseObjectToBuild(T::Wall);
    EXPECT_EQ(Enabled(walls), 4);
    floor->DisableTriggerZones();
    EXPECT_EQ(Enabled(walls), 0);
}

TEST_F(ConstructionPiecesTest, APieceThatCarriesOthersOrHoldsAnythingButFloorsCannotBeTakenApart) {
    ConstructionObject* floor = Piece(T::Basement);
    EXPECT_TRUE(floor->CanBeDestroyed());
    // Taking apart is blocked by either of two things: a connected count above 0, or a busy zone
    // of a kind other than Basement.
    ZonesOf(*floor, Z::Basement)[0]->OnBusy();
    EXPECT_TRUE(floor->CanBeDestroyed()) << "a neighbouring floor does not hold it";
    floor->OnPlacingObject(+1);
    EXPECT_FALSE(floor->CanBeDestroyed()) << "something rests on it";
    floor->OnPlacingObject(-1);
    // The first -1 brings the count from 1 to 0, and this one would make it -1. Without the clamp,
    // the next piece placed on the floor would only bring it back to 0 and go unnoticed.
    floor->OnPlacingObject(-1);
    EXPECT_EQ(floor->ConnectedCount(), 0) << "never below 0";
    EXPECT_TRUE(floor->CanBeDestroyed());
    ZonesOf(*floor, Z::Wall)[2]->OnBusy();
    EXPECT_FALSE(floor->CanBeDestroyed()) << "a wall stands on it";
    // The wall taken apart at its place frees that zone, and only that one.
    const Vector3 wallAt = ZonesOf(*floor, Z::Wall)[2]->Point()->position();
    // The position given is about 0.28 off the zone's point, so the zone is found by nearness, not
    // by exact equality.
    floor->OnDestroyConstructionObject(wallAt + Vector3{0.2f, 0, 0.2f});
    EXPECT_TRUE(floor->CanBeDestroyed());
    EXPECT_FALSE(ZonesOf(*floor, Z::Basement)[0]->IsFree()) << "far from the removed piece";
}

TEST_F(ConstructionPiecesTest, ASkinKeepsItsObjectAndDestroysTheOthersAndOnePastThemDestroysAll) {
    ConstructionObject* wall = Piece(T::Wall);
    // Three skins mean valid numbers 0 to 2.
    ASSERT_EQ(wall->SkinsLeft(), 3);
    wall->UpdateSkin(1);
    // A frame passes before counting, so that the destruction asked for by UpdateSkin has been
    // carried out.
    Frame();
    EXPECT_EQ(wall->SkinsLeft(), 1);
    EXPECT_EQ(wall->SkinNumber(), 1);
    EXPECT_NE(wall->transform()->Find("Skin1"), nullptr);
    EXPECT_EQ(wall->transform()->Find("Skin0"), nullptr);
    ConstructionObject* other = Piece(T::Wall, {5, 0, 0});
    // No skin has number 7, so none is spared.
    other->UpdateSkin(7);
    Frame();
    EXPECT_EQ(other->SkinsLeft(), 0);
    ConstructionObject* plain = Piece(T::Table1, {10, 0, 0});
    plain->UpdateSkin(2);
    EXPECT_EQ(plain->SkinNumber(), 2) << "no skins: only the number is kept";
}

TEST_F(ConstructionPiecesTest, SupportRaysCountWhatAPieceRestsOnOncePerRay) {
    ConstructionObject* floor = Piece(T::Basement);
    // The bulb hangs at 3.25, just 0.05 under this roof, within reach of its upward rays. The wall
    // stands on the floor's edge.
    ConstructionObject* roof = Piece(T::RoofFlat, {0, 3.3f, 0});
    const Vector3 edge = ZonesOf(*floor, Z::Wall)[0]->Point()->position();
    ConstructionObject* wall = Piece(T::Wall, edge);
    ConstructionObject* bulb = Piece(T::Bulb, {0, 3.25f, 0});
    // The rays cast in OnStand have to hit pieces spawned a moment ago, so a frame runs first.
    Frame();
    wall->OnStand(0);
    bulb->OnStand(0);
    EXPECT_EQ(floor->ConnectedCount(), 1) << "the wall's floor ray";
    // Hits on the same piece are not merged: three rays give three signals of +1.
    EXPECT_EQ(roof->ConnectedCount(), 3) << "the bulb's three points each cast up";
    EXPECT_EQ(wall->ConnectedCount(), 0);
    // Withdrawing support casts the same rays again with -1, so 3 - 3 = 0. The sums balance only
    // if the pieces have not moved in between.
    bulb->TryToSendConnectedSignal(-1);
    EXPECT_EQ(roof->ConnectedCount(), 0);
    EXPECT_FALSE(floor->CanBeDestroyed());
    wall->TryToSendConnectedSignal(-1);
    EXPECT_TRUE(floor->CanBeDestroyed());
}

TEST_F(ConstructionPiecesTest, TheDumpListsTheZonesInFlatOrderWithTheirPointsInTheWorld) {
    ConstructionObject* floor = Piece(T::Basement, {10, 0, 20}, 90);
    // The four floor zones take flat indexes 0 to 3, so this first wall zone is entry 4 in the
    // dump.
    ZonesOf(*floor, Z::Wall)[0]->OnBusy();
    const engine::Json state = DescribeConstructionPiece(*floor);
    EXPECT_EQ(state.Find("type")->AsString(), "Basement");
    const engine::Json& zones = *state.Find("zones");
    ASSERT_EQ(zones.size(), 13u);
    EXPECT_EQ(zones[0].Find("type")->AsString(), "Basement");
    EXPECT_EQ(zones[4].Find("type")->AsString(), "Wall");
    EXPECT_FALSE(zones[4].Find("free")->AsBool());
    // The first wall zone's point, the +Z edge, lies at +X once the floor is turned by 90 degrees.
    EXPECT_NEAR(zones[4].Find("point")->operator[](0).AsFloat(), 11.5f, 1e-3f);
    // Unturned, the point would be at x 10, z 21.5. The turn moves its 1.5 offset onto x, giving
    // 11.5, and the angles are likewise those in the world.
    EXPECT_NEAR(zones[4].Find("angles")->operator[](1).AsFloat(), 90.0f, 1e-2f);
}

TEST(ConstructionRecipesTest, ARecipeThatCannotBeBuiltAsWrittenIsLeftOutOfTheMenu) {
    const ItemsContent& items = ItemsContent::Game();
    // The shared fields are valid, so each entry built from them differs only in what is appended.
    auto recipe = [](std::string fields) {
        return "{\"NameCode\": \"Construction_Wall\", \"Category\": \"Constructions_Walls\", \"Type\": \"Wall\"" +
               fields + "}";
    };
    // Only the first entry can be built. The others have a missing count, an unknown item, a skin
    // the wall lacks, a count of 0, and a type refused by the predicate below.
    const std::string list = "[" + recipe(", \"Items\": [\"Wood\", \"Branch\"], \"Counts\": [2, 2]") + "," +
                             recipe(", \"Items\": [\"Wood\", \"Branch\"], \"Counts\": [2]") + "," +
                             recipe(", \"Items\": [\"Gold\"], \"Counts\": [1]") + "," +
                             recipe(", \"SkinNumber\": 3, \"Items\": [\"Wood\"], \"Counts\": [1]") + "," +
                             recipe(", \"Items\": [\"Wood\"], \"Counts\": [0]") + "," +
                             "{\"Type\": \"Guitar\", \"Items\": [\"Wood\"], \"Counts\": [1]}" + "]";
    engine::LogCapture log;
    // The template check is passed in, which lets this test run without registering prefabs and
    // refuse one type at will.
    const auto parsed = ConstructionRecipes::Parse(engine::Json::Parse(list), "test", items,
                                                   [](T type) { return type != T::Guitar; });
    ASSERT_EQ(parsed.Recipes().size(), 1u);
    EXPECT_EQ(parsed.Recipes()[0]->Counts, (std::vector<int>{2, 2}));
    // The entry names neither field, so these are the defaults.
    EXPECT_FLOAT_EQ(parsed.Recipes()[0]->MaxHeight, 3.0f);
    EXPECT_TRUE(parsed.Recipes()[0]->ShouldReuseAfterBuild);
    for (const char* why : {"2 items but 1 counts", "no item named \"Gold\"", "skin 3", "counted 0", "no piece template"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, why)) << why;
}

TEST_F(ConstructionPiecesTest, TheShippedRecipesAllLoadAndCoverEveryType) {
    // Opened before parsing so that warnings about skipped recipes are caught.
    engine::LogCapture log;
    const auto file = engine::LoadContentJson("settings/ConstructionRecipes.json");
    ASSERT_TRUE(file.has_value());
    const auto recipes = ConstructionRecipes::Parse(*file, "shipped", ItemsContent::Game(), HasPieceTemplate);
    EXPECT_EQ(recipes.Recipes().size(), file->size()) << "none is left out";
    // Equal sizes alone would not show that each type has a recipe, so every type is looked up
    // too.
    for (int i = 0; i < ConstructionObjectTypesCount; ++i)
        EXPECT_NE(recipes.FirstOf(static_cast<T>(i)), nullptr) << engine::EnumName(static_cast<T>(i));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "ConstructionRecipes"));
}

}  // namespace
}  // namespace kvtest
