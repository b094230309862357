#include "engine/render/SpriteShapes.h"

#include <set>

#include "engine/core/Log.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= s.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

SpriteShape SpriteShape::Parse(std::string_view name) {
    SpriteShape s;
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
        s.glyphs = DecodeUtf8(name.substr(5));
    } else {
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(name)).second)
            Log::Warning("[SpriteShape] unknown sprite \"" + std::string(name) + "\", drawn as a rectangle");
    }
    return s;
}

}  // namespace engine
