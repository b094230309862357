#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "game/world/CameraEffect.h"

namespace engine {
class Material;
}

// One parameter of a screen filter: its field, the shader property it is written to and how.
struct FilterParameter {
    enum class Type {
        Int,         // an int field written as an int
        Float,       // a float field written as a float
        IntAsFloat,  // an int field the shader reads as a float (posterisation's level)
    };
    const char* field;
    const char* property;
    Type type;
    float defaultValue;
};

// What makes one filter: the component's name, its shader and its parameters in order.
struct FilterShape {
    const char* component;
    const char* shader;
    std::vector<FilterParameter> parameters;
};

// The 23 filters, in the order of the kit.
const std::vector<FilterShape>& FilterShapes();
const FilterShape* FindFilterShape(std::string_view component);

// A stylised full-screen filter with one shape for all: while `on`, every frame writes its
// parameters to `material` and every image is one pass of it; off, the image is a plain copy and
// the material is never touched. The material is given (a scene names its shader); the filter
// never makes one, and with none while on it copies the image and says so once.
class ScreenFilter : public CameraEffect {
public:
    bool on = false;
    std::shared_ptr<engine::Material> material;

    const FilterShape& shape() const { return *shape_; }
    // Parameters by field name; an unknown field reads 0 and sets nothing.
    float GetFloat(std::string_view field) const;
    int GetInt(std::string_view field) const;
    void Set(std::string_view field, float value);

    void Update() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

protected:
    explicit ScreenFilter(std::string_view component);
    void ReadValues(const engine::Json& values) override;

private:
    int IndexOf(std::string_view field) const;
    const FilterShape* shape_;
    std::vector<float> values_;  // one per parameter, ints held exactly
    bool warnedNoMaterial_ = false;
};

class BadTVEffect final : public ScreenFilter { public: BadTVEffect() : ScreenFilter("BadTVEffect") {} };
class BarrelBlurEffect final : public ScreenFilter { public: BarrelBlurEffect() : ScreenFilter("BarrelBlurEffect") {} };
class BleachEffect final : public ScreenFilter { public: BleachEffect() : ScreenFilter("BleachEffect") {} };
class BloomEffect final : public ScreenFilter { public: BloomEffect() : ScreenFilter("BloomEffect") {} };
class BrightContrastEffect final : public ScreenFilter { public: BrightContrastEffect() : ScreenFilter("BrightContrastEffect") {} };
class DotMatrixEffect final : public ScreenFilter { public: DotMatrixEffect() : ScreenFilter("DotMatrixEffect") {} };
class EmbossEffect final : public ScreenFilter { public: EmbossEffect() : ScreenFilter("EmbossEffect") {} };
class HarfToneEffect final : public ScreenFilter { public: HarfToneEffect() : ScreenFilter("HarfToneEffect") {} };
class HueSaturationEffect final : public ScreenFilter { public: HueSaturationEffect() : ScreenFilter("HueSaturationEffect") {} };
class InstaColorEffect final : public ScreenFilter { public: InstaColorEffect() : ScreenFilter("InstaColorEffect") {} };
class KaleidoscopeEffect final : public ScreenFilter { public: KaleidoscopeEffect() : ScreenFilter("KaleidoscopeEffect") {} };
class LinesEffect final : public ScreenFilter { public: LinesEffect() : ScreenFilter("LinesEffect") {} };
class MirrorEffect final : public ScreenFilter { public: MirrorEffect() : ScreenFilter("MirrorEffect") {} };
class PixcelateEffect final : public ScreenFilter { public: PixcelateEffect() : ScreenFilter("PixcelateEffect") {} };
class PolarPixelateEffect final : public ScreenFilter { public: PolarPixelateEffect() : ScreenFilter("PolarPixelateEffect") {} };
class PosterizeEffect final : public ScreenFilter { public: PosterizeEffect() : ScreenFilter("PosterizeEffect") {} };
class RGBShiftEffect final : public ScreenFilter { public: RGBShiftEffect() : ScreenFilter("RGBShiftEffect") {} };
class RippleEffect final : public ScreenFilter { public: RippleEffect() : ScreenFilter("RippleEffect") {} };
class ScanlinesEffect final : public ScreenFilter { public: ScanlinesEffect() : ScreenFilter("ScanlinesEffect") {} };
class SlicesEffect final : public ScreenFilter { public: SlicesEffect() : ScreenFilter("SlicesEffect") {} };
class TiltShiftEffect final : public ScreenFilter { public: TiltShiftEffect() : ScreenFilter("TiltShiftEffect") {} };
class TraceEdgesEffect final : public ScreenFilter { public: TraceEdgesEffect() : ScreenFilter("TraceEdgesEffect") {} };
class VignetteEffect final : public ScreenFilter { public: VignetteEffect() : ScreenFilter("VignetteEffect") {} };

// Adds the filter named `component` to the object; nullptr for a name that is no filter.
ScreenFilter* AddScreenFilter(engine::GameObject& object, std::string_view component);
