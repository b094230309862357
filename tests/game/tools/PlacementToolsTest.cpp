/*
 * Builds small scenes in code, runs one tool over them and checks the resulting transforms,
 * layers, return values and log text. The placement tests hang children under a tool object, lay
 * box colliders out as ground, and then call the helper's align method. The tree tests put the
 * extraction tool on the terrain itself and look for the colliders it makes among the terrain's
 * children. Log captures are opened after the scene is built, so the checks on the number of
 * entries cover just the run under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "game/tools/ChildCirclePlacementHelper.h"
#include "game/tools/ChildSurfacePlacementHelper.h"
#include "game/tools/ExtractTreeCollidersFromTerrain.h"
#include "game/tools/LogExtensions.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Compares component by component with a tolerance of 0.001, since the expected points come out of
// float rotations and sums. The text in what tells apart several calls within one test.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class PlacementToolsTest : public kvtest::WorldTest {
protected:
    // The position is set after parenting, so at is a point in the world and the parent's own
    // offset does not shift it.
    GameObject* Child(GameObject* parent, const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetPosition(at);
        return go;
    }
    // The box is centred on at, so an unturned slab has its top face at at.y + size.y / 2: a
    // height of 1 at y = -14.5 gives ground at -14.
    engine::BoxCollider* Slab(const std::string& name, Vector3 at, Vector3 size, engine::Quaternion turn = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPositionAndRotation(at, turn);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
};

// The last row covers values outside the range: 0.5 * 255 = 127.5 rounds up to 80 in hex, 2.0 is
// clamped to FF, -1.0 to 00, and an alpha of 0 is written out as 00 rather than dropped.
TEST_F(PlacementToolsTest, LogLinesCarryTheirColourAsEightUpperCaseHexDigits) {
    struct Case {
        engine::Color colour;
        const char* expected;
    } cases[] = {
        {LogExtensions::LogColor, "<color=#00FFFFFF>m</color>"},
        {LogExtensions::SuccessColor, "<color=#00FF00FF>m</color>"},
        {LogExtensions::WarningColor, "<color=#FFEB04FF>m</color>"},
        {LogExtensions::ErrorColor, "<color=#FF0000FF>m</color>"},
        {engine::Color(0.5f, 2.0f, -1.0f, 0.0f), "<color=#80FF0000>m</color>"},
    };
    for (const Case& c : cases) EXPECT_EQ(LogExtensions::Markup("m", c.colour), c.expected);
    // Warnings and errors are ordinary lines too.
    engine::LogCapture log;
    LogExtensions::LogError(nullptr, "broken");
    ASSERT_EQ(log.Entries().size(), 1u);
    // Severity shows only in the colour of the markup, so filtering by log level would not tell
    // this line from a plain message.
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
}

// Four children stand 90 degrees apart, clockwise from the tool's forward direction, in child
// order. The test sets no radius, so the 5 in the expected points (15 - 10) is the helper's
// default. All children start at the world's origin, away from the tool, so none is in its place
// beforehand.
TEST_F(PlacementToolsTest, FourChildrenGoNorthEastSouthAndWestOnTheRadius) {
    GameObject* tool = GameObject::Create("Circle");
    tool->transform()->SetPosition({10, 2, 10});
    auto* helper = tool->AddComponent<ChildCirclePlacementHelper>();
    for (const char* name : {"A", "B", "C", "D"}) Child(tool, name, {0, 0, 0});
    engine::LogCapture log;
    helper->AlignChildrenToCircle();
    ExpectNear(tool->transform()->GetChild(0)->position(), {10, 2, 15}, "north");
    ExpectNear(tool->transform()->GetChild(1)->position(), {15, 2, 10}, "east");
    ExpectNear(tool->transform()->GetChild(2)->position(), {10, 2, 5}, "south");
    ExpectNear(tool->transform()->GetChild(3)->position(), {5, 2, 10}, "west");
    EXPECT_TRUE(log.Contains("<color=#00FF00FF>[ChildCirclePlacementHelper] Расстановка по окружности завершена. "
                             "Объектов: 4.</color>"));

    // Facing straight down gives no heading: the circle starts at the world's north.
    tool->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    helper->AlignChildrenToCircle();
    ExpectNear(tool->transform()->GetChild(0)->position(), {10, 2, 15}, "north when facing down");
}

TEST_F(PlacementToolsTest, ACircleWithoutChildrenMovesNothingAndSaysSoOnce) {
    GameObject* tool = GameObject::Create("Circle");
    auto* helper = tool->AddComponent<ChildCirclePlacementHelper>();
    engine::LogCapture log;
    helper->AlignChildrenToCircle();
    // ASSERT rather than EXPECT, because the next check reads the first entry and must not run on
    // an empty log.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message,
              "<color=#FFEB04FF>[ChildCirclePlacementHelper] Нет дочерних объектов для расстановки.</color>");
}

// The ray starts 5 above the child and reaches 20: ground 14 below is found, 16 below is not.
// The child's own collider and the tool's other children are never the ground.
TEST_F(PlacementToolsTest, ChildrenLandOnTheGroundUnderThemAndAHoleDeeperThanTheRayIsSkipped) {
    Slab("Ground", {0, -14.5f, 0}, {4, 1, 4});      // top 14 below the first child
    // Set 20 along x, clear of the first slab, which covers only x from -2 to 2. The third child
    // thus has nothing but this slab below it.
    Slab("DeepGround", {20, -16.5f, 0}, {4, 1, 4});  // top 16 below the second
    GameObject* tool = GameObject::Create("Surface");
    auto* helper = tool->AddComponent<ChildSurfacePlacementHelper>();
    ChildSurfacePlacementHelper::Settings settings;
    // A random turn would make the outcome differ from run to run, so it is switched off wherever
    // a pose is checked.
    settings.addRandomRotationAroundNormal = false;
    helper->SetSettings(settings);
    GameObject* rock = Child(tool, "Rock", {0, 0, 0});
    rock->AddComponent<engine::BoxCollider>();
    // The shelf's ray runs from 5.8 down to -14.2, so the ground at -14 is only just within reach.
    // The shelf itself spans 0.7 to 0.9 and lies in the path of the rock's ray, which makes each
    // of the two a possible false ground for the other.
    GameObject* shelf = Child(tool, "Shelf", {0, 0.8f, 0});  // just over the rock, also being placed
    shelf->AddComponent<engine::BoxCollider>()->SetSize({3, 0.2f, 3});
    GameObject* lost = Child(tool, "Lost", {20, 0, 0});

    engine::LogCapture log;
    ChildSurfacePlacementHelper::Result result = helper->AlignChildrenToSurface();
    EXPECT_EQ(result.placed, 2);
    ExpectNear(shelf->transform()->position(), {0, -14, 0}, "the shelf lands through the rock");
    EXPECT_EQ(result.skipped, 1);
    ExpectNear(rock->transform()->position(), {0, -14, 0}, "rock on the ground");
    // A skipped child keeps its old position; it is not dropped to the end of the ray.
    ExpectNear(lost->transform()->position(), {20, 0, 0}, "over the hole: not moved");
    EXPECT_TRUE(log.Contains("[ChildSurfacePlacementHelper] Не удалось найти поверхность для 'Lost'."));
    EXPECT_TRUE(log.Contains("<color=#00FF00FF>[ChildSurfacePlacementHelper] Выравнивание завершено. Успешно: 2, "
                             "пропущено: 1.</color>"));
}

TEST_F(PlacementToolsTest, ASixtyDegreeSlopeIsAlignedToAndWarnedAboutAtTheFiftyDegreeLimit) {
    // Turning the slab 60 degrees about z tilts its normal by the same angle from vertical, which
    // is the slope angle the warning prints.
    Slab("Slope", {0, 0, 0}, {30, 1, 30}, engine::Quaternion::Euler(0, 0, 60));
    GameObject* tool = GameObject::Create("Surface");
    auto* helper = tool->AddComponent<ChildSurfacePlacementHelper>();
    ChildSurfacePlacementHelper::Settings settings;
    settings.addRandomRotationAroundNormal = false;
    settings.surfaceOffset = 0.25f;
    helper->SetSettings(settings);
    GameObject* stone = Child(tool, "Stone", {0, 2, 0});
    engine::LogCapture log;
    EXPECT_EQ(helper->AlignChildrenToSurface().placed, 1);
    const Vector3 normal = engine::Quaternion::Euler(0, 0, 60) * Vector3::up();
    ExpectNear(stone->transform()->up(), normal, "the stone's up follows the surface");
    // The slab's centre is the origin, so a point's distance along the normal is its dot product
    // with it. The vertical ray meets the top face at {0, 1, 0}, where the dot product is 1 * cos
    // 60 = 0.5, half the slab's thickness. The offset adds 0.25 along the normal, not upwards,
    // giving 0.75.
    EXPECT_NEAR(Vector3::Dot(stone->transform()->position(), normal), 0.5f + 0.25f, 1e-3f)
        << "on the slab's top face, the offset along the normal";
    EXPECT_TRUE(log.Contains("<color=#FFEB04FF>[ChildSurfacePlacementHelper] 'Stone' выровнен на крутой "
                             "поверхности. Угол наклона: 60.0°.</color>"));

    // At 70 degrees allowed the same slope is placed without a warning.
    settings.steepSlopeWarningAngle = 70.0f;
    helper->SetSettings(settings);
    // Without this the first run's warning would still be in the capture and the check for its
    // absence would fail.
    log.Clear();
    helper->AlignChildrenToSurface();
    EXPECT_FALSE(log.Contains("крутой"));
}

class TreeCollidersTest : public PlacementToolsTest {
protected:
    GameObject* Template(const std::string& name, int layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        return go;
    }
    // Counts by component, so the terrain's drawn tile is left out; true takes in inactive objects
    // too.
    std::vector<ExtractedTreeCollider*> Made() { return terrain->GetComponentsInChildren<ExtractedTreeCollider>(true); }

    void SetUp() override {
        terrain = GameObject::Create("Terrain");
        // The terrain is on layer 8 and the templates are on 9, so a collider's layer tells which
        // of the two it was taken from.
        terrain->SetLayer(8);
        // Kept away from the origin so that a position computed without the terrain's own offset
        // would show.
        terrain->transform()->SetPosition({100, 10, 100});
        Child(terrain, "Tile_0_0", {100, 10, 100});  // the terrain's own drawn tile
        tool = terrain->AddComponent<ExtractTreeCollidersFromTerrain>();
        tool->SetTerrainSize({200, 50, 200});
    }

    GameObject* terrain = nullptr;
    ExtractTreeCollidersFromTerrain* tool = nullptr;
};

TEST_F(TreeCollidersTest, EachTreeGetsAColliderSizedFromItsObstacleAndAReRunReplacesOnlyThose) {
    GameObject* pine = Template("Pine", 9);
    auto* trunk = pine->AddComponent<engine::NavMeshObstacle>();
    trunk->SetShape(engine::NavMeshObstacleShape::Capsule);
    trunk->SetRadius(0.3f);
    GameObject* stump = Template("Stump", 9);
    auto* block = stump->AddComponent<engine::NavMeshObstacle>();
    block->SetShape(engine::NavMeshObstacleShape::Box);
    block->SetSize({1, 2, 1});
    GameObject* bush = Template("Bush", 9);  // no obstacle: nothing to size a collider from
    // Each tree is a position as a fraction of the terrain and an index into the prototype list:
    // two pines, one stump and one bush. The bush has no obstacle, so four trees give three
    // colliders.
    tool->SetTrees({{pine}, {stump}, {bush}},
                   {{{0.5f, 0, 0.5f}, 0}, {{0.25f, 0.1f, 0.75f}, 0}, {{0, 0, 0}, 1}, {{1, 1, 1}, 2}});

    engine::LogCapture log;
    EXPECT_EQ(tool->Extract(), 3);
    ASSERT_EQ(Made().size(), 3u);
    // Colliders are named after the prototype plus the tree's number within that prototype, so
    // Pine1 is the second pine.
    GameObject* second = terrain->transform()->Find("Pine1")->gameObject();
    // Worked through: 0.25 * 200 + 100 = 150, 0.1 * 50 + 10 = 15 and 0.75 * 200 + 100 = 250.
    ExpectNear(second->transform()->position(), {150, 15, 250}, "fraction of the terrain plus its position");
    // These figures and the stump's fit one rule, 0.4 more across and 3 more in height. The radius
    // 0.3 becomes 0.7 and 3.3; the box's 1 and 2 become 1.4 and 5.
    ExpectNear(second->transform()->localScale(), {0.7f, 3.3f, 0.7f}, "capsule radius widened and raised");
    EXPECT_EQ(second->layer(), 8) << "the terrain's layer unless prototype layers are kept";
    ExpectNear(terrain->transform()->Find("Stump0")->localScale(), {1.4f, 5.0f, 1.4f}, "box size widened and raised");
    EXPECT_TRUE(log.Contains("Tree prototypes count: 3"));
    EXPECT_TRUE(log.Contains("Tree prototypes[0] instance count: 2"));
    EXPECT_TRUE(log.Contains("Tree with prototype[2] instance[0] did not have a NavMeshObstacle component, skipping!"));

    tool->SetPreserveTreePrototypeLayers(true);
    EXPECT_EQ(tool->Extract(), 3);
    Frame();
    EXPECT_EQ(Made().size(), 3u) << "the earlier colliders are replaced, not added to";
    // Layer 9 also shows that this is the new Pine0, since the first run used the terrain's layer
    // 8.
    EXPECT_EQ(terrain->transform()->Find("Pine0")->gameObject()->layer(), 9);
    EXPECT_NE(terrain->transform()->Find("Tile_0_0"), nullptr) << "the terrain's own children stay";
}

TEST_F(TreeCollidersTest, ATerrainWithoutTreesKeepsWhatItHasAndSaysSoOnce) {
    GameObject* pine = Template("Pine", 9);
    pine->AddComponent<engine::NavMeshObstacle>()->SetRadius(0.3f);
    tool->SetTrees({{pine}}, {{{0.5f, 0, 0.5f}, 0}});
    ASSERT_EQ(tool->Extract(), 1);
    // The prototype stays and only the list of trees is emptied. This must not count as a re-run
    // that replaces: the collider from the first run has to survive it.
    tool->SetTrees({{pine}}, {});
    engine::LogCapture log;
    EXPECT_EQ(tool->Extract(), 0);
    Frame();
    EXPECT_EQ(Made().size(), 1u);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("Terrain has no trees"), std::string::npos);
}

}  // namespace
