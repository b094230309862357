/*
 * Checks how the dog's record is created, completed, written into a save tree and read back, also
 * from trees altered node by node. Settings or record fields are changed first, then a scene query
 * or Load() has the service take up the record, and the outcome is read through Dog(). The tests
 * with altered files turn the live save into a Json tree, edit it and put it in the SaveStore.
 * They have to call TryLoadData() before Load(): the first reads the stored tree into the save
 * system, the second announces that data to the service.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/storage/SaveStore.h"
#include "game/inventory/Item.h"
#include "game/shell/save/PlayerLocationData.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "tests/game/dog/DogTest.h"

namespace {

using kvtest::DogTest;

// Index 0 comes first, so {true, false, false, true} reads "1001" and the text's length is the
// number of skins the record holds.
std::string Skins(const std::vector<bool>& skins) {
    std::string text;
    for (bool s : skins) text += s ? '1' : '0';
    return text;
}

TEST_F(DogTest, ANewRecordIsTheUntamedDogAtItsStartScene) {
    config->FreeRenameCount = 2;
    config->StartHealth = 80;
    config->StartStamina = 70;
    // The returned scene is not used. The call makes the service touch the record, so it has to
    // follow the three settings the record is filled from.
    service->GetCurrentScene();
    const DogSaveData& dog = Dog();
    EXPECT_TRUE(dog.IsInitialized);
    EXPECT_EQ(dog.State, DogState::AvailableUntamed);
    EXPECT_EQ(dog.CurrentHealth, 80);
    EXPECT_EQ(dog.CurrentStamina, 70);
    EXPECT_EQ(dog.RemainingFreeRenames, 2);
    EXPECT_EQ(dog.SkinNumber, 0);
    EXPECT_EQ(Skins(dog.UnlockedSkins), "1");
    // An empty location still names the start scene, so Scene alone does not tell that a place is
    // stored; HasValue has to be asked.
    for (const DogLocationData* location : {&dog.CurrentLocation, &dog.WaitingLocation, &dog.ExhaustedLocation}) {
        EXPECT_FALSE(location->HasValue);
        EXPECT_EQ(location->Scene, SceneNames::SCENE_03_1);
    }
}

// What binding makes of records read from older or damaged files.
TEST_F(DogTest, BindingCompletesTheRecordsSkinsAndName) {
    struct Case {
        std::vector<bool> skins;
        int skin;
        int unlock;
        const char* expected;
    };
    // An unlock of -1 means that UnlockSkin is not called, which is why the negative number under
    // test is -2. Skin 0 and the worn skin end up unlocked and the list grows to reach them: no
    // skins with skin 3 worn gives "1001". Unlocking 5 fills the gap with locked skins, "100001".
    // The last case gains skin 0 and ignores -2, "11".
    for (const Case& c : {Case{{}, 3, -1, "1001"}, Case{{true}, 0, 5, "100001"}, Case{{false, true}, 1, -2, "11"}}) {
        DogSaveData dog;
        dog.IsInitialized = true;
        dog.UnlockedSkins = c.skins;
        dog.SkinNumber = c.skin;
        dog.EnsureDefaults(config.get());
        if (c.unlock != -1) dog.UnlockSkin(c.unlock);
        EXPECT_EQ(Skins(dog.UnlockedSkins), c.expected) << c.skin << " " << c.unlock;
    }
    // The name is written without its flag, as in a record that has a name but not
    // HasAssignedName; binding has to derive the flag from the name.
    Dog().IsInitialized = true;
    Dog().Name = "Rex";
    Load();
    EXPECT_TRUE(Dog().HasAssignedName);
    EXPECT_EQ(service->CurrentName(), "Rex");
}

TEST_F(DogTest, APoseComesBackFromTheFileRoundedToTwoDecimals) {
    Tame();
    // Each number is a rounding edge. As a float 1.005 lies just below itself and falls to 1.0,
    // 2.125 is an exact tie and goes to the even 2.12, and 359.996 rises to 360 without wrapping
    // round to 0.
    service->SetWaiting(SceneNames::SCENE_04, {1.005f, 2.125f, -3.14159f}, {0, 359.996f, 0});
    engine::Json tree = SaveDataToJson(*saves->Data());
    // Reading into a separate SaveData keeps the live save from supplying the expected values.
    SaveData read;
    ASSERT_EQ(SaveDataFromJson(tree, read), 0);
    const DogLocationData& waiting = read.ActiveSlot()->Dog->WaitingLocation;
    EXPECT_TRUE(waiting.HasValue);
    EXPECT_EQ(waiting.Scene, SceneNames::SCENE_04);
    EXPECT_EQ(waiting.Position, LightVector3(1.0f, 2.12f, -3.14f));
    EXPECT_FLOAT_EQ(waiting.Rotation.y, 360.0f);
    EXPECT_EQ(read.ActiveSlot()->Dog->State, DogState::Waiting);
}

// A hostile or damaged dog record in the file: each field is logged and read as a usable value,
// and the rest of the slot is read as it was.
TEST_F(DogTest, ADamagedDogRecordIsReadAsUsableValuesAndTheSlotKeepsTheRest) {
    // A scene other than the fixture's SCENE_03_1 makes the check after the load show that the
    // slot's location came through.
    saves->SaveSlot()->Location->CurrentScene = SceneNames::SCENE_04;
    engine::Json tree = SaveDataToJson(*saves->Data());
    std::string slot(engine::EnumName(saves->Data()->ActiveSlotType));
    engine::Json& dog = tree["SaveSlots"]["Slots"][slot]["Dog"];
    dog["IsInitialized"] = true;
    dog["State"] = "Barking";
    dog["CurrentHealth"] = engine::Json();
    dog["CurrentStamina"] = -5.0;
    dog["SkinNumber"] = 2000000000;
    dog["UnlockedSkins"] = engine::Json::Array();
    for (int i = 0; i < 300; ++i) dog["UnlockedSkins"].PushBack(true);
    dog["Name"] = "Abcdefghijklmnopqrstuvwxyz";
    dog["CurrentLocation"]["HasValue"] = true;
    dog["CurrentLocation"]["Scene"] = "Main_Menu";
    dog["WaitingLocation"]["HasValue"] = true;
    dog["WaitingLocation"]["Position"]["y"] = engine::Json();
    engine::SaveStore::Current().Save(SaveSystem::FileName, tree);
    saves->TryLoadData();
    Load();

    EXPECT_EQ(saves->SaveSlot()->Location->CurrentScene, SceneNames::SCENE_04);
    const DogSaveData& read = Dog();
    // The results by field: an unknown state name gives the untamed dog, null health and stamina
    // of -5 give 0 and not the start values, skin 2000000000 gives skin 0, 300 skins are cut to
    // 256 and 26 letters to 16.
    EXPECT_EQ(read.State, DogState::AvailableUntamed);
    EXPECT_EQ(read.CurrentHealth, 0);
    EXPECT_EQ(read.CurrentStamina, 0);
    EXPECT_EQ(read.SkinNumber, 0);
    EXPECT_EQ(read.UnlockedSkins.size(), 256u);
    EXPECT_EQ(read.Name, "Abcdefghijklmnop");
    // A scene the dog cannot be on is replaced and the location kept, while a position with an
    // unreadable coordinate costs the location its value.
    EXPECT_TRUE(read.CurrentLocation.HasValue);
    EXPECT_EQ(read.CurrentLocation.Scene, SceneNames::SCENE_03_1);
    EXPECT_FALSE(read.WaitingLocation.HasValue);
}

TEST_F(DogTest, ASlotWithoutADogRecordGetsANewDogOnLoad) {
    engine::Json tree = SaveDataToJson(*saves->Data());
    std::string slot(engine::EnumName(saves->Data()->ActiveSlotType));
    tree["SaveSlots"]["Slots"][slot].Erase("Dog");
    // The odd time marks the slot: finding 4321 after the load shows that the slot was read and
    // just its dog made anew.
    tree["SaveSlots"]["Slots"][slot]["Time"] = 4321;
    engine::SaveStore::Current().Save(SaveSystem::FileName, tree);
    saves->TryLoadData();
    Load();
    EXPECT_EQ(saves->SaveSlot()->Time, 4321);
    ASSERT_TRUE(saves->SaveSlot()->Dog);
    // The service works on the slot's own record and not on a copy, so its changes are in the data
    // that gets saved.
    EXPECT_EQ(service->Data(), saves->SaveSlot()->Dog.get());
    EXPECT_EQ(Dog().State, DogState::AvailableUntamed);
    EXPECT_EQ(Dog().CurrentHealth, 100);
}

TEST_F(DogTest, SettingsThatCannotBeReadKeepTheirCreationValues) {
    auto shipped = DogConfig::Load();
    EXPECT_EQ(shipped->ActorTemplate, "Dog");
    ASSERT_EQ(shipped->TamingResourceRequirements.size(), 1u);
    ASSERT_TRUE(shipped->TamingResourceRequirements[0].Item);
    EXPECT_EQ(shipped->TamingResourceRequirements[0].Item->name, "RawMeat");
    EXPECT_EQ(shipped->SearchAllowedItems.size(), 6u);
    // A name without settings still gives a usable object, with the values the class is created
    // with. Its empty ActorTemplate means that no dog is placed.
    auto missing = DogConfig::Load("NoSuchDogConfig");
    EXPECT_TRUE(missing->ActorTemplate.empty());
    EXPECT_EQ(missing->CallDistance, 25);
    EXPECT_EQ(missing->GroundMask, engine::LayerMask::All());
}

}  // namespace
