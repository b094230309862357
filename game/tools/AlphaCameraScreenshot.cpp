/*
 * Turns one camera's view into a PNG on disk. CaptureScreenshot checks its inputs, makes the
 * folder, picks a path through FileName, then draws and writes. The camera's clear settings are
 * borrowed for the draw and put back before the outcome is looked at. Each failure logs a reason
 * and returns an empty string.
 */
#include "game/tools/AlphaCameraScreenshot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/DataDirectory.h"

std::string AlphaCameraScreenshot::FileName(const std::string& prefix, bool overwrite, const engine::DateTime& now) {
    if (overwrite) return prefix + ".png";
    // A stamp such as 2026-12-28_18-42-07 takes 19 characters and a terminator. Two captures
    // within one second get the same name.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    return prefix + "_" + stamp + ".png";
}

std::string AlphaCameraScreenshot::CaptureScreenshot() {
    if (!targetCamera) {
        engine::Log::Error("[AlphaCameraScreenshot] Camera is not assigned.");
        return {};
    }
    if (width < 1 || height < 1) {
        engine::Log::Error("[AlphaCameraScreenshot] Width and Height must be greater than 0.");
        return {};
    }
    const std::filesystem::path folder = engine::DataDirectory::Get() / folderRelativeToProject;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories also returns false when the folder already exists, so its result is not
    // used: the error code and the directory check decide instead.
    if (ec || !std::filesystem::is_directory(folder)) {
        engine::Log::Error("[AlphaCameraScreenshot] Capture failed: cannot create " + folder.string() +
                           (ec ? ": " + ec.message() : std::string()));
        return {};
    }
    const std::string path = (folder / FileName(fileNamePrefix, overwriteSameName, engine::DateTime::Now())).string();

    engine::Camera& camera = *targetCamera;
    // Both values must be read before the override below, or the restore would put the transparent
    // clear back.
    const engine::CameraClearFlags clearFlags = camera.clearFlags();
    const engine::Color background = camera.backgroundColor();
    std::string error;
    bool written = false;
    if (forceTransparentBackground) {
        camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
        // Only alpha drops to 0; the background keeps its red, green and blue.
        camera.SetBackgroundColor(engine::Color(background.r, background.g, background.b, 0.0f));
    }
    std::vector<uint8_t> rgba;
    const bool drawn = _capture ? _capture(camera, width, height, rgba, &error)
                                : engine::CaptureCamera(engine::World::Current(), camera, width, height, rgba, &error);
    // Writing is tried only after a successful draw, so `error` still holds the draw's reason when
    // that step failed, and `written` alone covers both failures.
    if (drawn) written = engine::WritePng(path, width, height, rgba, &error);
    // The camera goes on rendering the game: its clear is put back whatever happened. It never
    // had a target of its own here (the picture is drawn into the renderer's own), so there is
    // no target texture to give back.
    if (forceTransparentBackground) {
        camera.SetClearFlags(clearFlags);
        camera.SetBackgroundColor(background);
    }
    if (!written) {
        engine::Log::Error("[AlphaCameraScreenshot] Capture failed: " + error);
        return {};
    }
    engine::Log::Info("[AlphaCameraScreenshot] Screenshot saved: " + path);
    return path;
}
