#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class FontFace;

struct TextSettings {
    std::string_view text;
    std::string_view family = "DejaVu Sans";
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // The box the text is placed in, in local space (pivot at the origin, y up).
    Rect box{};
    bool wrap = true;                // wrap at box.width
    bool truncateVertically = false; // drop lines that do not fit in box.height
    float lineSpacing = 1.0f;
    bool richText = true;
    Color color = Color::white();
};

struct LaidGlyph {
    std::uint32_t codepoint = 0;
    const FontFace* face = nullptr;
    Vector2 pen;  // baseline origin in local space (y up)
    float advance = 0;
    Color color;
};

struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float width = 0;     // advance sum, trailing spaces excluded
    float baseline = 0;  // local y of the baseline
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // spaces and newlines are not included
    std::vector<TextLine> lines;
    float lineHeight = 0;
    float width = 0;   // the widest line
    float height = 0;  // lines x line height
};

// Lays text out: rich-text colour tags, line breaks at '\n', word wrap at spaces (and between
// CJK characters, which have none), a word wider than the box broken between characters, kerning,
// alignment inside the box and vertical truncation.
TextLayoutResult LayoutText(const TextSettings& settings);

// Strips the rich-text colour tags, keeping everything else.
std::string StripRichText(std::string_view text);

// UTF-8 to code points; bad bytes become U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
