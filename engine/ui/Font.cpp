/*
 * Loads font files, answers glyph queries and picks which face draws a code point. A face keeps
 * the file's bytes for its whole life, because both the stb_truetype and the HarfBuzz objects
 * point into them. The library maps family names to paths and opens a file only when Face is first
 * asked for it; Chain and FaceFor build on Face and so trigger loading too. Registering a family
 * replaces its entry, which destroys any face loaded there, so callers compare generation() before
 * reusing a face pointer.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include <hb.h>
#include <stb_truetype.h>

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

// Holds pointers into the face's data_, so that vector must not change once Load has filled it.
// info_ is declared after data_ and is therefore destroyed first, while the bytes still exist. The
// null check covers a Load that fails before the shaping font is made.
struct FontFace::Info {
    stbtt_fontinfo info;
    hb_font_t* shaping = nullptr;
    ~Info() {
        if (shaping) hb_font_destroy(shaping);
    }
};

// Defined here because unique_ptr needs the complete Info type to destroy it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, int index) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("[FontFace] cannot open " + path);
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    face->path_ = path;
    // stb_truetype gives -1 when the index is out of range or the data is not a font, so the
    // offset is checked before InitFont uses it.
    int offset = stbtt_GetFontOffsetForIndex(face->data_.data(), index);
    face->info_ = std::make_unique<Info>();
    if (offset < 0 || !stbtt_InitFont(&face->info_->info, face->data_.data(), offset)) {
        Log::Warning("[FontFace] not a font: " + path);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info_->info, &face->ascent_, &face->descent_, &face->lineGap_);
    // HarfBuzz reads the bytes this face keeps; the blob does not copy them.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(face->data_.data()),
                                     static_cast<unsigned>(face->data_.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(std::max(0, index)));
    // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the face.
    // Dropping the local references here and below leaves the font as the owner of the whole
    // chain, released in ~Info.
    hb_blob_destroy(blob);
    face->info_->shaping = hb_font_create(hbFace);
    const int upem = static_cast<int>(hb_face_get_upem(hbFace));
    hb_face_destroy(hbFace);
    // One unit of scale per font unit makes shaped positions comparable with GlyphAdvance.
    hb_font_set_scale(face->info_->shaping, upem, upem);
    auto slash = path.find_last_of('/');
    face->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    return face;
}

// Remembers each answer, including 0 for a missing glyph, so repeated misses do not search the
// font again. The map is mutable, so this const call still writes to the face.
int FontFace::GlyphIndex(std::uint32_t codepoint) const {
    auto it = glyphIndex_.find(codepoint);
    if (it != glyphIndex_.end()) return it->second;
    int g = stbtt_FindGlyphIndex(&info_->info, static_cast<int>(codepoint));
    glyphIndex_.emplace(codepoint, g);
    return g;
}

bool FontFace::HasGlyph(std::uint32_t codepoint) const { return GlyphIndex(codepoint) != 0; }

hb_font_t* FontFace::shapingFont() const { return info_->shaping; }

int FontFace::GlyphAdvance(int glyph) const {
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info_->info, glyph, &adv, &lsb);
    return adv;
}

// Maps the em square to size: with 2048 units per em, size 16 gives 1/128, so an advance of 1024
// units becomes 8 pixels.
float FontFace::ScaleForSize(float size) const { return stbtt_ScaleForMappingEmToPixels(&info_->info, size); }

FontFace::Bitmap FontFace::RasterizeGlyph(int glyph, float pixelSize) const {
    Bitmap b;
    float scale = ScaleForSize(pixelSize);
    int x0, y0, x1, y1;
    // The box is relative to the pen on the baseline with y down, so y0 is usually negative for a
    // letter standing on the baseline. A glyph without an outline, such as a space, gives an empty
    // box and no pixels.
    stbtt_GetGlyphBitmapBox(&info_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    b.width = std::max(0, x1 - x0);
    b.height = std::max(0, y1 - y0);
    b.xoff = x0;
    b.yoff = y0;
    b.pixels.assign(static_cast<size_t>(b.width) * static_cast<size_t>(b.height), 0);
    if (b.width > 0 && b.height > 0)
        stbtt_MakeGlyphBitmap(&info_->info, b.pixels.data(), b.width, b.height, b.width, scale, scale, glyph);
    return b;
}

// --- library ------------------------------------------------------------------------------------

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    const std::string base = "/usr/share/fonts/truetype/";
    RegisterFamily("DejaVu Sans", base + "dejavu/DejaVuSans.ttf");
    RegisterFamily("DejaVu Sans Bold", base + "dejavu/DejaVuSans-Bold.ttf");
    RegisterFamily("DejaVu Sans Mono", base + "dejavu/DejaVuSansMono.ttf");
    RegisterFamily("Loma", base + "tlwg/Loma.ttf");
    RegisterFamily("WenQuanYi Micro Hei", base + "wqy/wqy-microhei.ttc", 0);
}

void FontLibrary::RegisterFamily(std::string family, std::string path, int index) {
    // A loaded face replaced: its glyphs must not be found under a later face's address.
    if (auto it = families_.find(family); it != families_.end() && it->second.face) glyphs_.SetLimits(glyphs_.pageSize(), glyphs_.maxPages());
    Family f;
    f.path = std::move(path);
    f.index = index;
    // The new entry starts with tried false, so even a family whose earlier file failed is loaded
    // again on next use.
    families_[std::move(family)] = std::move(f);
    ++generation_;
}

const FontFace* FontLibrary::Face(std::string_view family) {
    auto it = families_.find(family);
    if (it == families_.end()) {
        // An unknown name becomes the default family; the comparison stops the recursion if the
        // default itself is not registered. A known family whose file fails gives nullptr instead.
        if (family != kDefaultFamily) return Face(kDefaultFamily);
        return nullptr;
    }
    Family& f = it->second;
    if (!f.tried) {
        // Set before loading, so a failed file is opened and logged once, not on every call.
        f.tried = true;
        f.face = FontFace::Load(f.path, f.index);
    }
    return f.face.get();
}

std::vector<const FontFace*> FontLibrary::Chain(std::string_view family) {
    std::vector<const FontFace*> chain;
    for (std::string_view name : {family, std::string_view("Loma"), std::string_view("WenQuanYi Micro Hei")}) {
        const FontFace* f = Face(name);
        // Two names can lead to one face: "Loma" gives Loma then WenQuanYi, without Loma twice.
        if (f && std::find(chain.begin(), chain.end(), f) == chain.end()) chain.push_back(f);
    }
    return chain;
}

bool FontLibrary::ReportMissingGlyph(std::string_view family, std::uint32_t codepoint) {
    // The set insertion is the once-only test: it fails when this pair was already reported.
    if (!missing_.emplace(std::string(family), codepoint).second) return false;
    char cp[16];
    std::snprintf(cp, sizeof cp, "U+%04X", static_cast<unsigned>(codepoint));
    Log::Warning("[Font] no glyph for " + std::string(cp) + " in " + std::string(family) +
                 " or its fallbacks: it draws as a box");
    return true;
}

const FontFace* FontLibrary::FaceFor(std::uint32_t codepoint, std::string_view family) {
    const FontFace* primary = Face(family);
    // Saves building the chain vector in the common case. The chain is still searched when the
    // primary failed to load, and the result is nullptr if nothing there has the glyph either.
    if (primary && primary->HasGlyph(codepoint)) return primary;
    for (const FontFace* f : Chain(family))
        if (f->HasGlyph(codepoint)) return f;
    return primary;
}

}  // namespace engine
