/*
 * Turns a sprite name into something the shape batch can draw. Parse reads the name into a kind, a
 * direction and, for icons, the glyphs; BatchStyle then combines that with a color and half size
 * into a batch style.
 */
#include "engine/render/SpriteShapes.h"

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace engine {

SpriteShape SpriteShape::Parse(std::string_view name) {
    SpriteShape s;
    // Matches the bare base name or base, dash, direction, and writes to `s` only on a match,
    // which is why the branch that calls it below has an empty body. Comparing the sizes first
    // keeps the index of the dash in range.
    auto directional = [&](std::string_view base, Kind kind, const char* const names[4]) {
        if (name == base) {
            s.kind = kind;
            s.direction = 0;
            return true;
        }
        for (int d = 0; d < 4; ++d)
            if (name.size() == base.size() + 1 + std::string_view(names[d]).size() &&
                name.substr(0, base.size()) == base && name[base.size()] == '-' &&
                name.substr(base.size() + 1) == names[d]) {
                s.kind = kind;
                s.direction = d;
                return true;
            }
        return false;
    };
    // Both lists run clockwise from the shape's own direction, so the index is the number of
    // quarter turns: "triangle-left" gives 3, "arrow-left" gives 2. Reordering them would turn the
    // shapes.
    static const char* const kFromUp[4] = {"up", "right", "down", "left"};
    static const char* const kFromRight[4] = {"right", "down", "left", "up"};
    if (name.empty() || name == "rect" || name == "square") return s;
    if (name == "rounded") {
        s.kind = Kind::RoundedRect;
    } else if (name == "circle" || name == "dot") {
        s.kind = Kind::Circle;
    } else if (name == "ring") {
        s.kind = Kind::Ring;
    } else if (directional("triangle", Kind::Triangle, kFromUp) ||
               directional("arrow", Kind::Arrow, kFromRight)) {
    } else if (name.substr(0, 5) == "icon:") {
        s.kind = Kind::Icon;
        auto codepoints = DecodeUtf8(name.substr(5));
        s.glyphs.assign(codepoints.begin(), codepoints.end());
    } else {
        // Kept between calls; insert reports true only for a new name, which limits the warning to
        // once per name.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(name)).second)
            Log::Warning("[SpriteShape] unknown sprite \"" + std::string(name) + "\", drawn as a rectangle");
    }
    return s;
}

ShapeBatch::Style SpriteShape::BatchStyle(Color color, Vector2 halfSize) const {
    ShapeBatch::Style s;
    s.color = color;
    // A negative half size counts as its magnitude, so the corner radius below cannot go negative.
    s.halfSize = {std::fabs(halfSize.x), std::fabs(halfSize.y)};
    s.direction = direction;
    switch (kind) {
        case SpriteShape::Kind::Rect:
        case SpriteShape::Kind::Icon:
            break;
        case SpriteShape::Kind::RoundedRect:
            s.kind = ShapeBatch::Kind::RoundedRect;
            // Half of the shorter half size: for 40 by 10 the radius is 5, a quarter of the full
            // short side of 20.
            s.radius = std::min(s.halfSize.x, s.halfSize.y) * 0.5f;
            break;
        case SpriteShape::Kind::Circle:
            s.kind = ShapeBatch::Kind::Ellipse;
            break;
        case SpriteShape::Kind::Ring:
            s.kind = ShapeBatch::Kind::Ring;
            s.thickness = 0.15f;
            break;
        case SpriteShape::Kind::Triangle:
            s.kind = ShapeBatch::Kind::Triangle;
            break;
        case SpriteShape::Kind::Arrow:
            s.kind = ShapeBatch::Kind::Arrow;
            break;
    }
    return s;
}

}  // namespace engine
