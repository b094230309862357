/*
 * Runs full-screen image passes from one render texture into another. Shaders are registered by
 * name as fragment source and compiled on first use; the results are kept per shader in a
 * process-wide context, next to uploaded textures, global textures and the draw count. A Blit
 * picks a compiled pass and hands it to Draw, which feeds the uniforms from the source, the clock,
 * the destination and the material. When a material's pass can't run, the source is copied
 * instead. ReleaseContextObjects empties the GL caches, after which they fill again on demand.
 */
#include "engine/render/Graphics.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/BuiltInShaders.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Makes one triangle that covers the screen from the vertex number alone, without a vertex buffer.
// Vertices 0, 1 and 2 give p = (0, 0), (2, 0) and (0, 2), so positions (-1, -1), (3, -1) and (-1,
// 3); uv runs 0..1 over the visible part.
const char* kFullScreenVertex = R"(#version 330 core
out vec2 uv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Put in front of each pass before compiling. It holds the version line, which must come first in
// GLSL, so a pass's own text starts after it and must not declare these names again.
const char* kPrelude = R"(#version 330 core
in vec2 uv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Time;
uniform vec4 _ScreenParams;
)";

struct Uniform {
    std::string name;
    GLint location;
    GLenum type;
};
struct Program {
    GLuint id = 0;
    std::vector<Uniform> uniforms;
};
// Compiled passes per shader, for the one context the renderer draws with.
struct ShaderState {
    // tried also remembers a failure, so a broken shader is compiled and reported once rather than
    // on each draw. ok means that there is at least one pass and that all of them linked.
    bool tried = false, ok = false;
    std::vector<Program> passes;
};

struct Registry {
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    bool builtInsDone = false;
};
// Kept to the end of the process: the offscreen device may be torn down after other statics,
// and its renderer releases what it made here.
Registry& TheRegistry() {
    static Registry* r = new Registry();
    return *r;
}
void EnsureBuiltIns() {
    Registry& r = TheRegistry();
    if (r.builtInsDone) return;
    // Set before registering, because Shader::Register calls this function too and would otherwise
    // recurse without end.
    r.builtInsDone = true;
    RegisterEffectShaders();
    RegisterFilterShaders();
}

struct Context {
    std::map<const Shader*, ShaderState> states;
    // Plain pointers that own nothing: a global render texture has to outlive its entry, or be
    // replaced with null first.
    std::map<std::string, const RenderTexture*, std::less<>> globals;
    struct Uploaded {
        // The map is keyed by address, and a new texture may get the address of a dead one. The
        // weak pointer tells them apart; the version shows that the same texture has changed.
        std::weak_ptr<const Texture> source;
        unsigned version = 0;
        GLuint id = 0;
    };
    std::map<const Texture*, Uploaded> textures;
    std::set<std::string> warned;
    GLuint vao = 0, white = 0, flatNormal = 0;
    int drawCalls = 0;
};
Context& TheContext() {
    static Context* c = new Context();
    return *c;
}

bool HasContext() { return SDL_GL_GetCurrentContext() != nullptr; }

// Needs a current context; the public functions check that before coming here, so a call without
// one doesn't leave a shader marked as failed.
ShaderState& Compile(const Shader& shader) {
    ShaderState& s = TheContext().states[&shader];
    if (s.tried) return s;
    s.tried = true;
    s.ok = shader.passCount() > 0;
    for (int i = 0; i < shader.passCount() && s.ok; ++i) {
        const std::string fragment = std::string(kPrelude) + shader.pass(i);
        std::string error;
        Program p;
        p.id = CompileGlProgram(kFullScreenVertex, fragment.c_str(), &error);
        if (!p.id) {
            Log::Warning("[Shader] " + shader.name() + " pass " + std::to_string(i) + " does not run here: " + error);
            s.ok = false;
            break;
        }
        GLint count = 0;
        glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
        for (GLint u = 0; u < count; ++u) {
            char name[128];
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(p.id, static_cast<GLuint>(u), sizeof(name), &length, &size, &type, name);
            std::string n(name, static_cast<size_t>(length));
            // GL reports an array as "name[0]"; cutting at the bracket leaves the plain name that
            // materials use, and GL gives the first element's location for it.
            if (auto bracket = n.find('['); bracket != std::string::npos) n.resize(bracket);
            p.uniforms.push_back({n, glGetUniformLocation(p.id, n.c_str()), type});
        }
        s.passes.push_back(std::move(p));
    }
    // One bad pass discards the earlier ones too, so that an effect never runs with only part of
    // its passes.
    if (!s.ok) {
        for (auto& p : s.passes) glDeleteProgram(p.id);
        s.passes.clear();
    }
    return s;
}

// A 1 x 1 texture of one colour, made once in `id`.
GLuint OnePixel(GLuint& id, std::array<unsigned char, 4> rgba) {
    if (!id) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // GL's default minifying filter expects mipmaps; without this the texture would be
        // incomplete and not sample its colour.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return id;
}
GLuint WhiteTexture() { return OnePixel(TheContext().white, {255, 255, 255, 255}); }
// Unpacked as c * 2 - 1, 128 / 255 gives about 0.004 and 255 gives 1: a normal pointing almost
// exactly along z.
GLuint FlatNormalTexture() { return OnePixel(TheContext().flatNormal, {128, 128, 255, 255}); }

// What a sampler reads when nothing was given: white, and for normal maps a flat surface, so
// that an unset texture leaves the effect as if it had none.
GLuint DefaultTexture(const std::string& name) {
    if (name.find("Normal") != std::string::npos || name.find("Bump") != std::string::npos) return FlatNormalTexture();
    return WhiteTexture();
}

// Returns the cached GL texture while address, version and owner all match, and otherwise fills
// the same GL name again. A null or empty texture gives 0, which SetUniform turns into a default.
// The pixels must be four bytes each, width * height of them.
GLuint Upload(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return 0;
    auto& u = TheContext().textures[texture.get()];
    if (u.id && u.version == texture->version() && u.source.lock() == texture) return u.id;
    if (!u.id) glGenTextures(1, &u.id);
    u.source = texture;
    u.version = texture->version();
    glBindTexture(GL_TEXTURE_2D, u.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Pictures keep their rows top first; effects sample them the same way up as render targets.
    const int w = texture->width(), h = texture->height();
    std::vector<std::uint8_t> flipped(texture->pixels().size());
    const size_t row = static_cast<size_t>(w) * 4;
    // Reverses the row order: with h = 3, output row 0 is input row 2.
    for (int y = 0; y < h; ++y)
        std::copy_n(texture->pixels().data() + static_cast<size_t>(h - 1 - y) * row, row,
                    flipped.data() + static_cast<size_t>(y) * row);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return u.id;
}

// The keys outlast ReleaseContextObjects, so a message stays silent for the rest of the process
// once it has been logged.
void WarnOnce(const std::string& key, const std::string& message) {
    if (TheContext().warned.insert(key).second) Log::Warning(message);
}

bool IsSampler(GLenum type) { return type == GL_SAMPLER_2D; }

// Feeds one uniform from the material, by the uniform's own type.
void SetUniform(const Uniform& u, const Material& m, int& unit) {
    if (IsSampler(u.type)) {
        // The material's render texture wins over its ordinary texture, and a global one is used
        // only when the material has neither.
        GLuint id = 0;
        if (const RenderTexture* t = m.GetRenderTexture(u.name)) id = t->textureId();
        else if (auto tex = m.GetTexture(u.name)) id = Upload(tex);
        else if (auto g = TheContext().globals.find(u.name); g != TheContext().globals.end() && g->second)
            id = g->second->textureId();
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, id ? id : DefaultTexture(u.name));
        // Each sampler takes the next unit, and the caller's counter moves on with it.
        glUniform1i(u.location, unit++);
        return;
    }
    // Nothing is sent for a property the material lacks; the uniform keeps the value the program
    // already holds.
    if (!m.HasProperty(u.name)) return;
    const Vector4 v = m.GetVector(u.name);
    const float f = m.GetFloat(u.name);
    switch (u.type) {
        case GL_FLOAT: glUniform1f(u.location, f); break;
        case GL_INT:
        case GL_BOOL: glUniform1i(u.location, m.GetInt(u.name)); break;
        case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
        case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
        case GL_FLOAT_VEC4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
        default: break;
    }
}

// Needs a destination, while a null source reads as a white 1 x 1 image. Source and destination
// must be different textures, since GL leaves reading from the texture being drawn to undefined.
// The framebuffer, the viewport and the disabled tests stay as set here, so later drawing has to
// set its own.
void Draw(const Program& p, const RenderTexture* source, RenderTexture* destination, const Material* material) {
    Context& c = TheContext();
    // The core profile refuses to draw without a vertex array bound, even though this one has no
    // attributes.
    if (!c.vao) glGenVertexArrays(1, &c.vao);
    glBindFramebuffer(GL_FRAMEBUFFER, destination->framebufferId());
    glViewport(0, 0, destination->width(), destination->height());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(p.id);
    // Unit 0 is kept for _MainTex, so material samplers start at 1.
    int unit = 1;
    const float t = Time::time();
    for (const Uniform& u : p.uniforms) {
        // The built-in names are matched before the material is asked, so a material property of
        // the same name has no effect.
        if (u.name == "_MainTex") {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, source ? source->textureId() : WhiteTexture());
            glUniform1i(u.location, 0);
        } else if (u.name == "_MainTex_TexelSize") {
            const float w = source ? static_cast<float>(source->width()) : 1.0f;
            const float h = source ? static_cast<float>(source->height()) : 1.0f;
            // A 200 x 100 source gives (0.005, 0.01, 200, 100): the step to the next texel, then
            // the size.
            glUniform4f(u.location, 1.0f / w, 1.0f / h, w, h);
        } else if (u.name == "_Time") {
            glUniform4f(u.location, t / 20.0f, t, t * 2.0f, t * 3.0f);
        } else if (u.name == "_ScreenParams") {
            // An 800 x 600 destination gives (800, 600, 1.00125, 1.00167).
            glUniform4f(u.location, static_cast<float>(destination->width()), static_cast<float>(destination->height()),
                        1.0f + 1.0f / static_cast<float>(destination->width()),
                        1.0f + 1.0f / static_cast<float>(destination->height()));
        } else if (material) {
            SetUniform(u, *material, unit);
        } else if (IsSampler(u.type)) {
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
            glBindTexture(GL_TEXTURE_2D, WhiteTexture());
            glUniform1i(u.location, unit++);
        }
    }
    glBindVertexArray(c.vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
    // Depth writes go back on because the mask also governs clearing: with it off, a later depth
    // clear would do nothing.
    glDepthMask(GL_TRUE);
    ++c.drawCalls;
}

const Program* CopyProgram() {
    auto copy = Shader::Find("Hidden/BlitCopy");
    if (!copy) return nullptr;
    ShaderState& s = Compile(*copy);
    // The first pass exists whenever ok is set. Null means no copy can be made, and the plain Blit
    // then draws nothing.
    return s.ok ? &s.passes[0] : nullptr;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    EnsureBuiltIns();
    auto& shaders = TheRegistry().shaders;
    auto it = shaders.find(name);
    return it == shaders.end() ? nullptr : it->second;
}

void Shader::Register(std::string name, std::vector<std::string> passes) {
    EnsureBuiltIns();  // so that a shader registered before the first look-up replaces a built-in
    auto& shaders = TheRegistry().shaders;
    // A replaced shader's compiled passes must not be found again by a new one at its address.
    if (auto old = shaders.find(name); old != shaders.end()) TheContext().states.erase(old->second.get());
    shaders[name] = std::make_shared<Shader>(name, std::move(passes));
}

void Shader::ResetRegistry() {
    Registry& r = TheRegistry();
    for (const auto& [name, shader] : r.shaders) TheContext().states.erase(shader.get());
    r.shaders.clear();
    // Cleared so that the call below registers the built-ins afresh; shaders added by others are
    // gone afterwards.
    r.builtInsDone = false;
    EnsureBuiltIns();
}

// The first call with a context compiles the shader, so it can be slow. Without a context the
// answer is false but is not remembered.
bool Shader::isSupported() const {
    if (!HasContext()) return false;
    return Compile(*this).ok;
}

void Graphics::Blit(const RenderTexture* source, RenderTexture* destination) {
    if (!destination || !HasContext()) return;
    if (!source) {
        WarnOnce("copy:null", "[Graphics] a copy without a source image");
        return;
    }
    if (const Program* p = CopyProgram()) Draw(*p, source, destination, nullptr);
}

void Graphics::Blit(const RenderTexture* source, RenderTexture* destination, const Material& material, int pass) {
    if (!destination || !HasContext()) return;
    const Shader* shader = material.shader.get();
    if (shader) {
        ShaderState& s = Compile(*shader);
        // A pass number out of range, -1 for instance, is handled like a shader that failed: one
        // warning per shader and pass, then the copy.
        if (s.ok && pass >= 0 && pass < static_cast<int>(s.passes.size())) {
            Draw(s.passes[static_cast<size_t>(pass)], source, destination, &material);
            return;
        }
        WarnOnce(shader->name() + ":" + std::to_string(pass),
                 "[Graphics] " + shader->name() + " has no pass " + std::to_string(pass) + " that runs here; the image is copied");
    } else {
        WarnOnce("material:" + material.name, "[Graphics] the material " + material.name + " has no shader; the image is copied");
    }
    // A null source is allowed for passes that make their own image; then there is nothing to
    // copy, and the destination is left as it was.
    if (source) Blit(source, destination);
}

bool Graphics::supportsImageEffects() { return HasContext(); }

int Graphics::graphicsShaderLevel() { return HasContext() ? 35 : 0; }

void Graphics::SetGlobalTexture(std::string_view name, const RenderTexture* texture) {
    TheContext().globals[std::string(name)] = texture;
}

// Reading resets the count, so each call gives the draws since the last one and a second reader
// would see only the rest.
int Graphics::TakeDrawCalls() {
    int n = TheContext().drawCalls;
    TheContext().drawCalls = 0;
    return n;
}

void Graphics::ReleaseContextObjects() {
    RenderTexture::ReleasePool();
    Context& c = TheContext();
    if (HasContext()) {
        for (auto& [shader, s] : c.states)
            for (auto& p : s.passes) glDeleteProgram(p.id);
        for (auto& [key, u] : c.textures) glDeleteTextures(1, &u.id);
        if (c.vao) glDeleteVertexArrays(1, &c.vao);
        if (c.white) glDeleteTextures(1, &c.white);
        if (c.flatNormal) glDeleteTextures(1, &c.flatNormal);
    }
    // Emptied even without a context, when nothing could be deleted: the old GL names mean nothing
    // in a new context. With the states gone, shaders are compiled again at their next use.
    c.states.clear();
    c.textures.clear();
    c.globals.clear();
    c.vao = c.white = c.flatNormal = 0;
}

}  // namespace engine
