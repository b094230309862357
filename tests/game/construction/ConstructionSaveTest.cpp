/*
 * Takes building pieces through a save and back. When the save event fires, standing pieces are
 * written to the list of the scene set on the controller; the slot then becomes JSON, is read
 * again, and OnLoadSave rebuilds the pieces from it. Other tests plant bad or unclaimed records in
 * the slot and check what is repaired, skipped or written back. The fixture's helpers hand out the
 * slot's own record, so a change made through them is what the next load or save sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Serial.h"
#include "game/construction/ConstructionObject.h"
#include "game/construction/ConstructionPieces.h"
#include "game/construction/ConstructionPrefabs.h"
#include "game/construction/ConstructionSaveSystem.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/player/InteractionPrefabs.h"
#include "game/shell/SingletonInstances.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/world/WorldPrefabs.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;
using T = ConstructionObjectTypes;
using Z = ConstructionZoneTypes;

namespace kvtest {
namespace {

TEST(ConstructionSaveDataTest, ANewRecordListsSixScenesAndAnotherSceneGetsItsRecordOnFirstUse) {
    ConstructionSaveData data;
    std::vector<SceneNames> scenes;
    // The scenes are compared as an ordered list, so the order in which the container yields them
    // counts as well.
    for (const auto& [scene, record] : data.Constructions) {
        scenes.push_back(scene);
        EXPECT_TRUE(record && record->Objects.empty());
    }
    EXPECT_EQ(scenes, (std::vector<SceneNames>{SceneNames::SCENE_01, SceneNames::SCENE_02, SceneNames::SCENE_03_1,
                                               SceneNames::SCENE_04, SceneNames::SCENE_05, SceneNames::SCENE_06}));
    // A null record for an unlisted scene is accepted and gives it an empty one, taking the count
    // from 6 to 7.
    data.UpdateData(SceneNames::SCENE_07, nullptr);
    EXPECT_EQ(data.Constructions.size(), 7u);
    EXPECT_TRUE(data.GetSceneData(SceneNames::SCENE_07).Objects.empty());
    EXPECT_EQ(data.IAP->BuyedCounts.size(), 768u);
    EXPECT_EQ(data.EntersCount, 0);
    EXPECT_FALSE(data.ConstructionTutorialPassed);
}

TEST(ConstructionSaveDataTest, UnusableSavedValuesAreReadAsTheSafeOnes) {
    struct Case {
        const char* json;
        const char* why;
    };
    engine::Json counts = engine::Json::Array();
    // Full length with one bad value at index 5, so it gets past the length check and reaches the
    // check of single values.
    for (int i = 0; i < 768; ++i) counts.PushBack(i == 5 ? -4 : 1);
    const std::string fullCounts = counts.Dump();
    // Each text has one fault and leaves the other fields out, so those must keep their defaults.
    // The second string is the text to look for in the warning.
    for (const Case c : {Case{"{\"EntersCount\": -3}", "EntersCount"},
                         Case{"{\"IAP\": {\"BuyedCounts\": [1, 2, 3]}}", "length"},
                         Case{"{\"Constructions\": {\"SCENE_01\": {\"Objects\": [{\"Type\": \"Wall\", \"Connections\": -2}]}}}",
                              "Connections"}}) {
        ConstructionSaveData data;
        engine::LogCapture log;
        engine::JsonReader reader(engine::ReadMode::Save, "test");
        reader.Read(engine::Json::Parse(c.json), data);
        EXPECT_EQ(data.EntersCount, 0) << c.json;
        // The short array starts with 1, so a 0 here shows that a list of the wrong length is
        // dropped whole, not copied as far as it goes.
        EXPECT_EQ(data.IAP->BuyedCounts[0], 0) << "the default stock is kept: " << c.json;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.why)) << c.json;
        // Only the Connections case creates a piece record; for the other two, index 0 would be
        // out of range. The saved -2 is read as 0.
        if (!data.GetSceneData(SceneNames::SCENE_01).Objects.empty()) {
            EXPECT_EQ(data.GetSceneData(SceneNames::SCENE_01).Objects[0].Connections, 0);
        }
    }
    ConstructionSaveData data;
    engine::LogCapture log;
    engine::JsonReader reader(engine::ReadMode::Save, "test");
    reader.Read(engine::Json::Parse("{\"IAP\": {\"BuyedCounts\": " + fullCounts + "}}"), data);
    // With the right length, only the bad entry is replaced and its neighbours keep their values.
    EXPECT_EQ(data.IAP->BuyedCounts[5], 0) << "a negative count is no stock";
    EXPECT_EQ(data.IAP->BuyedCounts[6], 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "1 negative"));
}

class ConstructionSaveTest : public WorldTest {
protected:
    ConstructionSaveTest() {
        if (!engine::PrefabRegistry::Has("Bonfire")) RegisterWorldPrefabs();
        if (!engine::PrefabRegistry::Has("CraftedContainer")) RegisterInventoryPrefabs();
        if (!engine::PrefabRegistry::Has("HingeDoor")) RegisterInteractionPrefabs();
        if (!engine::PrefabRegistry::Has("BonfireGhost")) RegisterConstructionPrefabs();
        // The save system and the controller, with its scene set, are in place before the
        // construction system is created, since that system works through both.
        saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        controller = GameObject::Create("GameController")->AddComponent<GameController>();
        controller->SetScene(SceneNames::SCENE_01);
        system = engine::Instantiate("ConstructionSaveSystem")->GetComponent<ConstructionSaveSystem>();
    }
    ~ConstructionSaveTest() override {
        world.reset();
        SingletonInstances::ClearAll();
    }
    // Fetches the record anew on each call, so it follows the slot even if a load puts another
    // record there.
    ConstructionSaveData& Slot() { return *saves->SaveSlot()->Construction; }
    // Refers to the live list, so a test can plant records in it. Adding to the list may
    // invalidate references to its elements.
    std::vector<ConstructionSaveStructure>& Saved(SceneNames scene = SceneNames::SCENE_01) {
        return Slot().GetSceneData(scene).Objects;
    }
    ConstructionObject* Piece(T type, Vector3 at = {}) {
        return engine::Instantiate(PieceTemplateName(type), at, nullptr)->GetComponent<ConstructionObject>();
    }
    // Everything standing goes, as when the scene is left; then the slot is loaded again.
    void Reload() {
        // Taken before anything is destroyed, so teardown can't alter what is loaded. No save
        // event is fired here: pieces placed since the last save are lost, as are changes to them.
        const engine::Json file = SaveDataToJson(*saves->Data());
        // Walks a copy, because destroying a piece takes it out of the list being walked.
        for (ConstructionObject* piece : std::vector<ConstructionObject*>(ConstructionObject::ScenePieces()))
            engine::DestroyImmediate(piece->gameObject());
        SaveDataFromJson(file, *saves->Data());
        system->OnLoadSave(*saves->Data());
    }
    static std::vector<ConstructionZoneTrigger*> ZonesOf(const ConstructionObject& piece, Z type) {
        std::vector<ConstructionZoneTrigger*> found;
        for (ConstructionZoneTrigger* zone : piece.Zones())
            if (zone->WaitedType() == type) found.push_back(zone);
        return found;
    }

    // These three are owned by their game objects in the world and dangle once the world is reset.
    SaveSystem* saves = nullptr;
    GameController* controller = nullptr;
    ConstructionSaveSystem* system = nullptr;
};

TEST_F(ConstructionSaveTest, AFloorWithAWallReloadsWithTheWallStandingOnItsBusyZone) {
    ConstructionObject* floor = Piece(T::Basement, {4, 0, 2});
    ConstructionZoneTrigger* edge = ZonesOf(*floor, Z::Wall)[1];
    const Vector3 edgeAt = edge->Point()->position();
    ConstructionObject* wall = Piece(T::Wall, edgeAt);
    wall->transform()->SetEulerAngles(edge->Point()->eulerAngles());
    // Set by hand because OnStand is not called here. The busy zone and the connected count are
    // independent and are saved separately, as Statuses and Connections, so both have to be given.
    edge->OnBusy();
    floor->OnPlacingObject(1);
    wall->UpdateSkin(2);
    SaveSystem::OnPrepareToSave.Invoke();
    ASSERT_EQ(Saved().size(), 2u);
    EXPECT_EQ(Saved()[0].Type, T::Basement);
    ASSERT_EQ(Saved()[0].Statuses.size(), 13u);
    // Flat index 4 + 1 = 5. A false status means busy.
    EXPECT_FALSE(Saved()[0].Statuses[5]) << "the second wall zone, in flat order after the four floors";
    EXPECT_EQ(std::count(Saved()[0].Statuses.begin(), Saved()[0].Statuses.end(), false), 1);
    EXPECT_EQ(Saved()[0].Connections, 1);
    EXPECT_EQ(Saved()[1].Skin, 2);

    Reload();
    ASSERT_EQ(ConstructionObject::ScenePieces().size(), 2u);
    const ConstructionObject* floorAgain = ConstructionObject::ScenePieces()[0];
    const ConstructionObject* wallAgain = ConstructionObject::ScenePieces()[1];
    EXPECT_FALSE(ZonesOf(*floorAgain, Z::Wall)[1]->IsFree());
    EXPECT_EQ(floorAgain->ConnectedCount(), 1) << "as saved, with no signal sent";
    // Compared with a tolerance, because the position has been through the saved form and text.
    EXPECT_LT((wallAgain->transform()->position() - edgeAt).magnitude(), 0.01f);
    EXPECT_EQ(wallAgain->SkinNumber(), 2);
    SaveSystem::OnPrepareToSave.Invoke();
    // This text comes from pieces already loaded once, so the comparison below shows that a
    // further round trip adds no drift.
    const std::string first = SaveDataToJson(*saves->Data()).Dump();
    Reload();
    SaveSystem::OnPrepareToSave.Invoke();
    EXPECT_EQ(SaveDataToJson(*saves->Data()).Dump(), first) << "a save of the reloaded pieces writes them back unchanged";
}

TEST_F(ConstructionSaveTest, ASceneWithNoPiecesSavesAnEmptyListOverItsOldOne) {
    // Planted without a load, so the system has not taken it in as a record to preserve, and no
    // standing piece matches it. The save therefore drops it.
    Saved().push_back(ConstructionSaveStructure{});
    SaveSystem::OnPrepareToSave.Invoke();
    EXPECT_TRUE(Saved().empty());
    // The scene is changed without loading. SCENE_07 is not among the six listed at first, so
    // saving has to add its record.
    controller->SetScene(SceneNames::SCENE_07);
    Piece(T::Stair);
    SaveSystem::OnPrepareToSave.Invoke();
    EXPECT_EQ(Slot().Constructions.size(), 7u);
    EXPECT_EQ(Saved(SceneNames::SCENE_07).size(), 1u);
}

TEST_F(ConstructionSaveTest, BoxesAreWrittenButLeftToTheContainersAndTheBadRecordsAreSkippedAlone) {
    auto record = [](T type, Vector3 at) {
        ConstructionSaveStructure r;
        r.Type = type;
        r.Pos = LightVector3(at);
        return r;
    };
    // The warnings number records from 0 in this order: piece 1 has an unknown type, piece 2 is
    // the wall and piece 3 the floor.
    Saved() = {record(T::Box, {1, 0, 1}), record(static_cast<T>(60), {2, 0, 2}), record(T::Wall, {3, 0, 3}),
               record(T::Basement, {5, 0, 5}), record(T::Closet, {6, 0, 6})};
    // A coordinate that is not a number makes the record unusable, so no wall is built.
    Saved()[2].Pos.x = std::numeric_limits<float>::quiet_NaN();
    // Seven flags more than the floor's 13 zones. Neither this nor the bad skin below stops the
    // floor from being built; the skin only brings a warning.
    Saved()[3].Statuses = std::vector<bool>(20, false);
    Saved()[3].Skin = 4;
    engine::LogCapture log;
    system->OnLoadSave(*saves->Data());
    ASSERT_EQ(ConstructionObject::ScenePieces().size(), 1u) << "only the floor";
    for (const char* line : {"SCENE_01 piece 1: type 60", "SCENE_01 piece 2", "SCENE_01 piece 3: skin 4"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, line)) << line;
    const ConstructionObject* floor = ConstructionObject::ScenePieces()[0];
    EXPECT_EQ(floor->Zones().size(), 13u) << "flags past its zones are ignored";
    // The first 13 flags were still applied, and all of them say busy.
    for (const ConstructionZoneTrigger* zone : floor->Zones()) EXPECT_FALSE(zone->IsFree());
    SaveSystem::OnPrepareToSave.Invoke();
    // The order is standing pieces, then unclaimed boxes, then rejected records: 1 + 2 + 2 = 5.
    // Writing the last four back means that loading and saving loses none of them.
    ASSERT_EQ(Saved().size(), 5u) << "the floor, the two boxes nobody answers for, the two records kept as they were";
    EXPECT_EQ(Saved()[1].Type, T::Box);
    EXPECT_EQ(Saved()[2].Type, T::Closet);
    // The unknown number is kept as it was read, not turned into a known type.
    EXPECT_EQ(static_cast<int>(Saved()[3].Type), 60);
    EXPECT_EQ(Saved()[4].Type, T::Wall);
}

TEST_F(ConstructionSaveTest, TheEntryCounterStartsFromTheSavedCountAtEveryLoad) {
    Slot().EntersCount = 2;
    system->OnLoadSave(*saves->Data());
    // The system counts in its own field: 2 loaded plus 3 entries is 5, while the slot still holds
    // 2. A reload therefore goes back to 2.
    for (int i = 0; i < 3; ++i) system->OnEnterConstructionMode();
    EXPECT_EQ(system->EnterCount(), 5);
    SaveSystem::OnPrepareToSave.Invoke();
    EXPECT_EQ(Slot().EntersCount, 2) << "saving does not change it";
    Reload();
    EXPECT_EQ(system->EnterCount(), 2);
    // The same object, not an equal copy, so the system still works on the slot's record after a
    // reload.
    EXPECT_EQ(system->Data(), &Slot());
}

TEST_F(ConstructionSaveTest, ASaveWithoutItsServicesWarnsAndLeavesTheListAsItWas) {
    Saved().push_back(ConstructionSaveStructure{});
    Piece(T::Stair);
    // Held here so that the list can be checked at the end without going through the save system,
    // whose instance is cleared below.
    const std::shared_ptr<ConstructionSaveData> record = saves->SaveSlot()->Construction;
    {
        engine::LogCapture log;
        // Only the instance pointer is cleared; the component itself lives on in the world.
        GameController::ClearInstance();
        system->OnPrepareSave();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ConstructionSaveSystem: GameController.Instance is null during OnPrepareSave"));
    }
    {
        engine::LogCapture log;
        // The controller's instance is still cleared at this point, so the missing save system is
        // reported even when both are gone.
        SaveSystem::ClearInstance();
        system->OnPrepareSave();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ConstructionSaveSystem: SaveSystem.Instance is null during OnPrepareSave"));
    }
    // A stair is standing, so a save that went through would have put a Stair record here. The
    // planted default, a Basement, shows that nothing was written.
    ASSERT_EQ(record->GetSceneData(SceneNames::SCENE_01).Objects.size(), 1u);
    EXPECT_EQ(record->GetSceneData(SceneNames::SCENE_01).Objects[0].Type, T::Basement) << "the old list, untouched";
}

}  // namespace
}  // namespace kvtest
