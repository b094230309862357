#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;
class RenderTexture;
class Shader;

// How an object made by code is kept out of the editor's lists and out of saved scenes (the
// materials image effects make for themselves).
enum class HideFlags { None = 0, HideAndDontSave = 1 };

// Colours and numbers that shade a renderer. Materials are shared through shared_ptr; a renderer's
// material() gives it a private copy so one object can change colour without touching the rest.
//
// Properties are named as game code names them. The forward renderer reads "_Color" (albedo and
// alpha), "_EmissionColor" (added light, black by default) and "_Glossiness" (highlight, 0..1);
// every other property is stored for game code and routines to read back.
class Material {
public:
    Material();
    explicit Material(Color color, std::string name = "");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static std::shared_ptr<Material> Create(Color color = Color::white(), std::string name = "");
    // A material drawn by a named shader's passes (image effects, the sky).
    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader);
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;
    std::shared_ptr<Shader> shader;
    HideFlags hideFlags = HideFlags::None;

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    Color emissionColor() const { return GetColor("_EmissionColor"); }
    void SetEmissionColor(Color c) { SetColor("_EmissionColor", c); }

    // A missing colour reads as black with alpha 0, a missing float as 0.
    void SetColor(std::string_view property, Color c);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property) const;
    // Ints are kept as ints, so a shader's integer uniform gets an integer; either kind reads
    // back through GetFloat and GetInt.
    void SetInt(std::string_view property, int v);
    int GetInt(std::string_view property) const;
    bool IsInt(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 v);
    Vector4 GetVector(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    // The same by the ids of Shader::PropertyToID, for code that looks its names up once.
    void SetFloat(int id, float v);
    void SetInt(int id, int v);
    void SetVector(int id, Vector4 v);
    void SetColor(int id, Color c);

    // Texture slots by property name. The renderer multiplies the albedo by "_MainTex" sampled at
    // the mesh's uvs; "_BumpMap" (the normal map) is kept for the game and not shaded yet, as the
    // meshes carry no tangents.
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    // The metres one copy of "_MainTex" covers, laid along each face's main axis at the object's
    // drawn size; 0 (the default) stretches the texture once over the mesh's uvs.
    static constexpr std::string_view kMainTexRepeat = "_MainTexRepeat";
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    std::shared_ptr<Texture> normalMap() const { return GetTexture("_BumpMap"); }
    void SetNormalMap(std::shared_ptr<Texture> t) { SetTexture("_BumpMap", std::move(t)); }
    // A render target as a texture input of an image effect's pass ("_BloomTex"); the material
    // does not own it, so it is set again every frame the target is made.
    void SetTexture(std::string_view property, const RenderTexture* target);
    const RenderTexture* GetRenderTexture(std::string_view property) const;

    enum class Kind { Color, Float, Vector, Int };
    struct Property {
        std::string name;
        Kind kind;
        Vector4 value;
    };
    const std::vector<Property>& properties() const { return properties_; }
    const std::vector<std::pair<std::string, std::shared_ptr<Texture>>>& textures() const { return textures_; }
    const std::vector<std::pair<std::string, const RenderTexture*>>& renderTextures() const { return targets_; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Transparent materials are drawn after the opaque ones, back to front, blended by "_Color"
    // alpha, and do not write depth.
    bool transparent() const { return transparent_; }
    void SetTransparent(bool t) { transparent_ = t; }
    // Lower queues draw first within the opaque and the transparent passes.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int q) { renderQueue_ = q; }
    // Unlit materials ignore the lights (glows, sky domes); fog still applies.
    bool unlit() const { return unlit_; }
    void SetUnlit(bool u) { unlit_ = u; }

private:
    const Property* Find(std::string_view name, Kind kind) const;
    Property& Slot(std::string_view name, Kind kind);

    std::vector<Property> properties_;
    std::vector<std::string> keywords_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
    std::vector<std::pair<std::string, const RenderTexture*>> targets_;
    bool transparent_ = false;
    bool unlit_ = false;
    int renderQueue_ = 2000;
};

// A named shader: the GLSL of its full-screen passes, found by name (Shader::Find) the way
// image effects and the sky ask for theirs, plus the values shared by every material (a paused
// wind for vegetation, say).
//
// Each pass is the body of a fragment shader drawn over a full-screen triangle; the renderer
// puts before it the version line, `in vec2 uv`, `out vec4 fragColor`, `uniform sampler2D
// _MainTex` (the source image), `_MainTex_TexelSize` (1/w, 1/h, w, h), `_Time` (t/20, t, 2t, 3t)
// and `_ScreenParams` (w, h of the destination). Any other uniform is fed from the material's
// property of the same name; samplers from its textures, render targets, or the camera's
// "_CameraDepthNormalsTexture".
class Shader {
public:
    // Built-in shaders (the renderer's image effects, filters and sky) are known from the start;
    // a registered name replaces an earlier one.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static void Register(std::string name, std::vector<std::string> passes);
    // Back to the built-in shaders alone, any replaced one restored (tests).
    static void ResetRegistry();

    const std::string& name() const { return name_; }
    int passCount() const { return static_cast<int>(passes_.size()); }
    const std::string& pass(int i) const { return passes_[static_cast<size_t>(i)]; }
    // Whether this device runs every pass. Compiled on first ask with a context current; without
    // any context the answer is false (nothing could draw it).
    bool isSupported() const;
    // The name of an id handed out by PropertyToID ("" for none).
    static const std::string& PropertyName(int id);

    Shader(std::string name, std::vector<std::string> passes) : name_(std::move(name)), passes_(std::move(passes)) {}

    static void SetGlobalFloat(std::string_view name, float v);
    static float GetGlobalFloat(std::string_view name);
    static void SetGlobalColor(std::string_view name, Color c);
    static Color GetGlobalColor(std::string_view name);
    static void ResetGlobals();
    // A stable id for a property name, for code that looks its names up once (ids survive
    // ResetGlobals). An id never handed out sets nothing and reads 0.
    static int PropertyToID(std::string_view name);
    static void SetGlobalFloat(int id, float v);
    static float GetGlobalFloat(int id);

private:
    std::string name_;
    std::vector<std::string> passes_;
};

}  // namespace engine
