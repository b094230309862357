#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class World;

// Draws the world as the player sees it (every camera, then the UI) at Screen::width() x
// Screen::height() and writes it as a PNG, creating the file's directory. Works with the game
// window open, and headless wherever an OpenGL context can be made without a window (SDL's
// offscreen driver through EGL). On failure returns false, logs, and says why in error.
bool TakeScreenshot(World& world, const std::string& path, std::string* error);

// The same picture in memory: RGBA, 8 bits a channel, the top row first.
bool CaptureScreen(World& world, std::vector<uint8_t>& rgba, int& width, int& height, std::string* error);

// A picture of `world` at width x height rather than the screen's size (which is put back), for
// pictures the game makes of its own objects, such as item icons. Opaque, like CaptureScreen.
bool CapturePicture(World& world, int width, int height, std::vector<uint8_t>& rgba, std::string* error);

class Camera;

// One camera alone (no other camera, no UI) at width x height, with the alpha its clear colour
// and objects leave; the camera's pixel rect is taken within that size (the screen's size is put
// back after).
bool CaptureCamera(World& world, Camera& camera, int width, int height, std::vector<uint8_t>& rgba,
                   std::string* error);

// Frees what drawing pictures without a window holds (an offscreen OpenGL context and all drawn
// with it) once a batch of them is done; a later picture makes it again.
void ReleasePictureDevice();

// Writes an RGBA picture (the top row first) as a PNG, creating the file's directory.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string* error);

}  // namespace engine
