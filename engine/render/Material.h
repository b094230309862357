#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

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
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    Color emissionColor() const { return GetColor("_EmissionColor"); }
    void SetEmissionColor(Color c) { SetColor("_EmissionColor", c); }

    // A missing colour reads as black with alpha 0, a missing float as 0.
    void SetColor(std::string_view property, Color c);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int v) { SetFloat(property, static_cast<float>(v)); }
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    void SetVector(std::string_view property, Vector4 v);
    Vector4 GetVector(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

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
    enum class Kind { Color, Float, Vector };
    struct Property {
        std::string name;
        Kind kind;
        Vector4 value;
    };
    const Property* Find(std::string_view name, Kind kind) const;
    Property& Slot(std::string_view name, Kind kind);

    std::vector<Property> properties_;
    std::vector<std::string> keywords_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
    bool transparent_ = false;
    bool unlit_ = false;
    int renderQueue_ = 2000;
};

// Values shared by every material (a paused wind for vegetation, say).
class Shader {
public:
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
};

}  // namespace engine
