#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"

namespace kvtest {

// Small render targets for pixel tests of image effects: a GL context made current (the
// offscreen device, or nothing on a machine without one: the test skips), targets filled from
// a picture and read back as RGBA, the top row first.
class PixelTargets {
public:
    // False when no GL context can be made here.
    bool Ready() {
        std::string why;
        engine::GraphicsDevice* device = engine::GraphicsDevice::ForCapture(&why);
        if (!device) {
            if (!engine::GraphicsDevice::CaptureUnavailable()) ADD_FAILURE() << why;
            return false;
        }
        device->MakeCurrent();
        return true;
    }
    // A w x h target whose every pixel is colour(x, y) (x from the left, y from the top).
    engine::RenderTexture* Make(int w, int h, const std::function<std::array<std::uint8_t, 4>(int, int)>& colour) {
        auto t = engine::RenderTexture::Create(w, h);
        std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto c = colour(x, y);
                std::copy(c.begin(), c.end(), rgba.begin() + (static_cast<std::ptrdiff_t>(y) * w + x) * 4);
            }
        t->SetPixels(rgba);
        owned_.push_back(std::move(t));
        return owned_.back().get();
    }
    engine::RenderTexture* Blank(int w, int h) {
        return Make(w, h, [](int, int) { return std::array<std::uint8_t, 4>{0, 0, 0, 255}; });
    }
    static std::vector<std::uint8_t> Read(const engine::RenderTexture* t) {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(t->ReadPixels(rgba));
        return rgba;
    }

private:
    std::vector<std::unique_ptr<engine::RenderTexture>> owned_;
};

}  // namespace kvtest
