/*
 * Creates GPU render targets, lends them out from a shared pool and copies their pixels to and
 * from memory. Create and GetTemporary both build through Allocate; a pooled target then cycles
 * between taken and idle until EndFrame has counted enough idle frames to destroy it. Pixel rows
 * are flipped on the way in and out, because OpenGL starts at the bottom row and callers start at
 * the top. The pool has no lock and GL calls need a current context, so use it from the thread
 * that holds that context.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
// A pooled target unused for this many frames is freed: long enough that an effect switched off
// for a moment finds its targets again, short enough that a resized window lets the old go.
constexpr int kIdleFramesBeforeFree = 60;

// Owns the pooled targets, taken or idle. inUse follows takes and returns, while taken only grows,
// even across ReleasePool.
struct Pool {
    std::vector<std::unique_ptr<RenderTexture>> targets;
    int inUse = 0;
    int taken = 0;
};
// Kept to the end of the process, as the offscreen device that frees it may outlive statics.
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

bool HasContext() { return SDL_GL_GetCurrentContext() != nullptr; }
}  // namespace

// Ids still 0 were never generated, as with a target that has no depth buffer, and are skipped.
RenderTexture::~RenderTexture() {
    if (!HasContext()) return;  // the context went first and took its objects with it
    if (texture_) glDeleteTextures(1, &texture_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

// Builds the texture, framebuffer and optional depth buffer. On failure the ids stay in the
// object, so destroying it frees whatever was made.
bool RenderTexture::Allocate(int width, int height, int depthBits, RenderTextureFormat format) {
    width_ = width;
    height_ = height;
    depthBits_ = depthBits;
    format_ = format;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    switch (format) {
        case RenderTextureFormat::Default:
            // The null pointer reserves storage without uploading anything, so the contents start
            // undefined.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            break;
        case RenderTextureFormat::R8:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
            break;
        case RenderTextureFormat::ARGBHalf:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
            break;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Needed for more than looks: OpenGL's default minifying filter expects mipmaps, and this
    // texture has none, so sampling it would not work without this call.
    SetFilterMode(FilterMode::Bilinear);
    glGenFramebuffers(1, &framebuffer_);
    // The caller's framebuffer is remembered and bound again before the status is examined, so a
    // target can be made in the middle of a pass, even when the device refuses it.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // Any positive depthBits gets 24-bit storage, though the pool still compares the number asked
    // for, so requests for 16 and 24 do not share a target.
    if (depthBits > 0) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("[RenderTexture] the device refused a " + std::to_string(width) + "x" + std::to_string(height) +
                     " target (status " + std::to_string(status) + ")");
        return false;
    }
    return true;
}

// The filter is stored in the texture object itself, so it lasts until changed. This leaves the
// texture bound on the active unit.
void RenderTexture::SetFilterMode(FilterMode mode) {
    filter_ = mode;
    if (!texture_) return;
    const GLint f = mode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
}

std::unique_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits, RenderTextureFormat format) {
    if (width <= 0 || height <= 0) {
        Log::Warning("[RenderTexture] no target of " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    if (!HasContext()) {
        Log::Warning("[RenderTexture] no OpenGL context to make a target in");
        return nullptr;
    }
    std::unique_ptr<RenderTexture> t(new RenderTexture());
    if (!t->Allocate(width, height, depthBits, format)) return nullptr;
    return t;
}

// Takes the first idle target whose size, format and depth bits all match exactly, else makes a
// new one. Returns null when creation fails, leaving the counts untouched.
RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Pool& pool = ThePool();
    for (auto& t : pool.targets)
        if (!t->inUse_ && t->width_ == width && t->height_ == height && t->format_ == format &&
            t->depthBits_ == depthBits) {
            t->inUse_ = true;
            t->idleFrames_ = 0;
            // The previous user may have switched to Point; resetting it here keeps that from
            // leaking into the next use.
            if (t->filter_ != FilterMode::Bilinear) t->SetFilterMode(FilterMode::Bilinear);
            ++pool.inUse;
            ++pool.taken;
            return t.get();
        }
    auto t = Create(width, height, depthBits, format);
    if (!t) return nullptr;
    t->pooled_ = true;
    t->inUse_ = true;
    ++pool.inUse;
    ++pool.taken;
    pool.targets.push_back(std::move(t));
    // The vector may move its unique_ptrs as it grows, but the targets stay put, so pointers
    // handed out earlier remain valid.
    return pool.targets.back().get();
}

// Only marks the target idle; its GL objects stay alive for the next matching GetTemporary.
void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (!texture) return;
    if (!texture->pooled_ || !texture->inUse_) {
        Log::Warning("[RenderTexture] a target given back that was not taken from the pool");
        return;
    }
    texture->inUse_ = false;
    texture->idleFrames_ = 0;
    --ThePool().inUse;
}

int RenderTexture::temporariesInUse() { return ThePool().inUse; }
int RenderTexture::temporariesTaken() { return ThePool().taken; }

void RenderTexture::EndFrame() {
    auto& targets = ThePool().targets;
    std::erase_if(targets, [](const std::unique_ptr<RenderTexture>& t) {
        // The order matters: a taken target stops at the first test and does not age. One given
        // back survives 60 calls and is freed on the 61st, unless taken again, which resets its
        // count.
        return !t->inUse_ && ++t->idleFrames_ > kIdleFramesBeforeFree;
    });
}

// Destroys taken targets too, so pointers from GetTemporary must not be used or given back
// afterwards. Call it while the context is still current, or the destructors skip their GL
// deletes.
void RenderTexture::ReleasePool() {
    Pool& pool = ThePool();
    pool.targets.clear();
    pool.inUse = 0;
}

bool RenderTexture::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    if (!HasContext() || !framebuffer_) {
        Log::Warning("[RenderTexture] no OpenGL context to read a target back with");
        return false;
    }
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(width_) * height_ * 4);
    // Rows are packed with no padding, whatever alignment earlier code set, to match the buffer's
    // width * 4 bytes a row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    const size_t row = static_cast<size_t>(width_) * 4;
    rgba.resize(bottomUp.size());
    // Flips the rows: with height 4, output row 0 comes from row 3 of the buffer and row 3 from
    // row 0.
    for (int y = 0; y < height_; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    // A one-channel target reads back with green and blue at 0, so red is copied into both to give
    // grey.
    if (format_ == RenderTextureFormat::R8)
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i + 1] = rgba[i + 2] = rgba[i], rgba[i + 3] = 255;
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        Log::Warning("[RenderTexture] OpenGL error " + std::to_string(e) + " while reading a target");
        return false;
    }
    return true;
}

// Accepts a buffer larger than needed and ignores the excess. OpenGL converts the bytes to the
// target's own format, so an R8 target keeps only red.
bool RenderTexture::SetPixels(const std::vector<std::uint8_t>& rgba) {
    if (!HasContext() || !texture_ || rgba.size() < static_cast<size_t>(width_) * height_ * 4) {
        Log::Warning("[RenderTexture] no picture of its size to fill a target with");
        return false;
    }
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y)
        std::copy_n(rgba.data() + static_cast<size_t>(height_ - 1 - y) * row, row,
                    bottomUp.data() + static_cast<size_t>(y) * row);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    return true;
}

}  // namespace engine
