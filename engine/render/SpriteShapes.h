#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ShapeBatch.h"

namespace engine {

// The built-in sprites: the game ships no images, so every sprite name (UI images and sprite
// renderers alike) is one of these shapes, drawn to fill the sprite's rectangle:
//   "" or "rect" or "square"          a filled rectangle
//   "rounded"                         a rectangle with round corners (a quarter of the short side)
//   "circle" or "dot"                 a filled ellipse touching the edges
//   "ring"                            an ellipse outline, 15% of the radius wide
//   "triangle", "triangle-down", "triangle-left", "triangle-right"   (pointing up by default)
//   "arrow", "arrow-up", "arrow-down", "arrow-left", "arrow-right"   (pointing right by default)
//   "icon:TEXT"                       the glyphs of TEXT (UTF-8) centred, as tall as fits
// Any other name draws a filled rectangle and is logged once.
struct SpriteShape {
    enum class Kind { Rect, RoundedRect, Circle, Ring, Triangle, Arrow, Icon };
    Kind kind = Kind::Rect;
    int direction = 0;  // quarter turns clockwise from the shape's own direction
    std::u32string glyphs;

    static SpriteShape Parse(std::string_view name);
    // The shape as the batch draws it over a rectangle of the given half size (an icon's glyphs
    // are placed by whoever draws them; here it is a plain rectangle).
    ShapeBatch::Style BatchStyle(Color color, Vector2 halfSize) const;
};


}  // namespace engine
