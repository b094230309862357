#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

// Every rasterised glyph of every face and pixel size, packed into square 8-bit pages of one
// size, so the renderer holds them in one array texture (a page is a layer) and draws all the
// text of a screen without switching textures.
//
// Bounded: past `maxPages` a new glyph takes the place of the page least recently used, unless
// every page was drawn this frame, in which case one more page is made (text is never dropped to
// stay within the bound); such extra pages are emptied again once they go unused. A glyph larger
// than a page is rasterised smaller and drawn scaled up. Emptying a page raises generation():
// whatever holds glyph places from before (the UI's draw lists) must ask again.
//
// Each page keeps the band of rows written since the renderer last took it, so uploads are partial.
class GlyphCache {
public:
    struct Glyph {
        int page = -1;                       // -1: nothing to draw (a space, a missing bitmap)
        int x = 0, y = 0, width = 0, height = 0;  // in the page, pixels, y down
        int xoff = 0, yoff = 0;              // from the pen to the bitmap's top-left, y down, pixels
        float advance = 0;                   // pixels
        float scale = 1;                     // drawn size / bitmap size (1 unless shrunk to fit)
    };

    GlyphCache();

    // Rasterises on first use; marks its page as drawn this frame.
    Glyph Get(const FontFace& face, int pixelSize, std::uint32_t codepoint);
    // The same by the face's glyph index (what shaping gives: marks, ligatures, contextual forms
    // have no code point of their own).
    Glyph GetGlyph(const FontFace& face, int pixelSize, int glyph);

    // Marks pages drawn this frame without looking glyphs up (draw lists kept from earlier frames).
    void MarkUsed(const std::vector<int>& pages);

    int pageSize() const { return pageSize_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int maxPages() const { return maxPages_; }
    const std::vector<std::uint8_t>& pagePixels(int page) const { return pages_[static_cast<std::size_t>(page)].pixels; }
    // The rows written since the last call: [y0, y1); false when none.
    bool TakeDirtyRows(int page, int& y0, int& y1);
    unsigned generation() const { return generation_; }
    // The generation at which the page was last emptied (0: never).
    unsigned emptiedAt(int page) const {
        return page >= 0 && page < pageCount() ? pages_[static_cast<std::size_t>(page)].emptiedAt : generation_;
    }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }

    // Page size and soft bound (tests; the defaults are 1024 and 8). Empties the cache.
    void SetLimits(int pageSize, int maxPages);

private:
    struct Key {
        const FontFace* face;
        int pixelSize;
        std::uint32_t codepoint;
        bool operator==(const Key& o) const {
            return face == o.face && pixelSize == o.pixelSize && codepoint == o.codepoint;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Page {
        std::vector<std::uint8_t> pixels;
        int penX = 1, penY = 1, rowHeight = 0;
        unsigned lastUsed = 0;
        unsigned emptiedAt = 0;
        int dirtyY0 = 0, dirtyY1 = 0;
        std::vector<Key> keys;
    };
    // Key codepoints with this bit set are glyph indices (code points end at 0x10FFFF).
    static constexpr std::uint32_t kGlyphIndexKey = 0x80000000u;
    Glyph Lookup(const FontFace& face, int pixelSize, std::uint32_t key, int glyph);
    bool Fits(const Page& p, int w, int h) const;
    int PageFor(int w, int h);
    void Empty(int page);
    void Reset();
    // Frames are the game's (Time::frameCount()): a page not marked in a frame is unused in it.
    void Tick();

    int pageSize_ = 1024;
    int maxPages_ = 8;
    std::vector<Page> pages_;
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    unsigned frame_ = 1;
    unsigned generation_ = 1;
};

}  // namespace engine
