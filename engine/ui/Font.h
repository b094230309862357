#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ui/GlyphCache.h"

struct hb_font_t;

namespace engine {

// One face of a TrueType file (.ttf, or one index of a .ttc), rasterised with stb_truetype and
// shaped with HarfBuzz (both read the same bytes, and agree on glyph indices). Metrics are in font
// units; multiply by ScaleForSize(size) for canvas units at a font size (the em size).
class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // nullptr (logged) when the file is missing or not a font.
    static std::unique_ptr<FontFace> Load(const std::string& path, int index = 0);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool HasGlyph(std::uint32_t codepoint) const;
    float ScaleForSize(float size) const;
    // Font units.
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }  // negative
    int lineGap() const { return lineGap_; }
    // 0 (the face's "missing" box) when the face has no glyph for the code point.
    int GlyphIndex(std::uint32_t codepoint) const;
    int GlyphAdvance(int glyph) const;
    // The HarfBuzz font, scaled to font units (positions come back in font units).
    hb_font_t* shapingFont() const;

    struct Bitmap {
        int width = 0, height = 0;
        int xoff = 0, yoff = 0;  // pixels from the pen position to the top-left, y down
        std::vector<std::uint8_t> pixels;
    };
    // Renders one glyph at a pixel size (the em size in pixels) as 8-bit coverage.
    Bitmap RasterizeGlyph(int glyph, float pixelSize) const;

private:
    FontFace() = default;

    std::string name_, path_;
    std::vector<unsigned char> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable std::unordered_map<std::uint32_t, int> glyphIndex_;
};

// The process-wide fonts: families by name, each with its fallback chain, and the glyph cache.
// Faces load on first use from the system's font folders.
class FontLibrary {
public:
    static FontLibrary& Get();

    static constexpr const char* kDefaultFamily = "DejaVu Sans";

    // Known families: "DejaVu Sans", "DejaVu Sans Bold", "DejaVu Sans Mono", "Loma",
    // "WenQuanYi Micro Hei". nullptr (logged once) when the file is missing.
    const FontFace* Face(std::string_view family);
    // The family first, then Loma (Thai), then WenQuanYi Micro Hei (CJK and Hangul).
    std::vector<const FontFace*> Chain(std::string_view family);
    // The first face of the chain that has the glyph; the primary face when none has it.
    const FontFace* FaceFor(std::uint32_t codepoint, std::string_view family);
    // Every rasterised glyph, in pages shared by all faces and sizes.
    GlyphCache& glyphs() { return glyphs_; }

    // Logs, once per family and code point, that no face of the family's chain has a glyph for
    // it (it draws as the primary face's box). Returns whether this call logged.
    bool ReportMissingGlyph(std::string_view family, std::uint32_t codepoint);

    // Adds or replaces a family (tests, game fonts).
    void RegisterFamily(std::string family, std::string path, int index = 0);
    // Raised by every RegisterFamily: whatever kept faces or what they shaped must look again.
    std::uint64_t generation() const { return generation_; }

private:
    FontLibrary();
    struct Family {
        std::string path;
        int index = 0;
        std::unique_ptr<FontFace> face;
        bool tried = false;
    };
    std::map<std::string, Family, std::less<>> families_;
    GlyphCache glyphs_;
    std::set<std::pair<std::string, std::uint32_t>> missing_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
