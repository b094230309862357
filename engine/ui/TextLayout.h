#pragma once
#include <cstddef>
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
    std::uint32_t codepoint = 0;  // the character it draws (a cluster's first, for ligatures)
    int glyph = 0;                // the face's glyph index, as shaping chose it (0: the missing box)
    const FontFace* face = nullptr;
    Vector2 pen;  // where the glyph's origin goes in local space (y up): mark offsets included
    float advance = 0;
    Color color;
};

struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float width = 0;     // advance sum, trailing spaces excluded
    float baseline = 0;  // local y of the baseline
    float ascent = 0;    // baseline to the line's top: the tallest of the faces it uses
    float height = 0;    // from its faces' ascent, descent and gap, times the line spacing
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // spaces, newlines and other invisible characters are not included
    std::vector<TextLine> lines;
    float lineHeight = 0;  // the primary face's; a line using fallback faces may be taller
    float width = 0;       // the widest line
    float height = 0;      // the lines' heights summed
};

// Lays text out: rich-text colour tags; shaping with HarfBuzz in runs of one face and script (the
// family's face, or the first fallback with the glyph; kerning, ligatures, Thai marks placed);
// lines end at '\n' and wrap where FindLineBreaks allows, a word wider than the box cut between
// clusters (never inside a base and its marks); each line as tall as the tallest face it uses
// (never less than the primary's); alignment inside the box and vertical truncation. A character
// no face has is logged once and drawn as the primary face's box.
//
// Each paragraph's shaping and break opportunities are kept (keyed by its characters, family and
// size; least recently used dropped past a bound; emptied when the FontLibrary's families change),
// so laying the same text out again costs only the line filling and placement. The results are
// the same with the cache on or off. Main thread only, like the FontLibrary.
TextLayoutResult LayoutText(const TextSettings& settings);

struct ShapeCacheStats {
    size_t entries = 0;     // paragraphs held
    size_t characters = 0;  // their characters together
    size_t hits = 0, misses = 0;  // since the start
};
// The bounds: a paragraph longer than the characters bound is laid out without being kept.
inline constexpr size_t kShapeCacheMaxEntries = 512;
inline constexpr size_t kShapeCacheMaxCharacters = 64 * 1024;  // about 4 MB of shaped glyphs and breaks
// On by default; turning it off empties it and every layout shapes afresh (benches, tests).
void SetShapeCacheEnabled(bool enabled);
void ClearShapeCache();
ShapeCacheStats GetShapeCacheStats();

// Strips the rich-text colour tags, keeping everything else.
std::string StripRichText(std::string_view text);

}  // namespace engine
