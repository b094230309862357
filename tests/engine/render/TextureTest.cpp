// Textures read from PNG files by name from the content folder, never from outside it.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/storage/ContentPaths.h"

using namespace engine;

namespace {

// Points the content folder at a temporary directory, so that names are looked up among files the
// test has written itself.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("kelvaro_textures_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "textures");
        ContentPaths::SetDirectory(dir);
        // Textures found by name are kept for the whole process, so an entry from an earlier test
        // could otherwise answer instead of the file.
        Texture::ClearRegistry();
    }
    void TearDown() override {
        Texture::ClearRegistry();
        ContentPaths::SetDirectory(std::nullopt);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(TextureTest, APngInTheContentFolderIsFoundByNameWithItsPixels) {
    // 2 x 1: red then half-transparent blue.
    const unsigned char rgba[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    // The last argument is the length of a row in bytes: 2 pixels of 4 channels are 8.
    ASSERT_TRUE(stbi_write_png((dir / "textures/Frost.png").string().c_str(), 2, 1, 4, rgba, 8));
    auto t = Texture::Find("Frost");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 1);
    EXPECT_EQ(t->pixels(), std::vector<std::uint8_t>(rgba, rgba + 8));
    EXPECT_EQ(Texture::Find("Frost"), t) << "read once and shared";

    auto material = Material::Create();
    material->SetMainTexture(t);
    material->SetNormalMap(Texture::Create(1, 1, {128, 128, 255, 255}, "Flat"));
    EXPECT_EQ(material->mainTexture(), t);
    EXPECT_EQ(material->GetTexture("_BumpMap")->name(), "Flat");
    EXPECT_EQ(material->Clone()->mainTexture(), t) << "copies share the picture";
}

TEST_F(TextureTest, MissingBrokenAndEscapingNamesFindNothing) {
    // This folder lies beside "textures" and holds a real picture, so "../secret/Key" would lead
    // to a readable file. Finding nothing then shows that the name was refused, not that the file
    // was absent.
    std::filesystem::create_directories(dir / "secret");
    const unsigned char px[4] = {1, 2, 3, 4};
    ASSERT_TRUE(stbi_write_png((dir / "secret/Key.png").string().c_str(), 1, 1, 4, px, 4));
    std::FILE* f = std::fopen((dir / "textures/Broken.png").string().c_str(), "wb");
    std::fputs("not a png", f);
    std::fclose(f);
    LogCapture log;
    for (const char* name : {"Nothing", "Broken", "../secret/Key", "..\\secret\\Key", "sub/Key", ""})
        EXPECT_FALSE(Texture::Find(name)) << name;
    EXPECT_TRUE(log.Contains("refused texture name '../secret/Key'"));
    std::string error;
    // Loading by path skips the lookup by name and gives its reason in `error`, which must name
    // the file.
    EXPECT_FALSE(Texture::LoadPng(dir / "textures/Broken.png", &error));
    EXPECT_NE(error.find("Broken.png"), std::string::npos);
}

}  // namespace
