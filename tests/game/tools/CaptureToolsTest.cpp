/*
 * Checks the screenshot tool without OpenGL: a capture function set by the fixture fills the
 * pixels and notes the camera settings it was called with. Files go to a temporary data directory,
 * so the tests can look for them on disk and compare paths. The camera must come back unchanged
 * after success and after failure alike, and a failure must give an empty path and one logged
 * error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/TempDir.h"
#include "game/tools/AlphaCameraScreenshot.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

class CaptureToolsTest : public kvtest::WorldTest {
protected:
    CaptureToolsTest() {
        engine::DataDirectory::Set(dir.path());
        camera = engine::GameObject::Create("ShotCamera")->AddComponent<engine::Camera>();
        // Skybox and an alpha of 1 differ from the solid, transparent background used while
        // drawing, so a camera that is not restored shows up in ExpectCameraAsItWas.
        camera->SetClearFlags(engine::CameraClearFlags::Skybox);
        camera->SetBackgroundColor(engine::Color(0.2f, 0.3f, 0.4f, 1.0f));
        shot = engine::GameObject::Create("Shot")->AddComponent<AlphaCameraScreenshot>();
        shot->targetCamera = camera;
        shot->width = 4;
        shot->height = 2;
        // Draws a picture without OpenGL and notes how the camera was set while it drew.
        shot->SetCapture([this](engine::Camera& c, int w, int h, std::vector<uint8_t>& rgba, std::string*) {
            seenClear = c.clearFlags();
            seenBackground = c.backgroundColor();
            // Four bytes per pixel: 4 by 2 pixels give 32 bytes. The cast makes the multiplication
            // run in size_t.
            rgba.assign(static_cast<size_t>(w) * h * 4, 0);
            return true;
        });
    }

    void ExpectCameraAsItWas() {
        EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::Skybox);
        EXPECT_FLOAT_EQ(camera->backgroundColor().a, 1.0f);
        EXPECT_FLOAT_EQ(camera->backgroundColor().b, 0.4f);
    }

    kvtest::TempDir dir;
    engine::Camera* camera = nullptr;
    AlphaCameraScreenshot* shot = nullptr;
    // Starts at a value no test expects, so a capture function that was never called cannot pass
    // for a correct one.
    engine::CameraClearFlags seenClear = engine::CameraClearFlags::Nothing;
    engine::Color seenBackground;
};

// The two times are one second apart: with overwriting they share a name, without it the time
// makes them differ. Each part is zero-padded, so 9:05:04 becomes 09-05-04.
TEST_F(CaptureToolsTest, FileNamesAreOneNameWithOverwritingElseOnePerSecond) {
    const engine::DateTime at = *engine::DateTime::TryMake(2026, 3, 7, 9, 5, 4);
    const engine::DateTime second = *engine::DateTime::TryMake(2026, 3, 7, 9, 5, 5);
    struct Case {
        bool overwrite;
        engine::DateTime when;
        const char* expected;
    } cases[] = {
        {true, at, "alpha_shot.png"},
        {true, second, "alpha_shot.png"},
        {false, at, "alpha_shot_2026-03-07_09-05-04.png"},
        {false, second, "alpha_shot_2026-03-07_09-05-05.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(AlphaCameraScreenshot::FileName("alpha_shot", c.overwrite, c.when), c.expected);
}

TEST_F(CaptureToolsTest, APictureIsDrawnOnAClearBackgroundAndWrittenUnderTheDataDirectory) {
    shot->overwriteSameName = true;
    engine::LogCapture log;
    const std::string path = shot->CaptureScreenshot();
    EXPECT_EQ(fs::path(path), dir.path() / "Screenshots" / "alpha_shot.png");
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_TRUE(log.Contains("[AlphaCameraScreenshot] Screenshot saved: " + path));
    EXPECT_EQ(seenClear, engine::CameraClearFlags::SolidColor);
    // Only alpha is cleared for the drawing; red keeps the camera's own 0.2.
    EXPECT_FLOAT_EQ(seenBackground.a, 0.0f);
    EXPECT_FLOAT_EQ(seenBackground.r, 0.2f);
    ExpectCameraAsItWas();
    // The same name again is written over.
    EXPECT_EQ(shot->CaptureScreenshot(), path);
}

// Whatever fails, nothing is written and the camera goes on as it was, with one line saying why.
TEST_F(CaptureToolsTest, AFailedCaptureOrWriteLeavesNoFileAndTheCameraAsItWas) {
    // The rows run in order on one component and nothing is undone between them, so they also fix
    // the order of the checks. In the third row drawing would still fail, yet the folder error is
    // logged, so the folder is made first. In the last row the width is still 0, yet the missing
    // camera is reported, so the camera is checked before the size. A new row has to fit this
    // chain.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* logged;
    } cases[] = {
        {"the PNG cannot be written",
         [this] {
             shot->overwriteSameName = true;
             fs::create_directories(dir.path() / "Screenshots" / "alpha_shot.png");  // a folder in its place
         },
         "[AlphaCameraScreenshot] Capture failed: "},
        {"the drawing fails",
         [this] {
             shot->SetCapture([](engine::Camera&, int, int, std::vector<uint8_t>&, std::string* error) {
                 *error = "no context";
                 return false;
             });
         },
         "[AlphaCameraScreenshot] Capture failed: no context"},
        {"the folder cannot be made",
         [this] {
             shot->folderRelativeToProject = "Blocked";
             std::ofstream(dir.path() / "Blocked") << "a file where the folder goes";
         },
         "[AlphaCameraScreenshot] Capture failed: cannot create "},
        {"no size", [this] { shot->width = 0; }, "[AlphaCameraScreenshot] Width and Height must be greater than 0."},
        {"no camera", [this] { shot->targetCamera = nullptr; }, "[AlphaCameraScreenshot] Camera is not assigned."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // A fresh capture for each row, made after arranging, so the count of 1 below covers this
        // attempt alone.
        engine::LogCapture log;
        EXPECT_EQ(shot->CaptureScreenshot(), "");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_EQ(log.Count("[AlphaCameraScreenshot]"), 1);
        // Asks for a regular file and not for mere existence, because the first row leaves a
        // folder of that name behind.
        EXPECT_FALSE(fs::is_regular_file(dir.path() / "Screenshots" / "alpha_shot.png"));
        ExpectCameraAsItWas();
    }
}

}  // namespace
