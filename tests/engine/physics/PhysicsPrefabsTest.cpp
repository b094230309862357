/*
 * Builds objects from a prefab name plus JSON instance values and checks which physics components
 * come out, and with what settings. The fixture registers the prefabs, Build parses the JSON and
 * instantiates at the top level, and the tests read the components back straight away. No frame is
 * stepped, so what they see is the state Instantiate leaves behind.
 */
#include <gtest/gtest.h>

#include "engine/character/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/prefabs/PhysicsPrefabs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/scene/PrefabRegistry.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class PhysicsPrefabsTest : public kvtest::WorldTest {
protected:
    // Build finds prefabs by name, so both sets have to be registered before a test body runs.
    PhysicsPrefabsTest() {
        RegisterRenderPrefabs();
        RegisterPhysicsPrefabs();
    }
    GameObject* Build(const char* prefab, const char* values) { return Instantiate(prefab, nullptr, Json::Parse(values)); }
};

TEST_F(PhysicsPrefabsTest, InstanceValuesAddTheirComponents) {
    auto* crate = Build("Primitive", R"({"shape":"Box","collider":"Box","rigidbody":{"mass":12,"drag":0.5}})");
    ASSERT_NE(crate->GetComponent<BoxCollider>(), nullptr);
    ASSERT_NE(crate->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(crate->GetComponent<Rigidbody>()->mass(), 12.0f);
    EXPECT_EQ(crate->GetComponent<Rigidbody>()->drag(), 0.5f);

    // ConvexMesh is not a component of its own: it gives a MeshCollider with the convex flag set.
    // The values name no mesh, so the triangles can only come from the shape.
    auto* rock = Build("Primitive", R"({"shape":"Sphere","collider":"ConvexMesh"})");
    auto* hull = rock->GetComponent<MeshCollider>();
    ASSERT_NE(hull, nullptr);
    EXPECT_TRUE(hull->convex());
    EXPECT_FALSE(hull->triangles().empty()) << "taken from the primitive's mesh";

    auto* zone = Build("Empty", R"({"collider":{"type":"Sphere","radius":3,"trigger":true}})");
    ASSERT_NE(zone->GetComponent<SphereCollider>(), nullptr);
    EXPECT_EQ(zone->GetComponent<SphereCollider>()->radius(), 3.0f);
    EXPECT_TRUE(zone->GetComponent<SphereCollider>()->isTrigger());

    // Only x of the anchor is given, and the missing y and z must read as 0. There is no rigidbody
    // key either, so the body checked below has to come with the hinge.
    auto* door = Build("Primitive", R"({"collider":"Box","hinge":{"anchor":{"x":-0.5},"min":-90,"max":90}})");
    auto* hinge = door->GetComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->anchor(), Vector3(-0.5f, 0, 0));
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_EQ(hinge->limitMax(), 90.0f);
    EXPECT_NE(door->GetComponent<Rigidbody>(), nullptr) << "a hinge needs a body";

    auto* walker = Build("Empty", R"({"character":{"maxWalkSpeed":6,"radius":0.4,"height":1.7}})");
    auto* c = walker->GetComponent<Character>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->maxWalkSpeed(), 6.0f);
    EXPECT_EQ(c->movement()->capsule()->radius(), 0.4f);
    EXPECT_EQ(c->movement()->capsule()->height(), 1.7f);

    // The lookup asks for the base Collider, so a collider of another type would fail it too. The
    // second build, without the key, shows that the prefab does bring a TerrainCollider unless
    // told otherwise.
    auto* plain = Build("Terrain", R"({"resolution":8,"collider":false})");
    EXPECT_EQ(plain->GetComponent<Collider>(), nullptr) << "false takes the prefab's own collider away";
    EXPECT_NE(Build("Terrain", R"({"resolution":8})")->GetComponent<TerrainCollider>(), nullptr);
}

TEST_F(PhysicsPrefabsTest, AnUnknownColliderTypeIsLoggedAndAddsNothing) {
    // The capture has to exist before Build, because the warning is logged while the object is
    // being made.
    LogCapture log;
    auto* go = Build("Empty", R"({"collider":"Cylinder"})");
    EXPECT_EQ(go->GetComponent<Collider>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown collider type 'Cylinder'"));
}

}  // namespace
