/*
 * Loads a small scene from disk again and again and checks when its navmesh comes from the cache
 * file and when it is built anew. WriteScene sets the wall's place, Load brings the scene in and
 * expects a ready mesh, and the tests change the scene or the cache file between loads. The order
 * of loads matters: one that builds also writes the file that the next one reads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavPrefabs.h"
#include "engine/prefabs/PhysicsPrefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/ContentPaths.h"
#include "engine/storage/DataDirectory.h"
#include "support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A scene file in a content directory of its own, and a data directory for the cache.
class NavMeshCacheTest : public kvtest::WorldTest {
protected:
    NavMeshCacheTest() {
        NavMesh::Areas();  // read from the game's content before the directory moves
        RegisterPhysicsPrefabs();
        RegisterNavPrefabs();
        // A directory named after the running test, emptied first, means that the first load finds
        // no cache and that tests cannot read each other's files.
        root = fs::path(KELVARO_TEST_BINARY_DIR) / "nav-cache" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root / "content" / "scenes");
        ContentPaths::SetDirectory(root / "content");
        DataDirectory::Set(root / "data");
    }
    ~NavMeshCacheTest() override { ContentPaths::SetDirectory(std::nullopt); }

    // The scene keeps its name whatever wallX is, so the cache file keeps its path and a stale one
    // has to be recognised by more than its name. Background building is off so that Load can
    // expect Ready after a single frame.
    void WriteScene(float wallX) {
        std::ofstream(root / "content" / "scenes" / "Field.json")
            << R"({"objects":[
  {"name":"Floor","position":{"x":0,"y":-0.5,"z":0},"values":{"collider":{"type":"Box","size":{"x":30,"y":1,"z":30}}}},
  {"name":"Wall","position":{"x":)" << wallX << R"(,"y":1,"z":0},"values":{"collider":{"type":"Box","size":{"x":1,"y":2,"z":12}}}},
  {"name":"NavMesh","prefab":"NavMeshSurface","values":{"buildInBackground":false}}]})";
    }
    NavMeshSurface* Load() {
        EXPECT_TRUE(SceneManager::LoadScene("Field"));
        Frame();
        auto* s = FindObjectOfType<NavMeshSurface>();
        EXPECT_NE(s, nullptr);
        EXPECT_EQ(s->state(), NavMeshSurface::State::Ready);
        return s;
    }
    fs::path CacheFile() const { return root / "data" / "navmesh" / "Field.navmesh"; }

    fs::path root;
};

TEST_F(NavMeshCacheTest, TheSecondLoadReadsTheCacheAndAChangedSceneIsBuiltAgain) {
    WriteScene(0);
    auto* first = Load();
    EXPECT_FALSE(first->loadedFromCache());
    ASSERT_TRUE(fs::exists(CacheFile()));
    const int polygons = first->polygonCount();

    auto* second = Load();
    EXPECT_TRUE(second->loadedFromCache());
    EXPECT_EQ(second->polygonCount(), polygons);
    NavMeshHit hit;
    // The wall's west face is at -0.5, and the mesh ends an agent radius of about 0.5 before it,
    // so the ray stops near x -1.
    ASSERT_TRUE(NavMesh::Raycast({-5, 0, -3}, {5, 0, -3}, hit, NavMesh::AllAreas)) << "the read mesh has the wall";
    EXPECT_NEAR(hit.position.x, -1.0f, 0.3f);
    // Tiles read back still carve: the tile cache rebuilds them from the cached layers.
    auto* fire = GameObject::Create("Fire");
    fire->transform()->SetPosition({-8, 0, -8});
    fire->AddComponent<NavMeshObstacle>()->SetCarving(true);
    Frame();
    EXPECT_FALSE(NavMesh::SamplePosition({-8, 0.1f, -8}, hit, 0.5f, NavMesh::AllAreas));

    WriteScene(4);
    auto* moved = Load();
    EXPECT_FALSE(moved->loadedFromCache());
    ASSERT_TRUE(NavMesh::Raycast({-5, 0, -3}, {5, 0, -3}, hit, NavMesh::AllAreas));
    // With the wall at x 4 its west face is at 3.5, and the mesh ends near 3.0. A stale cache
    // would stop the ray near -1 instead.
    EXPECT_NEAR(hit.position.x, 3.0f, 0.3f) << "the wall where the scene now puts it";
    EXPECT_TRUE(Load()->loadedFromCache()) << "the rebuilt mesh was cached in turn";
}

TEST_F(NavMeshCacheTest, ADamagedCacheIsBuiltAgainWithAWarning) {
    WriteScene(0);
    const int polygons = Load()->polygonCount();
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    } damages[] = {
        {"a flipped byte",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(static_cast<std::streamoff>(fs::file_size(f) / 2));
             io.put('\x5a');
         }},
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 3); }},
        {"not a cache", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "hello"; }},
    };
    // Each round needs a good cache file to damage. The last load of the round before provides it,
    // which is why that load must come from the cache.
    for (const Damage& d : damages) {
        d.apply(CacheFile());
        LogCapture log;
        auto* s = Load();
        EXPECT_FALSE(s->loadedFromCache()) << d.what;
        EXPECT_EQ(s->polygonCount(), polygons) << d.what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "building again")) << d.what;
        EXPECT_TRUE(Load()->loadedFromCache()) << d.what << ": written anew";
    }
}

}  // namespace
