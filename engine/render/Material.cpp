/*
 * Stores a material's values in small lists searched by name, and the global shader values and
 * property ids in statics shared by the whole process. Number, vector and colour setters go
 * through Slot, which finds or adds the one entry for a name; the getters go through Find, which
 * also demands a matching kind. Calls by id first turn the id into its name and then take the same
 * path.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <map>

namespace engine {

Material::Material() {
    SetColor("_Color", Color::white());
    SetColor("_EmissionColor", Color::black());
    SetFloat("_Glossiness", 0.2f);
}

Material::Material(Color color, std::string n) : Material() {
    name = std::move(n);
    // The delegated constructor has already stored white here, so this overwrites that entry
    // instead of adding a second.
    SetColor("_Color", color);
}

std::shared_ptr<Material> Material::Create(Color color, std::string n) {
    return std::make_shared<Material>(color, std::move(n));
}

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> s) {
    auto m = std::make_shared<Material>();
    // The name must be read before the next line moves the pointer away.
    if (s) m->name = s->name();
    m->shader = std::move(s);
    return m;
}

const Material::Property* Material::Find(std::string_view n, Kind kind) const {
    for (const Property& p : properties_)
        if (p.kind == kind && p.name == n) return &p;
    return nullptr;
}

// Matches by name alone, so the last setter decides the kind: after SetFloat and then SetColor on
// one name, GetFloat finds neither a float nor an int and gives 0. The reference is good only
// until another property is added, since the list may reallocate.
Material::Property& Material::Slot(std::string_view n, Kind kind) {
    for (Property& p : properties_)
        if (p.name == n) {
            p.kind = kind;
            return p;
        }
    properties_.push_back({std::string(n), kind, {}});
    return properties_.back();
}

void Material::SetColor(std::string_view property, Color c) {
    Slot(property, Kind::Color).value = {c.r, c.g, c.b, c.a};
}

Color Material::GetColor(std::string_view property) const {
    if (const Property* p = Find(property, Kind::Color))
        return {p->value.x, p->value.y, p->value.z, p->value.w};
    return Color::clear();
}

void Material::SetFloat(std::string_view property, float v) {
    Slot(property, Kind::Float).value = {v, 0, 0, 0};
}

float Material::GetFloat(std::string_view property) const {
    const Property* p = Find(property, Kind::Float);
    if (!p) p = Find(property, Kind::Int);
    return p ? p->value.x : 0.0f;
}

void Material::SetInt(std::string_view property, int v) {
    // Shares the float storage, which holds whole numbers exactly up to 16777216 in magnitude; the
    // kind alone marks the value as an int.
    Slot(property, Kind::Int).value = {static_cast<float>(v), 0, 0, 0};
}

int Material::GetInt(std::string_view property) const {
    const Property* p = Find(property, Kind::Int);
    if (!p) p = Find(property, Kind::Float);
    // The cast drops the fraction toward zero, so a stored 2.7 reads as 2 and -2.7 as -2.
    return p ? static_cast<int>(p->value.x) : 0;
}

bool Material::IsInt(std::string_view property) const { return Find(property, Kind::Int) != nullptr; }

void Material::SetFloat(int id, float v) { SetFloat(Shader::PropertyName(id), v); }
void Material::SetInt(int id, int v) { SetInt(Shader::PropertyName(id), v); }
void Material::SetVector(int id, Vector4 v) { SetVector(Shader::PropertyName(id), v); }
void Material::SetColor(int id, Color c) { SetColor(Shader::PropertyName(id), c); }

// Render targets have their own list, so setting one leaves a Texture of the same name in place.
void Material::SetTexture(std::string_view property, const RenderTexture* target) {
    for (auto& [name, t] : targets_)
        if (name == property) {
            t = target;
            return;
        }
    targets_.emplace_back(std::string(property), target);
}

const RenderTexture* Material::GetRenderTexture(std::string_view property) const {
    for (const auto& [name, t] : targets_)
        if (name == property) return t;
    return nullptr;
}

void Material::SetVector(std::string_view property, Vector4 v) {
    Slot(property, Kind::Vector).value = v;
}

Vector4 Material::GetVector(std::string_view property) const {
    if (const Property* p = Find(property, Kind::Vector)) return p->value;
    // Colours read as vectors too, as shaders see no difference.
    if (const Property* p = Find(property, Kind::Color)) return p->value;
    // The fallback runs one way only: GetColor does not read a vector entry.
    return {};
}

// Looks at values of every kind but not at texture slots or render targets.
bool Material::HasProperty(std::string_view property) const {
    return std::any_of(properties_.begin(), properties_.end(),
                       [&](const Property& p) { return p.name == property; });
}

void Material::EnableKeyword(std::string_view keyword) {
    // The check keeps the list free of duplicates.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

namespace {
// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, Vector4, std::less<>>& Globals() {
    static std::map<std::string, Vector4, std::less<>> globals;
    return globals;
}
}  // namespace

void Shader::SetGlobalFloat(std::string_view name, float v) {
    Globals()[std::string(name)] = {v, 0, 0, 0};
}
// Globals carry no kind: a colour read here gives its red, and a float of 0.5 read as a colour
// gives (0.5, 0, 0, 0).
float Shader::GetGlobalFloat(std::string_view name) {
    auto it = Globals().find(name);
    return it == Globals().end() ? 0.0f : it->second.x;
}
void Shader::SetGlobalColor(std::string_view name, Color c) {
    Globals()[std::string(name)] = {c.r, c.g, c.b, c.a};
}
Color Shader::GetGlobalColor(std::string_view name) {
    auto it = Globals().find(name);
    if (it == Globals().end()) return Color::clear();
    return {it->second.x, it->second.y, it->second.z, it->second.w};
}
void Shader::ResetGlobals() { Globals().clear(); }

namespace {
std::vector<std::string>& PropertyNames() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

// The id is the name's index in a list that only grows, so the first name asked for gets 0 and
// asking again gives the same id.
int Shader::PropertyToID(std::string_view name) {
    auto& names = PropertyNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

void Shader::SetGlobalFloat(int id, float v) {
    auto& names = PropertyNames();
    if (id >= 0 && static_cast<size_t>(id) < names.size()) SetGlobalFloat(names[static_cast<size_t>(id)], v);
}

// The reference may point into the growing name list, so it should not be held across a
// PropertyToID call that adds a name.
const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    auto& names = PropertyNames();
    return id >= 0 && static_cast<size_t>(id) < names.size() ? names[static_cast<size_t>(id)] : none;
}

float Shader::GetGlobalFloat(int id) {
    auto& names = PropertyNames();
    return id >= 0 && static_cast<size_t>(id) < names.size() ? GetGlobalFloat(names[static_cast<size_t>(id)]) : 0.0f;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    for (auto& [name, t] : textures_)
        if (name == property) {
            // A null texture keeps its slot in the list, though GetTexture then answers as if none
            // had been set.
            t = std::move(texture);
            return;
        }
    textures_.emplace_back(std::string(property), std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    for (const auto& [name, t] : textures_)
        if (name == property) return t;
    return nullptr;
}

}  // namespace engine
