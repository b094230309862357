#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

struct WebCamDevice {
    std::string name;  // as the driver gives it
    std::string path;  // /dev/videoN
};

// The live picture of a camera device as a texture, over Video4Linux2: the device is asked for
// YUYV frames at the nearest size it offers, streamed through two memory-mapped buffers, and each
// frame that is ready when Update runs is turned into RGBA in texture(). Nothing blocks: a frame
// not yet ready leaves the last one shown. Main thread only.
class WebCamTexture {
public:
    // The capture devices present now (none on a machine without a camera).
    static std::vector<WebCamDevice> devices();

    WebCamTexture(WebCamDevice device, int requestedWidth, int requestedHeight, int requestedFps);
    ~WebCamTexture();
    WebCamTexture(const WebCamTexture&) = delete;
    WebCamTexture& operator=(const WebCamTexture&) = delete;

    // Opens and starts the device; false (logged) when it cannot be opened or streamed.
    bool Play();
    void Stop();
    bool isPlaying() const { return fd_ >= 0; }
    // Takes the newest frame when one is ready; true when the texture changed.
    bool Update();
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    WebCamDevice device_;
    int requestedWidth_, requestedHeight_, requestedFps_;
    int width_ = 0, height_ = 0;
    int fd_ = -1;
    struct Buffer {
        void* start = nullptr;
        size_t length = 0;
    };
    std::vector<Buffer> buffers_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
