/*
 * Draws a world with OpenGL: for each camera the sky or clear colour, opaque meshes, billboards,
 * transparent meshes, in-camera overlays and then image effects, and over all cameras the screen
 * overlays. Initialize must succeed before anything is drawn, and the same GL context must be
 * current for every call, the destructor included. RenderCamera fills one shared queue, which the
 * mesh passes, the billboards and the depth-normals pass of the effects all read. Meshes and
 * textures are uploaded on first use and cached by address, with a version and a weak reference to
 * tell stale entries. Drawing goes to whichever framebuffer is bound, and the two capture methods
 * use this to send the same path into an offscreen target and read it back.
 */
#include "engine/render/ForwardRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkyPalette.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleBatch.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeBatch.h"
#include "engine/render/Texture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapes.h"

namespace engine {

namespace {

// The attribute locations are a contract with Upload (0 to 2) and DrawMeshes (3 to 12). A matrix
// takes one location a column, so aModel fills 3 to 6 and aNormalMatrix 7 to 9. The rim's offset
// is multiplied by w to cancel the later perspective division: 3 pixels in a viewport 1200 wide is
// 3 * 2 / 1200 = 0.005 of the -1..1 range at any distance.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
// Per instance: the world matrix, the normal matrix (inverse transpose of its 3x3), the object's
// own lights (indices into the frame's table, 255 past the last) and whether the sun reaches it.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in uvec4 aLights0;
layout(location = 11) in uvec4 aLights1;
layout(location = 12) in float aSunLit;
uniform mat4 uViewProj;
uniform float uOutlineWidth;  // pixels; 0 draws the surface itself
uniform vec2 uViewportSize;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
// The vertex in the object's own axes but at its drawn size, and its own-space normal: a texture
// repeated by the metre follows the object when it moves and does not stretch when it is scaled.
out vec3 vSizedPos;
out vec3 vOwnNormal;
flat out uvec4 vLights0;
flat out uvec4 vLights1;
flat out float vSunLit;
void main() {
    vUV = aUV;
    vSizedPos = aPos * vec3(length(aModel[0].xyz), length(aModel[1].xyz), length(aModel[2].xyz));
    vOwnNormal = aNormal;
    vLights0 = aLights0;
    vLights1 = aLights1;
    vSunLit = aSunLit;
    vec4 world = aModel * vec4(aPos, 1.0);
    vWorldPos = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    gl_Position = uViewProj * world;
    if (uOutlineWidth > 0.0) {
        // The rim is the hull's back faces pushed out on screen by a constant number of pixels.
        // Pushing along the direction from the object's centre keeps a box's hull closed at its
        // corners, where the face normals would split it.
        vec3 away = length(aPos) > 1e-5 ? aPos : aNormal;
        vec4 dir = uViewProj * (aModel * vec4(away, 0.0));
        vec2 d = dir.xy;
        if (dot(d, d) > 1e-12) {
            d = normalize(d);
            gl_Position.xy += d * uOutlineWidth * 2.0 / uViewportSize * gl_Position.w;
        }
    }
}
)";

// One program serves lit and unlit surfaces, outlines and the depth-normals image, chosen by
// uniforms. A point light falls off with the square of the remaining range: at distance 5 of range
// 10 it gives 0.5 * 0.5 = 0.25. An object's light list ends at the first 255, so its indices must
// be packed to the front. Linear fog from 10 to 30 leaves (30 - 15) / 20 = 0.75 of the surface
// colour at distance 15. The array length 128 must agree with the table UploadFrameLights fills.
const char* kLitFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec3 vSizedPos;
in vec3 vOwnNormal;
flat in uvec4 vLights0;
flat in uvec4 vLights1;
flat in float vSunLit;
uniform vec4 uColor;
uniform int uHasMainTex;
uniform sampler2D uMainTex;
uniform float uTexRepeat;  // metres one copy of the main texture covers; 0 stretches it over the uvs
uniform vec3 uEmission;
uniform float uGloss;
uniform int uUnlit;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;      // colour times intensity; black without a sun
// The frame's point and spot lights; each object names up to eight of them.
layout(std140) uniform Lights {
    vec4 uPointPosRange[128];
    vec4 uPointColor[128];
    vec4 uPointSpot[128];  // spot lights: direction and cosine of the half angle; w < -1 for points
};
uniform vec3 uEye;
uniform int uFogMode;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end
uniform int uOutline;
uniform vec4 uOutlineColor;
uniform int uDepthNormals;  // 1: the view normal (0..1) and depth over the far plane, for image effects
uniform mat4 uView;
uniform float uFar;
out vec4 oColor;

float fogFactor(float d) {
    if (uFogMode == 1) {
        float span = uFogParams.z - uFogParams.y;
        return span > 0.0 ? clamp((uFogParams.z - d) / span, 0.0, 1.0) : (d < uFogParams.z ? 1.0 : 0.0);
    }
    if (uFogMode == 2) return clamp(exp(-uFogParams.x * d), 0.0, 1.0);
    if (uFogMode == 3) {
        float x = uFogParams.x * d;
        return clamp(exp(-x * x), 0.0, 1.0);
    }
    return 1.0;
}

void main() {
    if (uDepthNormals == 1) {
        vec3 vn = normalize(mat3(uView) * normalize(vNormal));
        if (!gl_FrontFacing) vn = -vn;
        float depth = -(uView * vec4(vWorldPos, 1.0)).z / uFar;
        oColor = vec4(vn * 0.5 + 0.5, clamp(depth, 0.0, 1.0));
        return;
    }
    vec3 albedo = uColor.rgb;
    // Pictures keep their rows top first: v runs down them.
    if (uHasMainTex == 1 && uTexRepeat > 0.0) {
        // Projected along the face's main axis, so that a wall, a floor and a ground all get
        // square copies whatever their proportions.
        vec3 n = abs(vOwnNormal);
        vec2 p = n.y >= n.x && n.y >= n.z ? vSizedPos.xz : (n.x >= n.z ? vSizedPos.zy : vSizedPos.xy);
        vec2 uv = p / uTexRepeat;
        // Gradients of the unwrapped uvs keep the mip level steady across the seam of fract().
        albedo *= textureGrad(uMainTex, fract(uv), dFdx(uv), dFdy(uv)).rgb;
    } else if (uHasMainTex == 1) {
        albedo *= texture(uMainTex, vec2(vUV.x, 1.0 - vUV.y)).rgb;
    }
    vec3 colour;
    if (uOutline == 1) {
        oColor = vec4(uOutlineColor.rgb, uOutlineColor.a);
        return;
    }
    if (uUnlit == 1) {
        colour = albedo;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 toEye = normalize(uEye - vWorldPos);
        float shininess = mix(4.0, 128.0, clamp(uGloss, 0.0, 1.0));
        vec3 diffuse = uAmbient;
        vec3 specular = vec3(0.0);
        vec3 l = -uSunDirection;
        float nl = max(dot(n, l), 0.0);
        vec3 sunColor = uSunColor * vSunLit;
        diffuse += sunColor * nl;
        if (nl > 0.0)
            specular += sunColor * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess) * uGloss * 0.5;
        for (int k = 0; k < 8; ++k) {
            uint i = k < 4 ? vLights0[k] : vLights1[k - 4];
            if (i == 255u) break;
            vec3 d = uPointPosRange[i].xyz - vWorldPos;
            float dist = length(d);
            float range = max(uPointPosRange[i].w, 1e-4);
            float fall = clamp(1.0 - dist / range, 0.0, 1.0);
            fall *= fall;
            vec3 pl = d / max(dist, 1e-4);
            if (uPointSpot[i].w > -1.5) {
                float cosAngle = dot(-pl, uPointSpot[i].xyz);
                float softEdge = max((1.0 - uPointSpot[i].w) * 0.2, 1e-3);
                fall *= clamp((cosAngle - uPointSpot[i].w) / softEdge, 0.0, 1.0);
            }
            float pnl = max(dot(n, pl), 0.0);
            diffuse += uPointColor[i].rgb * pnl * fall;
            if (pnl > 0.0)
                specular += uPointColor[i].rgb * fall * pow(max(dot(n, normalize(pl + toEye)), 0.0), shininess) * uGloss * 0.5;
        }
        colour = albedo * diffuse + specular;
    }
    colour += uEmission;
    float f = fogFactor(length(uEye - vWorldPos));
    oColor = vec4(mix(uFogColor, colour, f), uColor.a);
}
)";

// A triangle over the whole viewport; the sky's colour follows the height of the view direction.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.999999, 1.0);
}
)";

// The view direction is the far point minus the near point of the pixel, so the camera's position
// drops out. The sunset factor is full with the sun on the horizon and gone once its height passes
// 0.25 either way. With uTwilightStart 0.1 and uNightStart -0.1, a sun at height 0 is exactly half
// night. Stars come from a hash of the direction cut into cells; the 0.9975 threshold lights about
// one cell in 400.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uSky;
uniform vec3 uHorizon;
// With a sky material: its day and night gradients, sunset colours, the sun and the stars.
uniform int uMaterialSky;
uniform vec3 uHorizonDay, uMidDay, uZenithDay, uHorizonNight, uMidNight, uZenithNight;
uniform vec3 uSunset, uSunsetSecondary;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uNightTex;
uniform float uTwilightStart, uNightStart;
out vec4 oColor;

float smooth01(float x) { return x * x * (3.0 - 2.0 * x); }
vec3 gradient(float y01, vec3 horizon, vec3 mid, vec3 zenith) {
    vec3 lower = mix(horizon, mid, pow(clamp(2.0 * y01, 0.0, 1.0), 0.8));
    vec3 upper = mix(mid, zenith, pow(clamp(2.0 * (y01 - 0.5), 0.0, 1.0), 0.8));
    return mix(lower, upper, 0.35 + 0.3 * smooth01(clamp(y01, 0.0, 1.0)));
}

void main() {
    vec4 nearP = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farP = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
    if (uMaterialSky == 0) {
        float t = sqrt(clamp(dir.y, 0.0, 1.0));
        oColor = vec4(mix(uHorizon, uSky, t), 1.0);
        return;
    }
    float y01 = clamp(dir.y, 0.0, 1.0);
    float sunY = uSunDir.y;
    float night = smooth01(clamp((uTwilightStart - sunY) / max(uTwilightStart - uNightStart, 0.0001), 0.0, 1.0));
    float sunset = smooth01(clamp(1.0 - 4.0 * abs(sunY), 0.0, 1.0));
    vec3 c = mix(gradient(y01, uHorizonDay, uMidDay, uZenithDay), gradient(y01, uHorizonNight, uMidNight, uZenithNight), night);
    // The sunset glows low in the sky, most on the sun's side.
    vec2 level = dir.xz, sunFlat = uSunDir.xz;
    float toward = dot(level, level) > 1e-6 && dot(sunFlat, sunFlat) > 1e-6 ? max(dot(normalize(level), normalize(sunFlat)), 0.0) : 0.0;
    float glow = sunset * pow(1.0 - y01, 3.0) * (0.35 + 0.65 * toward);
    c = mix(c, mix(uSunsetSecondary, uSunset, 1.0 - y01), glow);
    float toSun = dot(dir, normalize(uSunDir));
    c += uSunColor * (smoothstep(0.9990, 0.9996, toSun) + pow(max(toSun, 0.0), 64.0) * 0.25);
    if (night > 0.0 && dir.y > 0.0) {
        vec3 cell = floor(dir * 240.0);
        float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
        c += vec3(step(0.9975, h)) * night * uNightTex * clamp(dir.y * 4.0, 0.0, 1.0) * 0.8;
    }
    oColor = vec4(c, 1.0);
}
)";

// Depth tested, back faces culled, no blending.
void OpaqueState() {
    // Sets every state the opaque pass relies on instead of assuming it, since DrawSky leaves the
    // depth test off and the end of the previous camera leaves culling off. The depth mask is not
    // touched here; callers turn it on themselves.
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a surface at exactly the stored depth be drawn, so coplanar geometry
    // drawn later wins over what is there.
    glDepthFunc(GL_LEQUAL);
    // Fronts are the clockwise side (see Mesh.h); the view matrix keeps that on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Blending has to be off for the depth-normals pass too: its alpha channel holds depth, and
    // blending would mix it as if it were opacity.
    glDisable(GL_BLEND);
}

// Turns the fog settings into the number the lit shader's uFogMode compares against. The numbers
// are fixed on both sides, so a new mode needs a case here and a branch in fogFactor.
int FogModeIndex() {
    if (!RenderSettings::fog()) return 0;
    switch (RenderSettings::fogMode()) {
        case FogMode::Linear: return 1;
        case FogMode::Exponential: return 2;
        case FogMode::ExponentialSquared: return 3;
    }
    // Reached only by a value that none of the cases names; such a mode draws without fog.
    return 0;
}

}  // namespace

// Makes no GL call, so a renderer can be built before a context exists; GL objects are made in
// Initialize and on first use.
ForwardRenderer::ForwardRenderer() = default;

// Needs the context current, because it deletes GL objects by name. The checks for 0 skip what was
// never created, which also covers a renderer whose Initialize failed halfway.
ForwardRenderer::~ForwardRenderer() {
    // The passes may hold objects of this context: they go first, while it is current.
    overlays_.clear();
    Graphics::ReleaseContextObjects();
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (lightUbo_) glDeleteBuffers(1, &lightUbo_);
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [key, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    // The three objects of the target are generated together in EnsureTarget, so the framebuffer's
    // name stands for all of them.
    if (target_.fbo) {
        glDeleteFramebuffers(1, &target_.fbo);
        glDeleteRenderbuffers(1, &target_.color);
        glDeleteRenderbuffers(1, &target_.depth);
    }
    if (litProgram_) glDeleteProgram(litProgram_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// Compiles both programs and builds the two batches. It stops at the first failure with the reason
// left in error; what was already created stays in the members and is freed by the destructor.
// Render must not be called after a failure, since shapes_ or particles_ may still be null.
bool ForwardRenderer::Initialize(std::string* error) {
    litProgram_ = CompileGlProgram(kLitVertex, kLitFragment, error);
    if (!litProgram_) return false;
    // Ties the shader's Lights block to binding point 0, the one UploadFrameLights attaches its
    // buffer to. The link belongs to the program and is kept, so setting it once is enough.
    glUniformBlockBinding(litProgram_, glGetUniformBlockIndex(litProgram_, "Lights"), 0);
    skyProgram_ = CompileGlProgram(kSkyVertex, kSkyFragment, error);
    if (!skyProgram_) return false;
    // The core profile draws nothing without a bound vertex array, even with no attributes.
    glGenVertexArrays(1, &emptyVao_);
    shapes_ = std::make_unique<ShapeBatch>();
    if (!shapes_->Initialize(error)) return false;
    particles_ = std::make_unique<ParticleBatch>();
    return particles_->Initialize(error);
}

// Returns the mesh's GPU copy, uploading it only when it is new or its version has moved on. The
// pointer leads into meshes_ and is meant for immediate use, as SweepMeshes may erase the entry
// later. The mesh must not be null, since its version is read straight away.
ForwardRenderer::GpuMesh* ForwardRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    // The address alone does not identify a mesh: once one is freed, another can be allocated at
    // the same place, perhaps with the same version number. Comparing the locked weak reference
    // with the caller's pointer catches that, and the entry's GL objects are then refilled with
    // the new mesh.
    if (g.vao && g.version == mesh->version() && !g.source.expired() && g.source.lock() == mesh) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    g.source = mesh;
    g.version = mesh->version();
    std::vector<float> data;
    // Eight floats a vertex: position, normal, uv. The attribute pointers below repeat this layout
    // as a stride of 32 bytes with the normal at byte 12 and the uv at byte 24, so the two must
    // change together.
    data.reserve(mesh->vertices.size() * 8);
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        Vector3 p = mesh->vertices[i];
        // Normal and uv arrays may be shorter than the vertex array or empty. The gaps are filled
        // with an upward normal and a zero uv, so every vertex still has its eight floats.
        Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up();
        Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2{};
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    // Indices past the vertex array would read outside the buffer: drop such triangles.
    std::vector<uint32_t> indices;
    indices.reserve(mesh->triangles.size());
    // The i + 2 bound ignores an incomplete triangle at the end: with 7 indices, two triangles are
    // read and the seventh index is left out.
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        uint32_t a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
        if (a < mesh->vertices.size() && b < mesh->vertices.size() && c < mesh->vertices.size())
            indices.insert(indices.end(), {a, b, c});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The element buffer binding is stored in the bound vertex array, which is why the array is
    // bound first. DrawMeshes then only binds the array and gets the indices with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    // Unbinding keeps a later element buffer binding elsewhere from being recorded in this mesh's
    // array.
    glBindVertexArray(0);
    // Counts the indices kept, not those in the mesh, so that the draw call stays within the
    // buffer. It is 0 when every triangle was dropped, and DrawMeshes skips such a mesh.
    g.indexCount = static_cast<int>(indices.size());
    return &g;
}

// Frees the GPU copies of textures as well as meshes whose owners are gone. The weak references do
// not keep the sources alive, so an expired one means nobody can ask for that copy again. The
// iterator is taken from erase(), because erasing makes the old one invalid.
void ForwardRenderer::SweepMeshes() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Draws one frame into the framebuffer bound by the caller, at the size Screen reports. The
// overlay passes get BeginFrame before any camera is drawn and EndFrame after the last screen
// drawing, so they can keep per-frame data between the two.
void ForwardRenderer::Render(World& world) {
    stats_ = Stats{};
    // Throws away the count gathered since it was last taken, for example by CaptureCamera, so
    // that the total added at the end belongs to this frame alone.
    shapes_->TakeDrawCalls();
    const int sw = Screen::width(), sh = Screen::height();
    // Clearing obeys the scissor and the depth mask. Both are reset first, or only the last
    // camera's rectangle would be cleared, or no depth at all.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, sw, sh);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Visibility is emptied once a frame and not once a camera: each camera adds what it sees, so
    // a renderer counts as visible if at least one camera saw it.
    RenderScene::For(world).ClearVisible();
    MakeOverlayPasses();
    for (auto& pass : overlays_) pass->BeginFrame(world);
    for (Camera* c : Camera::AllOf(world)) RenderCamera(world, *c, sw, sh);

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, sw, sh);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that it adds up as coverage: 0.5 drawn over 0.5 stores 0.5 +
    // 0.5 * 0.5 = 0.75. With the colour factors it would store 0.25 + 0.25 = 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // One unit is one pixel, with the origin in the lower left corner and y going up.
    const Matrix4x4 pixels = Matrix4x4::Ortho(0, static_cast<float>(sw), 0, static_cast<float>(sh), -1, 1);
    for (auto& pass : overlays_) pass->DrawOverScreen(pixels);
    glDisable(GL_BLEND);
    for (auto& pass : overlays_) pass->EndFrame();
    stats_.drawCalls += shapes_->TakeDrawCalls();
    RenderTexture::EndFrame();
    // The sweep walks both caches, so it runs on every 120th frame only. Until then a dead entry
    // just holds memory; the checks in Upload and TextureFor keep it from being drawn for another
    // object.
    if (++frame_ % 120 == 0) SweepMeshes();
}

// Draws one camera into its rectangle of the bound framebuffer, sw by sh pixels large. The order
// is fixed by depth and blending: opaque meshes write the depth that everything blended afterwards
// is tested against, and the image effects run last on the finished picture.
void ForwardRenderer::RenderCamera(World& world, Camera& camera, int sw, int sh) {
    Rect pr = camera.pixelRect();
    int x = static_cast<int>(std::lround(pr.x)), y = static_cast<int>(std::lround(pr.y));
    // The size is cut at the right and top edges: a camera 400 wide placed at x = 600 of an 800
    // wide screen draws 200 pixels. A camera wholly past those edges ends up with no size and is
    // skipped before it is counted.
    int w = std::min(sw - x, static_cast<int>(std::lround(pr.width)));
    int h = std::min(sh - y, static_cast<int>(std::lround(pr.height)));
    if (w <= 0 || h <= 0) return;
    ++stats_.cameras;
    // Collected before the scene is drawn, because whether there are effects decides where the
    // scene is drawn to. The list keeps the order GetComponents gives, and the effects run in that
    // order.
    effects_.clear();
    for (ImageEffect* e : camera.gameObject()->GetComponents<ImageEffect>())
        if (e->isActiveAndEnabled() && e->WantsImage()) effects_.push_back(e);
    // A camera with effects that clears its own image draws the scene straight into the first
    // effect's source, rather than into the target and copied from there; one that draws over
    // the cameras before it needs their image under its own, so it is copied in as before.
    GLint target = 0;
    // Stays null when there are no effects, when the camera keeps the earlier image, or when no
    // temporary could be had. In each case the scene goes straight to the target, and
    // ApplyImageEffects copies it out if it has effects to run.
    RenderTexture* sceneImage = nullptr;
    int placedX = 0, placedY = 0;  // where the image goes once its effects ran
    if (!effects_.empty() &&
        (camera.clearFlags() == CameraClearFlags::Skybox || camera.clearFlags() == CameraClearFlags::SolidColor)) {
        // The bound framebuffer is asked for and not taken to be 0, since the capture methods draw
        // with their own target bound.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
        sceneImage = RenderTexture::GetTemporary(w, h, 24);
        if (sceneImage) {
            glBindFramebuffer(GL_FRAMEBUFFER, sceneImage->framebufferId());
            // The temporary holds just this camera's image, so drawing moves to its corner. For a
            // camera at x = 400 the swap leaves x = 0 and placedX = 400, and the second swap below
            // puts 400 back for the final copy.
            std::swap(x, placedX);
            std::swap(y, placedY);
        }
    }
    glViewport(x, y, w, h);
    // The viewport does not limit glClear; only the scissor keeps the clears below inside this
    // camera's rectangle, so that they leave the other cameras' images alone.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    // The camera matrix is applied first and the projection second, as the shaders multiply this
    // product with a column vector from the right.
    Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    Vector3 eye = camera.transform()->position();
    switch (camera.clearFlags()) {
        case CameraClearFlags::Skybox:
            // Colour needs no clear here, because the sky covers the whole viewport.
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(viewProj, eye, x, y, w, h);
            break;
        case CameraClearFlags::SolidColor: {
            Color c = camera.backgroundColor();
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    RenderQueue& q = queue_;
    // The queue is a member shared by all cameras and refilled for each. ApplyImageEffects reads
    // it again for the depth-normals image, so nothing may refill it before this camera is done.
    q.Fill(world, camera);
    RenderScene& scene = RenderScene::For(world);
    for (auto& i : q.opaque) scene.MarkVisible(i.renderer());
    for (auto& i : q.transparent) scene.MarkVisible(i.renderer());
    for (auto& i : q.sprites) scene.MarkVisible(i.renderer());

    OpaqueState();
    // Has to come before the first DrawMeshes of this camera: instances hold indices into the
    // light table, and those only make sense together with the table built from the same queue.
    UploadFrameLights(q);
    DrawMeshes(q, viewProj, eye, false);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are tested against the opaque depth but do not write their own. Otherwise a
    // see-through surface would hide whatever is drawn behind it later.
    glDepthMask(GL_FALSE);
    // A sprite flipped on one axis has its corners in the opposite winding and would vanish with
    // culling on.
    glDisable(GL_CULL_FACE);
    DrawBillboards(q, camera, viewProj);
    glEnable(GL_CULL_FACE);
    DrawMeshes(q, viewProj, eye, true);
    glDisable(GL_CULL_FACE);
    for (auto& pass : overlays_) pass->DrawInCamera(camera, viewProj);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (sceneImage) {
        // The target is bound again before the effects run, because ApplyImageEffects takes the
        // framebuffer bound at its start as the place to put the result.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        std::swap(x, placedX);
        std::swap(y, placedY);
    }
    if (!effects_.empty()) ApplyImageEffects(camera, effects_, viewProj, eye, x, y, w, h, sceneImage);
}

// Runs the effects as a chain, each reading the image the one before it wrote, and copies the last
// image to x, y of the framebuffer bound on entry. A non-null drawn already holds the scene and is
// handed over: it is released here like the other temporaries. With null, the scene is first
// copied out of the target.
void ForwardRenderer::ApplyImageEffects(Camera& camera, const std::vector<ImageEffect*>& effects,
                                        const Matrix4x4& viewProj, Vector3 eye, int x, int y, int w, int h,
                                        RenderTexture* drawn) {
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    RenderTexture* depthNormals = nullptr;
    if (HasFlag(camera.depthTextureMode(), DepthTextureMode::DepthNormals) ||
        HasFlag(camera.depthTextureMode(), DepthTextureMode::Depth)) {
        // Half floats in place of 8 bits a channel, because alpha carries the depth over the far
        // plane and 256 steps would be far too coarse for it. Either depth flag leads to this one
        // image, which holds normals and depth together.
        depthNormals = RenderTexture::GetTemporary(w, h, 24, RenderTextureFormat::ARGBHalf);
        if (depthNormals) {
            glBindFramebuffer(GL_FRAMEBUFFER, depthNormals->framebufferId());
            glViewport(0, 0, w, h);
            glDisable(GL_SCISSOR_TEST);
            glDepthMask(GL_TRUE);
            glClearColor(0.5f, 0.5f, 1.0f, 1.0f);  // facing the camera, at the far plane
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            OpaqueState();
            // Draws the same opaque items a second time. Passing the camera is what switches the
            // shader to writing normals and depth. Transparent meshes and billboards are not in
            // this image.
            DrawMeshes(queue_, viewProj, eye, false, &camera);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            Graphics::SetGlobalTexture("_CameraDepthNormalsTexture", depthNormals);
        }
    }
    RenderTexture* source = drawn ? drawn : RenderTexture::GetTemporary(w, h);
    if (source) {
        if (!drawn) {
            // The viewport's scissor would clip the copy to where the viewport lies in the
            // temporary, which starts at its corner: a camera off the screen's left or bottom edge
            // had its effects work on a black image.
            glDisable(GL_SCISSOR_TEST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, source->framebufferId());
            glBlitFramebuffer(x, y, x + w, y + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        for (ImageEffect* effect : effects) {
            RenderTexture* destination = RenderTexture::GetTemporary(w, h);
            // Without a destination the chain ends early, and what the effects before it produced
            // is still copied to the target.
            if (!destination) break;
            effect->OnRenderImage(source, destination);
            // The image just read is given back before the next destination is requested, so no
            // more than two colour images of the chain are held at a time.
            RenderTexture::ReleaseTemporary(source);
            source = destination;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source->framebufferId());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
        glBlitFramebuffer(0, 0, w, h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        RenderTexture::ReleaseTemporary(source);
    }
    if (depthNormals) {
        // The global name is cleared before the image is released, so that no later shader samples
        // a temporary that has been given to another use.
        Graphics::SetGlobalTexture("_CameraDepthNormalsTexture", nullptr);
        RenderTexture::ReleaseTemporary(depthNormals);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(x, y, w, h);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    stats_.drawCalls += Graphics::TakeDrawCalls();
}

// Fills the viewport with one large triangle whose corners the vertex shader makes from the vertex
// number. It needs no depth test or depth writes, since it runs right after the depth clear and
// everything else is drawn over it. The depth mask is turned on again at the end, but the depth
// test stays off until OpaqueState.
void ForwardRenderer::DrawSky(const Matrix4x4& viewProj, Vector3, int, int, int, int) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    Matrix4x4 inv = viewProj.inverse();
    glUniformMatrix4fv(glGetUniformLocation(skyProgram_, "uInverseViewProj"), 1, GL_FALSE, inv.data());
    auto loc = [this](const char* name) { return glGetUniformLocation(skyProgram_, name); };
    Color sky = RenderSettings::skyColor(), horizon = RenderSettings::skyHorizonColor();
    glUniform3f(loc("uSky"), sky.r, sky.g, sky.b);
    glUniform3f(loc("uHorizon"), horizon.r, horizon.g, horizon.b);
    const std::shared_ptr<Material> skybox = RenderSettings::skybox();
    // Without a sky material the shader mixes just the two colours set above and returns, so the
    // remaining uniforms can be left unset.
    glUniform1i(loc("uMaterialSky"), skybox ? 1 : 0);
    if (skybox) {
        const SkyPalette p = SkyPalette::From(*skybox);
        auto colour = [&](const char* name, Color c) { glUniform3f(loc(name), c.r, c.g, c.b); };
        colour("uHorizonDay", p.horizonDay);
        colour("uMidDay", p.midDay);
        colour("uZenithDay", p.zenithDay);
        colour("uHorizonNight", p.horizonNight);
        colour("uMidNight", p.midNight);
        colour("uZenithNight", p.zenithNight);
        colour("uSunset", p.sunset);
        colour("uSunsetSecondary", p.sunsetSecondary);
        const Vector4 sunDir = skybox->GetVector("_SunDir");
        const bool hasSun = sunDir.x != 0 || sunDir.y != 0 || sunDir.z != 0;
        // A zero direction means no sun was given. It is replaced by straight up, because the
        // shader normalises the vector and a zero one has no direction.
        glUniform3f(loc("uSunDir"), hasSun ? sunDir.x : 0, hasSun ? sunDir.y : 1, hasSun ? sunDir.z : 0);
        colour("uSunColor", skybox->GetColor("_SunColor"));
        // A material without the property shows the stars at full strength; one that sets it to 0
        // has none.
        glUniform1f(loc("uNightTex"), skybox->HasProperty("_NightTexIntensity") ? skybox->GetFloat("_NightTexIntensity") : 1.0f);
        glUniform1f(loc("uTwilightStart"), p.twilightStart);
        glUniform1f(loc("uNightStart"), p.nightStart);
    }
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

// The camera's light table, built and uploaded once for both mesh passes; each instance names its
// own few of it.
void ForwardRenderer::UploadFrameLights(const RenderQueue& q) {
    constexpr size_t kTable = RenderQueue::kMaxFrameLights;
    // Three blocks of kTable entries with four floats each, in the order of the shader's arrays.
    // In std140 an array of vec4 has no gaps, so plain floats match it. With 128 entries, light 2
    // has its position at float 8, its colour at (128 + 2) * 4 = 520 and its spot data at (256 +
    // 2) * 4 = 1032. Unused entries stay zero.
    lightBlock_.assign(3 * 4 * kTable, 0.0f);
    for (size_t i = 0; i < q.lights.size() && i < kTable; ++i) {
        const Light* l = q.lights[i];
        Vector3 lp = l->transform()->position();
        Color c = l->color() * l->intensity();
        Vector3 dir = l->transform()->forward();
        float* posRange = lightBlock_.data() + i * 4;
        float* colour = lightBlock_.data() + (kTable + i) * 4;
        float* spot = lightBlock_.data() + (2 * kTable + i) * 4;
        posRange[0] = lp.x;
        posRange[1] = lp.y;
        posRange[2] = lp.z;
        posRange[3] = l->range();
        colour[0] = c.r;
        colour[1] = c.g;
        colour[2] = c.b;
        spot[0] = dir.x;
        spot[1] = dir.y;
        spot[2] = dir.z;
        // The shader compares cosines, so half the full angle is stored as one: 60 degrees gives
        // cos(30) = 0.866. A cosine is never below -1, so -2 marks a point light, and the shader's
        // test against -1.5 separates the two.
        spot[3] = l->type() == LightType::Spot ? std::cos(l->spotAngle() * 0.5f * Mathf::Deg2Rad) : -2.0f;
    }
    if (!lightUbo_) glGenBuffers(1, &lightUbo_);
    glBindBuffer(GL_UNIFORM_BUFFER, lightUbo_);
    // Passing the data through glBufferData replaces the whole storage, so the next camera's table
    // does not disturb draws already issued with this one.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(lightBlock_.size() * sizeof(float)), lightBlock_.data(),
                 GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, lightUbo_);
}

// Draws the opaque or the transparent items of the queue, one instanced call a batch. A non-null
// depthNormals camera switches the shader to normals and depth. Blending, depth and culling state
// is the caller's job; this method only flips the culled side for a rim and puts it back.
// UploadFrameLights must have run for the same queue.
void ForwardRenderer::DrawMeshes(const RenderQueue& q, const Matrix4x4& viewProj, Vector3 eye,
                                 bool transparentPass, const Camera* depthNormals) {
    const auto& items = transparentPass ? q.transparent : q.opaque;
    if (items.empty()) return;
    GLuint p = litProgram_;
    glUseProgram(p);
    auto loc = [p](const char* name) { return glGetUniformLocation(p, name); };
    glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, viewProj.data());
    glUniform3f(loc("uEye"), eye.x, eye.y, eye.z);
    Color amb = RenderSettings::ambientLight() * RenderSettings::ambientIntensity();
    glUniform3f(loc("uAmbient"), amb.r, amb.g, amb.b);
    if (q.sun) {
        Vector3 d = q.sun->transform()->forward();
        Color c = q.sun->color() * q.sun->intensity();
        glUniform3f(loc("uSunDirection"), d.x, d.y, d.z);
        glUniform3f(loc("uSunColor"), c.r, c.g, c.b);
    } else {
        // The program remembers uniforms between calls, so a missing sun has to be written as
        // black. The direction then has no effect but stays a proper unit vector.
        glUniform3f(loc("uSunDirection"), 0, -1, 0);
        glUniform3f(loc("uSunColor"), 0, 0, 0);
    }
    glUniform1i(loc("uFogMode"), FogModeIndex());
    Color fc = RenderSettings::fogColor();
    glUniform3f(loc("uFogColor"), fc.r, fc.g, fc.b);
    glUniform3f(loc("uFogParams"), RenderSettings::fogDensity(), RenderSettings::fogStartDistance(),
                RenderSettings::fogEndDistance());

    GLint uColor = loc("uColor"), uEmission = loc("uEmission"), uGloss = loc("uGloss"), uUnlit = loc("uUnlit"),
          uOutlineWidth = loc("uOutlineWidth"), uOutline = loc("uOutline"),
          uOutlineColor = loc("uOutlineColor"), uHasMainTex = loc("uHasMainTex"), uTexRepeat = loc("uTexRepeat");
    glUniform1i(loc("uMainTex"), 0);
    GLint viewport[4] = {0, 0, 1, 1};
    // The rim's width is in pixels of the current viewport, which may be a temporary's and not the
    // screen's. The lower bound of 1 avoids a division by zero in the shader.
    glGetIntegerv(GL_VIEWPORT, viewport);
    glUniform2f(loc("uViewportSize"), static_cast<float>(std::max(viewport[2], 1)),
                static_cast<float>(std::max(viewport[3], 1)));
    glUniform1f(uOutlineWidth, 0.0f);
    glUniform1i(uOutline, 0);
    glUniform1i(loc("uDepthNormals"), depthNormals ? 1 : 0);
    if (depthNormals) {
        glUniformMatrix4fv(loc("uView"), 1, GL_FALSE, depthNormals->worldToCameraMatrix().data());
        // The shader divides the depth by this, so it is kept above zero.
        glUniform1f(loc("uFar"), std::max(depthNormals->farClipPlane(), 0.01f));
    }

    BuildBatches(items, transparentPass);
    // Every instance of the pass in one upload, batch after batch.
    instanceData_.resize(batchOrder_.size());
    for (size_t i = 0; i < batchOrder_.size(); ++i) {
        const auto& item = *batchOrder_[i];
        Instance& out = instanceData_[i];
        std::copy_n(item.model().data(), 16, out.model);
        std::copy_n(item.normalMatrix(), 9, out.normal);
        // The shader reads exactly eight bytes a instance from here, with 255 ending the list.
        std::copy(item.lights.begin(), item.lights.end(), out.lights);
        out.sunLit = item.sunLit ? 1.0f : 0.0f;
    }
    if (!instanceVbo_) glGenBuffers(1, &instanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(Instance)),
                 instanceData_.data(), GL_STREAM_DRAW);

    for (const Batch& batch : batches_) {
        const auto& first = *batchOrder_[batch.first];
        GpuMesh* g = Upload(first.mesh());
        // A skipped batch leaves its instances unused in the buffer. The others are not shifted,
        // as each finds its own by batch.first.
        if (!g || g->indexCount == 0) continue;
        // One material a batch: its values are looked up once for all its instances.
        const Material& m = *first.material;
        Color c = m.color();
        Color e = m.emissionColor();
        // Opaque surfaces always store alpha 1, whatever the material's colour says, because the
        // target's alpha may be read later as coverage.
        glUniform4f(uColor, c.r, c.g, c.b, transparentPass ? c.a : 1.0f);
        glUniform3f(uEmission, e.r, e.g, e.b);
        glUniform1f(uGloss, m.GetFloat("_Glossiness"));
        glUniform1i(uUnlit, m.unlit() ? 1 : 0);
        // 0 stands for no usable texture; the shader then keeps the plain colour and samples
        // nothing.
        unsigned mainTex = TextureFor(m.mainTexture());
        glUniform1i(uHasMainTex, mainTex ? 1 : 0);
        glUniform1f(uTexRepeat, std::max(0.0f, m.GetFloat(Material::kMainTexRepeat)));
        if (mainTex) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, mainTex);
        }
        glBindVertexArray(g->vao);
        // Attribute pointers take the buffer bound at the moment they are set. Upload may have
        // just bound the mesh's own vertex buffer, so the instance buffer has to be bound again
        // for each batch.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // OpenGL 3.3 cannot start an instanced draw at a later instance, so the pointers are moved
        // to the batch's first one instead. A batch starting at instance 5 has all its offsets
        // raised by 5 * sizeof(Instance).
        const size_t stride = sizeof(Instance), base = batch.first * stride;
        for (GLuint col = 0; col < 4; ++col) {
            glEnableVertexAttribArray(3 + col);
            glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                                  reinterpret_cast<const void*>(base + col * 4 * sizeof(float)));
            // A divisor of 1 steps the attribute once an instance. Left at 0, each vertex would
            // read the next object's matrix.
            glVertexAttribDivisor(3 + col, 1);
        }
        for (GLuint col = 0; col < 3; ++col) {
            glEnableVertexAttribArray(7 + col);
            glVertexAttribPointer(7 + col, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                                  reinterpret_cast<const void*>(base + (16 + col * 3) * sizeof(float)));
            glVertexAttribDivisor(7 + col, 1);
        }
        for (GLuint half = 0; half < 2; ++half) {
            glEnableVertexAttribArray(10 + half);
            glVertexAttribIPointer(10 + half, 4, GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride),
                                   reinterpret_cast<const void*>(base + offsetof(Instance, lights) + half * 4));
            glVertexAttribDivisor(10 + half, 1);
        }
        glEnableVertexAttribArray(12);
        glVertexAttribPointer(12, 1, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(base + offsetof(Instance, sunLit)));
        glVertexAttribDivisor(12, 1);
        const auto count = static_cast<GLsizei>(batch.count);
        glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats_.drawCalls;
        stats_.triangles += g->indexCount / 3 * count;
        // The rim is the mesh drawn again with only its back faces, pushed outwards. The surface
        // is already in the depth buffer, so just the part sticking out around it passes the test.
        // BuildBatches never merges outlined objects, so the first item's width and colour hold
        // for the whole batch.
        if (first.outline && !transparentPass && !depthNormals) {
            Color oc = first.outline->color();
            glUniform1f(uOutlineWidth, first.outline->width());
            glUniform1i(uOutline, 1);
            glUniform4f(uOutlineColor, oc.r, oc.g, oc.b, oc.a);
            glCullFace(GL_FRONT);
            glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, count);
            // Culling and both outline uniforms go back at once, or the next batch would be drawn
            // inside out as a rim.
            glCullFace(GL_BACK);
            glUniform1f(uOutlineWidth, 0.0f);
            glUniform1i(uOutline, 0);
            ++stats_.drawCalls;
        }
    }
    glBindVertexArray(0);
}

// Groups the items into calls: batchOrder_ lists the items in drawing order and each batch is a
// range of it. It stores pointers into items, so that vector must stay unchanged until the pass is
// drawn.
void ForwardRenderer::BuildBatches(const std::vector<RenderQueue::MeshItem>& items, bool transparentPass) {
    batchOrder_.clear();
    batches_.clear();
    auto sameKind = [](const RenderQueue::MeshItem& a, const RenderQueue::MeshItem& b) {
        // Pointers are compared, not contents: two equal materials held as separate objects still
        // need two calls.
        return a.mesh() == b.mesh() && a.material == b.material && !a.outline && !b.outline;
    };
    if (!instancing_ || transparentPass) {
        // Blending needs the back-to-front order kept: only neighbours of a kind share a call.
        for (const auto& item : items) {
            // For the order A B A A this gives the batches A, B and A twice: the first A may not
            // join the later ones, as B has to be blended in between. With instancing off, every
            // item gets a call of its own.
            if (instancing_ && !batches_.empty() && sameKind(*batchOrder_[batches_.back().first], item))
                ++batches_.back().count;
            else
                batches_.push_back({batchOrder_.size(), 1});
            batchOrder_.push_back(&item);
        }
        return;
    }
    // Opaque: within each render queue, one call per mesh and material, the calls in the order of
    // their nearest member and each call's instances front to back, so the depth test still
    // rejects most hidden pixels early. Outlined objects keep a call of their own, drawn with
    // their rim right after.
    size_t i = 0;
    // Takes one run of equal render queue values at a time, which relies on the items arriving
    // sorted by that value. A queue is finished before the next begins, so grouping never moves an
    // object across queues.
    while (i < items.size()) {
        const int queue = items[i].material->renderQueue();
        size_t end = i;
        while (end < items.size() && items[end].material->renderQueue() == queue) ++end;
        groups_.clear();
        groupOf_.clear();
        for (size_t k = i; k < end; ++k) {
            const auto& item = items[k];
            if (item.outline) {
                // Left out of groupOf_, so no later object of the same mesh and material can join
                // it.
                groups_.push_back({&item});
                continue;
            }
            auto key = std::make_pair(static_cast<const void*>(item.mesh().get()), static_cast<const void*>(item.material));
            // try_emplace looks up and inserts in one step: a new kind gets the index of the group
            // about to be added, a known one returns its existing index. The items A B A A become
            // the batches {0, 3} for A and {3, 1} for B.
            auto [it, fresh] = groupOf_.try_emplace(key, groups_.size());
            if (fresh) groups_.emplace_back();
            groups_[it->second].push_back(&item);
        }
        for (const auto& group : groups_) {
            batches_.push_back({batchOrder_.size(), group.size()});
            batchOrder_.insert(batchOrder_.end(), group.begin(), group.end());
        }
        i = end;
    }
}

// Draws sprites first and particles over them, both blended. Blending, no culling and no depth
// writes must be set by the caller. The draw calls of shapes_ are not added here; Render collects
// them at the end of the frame.
void ForwardRenderer::DrawBillboards(const RenderQueue& q, const Camera& camera,
                                     const Matrix4x4& viewProj) {
    if (q.sprites.empty() && q.particles.empty()) return;
    shapes_->Begin(viewProj);
    for (const auto& item : q.sprites) {
        const SpriteRenderer& sr = *item.renderer();
        // Half the size, as the quad is built around the object's origin: a 2 by 1 sprite reaches
        // from -1 to 1 and from -0.5 to 0.5. A flip negates the offsets on one axis and so mirrors
        // the corners.
        Vector2 hs = sr.size() * 0.5f;
        float fx = sr.flipX() ? -1.0f : 1.0f, fy = sr.flipY() ? -1.0f : 1.0f;
        Vector3 corners[4] = {item.model().MultiplyPoint3x4({-hs.x * fx, -hs.y * fy, 0}),
                              item.model().MultiplyPoint3x4({hs.x * fx, -hs.y * fy, 0}),
                              item.model().MultiplyPoint3x4({hs.x * fx, hs.y * fy, 0}),
                              item.model().MultiplyPoint3x4({-hs.x * fx, hs.y * fy, 0})};
        Color c = sr.color();
        if (auto m = sr.sharedMaterial()) c = c * m->color();
        shapes_->Quad(corners, SpriteShape::Parse(sr.sprite()).BatchStyle(c, hs));
    }
    Vector3 right = camera.transform()->right(), up = camera.transform()->up();
    if (particleInstancing_) {
        // The sprites gathered so far must go out before the particle batch draws, or they would
        // land on top of the particles.
        shapes_->Flush();
        stats_.drawCalls += particles_->Draw(q.particles, viewProj, right, up);
        return;
    }
    for (ParticleSystem* ps : q.particles) {
        for (const auto& p : ps->particles()) {
            Vector3 c = ps->ParticleWorldPosition(p);
            float h = p.size * 0.5f;
            // The corners are offset along the camera's own axes, so every particle faces the
            // viewer however the camera is turned.
            Vector3 corners[4] = {c - right * h - up * h, c + right * h - up * h, c + right * h + up * h,
                                  c - right * h + up * h};
            ShapeBatch::Style s;
            s.kind = ShapeBatch::Kind::Ellipse;
            s.color = ParticleColor(p.lifetime, p.startLifetime, p.color);
            shapes_->Quad(corners, s);
        }
    }
    shapes_->Flush();
}

// Returns the GL name for a texture, uploading it when it is new or its version has changed, and 0
// for a null or empty one. As with meshes, the weak reference guards against another texture at a
// reused address. An upload leaves the texture bound; a cached hit binds nothing, so the caller
// binds in either case.
unsigned ForwardRenderer::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return 0;
    GpuTexture& g = textures_[texture.get()];
    if (g.id && g.version == texture->version() && g.source.lock() == texture) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    g.source = texture;
    g.version = texture->version();
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Rows are sent without padding. For four bytes a pixel the default of 4 would do too, but the
    // setting is global and other code may have changed it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping suits pictures stretched once over a surface. Repeating by the metre does not rely
    // on the wrap mode, as the shader wraps the coordinates itself with fract().
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return g.id;
}

namespace {
// A static inside a function is built on first use, so passes can be registered from initialisers
// of other files without depending on the order these run in.
std::vector<OverlayPass::Maker>& Makers() {
    static std::vector<OverlayPass::Maker> makers;
    return makers;
}
}  // namespace

// Adds a maker once; null and repeated makers are ignored. The order of registration is the order
// in which the passes are made and drawn.
void OverlayPass::Register(Maker maker) {
    auto& makers = Makers();
    if (maker && std::find(makers.begin(), makers.end(), maker) == makers.end()) makers.push_back(maker);
}

// Creates the passes that are still missing. Pass i always comes from maker i, since both lists
// only grow at the end, so a maker registered after the first frame gets its pass at the start of
// the next one.
void ForwardRenderer::MakeOverlayPasses() {
    const auto& makers = Makers();
    while (overlays_.size() < makers.size()) overlays_.push_back(makers[overlays_.size()](*this));
}

// Valid only once Initialize has made the batch; before that there is nothing to refer to.
ShapeBatch& ForwardRenderer::shapes() { return *shapes_; }

// Makes sure the offscreen target exists at the given size; with the size unchanged it does
// nothing. A new size keeps the GL names and only replaces their storage. After a rebuild
// framebuffer 0 is bound, so the callers bind the target themselves.
bool ForwardRenderer::EnsureTarget(int width, int height, std::string* error) {
    if (target_.fbo && target_.width == width && target_.height == height) return true;
    if (!target_.fbo) {
        glGenFramebuffers(1, &target_.fbo);
        glGenRenderbuffers(1, &target_.color);
        glGenRenderbuffers(1, &target_.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, target_.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, target_.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target_.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "the offscreen framebuffer is incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    target_.width = width;
    target_.height = height;
    return true;
}

// Renders a whole frame offscreen and returns it as RGBA with the top row first. width and height
// are outputs, taken from Screen. The caller's framebuffer binding is put back before the pixels
// are rearranged.
bool ForwardRenderer::Capture(World& world, std::vector<uint8_t>& rgba, int& width, int& height,
                              std::string* error) {
    width = Screen::width();
    height = Screen::height();
    if (!EnsureTarget(width, height, error)) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    Render(world);
    // OpenGL returns the bottom row first, so the rows are copied in reverse: at height 3, output
    // row 0 comes from row 2 of this buffer.
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    // Without row padding the data matches the tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    // The UI blends alpha into the target too; a picture of the screen is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "OpenGL error " + std::to_string(e) + " while drawing the picture";
        return false;
    }
    return true;
}

// Draws a single camera at a size chosen by the caller and returns its image, top row first.
// Unlike Capture it keeps alpha and leaves out DrawOverScreen, though the overlays still draw
// inside the camera.
bool ForwardRenderer::CaptureCamera(World& world, Camera& camera, int width, int height, std::vector<uint8_t>& rgba,
                                   std::string* error) {
    if (!EnsureTarget(width, height, error)) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    stats_ = Stats{};
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    // Alpha 0 leaves the places that nothing is drawn to transparent in the result.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    RenderScene::For(world).ClearVisible();
    MakeOverlayPasses();
    for (auto& pass : overlays_) pass->BeginFrame(world);
    RenderCamera(world, camera, width, height);
    for (auto& pass : overlays_) pass->EndFrame();
    // RenderCamera may leave the scissor on; it is turned off so that it does not cut later
    // drawing.
    glDisable(GL_SCISSOR_TEST);
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(y) * row, row,
                    rgba.data() + static_cast<size_t>(height - 1 - y) * row);
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "OpenGL error " + std::to_string(e) + " while drawing the camera";
        return false;
    }
    return true;
}

}  // namespace engine
