#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class RenderTextureFormat {
    Default,  // RGBA, 8 bits a channel
    R8,       // one 8-bit channel (occlusion, masks)
    ARGBHalf, // RGBA, 16-bit floats (the camera's depth and normals)
};

enum class FilterMode { Point, Bilinear };

// An image the GPU draws into and samples from: a texture with its framebuffer, and a depth
// buffer when asked for. Image effects take theirs from a pool (GetTemporary, ReleaseTemporary)
// so that a frame's passes reuse the same few targets; a tool that keeps a target makes its own
// with Create. Needs the GL context current for everything but the size queries.
class RenderTexture {
public:
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    // A target of its own (not pooled). nullptr, logged, when the size is not positive or the
    // device refuses the framebuffer.
    static std::unique_ptr<RenderTexture> Create(int width, int height, int depthBits = 0,
                                                 RenderTextureFormat format = RenderTextureFormat::Default);

    // A pooled target of that size and format, bilinear, its contents undefined until drawn.
    // Sizes below 1 are taken as 1. Every one taken must be given back with ReleaseTemporary.
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default);
    // Giving back one not taken from the pool (or twice) is logged and ignored.
    static void ReleaseTemporary(RenderTexture* texture);
    // Pool counts: targets taken now and not yet given back, and every take so far.
    static int temporariesInUse();
    static int temporariesTaken();
    // Called by the renderer once a frame: pooled targets unused for a while are freed.
    static void EndFrame();
    // Frees the pool's GL objects (the renderer's context is going away).
    static void ReleasePool();

    int width() const { return width_; }
    int height() const { return height_; }
    RenderTextureFormat format() const { return format_; }
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode);

    // The picture drawn into it: RGBA, 8 bits a channel, the top row first (a one-channel target
    // reads as grey). False, logged, without a context or on a GL error.
    bool ReadPixels(std::vector<std::uint8_t>& rgba) const;
    // Fills it with an RGBA picture (top row first) of its own size, for tests and tools.
    bool SetPixels(const std::vector<std::uint8_t>& rgba);

    // Renderer interface.
    unsigned textureId() const { return texture_; }
    unsigned framebufferId() const { return framebuffer_; }

private:
    RenderTexture() = default;
    bool Allocate(int width, int height, int depthBits, RenderTextureFormat format);

    int width_ = 0, height_ = 0, depthBits_ = 0;
    RenderTextureFormat format_ = RenderTextureFormat::Default;
    FilterMode filter_ = FilterMode::Bilinear;
    unsigned texture_ = 0, framebuffer_ = 0, depth_ = 0;
    // Pool bookkeeping.
    bool pooled_ = false, inUse_ = false;
    int idleFrames_ = 0;
};

}  // namespace engine
