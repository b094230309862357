#pragma once
#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/render/ImageEffect.h"

namespace engine {
class Camera;
class Material;
class Shader;
class Texture;
}  // namespace engine

// What the camera effects share: their shader found by name when none was given, a material made
// from it on first need (kept out of saves and lists) and dropped when the effect is disabled,
// and their editor values read from a scene. A value of the wrong type is logged with its field
// and the effect then passes the image through unchanged, so a mistyped scene still draws.
class CameraEffect : public engine::ImageEffect {
public:
    // The scene's values for this effect; returns false (and logs) when one had the wrong type.
    bool Configure(const engine::Json& values);
    // Set when the scene's values were bad: the image is copied unchanged.
    bool misconfigured() const { return misconfigured_; }
    // The effect's own material (nullptr until first needed and after a disable).
    engine::Material* material() const { return _material.get(); }
    void OnDisable() override;

protected:
    // Finds `shader` by `name` when it is missing, then makes `material` from it when the device
    // runs it. False when there is no supported shader.
    static bool EnsureMaterial(std::shared_ptr<engine::Shader>& shader, const char* name,
                               std::shared_ptr<engine::Material>& material);
    static bool Supported(const std::shared_ptr<engine::Shader>& shader);
    engine::Camera* camera() const;
    // Each effect reads its own fields; read* log a wrong type with the field's name.
    virtual void ReadValues(const engine::Json& values) = 0;
    void ReadFloat(const engine::Json& values, const char* field, float& into);
    void ReadInt(const engine::Json& values, const char* field, int& into);
    void ReadBool(const engine::Json& values, const char* field, bool& into);
    void ReadColor(const engine::Json& values, const char* field, engine::Color& into);
    void ReadVector2(const engine::Json& values, const char* field, engine::Vector2& into);
    void ReadShader(const engine::Json& values, const char* field, std::shared_ptr<engine::Shader>& into);
    void ReadTexture(const engine::Json& values, const char* field, std::shared_ptr<engine::Texture>& into);
    void Misconfigured(const std::string& field, const char* expected);
    bool misconfigured_ = false;
    std::shared_ptr<engine::Material> _material;
};
