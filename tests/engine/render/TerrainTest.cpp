// The tiled terrain: level 0 is the whole grid's mesh cut into tiles, far tiles draw coarser grids,
// tiles of different levels leave no crack, and the first location's ground looks as it did.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Terrain.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/ContentPaths.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Steep, uneven ground: a coarser level's edges miss the finer level's samples by metres.
std::vector<float> Rugged(int resX, int resZ) {
    // Samples run row by row along x, so sample (x, z) is at z * resX + x. The level 0 test
    // indexes the whole mesh's vertices in the same order.
    std::vector<float> h(static_cast<size_t>(resX) * resZ);
    for (int z = 0; z < resZ; ++z)
        for (int x = 0; x < resX; ++x)
            h[static_cast<size_t>(z) * resX + x] =
                6.0f * std::sin(static_cast<float>(x) * 0.7f) * std::cos(static_cast<float>(z) * 0.45f) +
                3.0f * std::sin(static_cast<float>(x) * 1.9f + static_cast<float>(z) * 1.3f);
    return h;
}

// Each test builds its own ground, camera and sun in the fixture's `world`. The screen size and
// render settings are global, so they are put back after every test and cannot carry over into the
// next one.
class TerrainTest : public kvtest::WorldTest {
protected:
    void SetUp() override {
        RegisterRenderPrefabs();
        // The pixel loops count on this size: a row of a captured picture is 320 pixels of four
        // bytes, and 180 is its last row's end.
        Screen::SetSize(320, 180);
    }
    void TearDown() override {
        RenderSettings::Reset();
        Screen::Reset();
    }

    // `tile` counts cells along a tile's side, not samples: a full tile of 8 has 9 x 9 samples,
    // and its border samples are repeated in the neighbouring tile.
    Terrain* Make(const std::vector<float>& heights, int resX, int resZ, Vector2 size, int tile) {
        auto* t = GameObject::Create("Ground", *world)->AddComponent<Terrain>();
        t->SetSharedMaterial(Material::Create(Color(0.92f, 0.95f, 1, 1)));
        t->SetHeights(heights, resX, resZ, size, tile);
        return t;
    }
    // The object's name matters as well as its tag: the large location's test finds it again by
    // the path "Camera" to move it.
    Camera* MakeCamera(Vector3 at, Vector3 lookAt) {
        GameObject* go = GameObject::Create("Camera", *world);
        go->tag = "MainCamera";
        go->transform()->SetPosition(at);
        go->transform()->LookAt(lookAt);
        auto* cam = go->AddComponent<Camera>();
        cam->SetFarClipPlane(1000);
        return cam;
    }
    void Sun() {
        GameObject::Create("Sun", *world)->AddComponent<Light>()->transform()->SetRotation(Quaternion::Euler(50, 30, 0));
    }
    // false when this machine has no OpenGL (the test then skips).
    bool Capture(std::vector<uint8_t>& rgba, int* drawCalls = nullptr) {
        std::string why;
        GraphicsDevice* device = GraphicsDevice::ForCapture(&why);
        if (!device) {
            // Only a machine without OpenGL passes quietly. A device missing for another reason is
            // recorded as a failure with its explanation before the false is returned.
            if (!GraphicsDevice::CaptureUnavailable()) ADD_FAILURE() << why;
            return false;
        }
        int w = 0, h = 0;
        // A failed render is recorded as a test failure but still returns true. False tells the
        // caller only that there was no device to draw with.
        EXPECT_TRUE(device->renderer().Capture(*world, rgba, w, h, &why)) << why;
        if (drawCalls) *drawCalls = device->renderer().lastStats().drawCalls;
        return true;
    }
};

TEST_F(TerrainTest, LevelZeroIsTheWholeGridsMeshCutIntoTiles) {
    struct Case {
        int resX, resZ, tile;
    };
    // The first location's grid, sides that are not a multiple of the tile, and a single tile.
    for (Case c : {Case{96, 96, 64}, Case{37, 22, 8}, Case{9, 9, 16}}) {
        SCOPED_TRACE(std::to_string(c.resX) + " x " + std::to_string(c.resZ) + " in tiles of " + std::to_string(c.tile));
        const Vector2 size{200, 150};
        auto heights = Rugged(c.resX, c.resZ);
        auto whole = Mesh::Heightfield(heights, c.resX, c.resZ, size);
        Terrain* t = Make(heights, c.resX, c.resZ, size, c.tile);
        // This is the number of cells divided by the tile and rounded up. 37 samples are 36 cells,
        // and (37 - 2) / 8 + 1 = 5 tiles: four of 8 cells and one of 4. 9 samples in tiles of 16
        // give 7 / 16 + 1 = 1.
        ASSERT_EQ(t->tileCountX(), (c.resX - 2) / c.tile + 1);
        ASSERT_EQ(t->tileCountZ(), (c.resZ - 2) / c.tile + 1);
        size_t surfaceTriangles = 0;
        for (int tz = 0; tz < t->tileCountZ(); ++tz)
            for (int tx = 0; tx < t->tileCountX(); ++tx) {
                // No frame has run and no viewer has been given, so every tile must still be on
                // the full grid. The counts below hold for that level only.
                ASSERT_EQ(t->TileLevel(tx, tz), 0);
                const Mesh& m = *t->TileRenderer(tx, tz)->mesh();
                const int x0 = tx * c.tile, z0 = tz * c.tile;
                // The last tile of a row is cut short by the grid's end. With 37 samples and tiles
                // of 8, tile 4 starts at sample 32 and has min(8, 36 - 32) + 1 = 5 samples along
                // x.
                const int nx = std::min(c.tile, c.resX - 1 - x0) + 1, nz = std::min(c.tile, c.resZ - 1 - z0) + 1;
                // Counts the edges shared with another tile, each comparison adding 0 or 1. Only
                // these carry a skirt; the outer border of the ground has none.
                const int sides = (tx > 0) + (tx + 1 < t->tileCountX()) + (tz > 0) + (tz + 1 < t->tileCountZ());
                // One skirt vertex for each sample of an inner edge, so a corner between two inner
                // edges counts twice. The first tile of the 37 x 22 grid has two such edges of 9
                // samples: 18 skirt vertices beside its 81 of surface.
                const int skirtVertices = ((tx > 0) + (tx + 1 < t->tileCountX())) * nz + ((tz > 0) + (tz + 1 < t->tileCountZ())) * nx;
                ASSERT_EQ(m.vertices.size(), static_cast<size_t>(nx * nz + skirtVertices));
                for (int j = 0; j < nz; ++j)
                    for (int i = 0; i < nx; ++i) {
                        const size_t mine = static_cast<size_t>(j * nx + i);
                        const size_t theirs = static_cast<size_t>((z0 + j) * c.resX + x0 + i);
                        // Exact equality is meant. A normal on a tile's edge must match the one
                        // worked out over the whole grid, or the light would show a line where two
                        // tiles meet.
                        ASSERT_EQ(m.vertices[mine], whole->vertices[theirs]);
                        ASSERT_EQ(m.normals[mine], whole->normals[theirs]);
                        ASSERT_EQ(m.uv[mine], whole->uv[theirs]);
                    }
                surfaceTriangles += static_cast<size_t>((nx - 1) * (nz - 1) * 2);
                // An edge of n samples has n - 1 skirt quads of two triangles, hence one taken off
                // per side. For the first tile of the 37 x 22 grid this is 128 of surface and (18
                // - 2) * 2 = 32 of skirt.
                EXPECT_EQ(m.triangles.size() / 3, static_cast<size_t>((nx - 1) * (nz - 1) * 2) +
                                                      static_cast<size_t>(skirtVertices - sides) * 2);
                // Skirts reach below every sample of the tile.
                float lowest = m.vertices[0].y;
                for (int k = 0; k < nx * nz; ++k) lowest = std::min(lowest, m.vertices[static_cast<size_t>(k)].y);
                // The skirt vertices come after the nx * nz surface vertices, so this loop starts
                // where the surface ends. A change in that order would break both this check and
                // the comparison above.
                for (size_t k = static_cast<size_t>(nx * nz); k < m.vertices.size(); ++k)
                    EXPECT_LT(m.vertices[k].y, lowest);
            }
        // Together with the per-tile vertex checks this shows that the tiles cover the grid's
        // cells once, with none left out at a seam.
        EXPECT_EQ(surfaceTriangles, whole->triangles.size() / 3);
        // Removed at once, as no frame runs between the cases and the next one makes another
        // ground of the same name.
        DestroyImmediate(t->gameObject());
    }
}

TEST_F(TerrainTest, ALocationBeyondOneMeshBuildsAndFarTilesDrawCoarser) {
    // 1,025 samples a side, 2 m apart: a 2 km location in 16 x 16 tiles.
    auto scene = Json::Parse(R"({"objects":[{"name":"Ground","prefab":"Terrain","values":
        {"size":{"x":2048,"z":2048},"resolution":1025,"amplitude":20,"featureSize":60,"seed":3},"layer":9}]})");
    ASSERT_TRUE(SceneManager::LoadSceneFromJson("Large", scene));
    GameObject* ground = world->FindByPath("Ground");
    auto* t = ground->GetComponent<Terrain>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(ground->GetComponent<TerrainCollider>()->resolutionX(), 1025);
    // 1,025 samples are 1,024 cells, so 16 tiles have 64 cells a side, and 2,048 m over 16 tiles
    // is 128 m each.
    ASSERT_EQ(t->tileCountX(), 16);
    ASSERT_EQ(t->tileCountZ(), 16);
    // Each level halves the cells along a side: 64, 32, 16, 8, 4. Level 4 is therefore the 4 x 4
    // cells that the far tile's vertex count shows below.
    EXPECT_EQ(t->maxLevel(), 4);
    EXPECT_FLOAT_EQ(t->lodDistance(), 128) << "one tile's width by default";

    MakeCamera({10, 40, 10}, {1000, 0, 1000});
    // The levels are not set by hand here: the frame has to choose them from the main camera's
    // position.
    Frame();
    // Down the diagonal the levels only grow, from the full grid under the viewer to the coarsest.
    int previous = -1;
    for (int k = 0; k < 16; ++k) {
        int level = t->TileLevel(k, k);
        // Equal neighbours are allowed, since the diagonal has 16 tiles and there are only five
        // levels.
        EXPECT_GE(level, previous) << "tile " << k;
        previous = level;
    }
    EXPECT_EQ(t->TileLevel(0, 0), 0);
    EXPECT_EQ(t->TileLevel(15, 15), t->maxLevel());
    EXPECT_EQ(t->TileRenderer(7, 3)->gameObject()->layer(), 9) << "the tiles are on the layer the scene gave";
    const size_t nearVertices = t->TileRenderer(0, 0)->mesh()->vertices.size();
    const size_t farVertices = t->TileRenderer(15, 15)->mesh()->vertices.size();
    EXPECT_EQ(farVertices, 5u * 5u + 2u * 5u) << "4 x 4 cells and skirts on its two inner sides";
    // The near tile has all its 65 x 65 surface samples, and its skirts bring it above that
    // number.
    EXPECT_GT(nearVertices, 65u * 65u);

    // Walking to the far corner turns the levels round.
    world->FindByPath("Camera")->transform()->SetPosition({2040, 40, 2040});
    // The new position takes effect on the levels in this frame. Without it the checks below would
    // read the old ones.
    Frame();
    EXPECT_EQ(t->TileLevel(15, 15), 0);
    EXPECT_EQ(t->TileLevel(0, 0), t->maxLevel());

    std::vector<uint8_t> rgba;
    int calls = 0;
    Sun();
    // Along the middle of the location, 40 m up: magenta behind, so the ground is what is not.
    Camera* cam = world->FindByPath("Camera")->GetComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(1, 0, 1, 1));
    cam->transform()->SetPosition({10, 40, 1024});
    cam->transform()->LookAt(Vector3{1000, 0, 1024});
    Frame();
    // The skip stands after the level checks, so those still run on a machine that cannot draw.
    if (!Capture(rgba, &calls)) GTEST_SKIP() << "no OpenGL context";
    size_t groundPixels = 0, lower = 0;
    for (size_t y = 100; y < 180; ++y)
        for (size_t x = 0; x < 320; ++x, ++lower) {
            const uint8_t* p = &rgba[(y * 320 + x) * 4];
            // The background is recognised with a little slack in each channel; any other colour
            // counts as ground. Of the 80 rows by 320 pixels, 25,600 in all, more than 23,040 must
            // be ground.
            groundPixels += !(p[0] > 250 && p[1] < 5 && p[2] > 250);
        }
    EXPECT_GT(groundPixels, lower * 9 / 10);
    // Culled per tile: the tiles behind the viewer are not drawn.
    int drawn = 0;
    // Counted after the capture and with the camera's last position, so it can be held against the
    // draw calls of that same picture.
    for (int tz = 0; tz < 16; ++tz)
        for (int tx = 0; tx < 16; ++tx) drawn += t->TileRenderer(tx, tz)->isVisible();
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 16 * 16);
    EXPECT_FALSE(t->TileRenderer(0, 0)->isVisible()) << "beside the camera";
    EXPECT_FALSE(t->TileRenderer(0, 15)->isVisible()) << "beside the camera";
    // With tiles 128 m wide this one spans x 384 to 512 and z 1024 to 1152, in front of a camera
    // at x 10 that looks along x.
    EXPECT_TRUE(t->TileRenderer(3, 8)->isVisible()) << "ahead";
    EXPECT_LE(calls, drawn + 1) << "one call a tile, and the sky";
}

TEST_F(TerrainTest, ATileOnItsThresholdKeepsItsLevelUntilATenthPastIt) {
    // Tiles of 8 one-metre cells, levels every 8 m; the viewer walks away from the first tile's
    // side and back.
    Terrain* t = Make(std::vector<float>(65 * 9, 0.0f), 65, 9, {64, 8}, 8);
    t->SetLodDistance(8);
    // A tile of 8 cells can be halved once, to 4, so there are just two levels to switch between.
    ASSERT_EQ(t->maxLevel(), 1);
    struct Step {
        float distance;
        int level;
    };
    // The order of the steps is the test. A tile turns coarser beyond 8 m and a tenth, 8.8 m, but
    // finer again only under 8 m. So 8.4 m gives level 0 on the way out and level 1 on the way
    // back, and a viewer standing near the threshold does not make the tile flicker.
    for (Step s : {Step{7, 0}, Step{8.4f, 0}, Step{8.9f, 1}, Step{8.4f, 1}, Step{7.9f, 0}}) {
        // The first tile begins at x 0 and spans z 0 to 8, so this viewer is exactly `distance`
        // from its side. Measured to the tile's centre, the steps would all be 4 m longer and the
        // expected levels wrong.
        t->UpdateLevels({-s.distance, 0, 4});
        EXPECT_EQ(t->TileLevel(0, 0), s.level) << "at " << s.distance << " m";
    }
}

TEST_F(TerrainTest, TilesOfDifferentLevelsLeaveNoCrack) {
    // 1 m cells in tiles of 16, coarser every 16 m so that three levels meet in view; the view
    // looks steeply down, all of it ground.
    auto heights = Rugged(257, 257);
    Terrain* t = Make(heights, 257, 257, {256, 256}, 16);
    t->SetLodDistance(16);
    Sun();
    // 22 m down over 22 m forward is a slope of 45 degrees.
    Camera* cam = MakeCamera({128, 22, 30}, {128, 0, 52});
    // Magenta behind the ground: any pixel of it below the horizon is a hole in the ground.
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(1, 0, 1, 1));
    // No frame runs in this test, so the levels are chosen here from the camera's position, before
    // the picture is taken.
    t->UpdateLevels(cam->transform()->position());
    std::vector<uint8_t> rgba;
    if (!Capture(rgba)) GTEST_SKIP() << "no OpenGL context";
    std::set<int> levels;
    for (int tz = 0; tz < t->tileCountZ(); ++tz)
        for (int tx = 0; tx < t->tileCountX(); ++tx)
            if (t->TileRenderer(tx, tz)->isVisible()) levels.insert(t->TileLevel(tx, tz));
    // If all visible tiles shared one level, no edges of different levels would meet and a count
    // of no holes would prove nothing.
    EXPECT_GE(levels.size(), 3u) << "the view must cross levels to mean anything";
    size_t holes = 0;
    // Steps one pixel of four bytes at a time over the whole picture. This works only while the
    // view is filled with ground: a strip of background above the horizon would be counted as
    // holes.
    for (size_t i = 0; i < rgba.size(); i += 4) holes += rgba[i] > 250 && rgba[i + 1] < 5 && rgba[i + 2] > 250;
    EXPECT_EQ(holes, 0u) << "background pixels seen through the ground";
}

// The first location's ground as its scene file builds it, against the one mesh it was drawn as.
TEST_F(TerrainTest, TheFirstLocationsGroundLooksAsItDidNearThePlayer) {
    std::ifstream in(ContentPath("scenes/SCENE_01.json"));
    ASSERT_TRUE(in) << "SCENE_01.json";
    Json file = Json::Parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    const Json* ground = nullptr;
    // Lists of objects still to be searched, so that a terrain nested under other objects is found
    // as well. The pointers lead into `file`, which must stay alive and unchanged until the entry
    // has been copied.
    std::vector<const Json*> open{&file["objects"]};
    while (!open.empty() && !ground) {
        const Json* list = open.back();
        open.pop_back();
        for (const Json& o : list->Elements()) {
            // The prefab is looked up first because an object may have none. The rest of the list
            // is still walked after a match, so the last terrain in a list is the one kept.
            if (o.Find("prefab") && o["prefab"].AsString() == "Terrain") ground = &o;
            if (const Json* kids = o.Find("children")) open.push_back(kids);
        }
    }
    ASSERT_NE(ground, nullptr) << "the scene has a terrain";
    Json scene;
    // The entry becomes a root object of a new scene. It can then be found by its name alone,
    // however deep it was, and the location's other objects stay out of the picture.
    scene["objects"].PushBack(*ground);
    ASSERT_TRUE(SceneManager::LoadSceneFromJson("Ground", scene));
    GameObject* go = world->FindByPath((*ground)["name"].AsString());
    ASSERT_NE(go, nullptr);
    auto* terrain = go->GetComponent<Terrain>();
    auto* collider = go->GetComponent<TerrainCollider>();
    ASSERT_GT(terrain->tileCountX(), 1) << "more than one tile, or the comparison shows nothing";

    auto* old = GameObject::Create("Old", *world)->AddComponent<MeshRenderer>();
    // The heights come from the collider, which holds the grid the scene built, so both grounds
    // are made from the same samples.
    old->SetMesh(Mesh::Heightfield(collider->heights(), collider->resolutionX(), collider->resolutionZ(),
                                   {collider->sizeX(), collider->sizeZ()}));
    // Only the position is carried over, so the comparison holds for ground that is neither turned
    // nor scaled.
    old->transform()->SetPosition(go->transform()->position());
    old->SetSharedMaterial(terrain->sharedMaterial());
    Sun();
    // The player's start at the world's origin, looking across a tile seam and along the ground.
    const Vector3 local = go->transform()->InverseTransformPoint(Vector3::zero());
    // The collider samples height in the terrain's own space, hence the origin turned into `local`
    // first and the object's height added back. The eye is then 1.7 m above the ground.
    const float eyeY = go->transform()->position().y + collider->SampleHeight(local.x, local.z) + 1.7f;
    Camera* cam = MakeCamera({0, eyeY, 0}, {60, eyeY - 6, 10});
    for (Vector3 target : {Vector3{60, eyeY - 6, 10}, Vector3{-20, eyeY - 3, 60}}) {
        cam->transform()->LookAt(target);
        Frame();
        // The single mesh is the full grid, so a tile on a coarser level would make the pictures
        // differ for a reason other than the one tested.
        for (int tz = 0; tz < terrain->tileCountZ(); ++tz)
            for (int tx = 0; tx < terrain->tileCountX(); ++tx) ASSERT_EQ(terrain->TileLevel(tx, tz), 0);
        std::vector<uint8_t> tiled, single;
        // Both grounds lie in the same place in one world, so exactly one may be drawn per
        // capture. The old mesh is hidden for the first picture and the terrain switched off for
        // the second.
        old->gameObject()->SetActive(false);
        if (!Capture(tiled)) GTEST_SKIP() << "no OpenGL context";
        old->gameObject()->SetActive(true);
        terrain->SetEnabled(false);
        ASSERT_TRUE(Capture(single));
        // The terrain must be on again before the next target, whose first picture is of the
        // tiles.
        terrain->SetEnabled(true);
        ASSERT_EQ(tiled.size(), single.size());
        size_t differing = 0;
        // Every byte of the two pictures is compared with no tolerance, alpha included. This can
        // be asked for because level 0 tiles have the same positions, normals and texture
        // coordinates as the whole mesh.
        for (size_t i = 0; i < tiled.size(); ++i) differing += tiled[i] != single[i];
        EXPECT_EQ(differing, 0u) << "bytes that differ looking at " << target.x << ", " << target.z;
    }
}

}  // namespace
