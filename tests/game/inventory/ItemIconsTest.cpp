#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Json.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/render/Texture.h"
#include "game/inventory/ItemIcons.h"
#include "game/inventory/ItemsContent.h"
#include "tests/engine/storage/TempDir.h"

namespace {

std::vector<std::filesystem::path> Files(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path());
    return files;
}

// An item with a model (the axe) and one with a drawing (the jacket) get pictures, drawn into the
// cache once and read back after; an item the pictures table does not know keeps its glyph.
TEST(ItemIconsTest, EachItemIsDrawnOnceIntoTheCacheAndOneWithoutAPictureKeepsItsGlyph) {
    kvtest::TempDir dir;
    if (!engine::PrefabRegistry::Has("Primitive")) engine::RegisterRenderPrefabs();
    const ItemsContent items = ItemsContent::Parse(engine::Json::Parse(R"([
        {"Kind": "Misc", "name": "Axe", "ItemType": "Other", "Icon": "icon:Ax"},
        {"Kind": "Misc", "name": "Jacket", "ItemType": "Other", "Icon": "icon:J"},
        {"Kind": "Misc", "name": "Mystery", "ItemType": "Other", "Icon": "icon:?"}
    ])"), "test.json");
    ItemIcons::Clear();
    if (ItemIcons::Prepare(items, dir.path()) == 0) GTEST_SKIP() << "no OpenGL context";

    EXPECT_EQ(ItemIcons::SpriteOf(items.Find("Axe")), "item_Axe");
    EXPECT_EQ(ItemIcons::SpriteOf(items.Find("Jacket")), "item_Jacket");
    EXPECT_EQ(ItemIcons::SpriteOf(items.Find("Mystery")), "icon:?");
    const std::shared_ptr<engine::Texture> axe = engine::Texture::Find("item_Axe");
    ASSERT_TRUE(axe);
    ASSERT_EQ(axe->width(), ItemIcons::Size);
    // The background is clear, so a cell's colour shows round the axe; the axe itself is solid.
    int solid = 0;
    for (std::size_t i = 3; i < axe->pixels().size(); i += 4) solid += axe->pixels()[i] == 255;
    EXPECT_EQ(axe->pixels()[3], 0) << "a corner shows the cell";
    EXPECT_GT(solid, ItemIcons::Size * ItemIcons::Size / 20);

    const std::vector<std::filesystem::path> drawn = Files(dir.path());
    ASSERT_EQ(drawn.size(), 2u);
    const auto written = std::filesystem::last_write_time(drawn[0]);
    ItemIcons::Clear();
    EXPECT_EQ(ItemIcons::Prepare(items, dir.path()), 2);
    EXPECT_EQ(Files(dir.path()).size(), 2u);
    EXPECT_EQ(std::filesystem::last_write_time(drawn[0]), written) << "read back, not drawn again";
    EXPECT_EQ(ItemIcons::SpriteOf(items.Find("Axe")), "item_Axe");
    ItemIcons::Clear();
}

}  // namespace
