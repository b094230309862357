/*
 * Packs glyph bitmaps into pages and remembers where each one went. A lookup first advances the
 * frame, then returns the stored place or rasterises the glyph, finds a page through PageFor and
 * copies the bitmap in at that page's pen. Pages fill in rows from the top, with one empty pixel
 * around and between glyphs. lastUsed decides which page may be emptied, so text drawn from stored
 * places must call MarkUsed in each frame it is drawn. Emptying also drops the page's keys from
 * the map, so no lookup returns a place that was overwritten.
 */
#include "engine/ui/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/time/Time.h"
#include "engine/ui/Font.h"

namespace engine {

size_t GlyphCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.face);
    // Pixel size and code point fill separate halves of one 64-bit value, so they cannot overlap
    // before hashing.
    h ^= std::hash<std::uint64_t>()((static_cast<std::uint64_t>(k.pixelSize) << 32) | k.codepoint) + 0x9e3779b97f4a7c15ull +
         (h << 6) + (h >> 2);
    return h;
}

GlyphCache::GlyphCache() = default;

void GlyphCache::SetLimits(int pageSize, int maxPages) {
    // The minimum of 16 leaves 14 pixels for a glyph between its borders. Page buffers are sized
    // from pageSize_, so a change has to discard them all.
    pageSize_ = std::max(16, pageSize);
    maxPages_ = std::max(1, maxPages);
    Reset();
}

void GlyphCache::Reset() {
    pages_.clear();
    glyphs_.clear();
    ++generation_;
}

// Tries the current row, then a new one below it. On a 16-pixel page with the pen at 1, a width of
// 14 just fits: 1 + 14 + 1 = 16.
bool GlyphCache::Fits(const Page& p, int w, int h) const {
    if (p.penX + w + 1 <= pageSize_ && p.penY + std::max(p.rowHeight, h) + 1 <= pageSize_) return true;
    return w + 2 <= pageSize_ && p.penY + p.rowHeight + 1 + h + 1 <= pageSize_;
}

void GlyphCache::Empty(int index) {
    Page& p = pages_[static_cast<size_t>(index)];
    for (const Key& k : p.keys) glyphs_.erase(k);
    p.keys.clear();
    // Cleared, so that no old glyph shows through the gaps between the new ones.
    std::fill(p.pixels.begin(), p.pixels.end(), 0);
    p.penX = p.penY = 1;
    p.rowHeight = 0;
    p.dirtyY0 = 0;
    // The whole page counts as written, so the renderer's copy loses the old glyphs too.
    p.dirtyY1 = pageSize_;
    p.emptiedAt = ++generation_;
}

int GlyphCache::PageFor(int w, int h) {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (Fits(pages_[i], w, h)) return static_cast<int>(i);
    // Full: the page drawn longest ago gives way, unless all were drawn this frame.
    if (static_cast<int>(pages_.size()) >= maxPages_) {
        int oldest = -1;
        for (size_t i = 0; i < pages_.size(); ++i)
            if (pages_[i].lastUsed != frame_ &&
                (oldest < 0 || pages_[i].lastUsed < pages_[static_cast<size_t>(oldest)].lastUsed))
                oldest = static_cast<int>(i);
        if (oldest >= 0) {
            Empty(oldest);
            return oldest;
        }
    }
    // Growing the vector can move the pages, so references to a Page must be taken after this
    // call, as Lookup does.
    Page& p = pages_.emplace_back();
    p.pixels.assign(static_cast<size_t>(pageSize_) * static_cast<size_t>(pageSize_), 0);
    p.lastUsed = frame_;
    // Marks places remembered from an earlier page at this index as out of date.
    p.emptiedAt = generation_;
    p.dirtyY1 = pageSize_;  // a new layer has no defined pixels yet
    return static_cast<int>(pages_.size()) - 1;
}

GlyphCache::Glyph GlyphCache::Get(const FontFace& face, int pixelSize, std::uint32_t codepoint) {
    return Lookup(face, pixelSize, codepoint, -1);
}

GlyphCache::Glyph GlyphCache::GetGlyph(const FontFace& face, int pixelSize, int glyph) {
    // The high bit keeps glyph 65 apart from code point 65 in the same map.
    return Lookup(face, pixelSize, kGlyphIndexKey | static_cast<std::uint32_t>(std::max(0, glyph)), std::max(0, glyph));
}

GlyphCache::Glyph GlyphCache::Lookup(const FontFace& face, int pixelSize, std::uint32_t codepoint, int glyph) {
    Tick();
    Key key{&face, pixelSize, codepoint};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        if (it->second.page >= 0) pages_[static_cast<size_t>(it->second.page)].lastUsed = frame_;
        return it->second;
    }
    if (glyph < 0) glyph = face.GlyphIndex(codepoint);
    Glyph g;
    // Taken at the requested size before any shrinking, so scale applies to the bitmap and not to
    // the advance.
    g.advance = static_cast<float>(face.GlyphAdvance(glyph)) * face.ScaleForSize(static_cast<float>(pixelSize));
    FontFace::Bitmap bmp = face.RasterizeGlyph(glyph, static_cast<float>(pixelSize));
    int largest = std::max(bmp.width, bmp.height);
    if (largest + 2 > pageSize_) {
        // Larger than a page: a smaller bitmap drawn at full size, blurred but never lost.
        float shrink = static_cast<float>(pageSize_ - 2) / static_cast<float>(largest);
        // On a 1024 page, a glyph 1600 pixels tall at size 2000 is redone at floor(2000 * 1022 /
        // 1600) = 1277, with a scale of about 1.57.
        float smaller = std::floor(static_cast<float>(pixelSize) * shrink);
        bmp = face.RasterizeGlyph(glyph, std::max(1.0f, smaller));
        g.scale = static_cast<float>(pixelSize) / std::max(1.0f, smaller);
    }
    g.width = bmp.width;
    g.height = bmp.height;
    g.xoff = bmp.xoff;
    g.yoff = bmp.yoff;
    if (g.width > 0 && g.height > 0 && g.width + 2 <= pageSize_ && g.height + 2 <= pageSize_) {
        int index = PageFor(g.width, g.height);
        Page& p = pages_[static_cast<size_t>(index)];
        // Width alone decides the wrap: if the glyph fits across but is too tall for this row, it
        // would not fit in a lower row either, and Fits would have refused the page.
        if (p.penX + g.width + 1 > pageSize_) {
            p.penX = 1;
            p.penY += p.rowHeight + 1;
            p.rowHeight = 0;
        }
        g.page = index;
        g.x = p.penX;
        g.y = p.penY;
        for (int y = 0; y < g.height; ++y)
            std::memcpy(&p.pixels[static_cast<size_t>(g.y + y) * static_cast<size_t>(pageSize_) + static_cast<size_t>(g.x)],
                        &bmp.pixels[static_cast<size_t>(y) * static_cast<size_t>(g.width)], static_cast<size_t>(g.width));
        p.penX += g.width + 1;
        p.rowHeight = std::max(p.rowHeight, g.height);
        // An empty band is replaced, not merged, since its zeros would stretch the upload up to
        // row 0.
        if (p.dirtyY1 <= p.dirtyY0) {
            p.dirtyY0 = g.y;
            p.dirtyY1 = g.y + g.height;
        } else {
            p.dirtyY0 = std::min(p.dirtyY0, g.y);
            p.dirtyY1 = std::max(p.dirtyY1, g.y + g.height);
        }
        p.lastUsed = frame_;
        p.keys.push_back(key);
    }
    // Glyphs with no bitmap are stored as well, so a space is not rasterised again.
    glyphs_.emplace(key, g);
    return g;
}

void GlyphCache::Tick() {
    unsigned now = static_cast<unsigned>(Time::frameCount()) + 1;
    if (now == frame_) return;
    frame_ = now;
    // Pages made past the bound for one crowded frame are given back once a while unused.
    while (static_cast<int>(pages_.size()) > maxPages_ && frame_ - pages_.back().lastUsed > 60) {
        Empty(static_cast<int>(pages_.size()) - 1);
        pages_.pop_back();
    }
}

void GlyphCache::MarkUsed(const std::vector<int>& pages) {
    // Tick may drop pages, so the indices are checked after it.
    Tick();
    for (int p : pages)
        if (p >= 0 && p < pageCount()) pages_[static_cast<size_t>(p)].lastUsed = frame_;
}

bool GlyphCache::TakeDirtyRows(int page, int& y0, int& y1) {
    Page& p = pages_[static_cast<size_t>(page)];
    if (p.dirtyY1 <= p.dirtyY0) return false;
    y0 = p.dirtyY0;
    y1 = p.dirtyY1;
    // Taking the band clears it, so a caller that does not upload these rows will not be told of
    // them again.
    p.dirtyY0 = p.dirtyY1 = 0;
    return true;
}

}  // namespace engine
