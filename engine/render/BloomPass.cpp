/*
 * Adds a glow to a rectangle of whatever framebuffer is bound, using raw OpenGL calls, so a
 * context must be current. Apply saves the caller's binding, viewport and scissor switch, has
 * Ensure build the programs once and size the textures, then copies the rectangle into a texture.
 * The bright part goes to the first half-size texture, the blur bounces between the two half-size
 * textures, and the result is added to the caller's framebuffer. Every pass draws the same single
 * triangle, whose corners come from the vertex shader alone.
 */
#include "engine/render/BloomPass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"

namespace engine {
namespace {
// Vertex numbers 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so the corners land at (-1,-1),
// (3,-1) and (-1,3). That one triangle covers the whole viewport, with vUv running 0 to 1 over the
// visible part, and needs no vertex buffer.
const char* kFullScreen = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Scales the colour as a whole, so its hue stays: with a threshold of 0.8 and a brightest channel
// of 1.0, keep is 0.2. The 1e-4 floor stops a black pixel from dividing by zero.
const char* kPrefilter = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform float uThreshold;
out vec4 oColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    float bright = max(c.r, max(c.g, c.b));
    float keep = max(bright - uThreshold, 0.0) / max(bright, 1e-4);
    oColor = vec4(c * keep, 1.0);
}
)";

// One direction of a separable nine-tap blur. The centre weight plus twice the other four comes to
// about 1, so blurring spreads light without brightening or dimming it.
const char* kBlur = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 oColor;
void main() {
    const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec3 sum = texture(uSource, vUv).rgb * w[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(uSource, vUv + uStep * float(i)).rgb * w[i];
        sum += texture(uSource, vUv - uStep * float(i)).rgb * w[i];
    }
    oColor = vec4(sum, 1.0);
}
)";

// Alpha is 0 because the pass is blended additively, which leaves the target's own alpha as it
// was.
const char* kComposite = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform float uIntensity;
out vec4 oColor;
void main() { oColor = vec4(texture(uSource, vUv).rgb * uIntensity, 0.0); }
)";

// Makes the texture name on the first call and only replaces its storage later, so a resize keeps
// the name. The linear filter is needed as no mipmaps exist, and clamping keeps blur taps beyond
// an edge from bringing in glow from the opposite side. Leaves the texture bound.
void MakeTexture(unsigned& tex, int w, int h) {
    if (!tex) glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

// OpenGL ignores texture and framebuffer names of 0, so those need no test when the pass was never
// used.
BloomPass::~BloomPass() {
    for (unsigned p : {prefilter_, blur_, composite_})
        if (p) glDeleteProgram(p);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &source_);
    glDeleteTextures(2, half_);
    glDeleteFramebuffers(2, fbo_);
}

// Returns false once the shaders have failed, so the error is logged a single time. failed_ is
// tested first because prefilter_ can be nonzero when a later program failed. May leave one of its
// own framebuffers bound, which the caller has to undo.
bool BloomPass::Ensure(int width, int height) {
    if (failed_) return false;
    if (!prefilter_) {
        std::string error;
        prefilter_ = CompileGlProgram(kFullScreen, kPrefilter, &error);
        blur_ = prefilter_ ? CompileGlProgram(kFullScreen, kBlur, &error) : 0;
        composite_ = blur_ ? CompileGlProgram(kFullScreen, kComposite, &error) : 0;
        if (!composite_) {
            Log::Error("[BloomPass] shaders failed, bloom is off: " + error);
            failed_ = true;
            return false;
        }
        glGenVertexArrays(1, &vao_);
        glGenFramebuffers(2, fbo_);
    }
    if (width == width_ && height == height_) return true;
    width_ = width;
    height_ = height;
    MakeTexture(source_, width, height);
    // A viewport one pixel wide would halve to 0 and leave the framebuffer without a usable
    // attachment.
    const int hw = std::max(1, width / 2), hh = std::max(1, height / 2);
    for (int i = 0; i < 2; ++i) {
        MakeTexture(half_[i], hw, hh);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, half_[i], 0);
    }
    return true;
}

// The negated comparison also turns away a NaN intensity.
int BloomPass::Apply(int x, int y, int width, int height, float threshold, float intensity) {
    if (width <= 0 || height <= 0 || !(intensity > 0)) return 0;
    GLint target = 0;
    // Read before Ensure, which binds other framebuffers when it resizes.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (!Ensure(width, height)) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        return 0;
    }
    // The copy below reads from the bound framebuffer, so the caller's must be back in place
    // first.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glBindTexture(GL_TEXTURE_2D, source_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    // Must match the size Ensure gave the half-size textures.
    const int hw = std::max(1, width / 2), hh = std::max(1, height / 2);
    glViewport(0, 0, hw, hh);

    glUseProgram(prefilter_);
    glUniform1i(glGetUniformLocation(prefilter_, "uSource"), 0);
    glUniform1f(glGetUniformLocation(prefilter_, "uThreshold"), threshold);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0]);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glUseProgram(blur_);
    glUniform1i(glGetUniformLocation(blur_, "uSource"), 0);
    const GLint step = glGetUniformLocation(blur_, "uStep");
    // Each round goes across into the second texture and down into the first, so no pass samples
    // the texture it draws to and the result always ends in half_[0], where the composite reads
    // it. uStep is one texel, such as 1/480 for a 960-pixel viewport.
    for (int pass = 0; pass < 2; ++pass) {
        glBindTexture(GL_TEXTURE_2D, half_[0]);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_[1]);
        glUniform2f(step, 1.0f / static_cast<float>(hw), 0.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindTexture(GL_TEXTURE_2D, half_[1]);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0]);
        glUniform2f(step, 0.0f, 1.0f / static_cast<float>(hh));
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    // The triangle fills the viewport, so this confines the glow to the rectangle that was copied;
    // the linear filter scales it up to full size.
    glViewport(x, y, width, height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glUseProgram(composite_);
    glUniform1i(glGetUniformLocation(composite_, "uSource"), 0);
    glUniform1f(glGetUniformLocation(composite_, "uIntensity"), intensity);
    glBindTexture(GL_TEXTURE_2D, half_[0]);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glDisable(GL_BLEND);
    // Clearing depth obeys this mask, so a later depth clear would do nothing if it stayed off.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return 6;  // the prefilter, two blurs each way, the composite
}

}  // namespace engine
