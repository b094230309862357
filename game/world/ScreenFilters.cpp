/*
 * Runs the whole family of stylised screen filters from one table of shapes. A filter looks up its
 * row when constructed and keeps one value per parameter in the row's order; ReadValues and Set
 * change those values, Update copies them to the material, and OnRenderImage draws with what
 * Update last wrote. AddScreenFilter turns a component name into the matching class. The names in
 * the table, the class constructors and the list of makers must therefore agree.
 */
#include "game/world/ScreenFilters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

namespace {
using T = FilterParameter::Type;

// Each row gives the component, its shader and its parameters as field, shader property, type and
// default. Filters hold pointers into this vector, so it must never change after it is built.
// Defaults are stored as floats even for int parameters.
const std::vector<FilterShape> kShapes = {
    {"BadTVEffect", "Kelvaro/Filters/BadTV", {{"thickDistort", "_ThickDistort", T::Float, 3}, {"fineDistort", "_FineDistort", T::Float, 1}}},
    {"BarrelBlurEffect", "Kelvaro/Filters/BarrelBlur", {{"amount", "_Amount", T::Float, 0.05f}}},
    {"BleachEffect", "Kelvaro/Filters/Bleach", {{"strength", "_Strength", T::Float, 1}}},
    {"BloomEffect", "Kelvaro/Filters/Bloom",
     {{"strength", "_Strength", T::Float, 0.6f}, {"size", "_Size", T::Float, 4}, {"cutOff", "_CutOff", T::Float, 0.3f}}},
    {"BrightContrastEffect", "Kelvaro/Filters/BrightContrast",
     {{"brightness", "_Brightness", T::Int, 0}, {"contrast", "_Contrast", T::Int, 0}}},
    {"DotMatrixEffect", "Kelvaro/Filters/DotMatrix",
     {{"amount", "_Amount", T::Int, 40}, {"size", "_Size", T::Float, 0.3f}, {"blur", "_Blur", T::Float, 0.3f}}},
    {"EmbossEffect", "Kelvaro/Filters/Emboss", {}},
    {"HarfToneEffect", "Kelvaro/Filters/HarfTone", {{"scale", "_Scale", T::Float, 0.8f}}},
    {"HueSaturationEffect", "Kelvaro/Filters/HueSaturation",
     {{"saturation", "_Saturation", T::Int, 0}, {"angle", "_Angle", T::Int, 0}, {"speed", "_Speed", T::Float, 5}}},
    {"InstaColorEffect", "Kelvaro/Filters/InstaColor", {{"strength", "_Strength", T::Float, 0.5f}, {"style", "_Style", T::Int, 0}}},
    {"KaleidoscopeEffect", "Kelvaro/Filters/Kaleidoscope", {}},
    {"LinesEffect", "Kelvaro/Filters/Lines",
     {{"amount", "_Amount", T::Int, 400}, {"strength", "_Strength", T::Float, 0.5f}, {"angle", "_Angle", T::Float, 0.5f}}},
    {"MirrorEffect", "Kelvaro/Filters/Mirror", {{"side", "_Side", T::Int, 0}}},
    {"PixcelateEffect", "Kelvaro/Filters/Pixcelate", {{"horizontal", "_Horizontal", T::Int, 20}, {"vertical", "_Vertical", T::Int, 20}}},
    {"PolarPixelateEffect", "Kelvaro/Filters/PolarPixelate",
     {{"radius", "_Radius", T::Float, 0.05f}, {"segments", "_Segments", T::Float, 0.05f}}},
    {"PosterizeEffect", "Kelvaro/Filters/Posterize", {{"level", "_Level", T::IntAsFloat, 4}}},
    {"RGBShiftEffect", "Kelvaro/Filters/RGBShift", {{"amount", "_Amount", T::Float, 0.05f}, {"speed", "_Speed", T::Float, 5}}},
    {"RippleEffect", "Kelvaro/Filters/Ripple",
     {{"strength", "_Strength", T::Float, 0.01f}, {"amount", "_Amount", T::Int, 10}, {"speed", "_Speed", T::Float, 10}}},
    {"ScanlinesEffect", "Kelvaro/Filters/Scanlines",
     {{"grayscale", "_Grayscale", T::Int, 0}, {"amount", "_Amount", T::Int, 800}, {"strength", "_Strength", T::Float, 0.9f},
      {"noise", "_Noise", T::Float, 0.4f}, {"speed", "_Speed", T::Float, 5}}},
    {"SlicesEffect", "Kelvaro/Filters/Slices",
     {{"slices", "_Slices", T::Int, 20}, {"offset", "_Offset", T::Float, 0.1f}, {"vertical", "_Vertical", T::Int, 0},
      {"loop", "_Loop", T::Int, 0}}},
    {"TiltShiftEffect", "Kelvaro/Filters/TiltShift", {{"amount", "_Amount", T::Float, 0.01f}, {"position", "_Position", T::Float, 0.35f}}},
    {"TraceEdgesEffect", "Kelvaro/Filters/TraceEdges", {}},
    {"VignetteEffect", "Kelvaro/Filters/Vignette", {{"amount", "_Amount", T::Float, 1}}},
};

// IntAsFloat counts as an int here, so its value is read and stored whole, although Update hands
// it to the shader as a float. A posterise level set to 4.7 is kept as 4 and written as 4.0.
bool IsIntType(T t) { return t != T::Float; }
}  // namespace

const std::vector<FilterShape>& FilterShapes() { return kShapes; }

// The match is exact and case-sensitive. The returned pointer refers to the static table and is
// not the caller's to free.
const FilterShape* FindFilterShape(std::string_view component) {
    for (const FilterShape& s : kShapes)
        if (component == s.component) return &s;
    return nullptr;
}

// The name must be in the table, since the row is used at once without a null check; each filter
// class passes a name that is. Filling the values in row order makes values_[i] belong to
// parameters[i], which the other methods rely on.
ScreenFilter::ScreenFilter(std::string_view component) : shape_(FindFilterShape(component)) {
    for (const FilterParameter& p : shape_->parameters) values_.push_back(p.defaultValue);
}

// Matches the field name, not the shader property: "amount" is found, "_Amount" gives -1.
int ScreenFilter::IndexOf(std::string_view field) const {
    for (size_t i = 0; i < shape_->parameters.size(); ++i)
        if (field == shape_->parameters[i].field) return static_cast<int>(i);
    return -1;
}

float ScreenFilter::GetFloat(std::string_view field) const {
    const int i = IndexOf(field);
    return i < 0 ? 0.0f : values_[static_cast<size_t>(i)];
}

// Drops the fraction, so a Float parameter holding 0.6 reads as 0.
int ScreenFilter::GetInt(std::string_view field) const { return static_cast<int>(GetFloat(field)); }

void ScreenFilter::Set(std::string_view field, float value) {
    const int i = IndexOf(field);
    if (i < 0) return;
    const FilterParameter& p = shape_->parameters[static_cast<size_t>(i)];
    // Int parameters are cut toward zero on the way in: 7.9 is stored as 7 and -7.9 as -7. A float
    // holds whole numbers exactly up to 16,777,216.
    values_[static_cast<size_t>(i)] = IsIntType(p.type) ? static_cast<float>(static_cast<int>(value)) : value;
}

// A value changed by Set reaches the shader only at the next Update, and while the filter is off
// nothing is written.
void ScreenFilter::Update() {
    if (!on || !material) return;
    for (size_t i = 0; i < shape_->parameters.size(); ++i) {
        const FilterParameter& p = shape_->parameters[i];
        // Only the plain Int type goes out as an int; IntAsFloat takes the float branch because
        // its shader property is a float.
        if (p.type == T::Int) material->SetInt(p.property, static_cast<int>(values_[i]));
        else material->SetFloat(p.property, values_[i]);
    }
}

void ScreenFilter::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    // Checked before the material, so a filter that is off never warns about a missing one.
    if (!on || misconfigured_) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    if (!material) {
        if (!warnedNoMaterial_)
            engine::Log::Warning(std::string("[") + shape_->component + "] material is missing; the image passes through unchanged");
        // Keeps the warning from repeating with every image. The flag is never cleared, so a
        // material lost again later goes unreported.
        warnedNoMaterial_ = true;
        engine::Graphics::Blit(source, destination);
        return;
    }
    engine::Graphics::Blit(source, destination, *material, 0);
}

void ScreenFilter::ReadValues(const engine::Json& v) {
    ReadBool(v, "on", on);
    for (size_t i = 0; i < shape_->parameters.size(); ++i) {
        const FilterParameter& p = shape_->parameters[i];
        if (IsIntType(p.type)) {
            // ReadInt needs an int to write to, so the value passes through a local. Starting it
            // from the current value means a field that is not overwritten keeps what it had.
            int value = static_cast<int>(values_[i]);
            ReadInt(v, p.field, value);
            values_[i] = static_cast<float>(value);
        } else {
            ReadFloat(v, p.field, values_[i]);
        }
    }
    // A scene gives the material by its shader's name.
    if (v.Contains("material")) {
        std::shared_ptr<engine::Shader> shader;
        ReadShader(v, "material", shader);
        // A shader that was not found leaves the present material in place instead of replacing it
        // with an empty one.
        if (shader) material = engine::Material::Create(shader);
    }
}

namespace {
// Gives every filter class a maker of the same signature, so that they can all sit in one table of
// function pointers.
template <class Filter>
ScreenFilter* Add(engine::GameObject& object) {
    return object.AddComponent<Filter>();
}
}  // namespace

ScreenFilter* AddScreenFilter(engine::GameObject& object, std::string_view component) {
    // Built once, on the first call. A new filter needs an entry here as well as a row in the
    // shape table and a class of its own.
    static const std::vector<std::pair<const char*, ScreenFilter* (*)(engine::GameObject&)>> makers = {
        {"BadTVEffect", &Add<BadTVEffect>},
        {"BarrelBlurEffect", &Add<BarrelBlurEffect>},
        {"BleachEffect", &Add<BleachEffect>},
        {"BloomEffect", &Add<BloomEffect>},
        {"BrightContrastEffect", &Add<BrightContrastEffect>},
        {"DotMatrixEffect", &Add<DotMatrixEffect>},
        {"EmbossEffect", &Add<EmbossEffect>},
        {"HarfToneEffect", &Add<HarfToneEffect>},
        {"HueSaturationEffect", &Add<HueSaturationEffect>},
        {"InstaColorEffect", &Add<InstaColorEffect>},
        {"KaleidoscopeEffect", &Add<KaleidoscopeEffect>},
        {"LinesEffect", &Add<LinesEffect>},
        {"MirrorEffect", &Add<MirrorEffect>},
        {"PixcelateEffect", &Add<PixcelateEffect>},
        {"PolarPixelateEffect", &Add<PolarPixelateEffect>},
        {"PosterizeEffect", &Add<PosterizeEffect>},
        {"RGBShiftEffect", &Add<RGBShiftEffect>},
        {"RippleEffect", &Add<RippleEffect>},
        {"ScanlinesEffect", &Add<ScanlinesEffect>},
        {"SlicesEffect", &Add<SlicesEffect>},
        {"TiltShiftEffect", &Add<TiltShiftEffect>},
        {"TraceEdgesEffect", &Add<TraceEdgesEffect>},
        {"VignetteEffect", &Add<VignetteEffect>},
    };
    for (const auto& [name, make] : makers)
        if (component == name) return make(object);
    return nullptr;
}
