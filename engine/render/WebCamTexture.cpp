/*
 * Streams YUYV frames from a Video4Linux2 device into a texture. Play opens the device, agrees on
 * a format, maps and queues the buffers and starts the stream; Update then takes a filled buffer,
 * converts it and hands it back; Stop undoes it all. An open fd_ is what marks the stream as
 * playing.
 */
#include "engine/render/WebCamTexture.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// A signal can interrupt an ioctl before it does its work, which is no failure of the device, so
// the call is repeated.
int Ioctl(int fd, unsigned long request, void* arg) {
    int r;
    do {
        r = ioctl(fd, request, arg);
    } while (r == -1 && errno == EINTR);
    return r;
}

std::uint8_t Clamp255(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }
}  // namespace

std::vector<WebCamDevice> WebCamTexture::devices() {
    std::vector<WebCamDevice> out;
    std::error_code ec;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("video", 0) == 0) paths.push_back(entry.path().string());
    }
    // Directory order is unspecified, so sorting makes the list repeatable. It compares text,
    // which puts video10 before video2.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) continue;
        v4l2_capability cap{};
        if (Ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
            // One camera may expose several nodes. device_caps describes the opened node, while
            // capabilities covers the whole device, so the former is preferred when the driver
            // fills it in.
            const unsigned caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
            if ((caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING))
                out.push_back({reinterpret_cast<const char*>(cap.card), path});
        }
        close(fd);
    }
    return out;
}

WebCamTexture::WebCamTexture(WebCamDevice device, int w, int h, int fps)
    : device_(std::move(device)), requestedWidth_(w), requestedHeight_(h), requestedFps_(fps) {}

WebCamTexture::~WebCamTexture() { Stop(); }

bool WebCamTexture::Play() {
    if (fd_ >= 0) return true;
    fd_ = open(device_.path.c_str(), O_RDWR | O_NONBLOCK);
    // The message is built before Stop, whose own system calls could overwrite errno. Stop
    // releases whatever Play had set up so far, so a failed Play leaves nothing open or mapped.
    auto fail = [this](const std::string& why) {
        Log::Warning("[WebCamTexture] " + device_.path + ": " + why + " (" + std::strerror(errno) + ")");
        Stop();
        return false;
    };
    if (fd_ < 0) return fail("cannot open");
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = static_cast<unsigned>(std::max(requestedWidth_, 1));
    format.fmt.pix.height = static_cast<unsigned>(std::max(requestedHeight_, 1));
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    format.fmt.pix.field = V4L2_FIELD_NONE;
    // A driver may answer with another format or size instead of an error, so the returned format
    // is checked and the returned size is the one used from here on.
    if (Ioctl(fd_, VIDIOC_S_FMT, &format) < 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV)
        return fail("no YUYV frames");
    width_ = static_cast<int>(format.fmt.pix.width);
    height_ = static_cast<int>(format.fmt.pix.height);
    if (requestedFps_ > 0) {
        v4l2_streamparm parm{};
        parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // The interval is a fraction of a second: 30 frames a second is written as 1/30.
        parm.parm.capture.timeperframe = {1, static_cast<unsigned>(requestedFps_)};
        Ioctl(fd_, VIDIOC_S_PARM, &parm);  // a rate the device cannot keep is not an error
    }
    v4l2_requestbuffers request{};
    request.count = 2;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(fd_, VIDIOC_REQBUFS, &request) < 0 || request.count < 1) return fail("no stream buffers");
    // The driver may grant a different number of buffers than requested, so the loop uses the
    // count it wrote back.
    for (unsigned i = 0; i < request.count; ++i) {
        v4l2_buffer b{};
        b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        b.memory = V4L2_MEMORY_MMAP;
        b.index = i;
        if (Ioctl(fd_, VIDIOC_QUERYBUF, &b) < 0) return fail("cannot query a buffer");
        void* start = mmap(nullptr, b.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, b.m.offset);
        if (start == MAP_FAILED) return fail("cannot map a buffer");
        // Recorded before it is queued, so that Stop unmaps it if queueing fails. Mapping in index
        // order makes the position in buffers_ equal to the driver's buffer index.
        buffers_.push_back({start, b.length});
        if (Ioctl(fd_, VIDIOC_QBUF, &b) < 0) return fail("cannot queue a buffer");
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Ioctl(fd_, VIDIOC_STREAMON, &type) < 0) return fail("cannot start streaming");
    if (!texture_)
        texture_ = Texture::Create(width_, height_, std::vector<std::uint8_t>(static_cast<size_t>(width_) * height_ * 4, 0),
                                   "webcam");
    return true;
}

// Works from any state, including a half-finished Play or a second call. Streaming ends before the
// memory is unmapped and the device closed; the texture stays, showing its last frame.
void WebCamTexture::Stop() {
    if (fd_ >= 0) {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        Ioctl(fd_, VIDIOC_STREAMOFF, &type);
    }
    for (const Buffer& b : buffers_) munmap(b.start, b.length);
    buffers_.clear();
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

bool WebCamTexture::Update() {
    if (fd_ < 0 || !texture_) return false;
    v4l2_buffer b{};
    b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    b.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(fd_, VIDIOC_DQBUF, &b) < 0) return false;  // EAGAIN: no new frame yet
    const auto* yuyv = static_cast<const std::uint8_t*>(buffers_[b.index].start);
    const size_t pixels = static_cast<size_t>(width_) * height_;
    std::vector<std::uint8_t> rgba(pixels * 4);
    // Four bytes hold two pixels as Y0 U Y1 V, the pair sharing its colour: pixels 6 and 7 come
    // from bytes 12 to 15. The loop also ends at bytesused, so pixels past a short frame stay
    // zero.
    for (size_t i = 0; i + 1 < pixels && (i / 2) * 4 + 3 < b.bytesused; i += 2) {
        const std::uint8_t* p = yuyv + (i / 2) * 4;
        const int u = p[1] - 128, v = p[3] - 128;
        for (int k = 0; k < 2; ++k) {
            const int y = (k == 0 ? p[0] : p[2]) - 16;
            std::uint8_t* o = rgba.data() + (i + static_cast<size_t>(k)) * 4;
            // Integer arithmetic in 256ths, where adding 128 rounds before the shift. A luma of
            // 235 with neutral colour (u = v = 0) gives (298 * 219 + 128) >> 8 = 255, and 16 gives
            // 0. Strong colours can leave 0..255, hence the clamp.
            o[0] = Clamp255((298 * y + 409 * v + 128) >> 8);
            o[1] = Clamp255((298 * y - 100 * u - 208 * v + 128) >> 8);
            o[2] = Clamp255((298 * y + 516 * u + 128) >> 8);
            o[3] = 255;
        }
    }
    texture_->SetPixels(std::move(rgba));
    // Handed back only after the conversion, since the driver may overwrite a queued buffer.
    // Without this the stream would soon run out of buffers to fill.
    Ioctl(fd_, VIDIOC_QBUF, &b);
    return true;
}

}  // namespace engine
