/*
 * These tests check the figure shown beside the open inventory: when it is visible, which pose and
 * held object it takes, where it stands, and which clothes and bag its model shows. The screen is
 * opened and closed through its button methods, while changes of tool, clothes and purchases are
 * sent mostly as static events or direct calls. Results are read from the model's child objects,
 * found by path, and from the animator's bools.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/inventory/ClothesHandler.h"
#include "game/inventory/InventoryCharacter.h"
#include "game/inventory/ItemsContent.h"
#include "game/monetisation/InAppData.h"
#include "game/monetisation/KelvaroIapRewardHandler.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

// Returns null when the path leads nowhere, so callers can assert on a missing piece or treat it
// as not shown.
engine::GameObject* Find(engine::GameObject* root, const std::string& path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// The player's inventory with its screen and the figure as the game builds them.
class InventoryCharacterTest : public kvtest::InventoryManagerTest {
protected:
    // The base fixture has built the world by now, so figure and screen are searched for in it and
    // the last one found is kept. Both stay null if there is none, which is why the tests assert
    // character before using it.
    InventoryCharacterTest() {
        for (auto* c : world->FindObjectsOfType<InventoryCharacter>()) character = c;
        for (auto* v : world->FindObjectsOfType<InventoryView>()) screen = v;
        saves->Tutorial()->IsTutorialCompleted = true;
        model = character ? Find(character->gameObject(), "InventoryCharacterModel") : nullptr;
    }

    // The pose bools that are on, joined by spaces.
    std::string Pose() const {
        std::string on;
        auto* animator = model->GetComponent<engine::Animator>();
        // Every pose is looked at, not just the expected one, so a pose left on after a change
        // appears in the text as a second word and fails the comparison.
        for (const char* state : InventoryCharacter::PoseStates)
            if (animator->GetBool(state)) on += (on.empty() ? "" : " ") + std::string(state);
        return on;
    }
    // False means either that the object is switched off or that the grip has no object of that
    // name. The checks that expect true are the ones proving that an object exists.
    bool Held(const char* name) const {
        engine::GameObject* object = Find(model, std::string("RightArm/Grip/") + name);
        return object && object->activeSelf();
    }

    InventoryCharacter* character = nullptr;
    InventoryView* screen = nullptr;
    engine::GameObject* model = nullptr;
};

TEST_F(InventoryCharacterTest, TheFigureShowsWhileOpenWithThePoseOfTheHandTakenAtEachOpening) {
    ASSERT_NE(character, nullptr);
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->activeSelf());
    screen->OpenInventoryButtonPressed();
    EXPECT_TRUE(model->activeSelf());
    EXPECT_EQ(Pose(), "") << "empty hands: every pose off";
    screen->CloseInventoryButtonPressed();
    EXPECT_FALSE(model->activeSelf());

    // The knife is taken in hand while the screen is closed, so the figure must pick up the
    // current hand at the next opening rather than at the moment of the change.
    inventory->AddFromVision(MakeWeapon("Knife", WeaponTypes::Knife), 1, 100.0f);
    EXPECT_EQ(Pose(), "") << "a knife taken while closed changes nothing yet";
    EXPECT_FALSE(Held("Knife"));
    screen->OpenInventoryButtonPressed();
    EXPECT_EQ(Pose(), "Knife");
    EXPECT_TRUE(Held("Knife"));
    EXPECT_EQ(character->ActiveObject()->name, "Knife");
    // The pose bool is set at once, but the arm turns through animation and needs frames to get
    // past 30 degrees.
    Frames(20);
    EXPECT_GT(engine::Quaternion::Angle(Find(model, "RightArm")->transform()->localRotation(), engine::Quaternion::identity()), 30.0f)
        << "the knife's pose raises the arm";

    // Sent as a bare event with no torch in the inventory: an open figure follows the event at
    // once, without being reopened, and must put the knife away.
    InventoryManager::OnGettingTool.Invoke(ToolTypes::Torch);
    EXPECT_EQ(Pose(), "Torch");
    EXPECT_TRUE(Held("Torch"));
    EXPECT_FALSE(Held("Knife")) << "one object in the fist";
    InventoryManager::OnClearActiveSlot.Invoke();
    EXPECT_EQ(Pose(), "");
    EXPECT_FALSE(Held("Torch"));
    EXPECT_EQ(character->ActiveObject(), nullptr);
}

TEST_F(InventoryCharacterTest, AfterTheContextTutorialsInventoryStageTheFigureWaitsForTheNextOpening) {
    ASSERT_NE(character, nullptr);
    // Called before the screen opens. It makes the figure sit out one opening; the second opening
    // below shows it again.
    character->OnShowInventoryStage();
    screen->OpenInventoryButtonPressed();
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(character->IsActive());
    // This would put an axe in the fist of a visible figure, as the torch does in the test above.
    InventoryManager::OnGettingTool.Invoke(ToolTypes::Axe);
    EXPECT_FALSE(Held("Axe")) << "the hand is not followed while hidden";
    screen->CloseInventoryButtonPressed();
    screen->OpenInventoryButtonPressed();
    EXPECT_TRUE(model->activeSelf());
}

// The figure stands where the screen's figure area is across, in front of the canvas.
TEST_F(InventoryCharacterTest, TheFigureTakesTheZonesPlaceAcrossTheScreen) {
    ASSERT_NE(character, nullptr);
    engine::Screen::SetSize(1920, 1080);
    // The layout gets two frames to adapt to the new size before the figure is placed at opening.
    Frames(2);
    screen->OpenInventoryButtonPressed();
    auto* camera = model->transform()->parent()->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const auto* zone = Find(screen->gameObject(), "Screen/CharacterPanel/Figure")->GetComponent<engine::RectTransform>();
    // x is compared in pixels with the zone's centre, and z is the distance from the camera, which
    // has to lie between the near plane and 1.
    const engine::Vector3 at = camera->WorldToScreenPoint(model->transform()->position());
    EXPECT_NEAR(at.x, zone->screenRect().center().x, 1.0f);
    EXPECT_GT(at.z, camera->nearClipPlane());
    EXPECT_LT(at.z, 1.0f) << "nearer than the canvas, so the panel does not cover it";
    // The screen size is shared by all tests, so it is put back for those that follow.
    engine::Screen::Reset();
}

// Per worn place: which of its four table entries show. The table's own clothes are the game's.
TEST_F(InventoryCharacterTest, EachWornPlaceShowsOnlyTheTableEntryOfItsCloth) {
    ASSERT_NE(character, nullptr);
    const ItemsContent& items = ItemsContent::Game();
    // A body garment that the figure's table does not know. It must leave the body bare and not
    // keep the previous coat.
    const Item* stranger = MakeCloth("Poncho", ClothTypes::Body);
    ClothesHandler::Clothes worn;
    worn[0] = std::make_shared<ClothSlot>(items.Find("FurHat"), 1, 100.0f);
    worn[1] = std::make_shared<ClothSlot>(stranger, 1, 100.0f);
    worn[2] = std::make_shared<ClothSlot>(items.Find("Trousers"), 1, 100.0f);
    worn[3] = std::make_shared<ClothSlot>();
    // Body shows a coat first, so a cloth outside the table must hide it again.
    ClothesHandler::Clothes coat = worn;
    // Replaces slots in the copy alone, so worn keeps its poncho and its empty feet.
    coat[1] = std::make_shared<ClothSlot>(items.Find("FurCoat"), 1, 100.0f);
    coat[3] = std::make_shared<ClothSlot>(items.Find("FeltBoots"), 1, 100.0f);
    // The order matters: the first call shows the fur coat and felt boots, and the second must
    // hide both, one because of an unknown cloth and one because of an empty slot.
    ClothesHandler::OnClothesChanged.Invoke(coat);
    ClothesHandler::OnClothesChanged.Invoke(worn);

    struct Case {
        const char* piece;
        bool shown;
    };
    // One garment can have several pieces: the trousers show on both legs, and the coat must
    // vanish from the body and from the right arm.
    const Case cases[] = {
        {"Head/Cloth_FurHat", true},          {"Head/Cloth_KnittedHat", false},
        {"Cloth_FurCoat", false},             {"RightArm/Cloth_FurCoat", false},
        {"Cloth_Jacket", false},              {"LeftLeg/Cloth_Trousers", true},
        {"RightLeg/Cloth_Trousers", true},    {"LeftLeg/Cloth_QuiltedTrousers", false},
        {"LeftLeg/Cloth_FeltBoots", false},   {"RightLeg/Cloth_Boots", false},
    };
    for (const Case& c : cases) {
        engine::GameObject* piece = Find(model, c.piece);
        ASSERT_NE(piece, nullptr) << c.piece;
        EXPECT_EQ(piece->activeSelf(), c.shown) << c.piece;
    }
}

TEST_F(InventoryCharacterTest, ABoughtWeightOfferSwapsInTheBiggerBag) {
    ASSERT_NE(character, nullptr);
    engine::GameObject* small = Find(model, "DefaultBag");
    engine::GameObject* big = Find(model, "WeightOfferBag");
    struct Case {
        std::vector<bool> special, starter;
        bool big;
    };
    // The second entry of either list stands for the weight offer. A first entry set to true
    // changes nothing, and an empty list counts as not bought.
    const Case cases[] = {
        {{}, {}, false},
        {{true, false}, {true}, false},
        {{false, true}, {}, true},
        {{}, {false, true}, true},
    };
    for (const Case& c : cases) {
        // The bags are put back by hand, so a big bag shown by an earlier row cannot pass for the
        // result of this load.
        small->SetActive(true);
        big->SetActive(false);
        SaveData data;
        data.IAP = std::make_shared<InAppData>();
        data.IAP->SpecialOffers.BuyingOffers = c.special;
        data.IAP->StarterOffers.BuyingOffers = c.starter;
        character->OnLoadSave(data);
        EXPECT_EQ(big->activeSelf(), c.big);
        // Exactly one bag may be visible, whichever it is.
        EXPECT_NE(small->activeSelf(), c.big);
    }
    small->SetActive(true);
    big->SetActive(false);
    // The other way to the same swap: a purchase during play, announced by event, changes the bag
    // without loading a save.
    KelvaroIapRewardHandler::OnFirstOfferPermanentWeightBonus.Invoke(5.0f);
    EXPECT_TRUE(big->activeSelf());
    EXPECT_FALSE(small->activeSelf());
}

}  // namespace
