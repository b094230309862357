#include "engine/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/storage/OutputFile.h"

namespace engine {

namespace {
bool Failed(std::string* error, const std::string& message) {
    Log::Warning("[Screenshot] " + message);
    if (error) *error = message;
    return false;
}
}  // namespace

bool CaptureScreen(World& world, std::vector<uint8_t>& rgba, int& width, int& height, std::string* error) {
    std::string why;
    GraphicsDevice* device = GraphicsDevice::ForCapture(&why);
    if (!device) return Failed(error, "no OpenGL context can be made here (" + why + ")");
    if (!device->renderer().Capture(world, rgba, width, height, &why)) return Failed(error, why);
    return true;
}

bool CapturePicture(World& world, int width, int height, std::vector<uint8_t>& rgba, std::string* error) {
    if (width <= 0 || height <= 0) return Failed(error, "no picture of " + std::to_string(width) + "x" + std::to_string(height));
    const int screenWidth = Screen::width(), screenHeight = Screen::height();
    Screen::SetSize(width, height);
    int w = 0, h = 0;
    const bool ok = CaptureScreen(world, rgba, w, h, error);
    Screen::SetSize(screenWidth, screenHeight);
    return ok;
}

bool CaptureCamera(World& world, Camera& camera, int width, int height, std::vector<uint8_t>& rgba,
                   std::string* error) {
    if (width <= 0 || height <= 0) return Failed(error, "no picture of " + std::to_string(width) + "x" + std::to_string(height));
    std::string why;
    GraphicsDevice* device = GraphicsDevice::ForCapture(&why);
    if (!device) return Failed(error, "no OpenGL context can be made here (" + why + ")");
    const int screenWidth = Screen::width(), screenHeight = Screen::height();
    Screen::SetSize(width, height);
    const bool ok = device->renderer().CaptureCamera(world, camera, width, height, rgba, &why);
    Screen::SetSize(screenWidth, screenHeight);
    if (!ok) return Failed(error, why);
    return true;
}

void ReleasePictureDevice() { GraphicsDevice::ReleaseCaptureDevice(); }

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string* error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        return Failed(error, "no picture to write to " + path);
    // Scripted runs take many screenshots: stb's most thorough settings (every row tried with
    // each of five filters, deep match search) took longer than drawing the frame. No filter
    // and stb's shallowest search write a 1280 x 720 frame in about a third of the instructions,
    // for a file some 9% larger.
    stbi_write_png_compression_level = 5;
    stbi_write_force_png_filter = 0;
    // Encoded in memory and written as every output is: stb's own file writer does not check its
    // writes, so a full disk left an empty picture reported as written.
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
        return Failed(error, "cannot encode the picture for " + path);
    std::string why;
    if (!WriteOutputFile(path, png, why)) return Failed(error, why);
    return true;
}

bool TakeScreenshot(World& world, const std::string& path, std::string* error) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!CaptureScreen(world, rgba, width, height, error)) return false;
    return WritePng(path, width, height, rgba, error);
}

}  // namespace engine
