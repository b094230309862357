/*
 * Checks construction mode from its plain arithmetic up to whole sessions of building, paying and
 * taking apart. The fixture's BuildMode has to run first in each mode test: it sets up the player,
 * a save slot, the save system and the handler, and only then are the vision and screen pointers
 * filled. Tests then freeze the aim by hand, click cards or press the handler's buttons, step
 * frames to get past its delays, and read the outcome from the inventory, the zones, the saved
 * stock and the screen. Previews and pieces are also created alone, to test posing and touch
 * counting without the handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationPrefabs.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Localization.h"
#include "game/construction/BuildingBlockerZone.h"
#include "game/construction/ConstructionDummy.h"
#include "game/construction/ConstructionHandler.h"
#include "game/construction/ConstructionModePrefabs.h"
#include "game/construction/ConstructionObject.h"
#include "game/construction/ConstructionObjectConfig.h"
#include "game/construction/ConstructionPieces.h"
#include "game/construction/ConstructionPrefabs.h"
#include "game/construction/ConstructionReceiptUI.h"
#include "game/construction/ConstructionSaveSystem.h"
#include "game/construction/ConstructionShop.h"
#include "game/construction/ConstructionUI.h"
#include "game/construction/ConstructionVision.h"
#include "game/construction/ConstructionZoneTrigger.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/Container.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/OutlineCollectableHandler.h"
#include "game/player/InteractionPrefabs.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/wildlife/AIHittableCollider.h"
#include "game/world/WorldPrefabs.h"
#include "tests/game/player/PlayerTest.h"

using engine::GameObject;
using engine::Vector3;
using T = ConstructionObjectTypes;
using Z = ConstructionZoneTypes;

namespace kvtest {
namespace {

TEST(ConstructionRulesTest, PaymentRefundAndTheTurnOfThePreview) {
    struct Pay {
        int count;
        float coef;
        int pay, refund;
    };
    // The count is divided by the coefficient and never falls below one: 10 at 1.25 costs 8, while
    // 0 still costs 1. The refund is half of what was paid, rounded up, so 5 gives back 3 and the
    // discounted 8 gives back 4, not 5.
    for (const Pay p : {Pay{5, 1.0f, 5, 3}, Pay{1, 1.0f, 1, 1}, Pay{0, 1.0f, 1, 1}, Pay{1, 1.25f, 1, 1},
                        Pay{10, 1.25f, 8, 4}}) {
        EXPECT_EQ(ConstructionHandler::PayCount(p.count, p.coef), p.pay) << p.count << " at " << p.coef;
        EXPECT_EQ(ConstructionHandler::RefundCount(p.count, p.coef), p.refund) << p.count << " at " << p.coef;
    }
    // 7.2 goes up to 8, while 9 is odd and comes down to 8, so a positive result ends on an even
    // number.
    EXPECT_FLOAT_EQ(ConstructionHandler::RoundAngle(7.2f), 8.0f);
    EXPECT_FLOAT_EQ(ConstructionHandler::RoundAngle(9.0f), 8.0f);
    EXPECT_FLOAT_EQ(ConstructionHandler::RoundAngle(-3.0f), -3.0f) << "only positive odd angles are lowered";
    float angle = 0.0f;
    // The step returns the new angle and stores nothing, so the caller feeds it back: 4, 8, 12.
    for (int frame = 0; frame < 3; ++frame) angle = ConstructionHandler::RotateStep(angle, 1.0f, true);
    EXPECT_FLOAT_EQ(angle, 12.0f) << "4 degrees a frame at speed 1";
    EXPECT_FLOAT_EQ(ConstructionHandler::RotateStep(7.2f, 1.0f, false), 7.2f) << "unchanged while not turning";
}

class ConstructionModeTest : public PlayerTest {
protected:
    ConstructionModeTest() {
        if (!engine::PrefabRegistry::Has("Model")) engine::RegisterAnimationPrefabs();
        if (!engine::PrefabRegistry::Has("Primitive")) engine::RegisterRenderPrefabs();
        if (!engine::PrefabRegistry::Has("Bonfire")) RegisterWorldPrefabs();
        if (!engine::PrefabRegistry::Has("CraftedContainer")) RegisterInventoryPrefabs();
        if (!engine::PrefabRegistry::Has("HingeDoor")) RegisterInteractionPrefabs();
        if (!engine::PrefabRegistry::Has("ConstructionHandler")) RegisterConstructionPrefabs();
        // These events are static and the lambdas hold this, so they must not stay behind after
        // the test; the destructor clears them.
        ConstructionReceiptUI::OnCallThought.Add([this](const std::string& line) { thoughts.push_back(line); });
        ConstructionHandler::OnShowUndestroyableReason.Add([this](const std::string& name) { reasons.push_back(name); });
    }
    ~ConstructionModeTest() override {
        ConstructionReceiptUI::OnCallThought.Clear();
        ConstructionHandler::OnShowUndestroyableReason.Clear();
        // Clear drops every listener, including the ones a single test adds to these two events,
        // so such a test needs no clean-up of its own.
        ConstructionHandler::OnExitConstructionMode.Clear();
        ConstructionHandler::OnSetupConstruction.Clear();
    }

    // The player on flat ground, the scene's construction save over a fresh slot and the mode with
    // its screen.
    void BuildMode() {
        Build();
        // The order matters: the slot exists before the save system loads from it, the piece
        // templates are set before that load, and the handler is created once the save system is
        // ready. Two frames then pass before its vision and the screen are looked up.
        data.EnsureInitialized();
        save = GameObject::Create("ConstructionSaveSystem")->AddComponent<ConstructionSaveSystem>();
        // The names are pushed in enum order, so a type's number is also its index in the list.
        save->SetPieceTemplates([] {
            std::vector<std::string> names;
            for (int i = 0; i < ConstructionObjectTypesCount; ++i) names.push_back(PieceTemplateName(static_cast<T>(i)));
            return names;
        }());
        save->OnLoadSave(data);
        handler = engine::Instantiate("ConstructionHandler")->GetComponent<ConstructionHandler>();
        Frames(2);
        vision = handler->Vision();
        ui = world->FindObjectOfType<ConstructionUI>();
        // A failed ASSERT returns only from this helper, not from the test that called it.
        ASSERT_NE(vision, nullptr);
        ASSERT_NE(ui, nullptr);
    }
    static const Item* ItemNamed(const char* name) { return ItemsContent::Game().Find(name); }
    int Held(const char* name) const { return manager->Inventory()->GetItemCount(ItemNamed(name)); }
    ConstructionObject* Piece(T type, Vector3 at = {}, float yaw = 0) {
        GameObject* go = engine::Instantiate(PieceTemplateName(type), at, nullptr);
        go->transform()->SetEulerAngles({0, yaw, 0});
        return go->GetComponent<ConstructionObject>();
    }
    ConstructionDummy* Dummy(T type) {
        return engine::Instantiate(DummyTemplateName(type))->GetComponent<ConstructionDummy>();
    }
    static engine::Collider* Solid(const std::string& name, Vector3 at = {}, Vector3 size = {1, 1, 1}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // Returns the n-th zone of a type in the order the piece lists its zones, or null if there are
    // fewer. The counter drops only on a match, because && skips the second half for other types.
    // The tests' indices therefore depend on the order of zones in the prefabs.
    static ConstructionZoneTrigger* ZoneOf(ConstructionObject& piece, Z type, int n = 0) {
        for (ConstructionZoneTrigger* zone : piece.Zones())
            if (zone->WaitedType() == type && n-- == 0) return zone;
        return nullptr;
    }
    // The aim resting on a zone, frozen there.
    void AimAt(ConstructionZoneTrigger& zone, Vector3 hit) {
        // HitPoint and HitAngle are the zone's installation pose, while HitPosition is where the
        // ray met it. Pieces that snap use the former and pieces that slide the latter, so a test
        // can set them apart.
        ConstructionVisionData aim;
        aim.Trigger = &zone;
        aim.HasTrigger = true;
        aim.HitPoint = zone.Point()->position();
        aim.HitAngle = zone.Point()->eulerAngles();
        aim.HitPosition = hit;
        // Vision is switched off before the data is set, so that its own search does not replace
        // the aim on the next frame.
        vision->DisableVision();
        vision->SetConstructionData(aim);
    }
    void AimAt(Vector3 point) {
        // Without a zone HasTrigger keeps its default, and both points are the same spot.
        ConstructionVisionData aim;
        aim.HitPoint = point;
        aim.HitPosition = point;
        vision->DisableVision();
        vision->SetConstructionData(aim);
    }
    // Gives null past the last card of the tab in view; index must not be negative. Opening a tab
    // builds a new list, so ask again afterwards instead of keeping the pointer.
    ConstructionReceiptUI* Card(int index) const {
        const auto& cards = ui->ActiveReceiptPanels();
        return index < static_cast<int>(cards.size()) ? cards[static_cast<std::size_t>(index)].Get() : nullptr;
    }
    void Give(const char* name, int count) { manager->Inventory()->Add(ItemNamed(name), count, 100.0f); }

    // The save the mode works on. Tests write the bought stock straight into its active slot and
    // see it spent there.
    SaveData data;
    ConstructionSaveSystem* save = nullptr;
    ConstructionHandler* handler = nullptr;
    ConstructionVision* vision = nullptr;
    ConstructionUI* ui = nullptr;
    std::vector<std::string> thoughts;
    std::vector<std::string> reasons;
    std::vector<bool> shops;
    int exits = 0;
};

TEST_F(ConstructionModeTest, EachKindOfPieceTakesItsPoseFromTheAim) {
    BuildMode();
    ConstructionObject* floor = Piece(T::Basement, {0, 0, 0});
    ConstructionObject* wall = Piece(T::Wall, {0, 0.5f, 1.5f});
    Frame();
    const ConstructionVisionData open = [] {
        ConstructionVisionData d;
        d.HitPoint = {4, 0, 7};
        d.HitPosition = {4, 0, 7};
        return d;
    }();
    auto onZone = [](ConstructionZoneTrigger* zone, Vector3 hit) {
        ConstructionVisionData d;
        d.Trigger = zone;
        d.HasTrigger = true;
        d.HitPoint = zone->Point()->position();
        d.HitAngle = zone->Point()->eulerAngles();
        d.HitPosition = hit;
        return d;
    };
    // A floor on a zone takes the zone's angles, and the player's turn becomes their yaw.
    ConstructionZoneTrigger* east = ZoneOf(*floor, Z::Basement, 2);
    // Turning the zone's first child gives its installation point an angle that can be told from
    // the player's 8 degrees.
    east->transform()->GetChild(0)->SetLocalEulerAngles({0, 90, 0});
    ConstructionDummy* preview = Dummy(T::Basement);
    // PoseDummy takes the angle by reference. The zone's 90 overwrites the 8, which is why the
    // next pose, on open ground, still shows 90.
    float angle = 8.0f;
    ConstructionHandler::PoseDummy(*preview, onZone(east, {}), angle);
    EXPECT_NEAR(preview->transform()->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(preview->transform()->position().y, -0.004f, 1e-5f);
    EXPECT_NEAR(angle, 90.0f, 1e-3f);
    ConstructionHandler::PoseDummy(*preview, open, angle);
    EXPECT_NEAR(preview->transform()->eulerAngles().y, 90.0f, 1e-3f) << "off a zone it keeps the turn";
    EXPECT_TRUE(preview->TriggerLimit());
    // A wall on open ground cannot be built; on a wall zone it jumps to the installation point.
    ConstructionDummy* wallPreview = Dummy(T::Wall);
    angle = 0.0f;
    ConstructionHandler::PoseDummy(*wallPreview, open, angle);
    EXPECT_FALSE(wallPreview->TriggerLimit());
    ConstructionZoneTrigger* edge = ZoneOf(*floor, Z::Wall, 3);
    // The hit lies away from the installation point on purpose: a wall has to ignore it and snap.
    ConstructionHandler::PoseDummy(*wallPreview, onZone(edge, {1, 1, 1}), angle);
    EXPECT_TRUE(wallPreview->TriggerLimit());
    EXPECT_LT((wallPreview->transform()->position() - edge->Point()->position()).sqrMagnitude(), 1e-6f);
    EXPECT_NEAR(wallPreview->transform()->eulerAngles().y, edge->Point()->eulerAngles().y, 1e-3f);
    // The gable turns round with every second 20 degrees of the turn.
    ConstructionDummy* gable = Dummy(T::RoofWallTriangle);
    ConstructionZoneTrigger* top = ZoneOf(*wall, Z::RoofWall);
    const float base = top->Point()->eulerAngles().y;
    // The turn is counted in steps of 20 degrees and odd steps face the other way: 8 is step 0, 24
    // is step 1 and 44 is step 2.
    for (const auto& [a, turned] : {std::pair{8.0f, false}, std::pair{24.0f, true}, std::pair{44.0f, false}}) {
        float turn = a;
        ConstructionHandler::PoseDummy(*gable, onZone(top, {}), turn);
        const float yaw = gable->transform()->eulerAngles().y;
        // Taking the size of the difference first makes the order of the two yaws irrelevant: 270
        // against 90 and 90 against 270 both give 180.
        const float off = std::fmod(std::fabs(yaw - base) + 360.0f, 360.0f);
        EXPECT_NEAR(off, turned ? 180.0f : 0.0f, 1e-2f) << "A = " << a;
    }
    // Hung, plane and under-roof pieces slide to the very hit point, with the zone's angles.
    struct Slide {
        T type;
        Z zone;
        ConstructionObject* on;
    };
    ConstructionObject* roof = Piece(T::RoofFlat, {10, 3, 0});
    for (const Slide s : {Slide{T::Painting1, Z::HangedOnWall, wall}, Slide{T::OilLamp, Z::PlacedOnPlane, floor},
                          Slide{T::Bulb, Z::UnderCeiling, roof}}) {
        ConstructionDummy* piece = Dummy(s.type);
        ConstructionZoneTrigger* zone = ZoneOf(*s.on, s.zone);
        // The hit is shifted by 0.3 and 0.1 from the installation point. A piece that snapped
        // there would miss by 0.1 in squared distance, far above the tolerance.
        const Vector3 hit = zone->Point()->position() + Vector3{0.3f, 0.1f, 0};
        float turn = 12.0f;
        ConstructionHandler::PoseDummy(*piece, onZone(zone, hit), turn);
        EXPECT_LT((piece->transform()->position() - hit).sqrMagnitude(), 1e-6f) << engine::EnumName(s.type);
        EXPECT_TRUE(piece->TriggerLimit()) << engine::EnumName(s.type);
        // Off its zone such a piece still follows the aim, so the player sees it, but it cannot be
        // built.
        ConstructionHandler::PoseDummy(*piece, open, turn);
        EXPECT_FALSE(piece->TriggerLimit()) << engine::EnumName(s.type) << " off its zone";
        EXPECT_LT((piece->transform()->position() - open.HitPoint).sqrMagnitude(), 1e-6f);
    }
}

TEST_F(ConstructionModeTest, EveryTypeHasASeeThroughPreviewThatStartsRed) {
    BuildMode();
    for (int i = 0; i < ConstructionObjectTypesCount; ++i) {
        const T type = static_cast<T>(i);
        // Placed 6 m apart and high up, so that no preview is created on top of the one before.
        GameObject* go = engine::Instantiate(DummyTemplateName(type), Vector3{6.0f * static_cast<float>(i), 50, 0});
        ASSERT_NE(go, nullptr) << engine::EnumName(type);
        ConstructionDummy* preview = go->GetComponent<ConstructionDummy>();
        ASSERT_NE(preview, nullptr) << engine::EnumName(type);
        EXPECT_EQ(preview->Type(), type);
        // The preview carries the name of the piece it stands for, so the two lists of templates
        // have to agree for every type.
        EXPECT_EQ(preview->BuildingTemplate(), PieceTemplateName(type));
        EXPECT_FALSE(preview->ShowsCorrect()) << engine::EnumName(type) << " starts wrong";
        auto* trigger = go->GetComponent<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr) << engine::EnumName(type);
        // The preview learns of its surroundings through trigger enter and exit calls, so its box
        // must not be a solid one.
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_FALSE(go->GetComponentsInChildren<engine::MeshRenderer>().empty()) << engine::EnumName(type);
        EXPECT_EQ(go->GetComponentInChildren<ConstructionObject>(true), nullptr) << "no piece inside a preview";
    }
}

TEST_F(ConstructionModeTest, ATypeWithoutAPreviewIsLoggedAndTheMenuStaysUsable) {
    BuildMode();
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it has to be removed before that vector
    // goes; the number returned here is the handle for that.
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) { lines.push_back(e.message); });
    // With no previews at all, choosing any card must fail. The first card of the opening tab is a
    // Basement, which is the name looked for in the log.
    handler->SetDummies({});
    handler->EnterConstructionMode();
    Card(0)->OnReceiptClick();
    engine::Log::RemoveSink(sink);
    EXPECT_FALSE(handler->HasActiveDummy());
    EXPECT_FALSE(ui->BuildingPanelShown());
    bool named = false;
    for (const std::string& line : lines) named = named || line.find("Basement") != std::string::npos;
    EXPECT_TRUE(named) << "the log names the type";
    ui->OnPressCategoryButton(2);
    EXPECT_FALSE(ui->ActiveReceiptPanels().empty()) << "the tabs still work";
    // A negative bought count is read as none.
    data.ActiveSlot()->Construction->IAP->BuyedCounts[0] = -4;
    // Opening the tab again builds its cards anew, so they read the changed stock. Nothing has
    // been given to the inventory, so the card can be paid neither way.
    ui->OnPressCategoryButton(0);
    EXPECT_EQ(Card(0)->BuyedCount(), 0);
    EXPECT_FALSE(Card(0)->ReadyToBuild());
}

TEST_F(ConstructionModeTest, TouchesCountOnlyWhatTheyRaisedAndUndoExactlyThatWhenTheyLeave) {
    BuildMode();
    // Steps have no rays; the preview stands out of everyone's way, so only the touches below count.
    ConstructionDummy* preview = Dummy(T::Stair);
    preview->transform()->SetPosition({0, 300, 0});
    // Condition also needs the zone part to hold. Setting it by hand leaves the touches as the
    // only thing that can make the preview invalid.
    preview->ChangeTriggerCondition(true);
    engine::Collider* rock = Solid("Rock");
    engine::Collider* log = Solid("Log");
    preview->OnTriggerEnter(*rock);
    EXPECT_TRUE(preview->Condition()) << "one ordinary touch is allowed";
    EXPECT_TRUE(preview->ShowsCorrect());
    preview->OnTriggerEnter(*log);
    EXPECT_FALSE(preview->Condition()) << "two are not";
    EXPECT_FALSE(preview->ShowsCorrect()) << "a touch repaints at once";
    preview->OnTriggerExit(*log);
    preview->OnTriggerExit(*rock);
    EXPECT_EQ(preview->TouchCount(), 0);

    // A collectable's outline volume is looked through on the way in and takes nothing on the way
    // out, so a real pick-up under the preview still counts.
    GameObject* pickUp = GameObject::Create("PickUp");
    pickUp->AddComponent<Collectable>();
    auto* pickUpBox = pickUp->AddComponent<engine::BoxCollider>();
    GameObject* outline = GameObject::Create("Outline");
    // The outline hangs under an object with Collectable, so a search up through its parents would
    // take it for a pick-up; its own handler component has to be noticed first.
    outline->transform()->SetParent(pickUp->transform(), false);
    outline->AddComponent<OutlineCollectableHandler>();
    auto* outlineBox = outline->AddComponent<engine::BoxCollider>();
    outlineBox->SetIsTrigger(true);
    GameObject* hare = GameObject::Create("Hare");
    hare->AddComponent<AIHittableCollider>();
    auto* hareBox = hare->AddComponent<engine::BoxCollider>();
    GameObject* blocker = GameObject::Create("Blocker");
    blocker->AddComponent<BuildingBlockerZone>()->SetConstructionAvailable(false);
    auto* blockerBox = blocker->AddComponent<engine::BoxCollider>();
    // In and out with no pick-up counted: the number has to stay at 0 rather than fall to -1,
    // which would later hide one real pick-up.
    preview->OnTriggerEnter(*outlineBox);
    preview->OnTriggerExit(*outlineBox);
    EXPECT_EQ(preview->CollectableCount(), 0) << "the outline's leaving takes nothing away";
    preview->OnTriggerEnter(*pickUpBox);
    EXPECT_TRUE(preview->Breakable());
    EXPECT_FALSE(preview->Condition()) << "a pick-up under the preview blocks it";
    // Each collider raises a different counter or flag while the others are still up, so clearing
    // one must not clear its neighbours.
    preview->OnTriggerEnter(*hareBox);
    preview->OnTriggerEnter(*blockerBox);
    EXPECT_TRUE(preview->Animals());
    EXPECT_TRUE(preview->RestrictionArea());
    // They leave in another order than they came, and the outline leaves once more without having
    // entered again. All counters still end at 0, because each exit takes back only what that
    // collider added.
    preview->OnTriggerExit(*hareBox);
    preview->OnTriggerExit(*pickUpBox);
    preview->OnTriggerExit(*blockerBox);
    preview->OnTriggerExit(*outlineBox);
    EXPECT_EQ(preview->CollectableCount(), 0);
    EXPECT_EQ(preview->AnimalsCount(), 0);
    EXPECT_EQ(preview->BreakableCount(), 0);
    EXPECT_EQ(preview->TouchCount(), 0);
    EXPECT_FALSE(preview->RestrictionArea());
    EXPECT_TRUE(preview->Condition());

    // A wall may not cut through furniture: two beds cut, and one leaving keeps the other's cut.
    ConstructionDummy* wall = Dummy(T::Wall);
    wall->transform()->SetPosition({0, 300, 50});
    ConstructionObject* bed = Piece(T::Bed, {20, 0, 0});
    ConstructionObject* couch = Piece(T::Couch1, {30, 0, 0});
    Frame();
    auto* bedPart = bed->gameObject()->GetComponentInChildren<engine::BoxCollider>();
    auto* couchPart = couch->gameObject()->GetComponentInChildren<engine::BoxCollider>();
    ASSERT_NE(bedPart, nullptr);
    // The limit of five ordinary touches is well above the two made here, so a refusal can only
    // come from the furniture cutting the wall.
    wall->SetParts([&] {
        ConstructionDummy::Parts parts;
        parts.type = T::Wall;
        parts.limitTouches = 5;
        return parts;
    }());
    wall->ChangeTriggerCondition(true);
    wall->OnTriggerEnter(*bedPart);
    wall->OnTriggerEnter(*couchPart);
    EXPECT_FALSE(wall->Condition());
    // Were the cut a plain flag cleared on exit, the couch's leaving would make the wall valid
    // with the bed still inside it.
    wall->OnTriggerExit(*couchPart);
    EXPECT_FALSE(wall->WallThroughObjectCondition()) << "the bed still stands in the wall";
    wall->OnTriggerExit(*bedPart);
    EXPECT_TRUE(wall->Condition()) << "valid once the bed is out of it";
}

TEST_F(ConstructionModeTest, AFloorStandsOnGroundAtAllFourCornersAndNeverOnAPiece) {
    BuildMode();
    // Flat ground: the test floor's top is at 0.
    ConstructionDummy* preview = Dummy(T::Basement);
    preview->transform()->SetPosition({40, 0, 40});
    Frame();
    // The answer is asked for explicitly after every move, before RaycastLimit is read.
    preview->UpdateRaycastCondition();
    EXPECT_TRUE(preview->RaycastLimit());
    // At the ground's edge the two outer corners find nothing within the ray.
    preview->transform()->SetPosition({199.5f, 0, 0});
    Frame();
    preview->UpdateRaycastCondition();
    EXPECT_FALSE(preview->RaycastLimit()) << "a corner over nothing";
    Piece(T::Basement, {80, 0, 80});
    // The rays do hit something here, only it is another floor. A hit alone is not enough: what
    // was hit counts too.
    preview->transform()->SetPosition({80, 0.2f, 80});
    Frame();
    preview->UpdateRaycastCondition();
    EXPECT_FALSE(preview->RaycastLimit()) << "over a floor";
    // A plane piece without check points passes.
    ConstructionDummy* lamp = Dummy(T::OilLamp);
    // The ray check is switched on while the list of points keeps its default, so there is nothing
    // to test and nothing that can fail.
    lamp->SetParts([] {
        ConstructionDummy::Parts parts;
        parts.type = T::OilLamp;
        parts.hasRaycastCheck = true;
        return parts;
    }());
    lamp->UpdateRaycastCondition();
    EXPECT_TRUE(lamp->RaycastLimit());
}

TEST_F(ConstructionModeTest, BuildingPaysStockFirstThenResourcesAndTakingApartGivesHalfBack) {
    BuildMode();
    // A floor costs 3 wood and 2 stone, so this would pay for three. What is left after each build
    // shows which source was charged.
    Give("Wood", 9);
    Give("Stone", 6);
    const auto& recipes = ConstructionRecipes::Game();
    const std::shared_ptr<const ConstructionObjectConfig> floorRecipe = recipes.FirstOf(T::Basement);
    ASSERT_NE(floorRecipe, nullptr);
    // One floor in stock: the first build must take it and leave the resources untouched.
    data.ActiveSlot()->Construction->IAP->BuyedCounts[0] = 1;
    handler->EnterConstructionMode();
    ASSERT_EQ(Card(0)->Receipt()->Type, T::Basement);
    Card(0)->OnReceiptClick();
    AimAt({0, 0, 6});
    Frames(3);
    ASSERT_TRUE(handler->CurrentDummy()->Condition());
    handler->OnPressBuildButton(*floorRecipe);
    EXPECT_EQ(data.ActiveSlot()->Construction->IAP->BuyedCounts[0], 0) << "the stock is spent first";
    EXPECT_EQ(Held("Wood"), 9);
    ConstructionObject* first = handler->LastBuilt();
    ASSERT_NE(first, nullptr);
    // The next build pays resources; it snaps to the first floor's far zone.
    Frames(40);
    ConstructionZoneTrigger* far = ZoneOf(*first, Z::Basement, 0);
    AimAt(*far, far->Point()->position());
    Frames(3);
    ASSERT_TRUE(handler->HasActiveDummy()) << "the recipe is chosen again after the build";
    ASSERT_TRUE(handler->CurrentDummy()->Condition());
    handler->OnPressBuildButton(*floorRecipe);
    ConstructionObject* second = handler->LastBuilt();
    // 9 wood less 3 and 6 stone less 2.
    EXPECT_EQ(Held("Wood"), 6);
    EXPECT_EQ(Held("Stone"), 4);
    EXPECT_FALSE(far->IsFree()) << "the aimed zone is busy";
    // Two zones are taken by one build: the one aimed at on the old floor, and the one on the new
    // floor that points back at the old. If this second one stayed free, a further floor could be
    // placed on top of the first.
    ConstructionZoneTrigger* back = ZoneOf(*second, Z::Basement, 1);
    EXPECT_FALSE(back->IsFree()) << "the new floor's zone over the first one is its place";
    // A wall on the shared edge takes both floors' wall zones: no second wall snaps there.
    const std::shared_ptr<const ConstructionObjectConfig> wallRecipe = recipes.FirstOf(T::Wall);
    Give("Wood", 4);
    Give("Branch", 4);
    Frames(40);
    handler->OnChooseObjectToBuild(T::Wall);
    ConstructionZoneTrigger* edge = ZoneOf(*first, Z::Wall, 0);
    ConstructionZoneTrigger* neighbours = ZoneOf(*second, Z::Wall, 1);
    // The zones belong to different floors but lie within 0.1 m of each other on the shared edge,
    // which is what makes one wall fill both.
    ASSERT_LT((edge->Point()->position() - neighbours->Point()->position()).sqrMagnitude(), 0.01f);
    AimAt(*edge, edge->Point()->position());
    Frames(3);
    handler->OnPressBuildButton(*wallRecipe);
    ConstructionObject* wall = handler->LastBuilt();
    // A failed build would leave LastBuilt at the second floor, so this proves that the wall was
    // really made.
    ASSERT_NE(wall, second);
    EXPECT_FALSE(edge->IsFree());
    EXPECT_FALSE(neighbours->IsFree()) << "the neighbour's zone on the same edge is taken too";
    // The first floor carries the wall: refused with its name; the wall comes down, then it can.
    Frames(40);
    handler->EnterDestroyMode();
    // The aim is set by hand from here on.
    vision->DisableDestructionVision();
    vision->SetDestroyData({first, true});
    // Nothing is removed by this press. The refusal is reported through the event with the name
    // code from the recipe, which the fixture collects in reasons.
    handler->OnPressDestroyButton();
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons[0], floorRecipe->NameCode);
    // Called directly, past the mode's aim and checks, to remove the wall and free every zone it
    // had taken, on both floors.
    ConstructionHandler::TearDown(*wall);
    EXPECT_TRUE(edge->IsFree());
    EXPECT_TRUE(neighbours->IsFree());
    // The stock-built first floor gives back resources: ceil(3 / 2) wood and ceil(2 / 2) stone.
    const int wood = Held("Wood");
    const int stone = Held("Stone");
    vision->SetDestroyData({first, true});
    handler->OnPressDestroyButton();
    EXPECT_EQ(Held("Wood"), wood + 2);
    EXPECT_EQ(Held("Stone"), stone + 1);
    EXPECT_TRUE(back->IsFree()) << "the neighbour's zone over the removed floor is free again";
    // Only the one successful press moves this number; the refused press and the direct TearDown
    // do not.
    EXPECT_EQ(handler->DestroySoundNumber(), 1);
    EXPECT_EQ(handler->BuildSoundNumber(), 0) << "three builds went round the three clips";
}

TEST_F(ConstructionModeTest, ABoxTakenApartGivesWhatItHeldAndWhatFindsNoRoomGoesIntoTheBag) {
    BuildMode();
    ConstructionObject* box = Piece(T::Box, {5, 0, 5});
    Frame();
    auto* container = box->gameObject()->GetComponent<Container>();
    ASSERT_NE(container, nullptr);
    const Item* knife = ItemNamed("Knife");
    const Item* feather = ItemNamed("Feather");
    // The odd condition of 37 marks the knife, so it can be recognised after the move and shown to
    // have kept its wear.
    container->Restore({Slot(knife, 1, 37.0f), Slot(feather, 4, 100.0f)}, 0);
    ConstructionHandler::TearDown(*box);
    Frames(10);
    EXPECT_EQ(Held("Feather"), 4);
    EXPECT_EQ(Held("Wood"), 2) << "the box's refund";
    // The slot is looked up as well as counted, since a count alone would not show the condition.
    const auto knifeSlot = InventoryManager::TryToGetContainableItem(manager->Inventory()->Items(), knife, false, 0);
    ASSERT_NE(knifeSlot, nullptr);
    EXPECT_FLOAT_EQ(knifeSlot->Condition(), 37.0f);
    // A full inventory: the box's things go into the dropped-items bag instead of being lost.
    const Item* axe = ItemNamed("Axe");
    // The loop fills the inventory and ends when Add reports that nothing more fits; its body is
    // empty because the call does the work.
    while (manager->Inventory()->Add(axe, 1, 100.0f)) {
    }
    ConstructionObject* second = Piece(T::Box, {7, 0, 5});
    Frame();
    // A different condition from the first knife's, so that only this one can match in the search
    // below.
    second->gameObject()->GetComponent<Container>()->Restore({Slot(knife, 1, 55.0f)}, 0);
    ConstructionHandler::TearDown(*second);
    Frames(30);
    bool bagged = false;
    // The bag is not handed back by TearDown, so every container in the world is searched for one
    // of the trash type. Comparing the condition exactly works because the value is only carried
    // along, not calculated.
    for (Container* bag : world->FindObjectsOfType<Container>())
        if (bag->ContainerType() == ContainerTypes::Trash)
            for (const auto& slot : bag->Slots()) bagged = bagged || (slot->Item() == knife && slot->Condition() == 55.0f);
    EXPECT_TRUE(bagged) << "the knife lies in the bag";
}

TEST_F(ConstructionModeTest, LeavingIsRefusedDuringTheDelaysAndThePauseLeavesUnlessTheShopIsOpen) {
    BuildMode();
    ConstructionHandler::OnExitConstructionMode.Add([this] { ++exits; });
    ConstructionHandler::OnSetupConstruction.Add(
        [this](ConstructionHandler*, ConstructionVision*, bool open) { shops.push_back(open); });
    // Each round leaves at once, which is allowed because no delay is running. The third argument
    // of the setup event tells whether the kit shop opens, and it is true on the fourth entry
    // only.
    for (int i = 0; i < 4; ++i) {
        handler->EnterConstructionMode();
        handler->ExitConstructionMode();
    }
    EXPECT_EQ(shops, (std::vector<bool>{false, false, false, true})) << "the kit shop opens on the 4th entry";
    EXPECT_EQ(exits, 4);
    handler->EnterConstructionMode();
    // Raised by hand to stand for the shop being open. Pausing would otherwise end the mode, as
    // the later call shows.
    ConstructionShop::OnOpenConstructionShop.Invoke();
    handler->Pause();
    EXPECT_TRUE(handler->IsConstructionModeActive()) << "the pause under the shop keeps the mode";
    // Closing the shop starts a half-second hold, so the exit on the next line comes too early and
    // is ignored rather than put off.
    ConstructionShop::OnCloseConstructionShop.Invoke();
    handler->ExitConstructionMode();
    EXPECT_TRUE(handler->IsConstructionModeActive()) << "refused 0.5 s after the shop closed";
    // 40 frames are about 0.67 s, past the hold. The mode is still on at this point, so the pause
    // is what ends it.
    Frames(40);
    handler->Pause();
    EXPECT_FALSE(handler->IsConstructionModeActive()) << "the pause leaves the mode";
    // A build that keeps its recipe holds the mode for half a second.
    Give("Wood", 9);
    Give("Stone", 6);
    handler->EnterConstructionMode();
    ui->CreateReceiptList(0);
    Card(0)->OnReceiptClick();
    AimAt({0, 0, 6});
    Frames(3);
    // The recipe stays payable, since 9 wood and 6 stone cover three floors. That is the case in
    // which the build holds the mode.
    handler->OnPressBuildButton(*Card(0)->Receipt());
    EXPECT_EQ(handler->BuildSoundNumber(), 1);
    // This early exit is dropped and not remembered: the mode has to be left again once the hold
    // is over.
    handler->ExitConstructionMode();
    EXPECT_TRUE(handler->IsConstructionModeActive());
    Frames(40);
    handler->ExitConstructionMode();
    EXPECT_FALSE(handler->IsConstructionModeActive());
}

TEST_F(ConstructionModeTest, CardsCountEveryResourceAndTheStockAndSayWhenTheyCannotBePaid) {
    BuildMode();
    handler->EnterConstructionMode();
    ASSERT_EQ(ui->ActiveReceiptPanels().size(), 3u) << "three floors";
    EXPECT_FALSE(ui->FitterEnabled());
    EXPECT_FALSE(ui->UnderDevelopmentShown());
    ui->OnPressCategoryButton(static_cast<int>(ConstructionCategories::Constructions_Interactive));
    EXPECT_GT(ui->ActiveReceiptPanels().size(), 5u);
    EXPECT_TRUE(ui->FitterEnabled()) << "more than five cards grow the list";
    ui->OnPressCategoryButton(static_cast<int>(ConstructionCategories::Constructions_Floor));
    EXPECT_FALSE(ui->FitterEnabled());
    // Resources for two floors of wood but none of stone: not enough, with the glow.
    Give("Wood", 6);
    // The counters are refreshed by hand after the inventory has been changed from outside the
    // screen.
    ui->UpdateReceipts();
    ConstructionReceiptUI* card = Card(0);
    EXPECT_EQ(card->StockText(), engine::Localized(ConstructionReceiptUI::NOTENOUGH));
    EXPECT_TRUE(card->GlowShown());
    // The card takes the smallest number over its resources: 6 wood at 3 each is enough for 2
    // floors, but 0 stone at 2 each for none.
    EXPECT_EQ(card->BestCount(), 0) << "the scarcest resource decides";
    // A card that cannot be paid answers a tap with a thought and its buy button, and no preview
    // is made.
    card->OnReceiptClick();
    ASSERT_EQ(thoughts.size(), 1u);
    EXPECT_EQ(thoughts[0], engine::Localized("Thought_NotEnoughResourcesToBuild"));
    EXPECT_TRUE(card->IsBuyButtonActive());
    EXPECT_FALSE(handler->HasActiveDummy());
    Frames(60);
    card->OnReceiptClick();
    EXPECT_TRUE(card->IsBuyButtonActive()) << "a second tap while it is out does not slide it again";
    // Together with the 60 frames before, 3.5 s have passed since the first tap but only 2.5 s
    // since the second. The button could not be back yet if the second tap had started its time
    // again.
    Frames(150);
    EXPECT_FALSE(card->IsBuyButtonActive()) << "back after 3 s and the rest";
    // Stock 2 and resources for one more: "x3" in the bought colour, no resource row.
    Give("Stone", 3);
    data.ActiveSlot()->Construction->IAP->BuyedCounts[0] = 2;
    ui->UpdateReceipts();
    EXPECT_EQ(card->StockText(), "x3");
    EXPECT_TRUE(card->StockShowsBought());
    EXPECT_FALSE(card->RequirementsShown());
    EXPECT_FALSE(card->GlowShown());
    // Every resource counts, whatever its kind: coal as well as stone.
    auto coalAndStone = std::make_shared<ConstructionObjectConfig>(*card->Receipt());
    coalAndStone->Items = {ItemNamed("Coal"), ItemNamed("Stone")};
    coalAndStone->Counts = {2, 1};
    Give("Coal", 4);
    card->InitReceiptPanel(handler, ui, coalAndStone);
    // The stock is emptied so that the number shown comes from the resources alone: 4 coal at 2
    // each and 3 stone at 1 each, so coal decides with 2.
    data.ActiveSlot()->Construction->IAP->BuyedCounts[0] = 0;
    card->UpdateCounters(save);
    EXPECT_TRUE(card->CheckResources());
    EXPECT_EQ(card->StockText(), "x2") << "coal for 2, stone for 3";
    // A tab without recipes shows the under-development panel.
    ui->CreateReceiptList(99);
    EXPECT_TRUE(ui->UnderDevelopmentShown());
    EXPECT_TRUE(ui->ActiveReceiptPanels().empty());
    // Leaving take-apart mode clears the preview and shows the cards again.
    ui->CreateReceiptList(0);
    Card(0)->OnReceiptClick();
    ASSERT_TRUE(handler->HasActiveDummy());
    ui->OnPressEnterDestroyButton();
    EXPECT_FALSE(handler->HasActiveDummy());
    EXPECT_TRUE(ui->DestroyPanelShown());
    EXPECT_FALSE(ui->MenuShown());
    // Coming back shows the menu with no recipe chosen: the preview cleared on the way in is not
    // restored.
    ui->OnPressEnterConstructionButton();
    EXPECT_TRUE(ui->MenuShown());
    EXPECT_FALSE(ui->BuildingPanelShown());
    EXPECT_FALSE(handler->IsDestroyModeActive());
}

}  // namespace
}  // namespace kvtest
