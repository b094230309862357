#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

// A light in the scene. Directional lights shine along the object's forward axis; point and spot
// lights fall off to zero at range(). The forward renderer uses the brightest enabled directional
// light (or RenderSettings::sun() when set) and, per object, up to eight of the point or spot
// lights that reach it; a light lights only objects on the layers of its cullingMask().
class Light : public Behaviour {
public:
    Light() = default;

    LightType type() const { return type_; }
    void SetType(LightType t) { type_ = t; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    float range() const { return range_; }
    void SetRange(float r) { range_ = r; }
    // Full cone angle of a spot light, degrees.
    float spotAngle() const { return spotAngle_; }
    void SetSpotAngle(float a) { spotAngle_ = a; }
    float shadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float s) { shadowStrength_ = s; }
    LayerMask cullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask m) { cullingMask_ = m; }

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    float shadowStrength_ = 1.0f;
    LayerMask cullingMask_ = LayerMask::All();
};

}  // namespace engine
