/*
 * Configure clears the error flag and lets the concrete effect read its fields through the Read
 * helpers. An absent field keeps its current value, and a wrong type also raises the flag that the
 * effect tests before drawing. EnsureMaterial is meant to be called for each image: it does its
 * lookup and creation once, then only confirms that the shader is supported.
 */
#include "game/world/CameraEffect.h"

#include <typeinfo>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

bool CameraEffect::Configure(const engine::Json& values) {
    // Clearing the flag first lets a corrected configuration take effect on a second call. Values
    // that are not an object are ignored, which leaves the defaults and returns true.
    misconfigured_ = false;
    if (values.IsObject()) ReadValues(values);
    return !misconfigured_;
}

void CameraEffect::OnDisable() { _material.reset(); }

bool CameraEffect::Supported(const std::shared_ptr<engine::Shader>& shader) { return shader && shader->isSupported(); }

bool CameraEffect::EnsureMaterial(std::shared_ptr<engine::Shader>& shader, const char* name,
                                  std::shared_ptr<engine::Material>& material) {
    // The shader comes in by reference, so a found one stays in the caller's field and later calls
    // skip the lookup.
    if (!shader) shader = engine::Shader::Find(name);
    if (!Supported(shader)) return false;
    // An existing material is reused even if the shader field has changed since; it is made anew
    // only after OnDisable has dropped it.
    if (!material) {
        material = engine::Material::Create(shader);
        material->hideFlags = engine::HideFlags::HideAndDontSave;
    }
    return true;
}

engine::Camera* CameraEffect::camera() const { return gameObject()->GetComponent<engine::Camera>(); }

void CameraEffect::Misconfigured(const std::string& field, const char* expected) {
    // typeid on the dereferenced object gives the concrete effect's type, so the warning names the
    // subclass and not CameraEffect.
    engine::Log::Warning("[" + engine::DemangleTypeName(typeid(*this).name()) + "] " + field + " is not " + expected +
                         "; the image passes through unchanged");
    misconfigured_ = true;
}

void CameraEffect::ReadFloat(const engine::Json& values, const char* field, float& into) {
    const engine::Json* v = values.Find(field);
    if (!v) return;
    if (!v->IsNumber()) return Misconfigured(field, "a number");
    into = v->AsFloat();
}

void CameraEffect::ReadInt(const engine::Json& values, const char* field, int& into) {
    const engine::Json* v = values.Find(field);
    if (!v) return;
    // A value such as 2.5 is rejected here, not cut down to 2.
    if (!v->IsIntegral()) return Misconfigured(field, "a whole number");
    into = static_cast<int>(v->AsInt());
}

void CameraEffect::ReadBool(const engine::Json& values, const char* field, bool& into) {
    const engine::Json* v = values.Find(field);
    if (!v) return;
    if (!v->IsBool()) return Misconfigured(field, "true or false");
    into = v->AsBool();
}

void CameraEffect::ReadColor(const engine::Json& values, const char* field, engine::Color& into) {
    const engine::Json* v = values.Find(field);
    if (!v) return;
    // Parsing goes into a local, so a malformed colour leaves the caller's value intact.
    engine::Color c;
    if (!v->IsString() || !engine::Color::TryParseHtml(v->AsString(), c)) return Misconfigured(field, "a colour (#RRGGBB or #RRGGBBAA)");
    into = c;
}

void CameraEffect::ReadVector2(const engine::Json& values, const char* field, engine::Vector2& into) {
    const engine::Json* v = values.Find(field);
    if (!v) return;
    // Members are looked up only on an object; any other type gives null for both and ends in the
    // same warning.
    const engine::Json* x = v->IsObject() ? v->Find("x") : nullptr;
    const engine::Json* y = v->IsObject() ? v->Find("y") : nullptr;
    if (!x || !y || !x->IsNumber() || !y->IsNumber()) return Misconfigured(field, "a vector {x, y}");
    into = {x->AsFloat(), y->AsFloat()};
}

void CameraEffect::ReadShader(const engine::Json& values, const char* field, std::shared_ptr<engine::Shader>& into) {
    const engine::Json* v = values.Find(field);
    if (!v) return;
    if (!v->IsString()) return Misconfigured(field, "a shader name");
    // The target is overwritten before the check, so an unknown name leaves it null as well as
    // raising the flag.
    into = engine::Shader::Find(v->AsString());
    if (!into) Misconfigured(field + std::string(" (") + v->AsString() + ")", "a known shader");
}

void CameraEffect::ReadTexture(const engine::Json& values, const char* field, std::shared_ptr<engine::Texture>& into) {
    const engine::Json* v = values.Find(field);
    if (!v) return;
    if (!v->IsString()) return Misconfigured(field, "a texture name");
    into = engine::Texture::Find(v->AsString());
}
