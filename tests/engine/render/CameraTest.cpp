/*
 * Checks a Camera's conversions between world and screen, its frustum planes and the static
 * lookups of the main and active cameras. Make turns a CameraSetup into a camera in the fixture's
 * World, and the tests compare results with positions that can be worked out by hand. Screen size
 * is shared static state that the conversions depend on, so the fixture sets it before each test
 * and resets it afterwards. Tests that need a square picture change the size before they make
 * their camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct CameraSetup {
    const char* name;
    Vector3 position;
    Vector3 euler;
    float fov;
    bool orthographic;
    // In fractions of the screen, as x, y, width and height: {0.5, 0, 0.5, 1} is the right half.
    Rect viewport;
};

const CameraSetup kSetups[] = {
    {"at origin", {0, 0, 0}, {0, 0, 0}, 60, false, {0, 0, 1, 1}},
    {"moved and turned", {3, 2, -5}, {20, -35, 0}, 60, false, {0, 0, 1, 1}},
    {"rolled, wide", {-1, 4, 2}, {70, 120, 15}, 100, false, {0, 0, 1, 1}},
    {"right half viewport", {0, 1, -3}, {10, 0, 0}, 45, false, {0.5f, 0, 0.5f, 1}},
    {"orthographic", {2, 10, 0}, {90, 0, 0}, 60, true, {0, 0, 1, 1}},
};

class CameraTest : public kvtest::WorldTest {
protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    void TearDown() override { Screen::Reset(); }
    Camera* Make(const CameraSetup& s) {
        GameObject* go = GameObject::Create(s.name);
        go->transform()->SetPosition(s.position);
        go->transform()->SetEulerAngles(s.euler);
        auto* cam = go->AddComponent<Camera>();
        cam->SetFieldOfView(s.fov);
        cam->SetOrthographic(s.orthographic);
        cam->SetRect(s.viewport);
        return cam;
    }
};

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
    // Given in camera space, with z as the distance in front. They lie off the axis as well as on
    // it, from depth 0.5 to 40.
    const Vector3 localPoints[] = {{0, 0, 5}, {1.5f, -0.7f, 12}, {-3, 2, 40}, {0.2f, 0.1f, 0.5f}};
    for (const CameraSetup& s : kSetups) {
        SCOPED_TRACE(s.name);
        Camera* cam = Make(s);
        for (Vector3 local : localPoints) {
            // The camera object is never scaled, so local.z remains the true depth after this
            // transform and can be compared with screen.z.
            Vector3 world = cam->transform()->TransformPoint(local);
            Vector3 screen = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << "z is the depth along the camera's forward axis";
            Vector3 back = cam->ScreenToWorldPoint(screen);
            // The tolerance grows with depth, since float error does too: 0.006 at depth 5 and
            // 0.041 at depth 40.
            EXPECT_NEAR(Vector3::Distance(back, world), 0.0f, 1e-3f * (1 + local.z));

            Ray ray = cam->ScreenPointToRay(screen);
            EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
            EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane(), 1e-3f)
                << "rays start on the near plane";
            Vector3 along = world - ray.origin;
            // With a unit direction, t is the distance along the ray to the spot nearest the
            // point. The point lies on the ray when that spot and the point coincide, and in front
            // of its origin when t is positive.
            float t = Vector3::Dot(along, ray.direction);
            EXPECT_GT(t, 0.0f);
            EXPECT_NEAR(Vector3::Distance(ray.GetPoint(t), world), 0.0f, 2e-3f * (1 + local.z))
                << "the ray through a point's screen position passes through the point";
        }
    }
}

TEST_F(CameraTest, ScreenAxesFollowTheCamera) {
    // 90 degrees vertical on a square screen: a point 45 degrees off axis lands on the edge.
    Screen::SetSize(800, 800);
    Camera* cam = Make({"square", {0, 0, 0}, {0, 0, 0}, 90, false, {0, 0, 1, 1}});
    struct Case {
        Vector3 world;
        Vector2 screen;
    };
    // At 90 degrees the half-height of the view equals the depth, so at z = 10 an offset of 10
    // reaches the edge. An offset of -5 is half of that: 400 - 0.5 * 400 = 200.
    const Case cases[] = {
        {{0, 0, 10}, {400, 400}},    // straight ahead: the centre
        {{10, 0, 10}, {800, 400}},   // right (+X) is the right edge
        {{-10, 0, 10}, {0, 400}},    // left edge
        {{0, 10, 10}, {400, 800}},   // up (+Y) is the top: screen y grows upwards
        {{0, -5, 10}, {400, 200}},
    };
    for (const Case& c : cases) {
        Vector3 p = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(p.x, c.screen.x, 0.01f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(p.y, c.screen.y, 0.01f) << c.world.x << "," << c.world.y;
    }
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0.0f) << "behind the camera has negative depth";

    // The viewport now starts at pixel 400 and is 400 wide, so its centre is 400 + 200 = 600 on
    // both axes.
    cam->SetRect({0.5f, 0.5f, 0.5f, 0.5f});
    Vector3 p = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(p.x, 600, 0.01f) << "points land inside the camera's viewport";
    EXPECT_NEAR(p.y, 600, 0.01f);
}

TEST_F(CameraTest, FrustumPlanesKeepWhatTheCameraSees) {
    Screen::SetSize(800, 800);
    Camera* cam = Make({"square", {0, 0, 0}, {0, 0, 0}, 90, false, {0, 0, 1, 1}});
    cam->SetNearClipPlane(0.5f);
    cam->SetFarClipPlane(100);
    auto planes = cam->CalculateFrustumPlanes();
    for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint({0, 0, 10}), 0.0f) << "normals point inwards";

    struct Case {
        const char* what;
        Vector3 centre;
        Vector3 size;
        bool visible;
    };
    // At depth 10 the view reaches 10 to each side. The box at x = -13 ends at -12.5 and stays
    // outside, while the one at -10 straddles the plane. A box that is partly inside counts as
    // visible, even when it encloses the camera and its corners lie outside.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"beyond the far plane", {0, 0, 120}, {1, 1, 1}, false},
        {"across the far plane", {0, 0, 100}, {1, 1, 4}, true},
        {"before the near plane", {0, 0, 0.1f}, {0.2f, 0.2f, 0.2f}, false},
        {"left, outside", {-13, 0, 10}, {1, 1, 1}, false},
        {"across the left plane", {-10, 0, 10}, {1, 1, 1}, true},
        {"above, outside", {0, 13, 10}, {1, 1, 1}, false},
        {"around the camera", {0, 0, 0}, {50, 50, 50}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.centre, c.size)), c.visible) << c.what;

    cam->transform()->SetEulerAngles({0, 180, 0});
    // Planes are calculated again after the turn, since the earlier array is a snapshot. The box
    // at z = -10, rejected before, is now ahead.
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(cam->CalculateFrustumPlanes(), Bounds({0, 0, -10}, {1, 1, 1})))
        << "the planes turn with the camera";
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndAllAreByDepth) {
    auto* hands = Make(kSetups[0]);
    hands->SetDepth(5);
    auto* world = Make(kSetups[1]);
    world->SetDepth(-1);
    auto* disabledMain = Make(kSetups[2]);
    disabledMain->gameObject()->tag = "MainCamera";
    disabledMain->SetEnabled(false);
    // The tag alone is not enough: a disabled camera is passed over, and there is no fallback to
    // an untagged one.
    EXPECT_EQ(Camera::main(), nullptr);
    world->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), world);

    // Sorted by rising depth, -1 before 5, and not by creation, which was the other way round. The
    // disabled camera is left out.
    std::vector<Camera*> expected{world, hands};
    EXPECT_EQ(Camera::allCameras(), expected);

    // Cameras join the world's render scene while enabled on an active object, and only then.
    world->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{hands});
    disabledMain->SetEnabled(true);
    EXPECT_EQ(Camera::main(), disabledMain);
    world->gameObject()->SetActive(true);
    // Creation order decides, not the order of enabling: disabledMain joined the scene earlier
    // than this camera's return but was made later.
    EXPECT_EQ(Camera::main(), world) << "the first made among the tagged";
    DestroyImmediate(world->gameObject());
    EXPECT_EQ(Camera::main(), disabledMain);
    // No depth was set on disabledMain, and its default sorts before 5. The destroyed camera must
    // be gone at once, without a frame in between.
    expected = {disabledMain, hands};
    EXPECT_EQ(Camera::allCameras(), expected);
}

}  // namespace
