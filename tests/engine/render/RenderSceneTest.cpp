// The culling index kept between frames: whatever moves, changes mesh, leaves or comes back, the
// queue holds exactly the renderers a plain frustum test of every renderer would give.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Scatters 300 boxes and spheres over a 300 by 300 square round the origin, with the camera at z
// -60 looking at the middle and the far plane at 150. Some lie in view and others outside, so a
// queue that took all or none would fail.
class RenderSceneTest : public kvtest::WorldTest {
protected:
    void SetUp() override {
        Screen::SetSize(640, 360);
        GameObject* c = GameObject::Create("Camera");
        c->transform()->SetPosition({0, 2, -60});
        c->transform()->LookAt(Vector3{0, 0, 0});
        camera = c->AddComponent<Camera>();
        camera->SetFarClipPlane(150);
        camera->SetCullingMask(~(1 << 9));
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> place(-150, 150);
        for (int i = 0; i < 300; ++i) {
            GameObject* go = CreatePrimitive(i % 2 ? PrimitiveType::Box : PrimitiveType::Sphere);
            go->transform()->SetPosition({place(rng), 0, place(rng)});
            renderers.push_back(go->GetComponent<MeshRenderer>());
        }
    }
    void TearDown() override { Screen::Reset(); }

    // The rules without the index: every renderer's own bounds against the frustum.
    std::set<const Renderer*> BruteForce() const {
        // Reads state, mesh, layer and bounds from the components at each call and keeps nothing,
        // so it can't go stale as a kept index could. It has to repeat the queue's own conditions:
        // a rule added on one side only makes the sets differ.
        std::set<const Renderer*> out;
        auto planes = camera->CalculateFrustumPlanes();
        for (MeshRenderer* r : world->FindObjectsOfType<MeshRenderer>())
            if (r->isActiveAndEnabled() && !r->forceRenderingOff() && r->mesh() && !r->mesh()->triangles.empty() &&
                camera->cullingMask().Contains(r->gameObject()->layer()) &&
                GeometryUtility::TestPlanesAABB(planes, r->bounds()))
                out.insert(r);
        return out;
    }
    std::set<const Renderer*> Queued() const {
        RenderQueue q = RenderQueue::Build(*world, *camera);
        std::set<const Renderer*> out;
        for (const auto& i : q.opaque) out.insert(i.renderer());
        // A set swallows duplicates, so a renderer queued twice shows only as a difference in
        // size.
        EXPECT_EQ(out.size(), q.opaque.size()) << "a renderer queued twice";
        return out;
    }

    Camera* camera = nullptr;
    std::vector<MeshRenderer*> renderers;
};

TEST_F(RenderSceneTest, QueueMatchesAPlainFrustumTestThroughEveryChange) {
    GameObject* parent = GameObject::Create("Cart");
    parent->transform()->SetPosition({200, 0, 200});
    renderers[1]->transform()->SetParent(parent->transform(), false);
    // Local zero puts renderer 1 on the cart at (200, 0, 200), past the far plane, so only a move
    // of the cart can bring it into view.
    renderers[1]->transform()->SetLocalPosition({0, 0, 0});
    auto big = Mesh::Primitive(PrimitiveType::Box);

    struct Step {
        std::string what;
        std::function<void()> change;
    };
    // Changes pile up: each step starts from the state the one before left, so their order
    // matters.
    const std::vector<Step> steps = {
        {"as built", [] {}},
        {"objects moved across squares",
         [&] {
             // Every seventh renderer goes to the camera's line of sight at a z from 0 to 39:
             // number 49 lands at z 9. Number 14 is among them, so it is in view when a later step
             // forces it off.
             for (int i = 0; i < 300; i += 7) renderers[i]->transform()->SetPosition({0, 0, static_cast<float>(i % 40)});
         }},
        {"an object moved within its square", [&] { renderers[2]->transform()->Translate({0.5f, 0, 0}); }},
        {"a parent carried its child into view", [&] { parent->transform()->SetPosition({0, 0, 0}); }},
        {"a parent turned its child away", [&] {
             renderers[1]->transform()->SetLocalPosition({0, 0, -200});
             // Local z -200 is behind the camera; the half turn swings the child to world z 200,
             // which is 260 away from a camera that sees 150.
             parent->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
         }},
        {"scaled to reach into view", [&] { renderers[3]->transform()->SetLocalScale({400, 1, 400}); }},
        {"mesh taken away and another given",
         [&] {
             renderers[4]->SetMesh(nullptr);
             renderers[5]->SetMesh(big);
         }},
        {"disabled, deactivated, forced off, masked",
         [&] {
             for (int i = 10; i < 300; i += 11) renderers[i]->SetEnabled(false);
             for (int i = 12; i < 300; i += 13) renderers[i]->gameObject()->SetActive(false);
             renderers[14]->SetForceRenderingOff(true);
             renderers[16]->gameObject()->SetLayer(9);
         }},
        {"destroyed", [&] {
             // Indices 20, 37, 54 and so on all leave 3 when divided by 17. Their pointers in
             // renderers dangle from here on and must not be used again.
             for (int i = 20; i < 300; i += 17) DestroyImmediate(renderers[i]->gameObject());
         }},
        {"back on again",
         [&] {
             // Number 54 was disabled and then destroyed, and 207 was deactivated and then
             // destroyed; the remainder check skips both.
             for (int i = 10; i < 300; i += 11)
                 if (i % 17 != 3) renderers[i]->SetEnabled(true);
             for (int i = 12; i < 300; i += 13)
                 if (i % 17 != 3) renderers[i]->gameObject()->SetActive(true);
         }},
        {"the camera turned", [&] { camera->transform()->LookAt(Vector3{-100, 0, -60}); }},
    };
    for (const Step& s : steps) {
        s.change();
        std::set<const Renderer*> expected = BruteForce();
        EXPECT_EQ(Queued(), expected) << s.what;
        // Two empty sets would match as well, so each step has to leave something in view.
        EXPECT_FALSE(expected.empty()) << s.what;
    }
}

TEST_F(RenderSceneTest, VisibleFlagsFollowTheLastFrameAndClearOnDisable) {
    RenderScene& scene = RenderScene::For(*world);
    CullWorld(*world);
    std::set<const Renderer*> seen = BruteForce();
    for (MeshRenderer* r : renderers) EXPECT_EQ(r->isVisible(), seen.count(r) == 1);
    MeshRenderer* shown = const_cast<MeshRenderer*>(static_cast<const MeshRenderer*>(*seen.begin()));
    shown->SetEnabled(false);
    // No cull runs in between: disabling itself has to clear the flag.
    EXPECT_FALSE(shown->isVisible());
    // Enabled again, so that only the place behind the camera can keep the flag false after the
    // next cull.
    shown->SetEnabled(true);
    shown->transform()->SetPosition({0, 0, -500});
    CullWorld(*world);
    EXPECT_FALSE(shown->isVisible()) << "moved out of view";
    // Turning a renderer off and on must neither lose its entry nor add a second one.
    EXPECT_EQ(scene.entries().size(), renderers.size());
}

// The world matrices kept between frames follow every link of a chain: a renderer three deep under
// a turned, non-uniformly scaled parent is drawn where the chain multiplied out afresh puts it,
// with the normals of that matrix, after each of its ancestors moves, after a reparent and after
// a frame in which nothing moved.
TEST_F(RenderSceneTest, KeptWorldMatricesFollowEveryAncestor) {
    Transform* top = GameObject::Create("Top")->transform();
    Transform* mid = GameObject::Create("Mid")->transform();
    Transform* other = GameObject::Create("Other")->transform();
    mid->SetParent(top, false);
    MeshRenderer* leaf = renderers[0];
    leaf->transform()->SetParent(mid, false);
    leaf->transform()->SetLocalPosition({0, 0, 0});
    other->SetPosition({0, 1, 5});
    // The uneven scale makes the normal matrix differ from the model's own 3 by 3 part, so using
    // that part for normals would fail here.
    mid->SetLocalScale({2, 1, 0.5f});
    mid->SetLocalRotation(Quaternion::Euler(0, 30, 10));

    auto fresh = [](const Transform* t) {
        Matrix4x4 m = Matrix4x4::identity();
        // Each parent goes on the left, so the leaf gets top * mid * leaf, worked out from local
        // values and no kept matrix.
        for (; t; t = t->parent()) m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
        return m;
    };
    // These steps add up too. Once the middle has changed parent, moving the old top to x 50 must
    // leave the leaf where it is, while turning the new parent must move it.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"as built", [] {}},
        {"nothing moved", [] {}},
        {"the top moved", [&] { top->SetPosition({1, 0, -2}); }},
        {"the middle turned", [&] { mid->SetLocalRotation(Quaternion::Euler(20, -40, 0)); }},
        {"the leaf moved", [&] { leaf->transform()->SetLocalPosition({0.5f, 0, 1}); }},
        {"the middle moved to another parent", [&] { mid->SetParent(other, false); }},
        {"the old parent moved", [&] { top->SetPosition({50, 0, 0}); }},
        {"the new parent turned", [&] { other->SetRotation(Quaternion::Euler(0, 90, 0)); }},
    };
    for (const auto& [what, change] : steps) {
        change();
        RenderQueue q = RenderQueue::Build(*world, *camera);
        auto it = std::find_if(q.opaque.begin(), q.opaque.end(), [&](const auto& i) { return i.renderer() == leaf; });
        ASSERT_NE(it, q.opaque.end()) << what;
        const Matrix4x4 expected = fresh(leaf->transform());
        const Matrix4x4 n = expected.inverse().transpose();
        for (int k = 0; k < 16; ++k) EXPECT_NEAR(it->model().m[k], expected.m[k], 1e-4f) << what << " model " << k;
        // The nine floats are stored column by column, so c * 3 + r pairs with row r, column c:
        // index 5 is row 2, column 1.
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) EXPECT_NEAR(it->normalMatrix()[c * 3 + r], n(r, c), 1e-4f) << what << " normal";
    }
}

}  // namespace
