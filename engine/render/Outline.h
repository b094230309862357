#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

// Draws a coloured rim around the renderers of its object while enabled. Game code switches it on
// and off as the player's view comes to rest on the object; the colour and width are the look.
class Outline : public Behaviour {
public:
    Outline() = default;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // In screen pixels.
    float width() const { return width_; }
    void SetWidth(float w) { width_ = w < 0 ? 0 : w; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_{1.0f, 0.85f, 0.3f, 1.0f};
    float width_ = 2.0f;
};

}  // namespace engine
