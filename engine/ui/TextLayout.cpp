#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include <hb.h>

#include <cstring>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/core/Utf8.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Font.h"
#include "engine/ui/LineBreaks.h"

namespace engine {

namespace {

// Characters from `from` on (to the next run) have this colour.
struct ColorRun {
    size_t from;
    Color color;
};

bool ParseColorValue(std::string_view v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') return Color::TryParseHtml(v, out);
    struct Named {
        const char* name;
        Color c;
    };
    static const Named names[] = {{"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},
                                  {"lime", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},
                                  {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
                                  {"yellow", {1, 1, 0, 1}},     {"orange", {1, 0.647f, 0, 1}},
                                  {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                  {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}}};
    for (auto& n : names)
        if (v == n.name) {
            out = n.c;
            return true;
        }
    return false;
}

// Splits off colour tags: emit(piece, colour) for each piece of UTF-8 between tags, in order. A tag
// that does not parse stays in the text as typed.
template <class Emit>
void ScanRich(std::string_view text, bool rich, Color base, Emit&& emit) {
    std::vector<Color> stack{base};
    // The text between two tags that parse is one piece of the input (a tag that does not parse
    // stays in it), so it is decoded where it lies.
    size_t plainFrom = 0;
    auto flush = [&](size_t to) {
        if (to > plainFrom) emit(text.substr(plainFrom, to - plainFrom), stack.back());
    };
    size_t i = rich ? text.find('<') : std::string_view::npos;
    while (i != std::string_view::npos) {
        size_t close = text.find('>', i);
        if (close == std::string_view::npos) break;  // no tag can close after this either
        std::string_view tag = text.substr(i + 1, close - i - 1);
        size_t next = i + 1;
        if (tag.substr(0, 6) == "color=") {
            Color c;
            if (ParseColorValue(tag.substr(6), c)) {
                flush(i);
                c.a *= base.a;  // fades of the whole text still apply to coloured spans
                stack.push_back(c);
                plainFrom = next = close + 1;
            }
        } else if (tag == "/color" && stack.size() > 1) {
            flush(i);
            stack.pop_back();
            plainFrom = next = close + 1;
        }
        i = text.find('<', next);
    }
    flush(text.size());
}

bool IsSpace(std::uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters that draw nothing and that shaping hides when a face lacks them: never "missing".
bool IsDefaultIgnorable(std::uint32_t c) {
    if (c < 0x7F) return c < 0x20;  // the common case first
    return (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x34F || c == 0x61C || (c >= 0x115F && c <= 0x1160) ||
           (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0xE0000 && c <= 0xE0FFF);
}

hb_unicode_funcs_t* Unicode() { return hb_unicode_funcs_get_default(); }

// Marks and joiners belong with the character before them: they are shaped in its face.
bool AttachesToPrevious(std::uint32_t c) {
    if (c < 0x80) return false;  // ASCII has no marks or joiners
    switch (hb_unicode_general_category(Unicode(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
    }
}

// Punctuation no line should start with, even when a word too long for the box is cut.
bool ShouldNotStartALine(std::uint32_t c) {
    switch (hb_unicode_general_category(Unicode(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_CLOSE_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_FINAL_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_PUNCTUATION:
            return true;
        default:
            return false;
    }
}

bool IsRealScript(hb_script_t s) { return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN; }

hb_script_t ScriptOf(std::uint32_t c) {
    // In ASCII only the letters have a script (Latin); digits, punctuation and controls are common.
    if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? HB_SCRIPT_LATIN : HB_SCRIPT_COMMON;
    return hb_unicode_script(Unicode(), c);
}

// One glyph as shaping placed it, in font units scaled to canvas units.
struct ShapedGlyph {
    int glyph = 0;
    const FontFace* face = nullptr;
    std::uint32_t cluster = 0;  // index of the cluster's first character in the paragraph
    std::uint32_t character = 0;  // index of the character it draws (see LaidGlyph::codepoint)
    bool drawn = false;  // not a space, an ignorable character or a glyph of no face
    float advance = 0, dx = 0, dy = 0;
};

// Everything about a paragraph that depends on its characters, family and size alone: what a
// layout may reuse whatever the box, alignment or colours.
struct ShapedParagraph {
    std::vector<ShapedGlyph> glyphs;
    std::vector<float> clusterAdvance;  // per character: its cluster's advance where one starts, else 0
    std::vector<char> clusterStart;     // per character, and one more (set) past the end
    std::vector<std::uint32_t> clusters;  // the characters that start one, in order, then the end
    std::vector<char> breaks;           // FindLineBreaks', found on the first layout that wraps
    bool breaksFound = false;
};

hb_buffer_t* ShapingBuffer() {
    static std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(), hb_buffer_destroy);
    return buffer.get();
}

// Shapes text[start, end) in one face, with the paragraph around it as context (tabs already
// spaces in it; `typed`, when it had any, has them), and adds the glyphs to the paragraph's clusters.
void ShapeRun(const std::vector<std::uint32_t>& text, const std::vector<std::uint32_t>* typed, size_t start,
              size_t end, const FontFace& face, float size, ShapedParagraph& out) {
    hb_buffer_t* buf = ShapingBuffer();
    hb_buffer_clear_contents(buf);
    hb_buffer_add_codepoints(buf, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(start),
                             static_cast<int>(end - start));
    // The game's languages all run left to right; there is no bidirectional reordering.
    hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(face.shapingFont(), buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    const float sc = face.ScaleForSize(size);
    for (unsigned i = 0; i < n; ++i) {
        ShapedGlyph& g = out.glyphs.emplace_back();
        g.glyph = static_cast<int>(info[i].codepoint);
        g.face = &face;
        g.cluster = info[i].cluster;
        g.advance = static_cast<float>(pos[i].x_advance) * sc;
        g.dx = static_cast<float>(pos[i].x_offset) * sc;
        g.dy = static_cast<float>(pos[i].y_offset) * sc;
        if (typed && (*typed)[g.cluster] == '\t') g.advance *= 4.0f;
        out.clusterAdvance[g.cluster] += g.advance;
    }
}

// Faces, shaping and cluster bounds of one paragraph. Reports characters no face has.
void ShapeParagraph(const std::vector<std::uint32_t>& text, std::string_view family,
                    const std::vector<const FontFace*>& chain, const FontFace* primary, float size,
                    ShapedParagraph& out) {
    FontLibrary& fonts = FontLibrary::Get();
    const size_t n = text.size();
    // Faces: the first of the family's chain with the glyph; marks stay in their base's face.
    std::vector<const FontFace*> faces(n, nullptr);
    // FontLibrary::FaceFor over a chain looked up once, remembered for the paragraph's recent
    // characters: text draws on few of them again and again.
    // The Unicode properties the runs need are remembered with it, so each character's are asked
    // of the tables once, not once a use.
    struct Choice {
        std::uint32_t cp = 0xFFFFFFFFu;
        const FontFace* face = nullptr;
        bool has = false;       // whether the face has it (else no face has: the primary's box)
        bool attaches = false;  // AttachesToPrevious
        bool looked = false;    // face and has found (marks in their base's face need neither)
        hb_script_t script = HB_SCRIPT_COMMON;
        const FontFace* baseFace = nullptr;  // a face asked whether it has this mark...
        bool baseHas = false;                // ...and its answer
    };
    Choice recent[128];
    std::vector<hb_script_t> scripts(n);
    for (size_t i = 0; i < n; ++i) {
        std::uint32_t cp = text[i] == '\t' ? ' ' : text[i];
        Choice& c = recent[cp & 127];
        if (c.cp != cp) c = {cp, primary, false, AttachesToPrevious(cp), false, ScriptOf(cp), nullptr, false};
        scripts[i] = c.script;
        if (i > 0 && faces[i - 1] && c.attaches) {
            if (c.baseFace != faces[i - 1]) {
                c.baseFace = faces[i - 1];
                c.baseHas = c.baseFace->HasGlyph(cp);
            }
            if (c.baseHas) {
                faces[i] = faces[i - 1];
                continue;
            }
        }
        if (!c.looked) {
            c.looked = true;
            for (const FontFace* f : chain)
                if (f->HasGlyph(cp)) {
                    c.face = f;
                    c.has = true;
                    break;
                }
            if (c.face && !c.has && !IsDefaultIgnorable(cp)) fonts.ReportMissingGlyph(family, cp);
        }
        faces[i] = c.face;
    }

    // Shape runs of one face and one script; tabs shape as spaces four spaces wide.
    std::vector<std::uint32_t> withTabs;
    if (std::find(text.begin(), text.end(), '\t') != text.end()) {
        withTabs = text;
        std::replace(withTabs.begin(), withTabs.end(), std::uint32_t('\t'), std::uint32_t(' '));
    }
    const std::vector<std::uint32_t>& shapingText = withTabs.empty() ? text : withTabs;
    std::vector<ShapedGlyph>& shaped = out.glyphs;
    shaped.clear();
    out.breaks.clear();
    out.breaksFound = false;
    shaped.reserve(n);
    out.clusterAdvance.assign(n, 0.0f);
    out.clusterStart.assign(n + 1, 0);
    out.clusterStart[n] = 1;
    for (size_t i = 0; i < n;) {
        hb_script_t script = scripts[i];
        size_t end = i + 1;
        while (end < n && faces[end] == faces[i]) {
            hb_script_t next = scripts[end];
            if (IsRealScript(next)) {
                if (IsRealScript(script) && next != script) break;
                script = next;
            }
            ++end;
        }
        if (faces[i]) {
            ShapeRun(shapingText, withTabs.empty() ? nullptr : &text, i, end, *faces[i], size, out);
        } else {
            for (size_t k = i; k < end; ++k) {
                ShapedGlyph& g = shaped.emplace_back();
                g.cluster = static_cast<std::uint32_t>(k);
                g.advance = size * 0.5f * (text[k] == '\t' ? 4.0f : 1.0f);
                out.clusterAdvance[k] += g.advance;
            }
        }
        i = end;
    }
    // The clusters, and the character each glyph draws: its own where a cluster maps one to one
    // (a base and its marks), else the cluster's first. Left to right, clusters only grow along
    // the glyphs and a cluster's glyphs are next to each other, so each group of glyphs is one
    // cluster, which ends where the next group's starts.
    out.clusters.clear();
    for (size_t k = 0; k < shaped.size();) {
        const std::uint32_t cluster = shaped[k].cluster;
        size_t last = k + 1;
        while (last < shaped.size() && shaped[last].cluster == cluster) ++last;
        const size_t clusterEnd = last < shaped.size() ? shaped[last].cluster : n;
        out.clusterStart[cluster] = 1;
        out.clusters.push_back(cluster);
        const bool oneToOne = last - k == clusterEnd - cluster;
        const bool drawn = !IsSpace(text[cluster]) && !IsDefaultIgnorable(text[cluster]);
        for (size_t j = k; j < last; ++j) {
            shaped[j].character = oneToOne ? cluster + static_cast<std::uint32_t>(j - k) : cluster;
            shaped[j].drawn = drawn && shaped[j].face;
        }
        k = last;
    }
    out.clusters.push_back(static_cast<std::uint32_t>(n));
}

// Shaped paragraphs kept between layouts, so a label laid out again (every frame, for another
// box, colour or alignment, or for its preferred size) is neither shaped nor searched for breaks
// again. The key is all that shaping reads: the characters (colour tags removed), the family and
// the size; there are no per-text features, and direction and language are the same for every
// text. Least recently used entries go past a bound on entries and on characters held. Faces
// registered or replaced in the FontLibrary empty it (entries point at faces). Main thread only,
// as the FontLibrary and the shaping buffer are: no locks.
class ShapeCache {
public:
    static ShapeCache& Get() {
        static ShapeCache cache;
        return cache;
    }

    // The paragraph's entry, made (shaped) on a miss; nullptr when the cache is off or the
    // paragraph alone is past the bound.
    ShapedParagraph* Find(const std::vector<std::uint32_t>& text, std::string_view family, float size,
                          bool& fresh) {
        fresh = false;
        if (!enabled_ || text.size() > kMaxCharacters) return nullptr;
        const std::uint64_t generation = FontLibrary::Get().generation();
        if (generation != generation_) {
            Clear();
            generation_ = generation;
        }
        const std::uint64_t hash = Hash(text, family, size);
        auto [first, last] = index_.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            Entry& e = *it->second;
            if (e.size == size && e.family == family && e.text == text) {
                ++stats_.hits;
                entries_.splice(entries_.begin(), entries_, it->second);
                return &e.shaped;
            }
        }
        ++stats_.misses;
        while (!entries_.empty() && (entries_.size() >= kMaxEntries || characters_ + text.size() > kMaxCharacters))
            Evict();
        Entry& e = entries_.emplace_front();
        e.hash = hash;
        e.text = text;
        e.family = family;
        e.size = size;
        characters_ += text.size();
        index_.emplace(hash, entries_.begin());
        fresh = true;
        return &e.shaped;
    }

    void Clear() {
        index_.clear();
        entries_.clear();
        characters_ = 0;
    }
    void SetEnabled(bool on) {
        enabled_ = on;
        if (!on) Clear();
    }
    ShapeCacheStats Stats() const {
        ShapeCacheStats s = stats_;
        s.entries = entries_.size();
        s.characters = characters_;
        return s;
    }

    static constexpr size_t kMaxEntries = kShapeCacheMaxEntries;
    static constexpr size_t kMaxCharacters = kShapeCacheMaxCharacters;

private:
    struct Entry {
        std::uint64_t hash = 0;
        std::vector<std::uint32_t> text;
        std::string family;
        float size = 0;
        ShapedParagraph shaped;
    };
    using Iterator = std::list<Entry>::iterator;

    static std::uint64_t Hash(const std::vector<std::uint32_t>& text, std::string_view family, float size) {
        // FNV-1a over the code points, then the family and size mixed in.
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint32_t c : text) h = (h ^ c) * 1099511628211ull;
        h ^= std::hash<std::string_view>()(family) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        std::uint32_t bits;
        std::memcpy(&bits, &size, sizeof bits);
        return (h ^ bits) * 1099511628211ull;
    }

    void Evict() {
        Iterator victim = std::prev(entries_.end());
        auto [first, last] = index_.equal_range(victim->hash);
        for (auto it = first; it != last; ++it)
            if (it->second == victim) {
                index_.erase(it);
                break;
            }
        characters_ -= victim->text.size();
        entries_.erase(victim);
    }

    bool enabled_ = true;
    std::uint64_t generation_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_multimap<std::uint64_t, Iterator> index_;
    size_t characters_ = 0;
    ShapeCacheStats stats_;
};

struct LineMetrics {
    float ascent = 0, descent = 0, gap = 0;
    void Add(const FontFace& f, float size) {
        float sc = f.ScaleForSize(size);
        ascent = std::max(ascent, static_cast<float>(f.ascent()) * sc);
        descent = std::max(descent, -static_cast<float>(f.descent()) * sc);
        gap = std::max(gap, static_cast<float>(f.lineGap()) * sc);
    }
};

// One line before placement: its glyphs (already in the result, pens from the line's start and
// its baseline) and the faces it uses.
struct PendingLine {
    size_t firstGlyph = 0, glyphCount = 0;
    float width = 0;
    LineMetrics metrics;
};

}  // namespace

void SetShapeCacheEnabled(bool enabled) { ShapeCache::Get().SetEnabled(enabled); }
void ClearShapeCache() { ShapeCache::Get().Clear(); }
ShapeCacheStats GetShapeCacheStats() { return ShapeCache::Get().Stats(); }

std::string StripRichText(std::string_view text) {
    std::string out;
    std::vector<std::uint32_t> cps;
    ScanRich(text, true, Color::white(), [&](std::string_view piece, Color) {
        for (std::uint32_t cp : DecodeUtf8(piece)) cps.push_back(cp);
    });
    for (std::uint32_t cp : cps) AppendUtf8(out, cp);
    return out;
}

TextLayoutResult LayoutText(const TextSettings& s) {
    TextLayoutResult result;
    FontLibrary& fonts = FontLibrary::Get();
    const FontFace* primary = fonts.Face(s.family);
    const float size = s.fontSize;

    std::vector<std::uint32_t> chars;
    std::vector<ColorRun> colors;
    chars.reserve(s.text.size());
    ScanRich(s.text, s.richText, s.color, [&](std::string_view piece, Color c) {
        colors.push_back({chars.size(), c});
        for (std::uint32_t cp : DecodeUtf8(piece))
            if (cp != '\r') chars.push_back(cp);
    });
    size_t colorAt = 0;
    // The colour of chars[i]; the glyphs ask in (nearly always) increasing order.
    auto colorOf = [&](size_t i) {
        while (colorAt > 0 && colors[colorAt].from > i) --colorAt;
        while (colorAt + 1 < colors.size() && colors[colorAt + 1].from <= i) ++colorAt;
        return colors[colorAt].color;
    };

    LineMetrics base;
    if (primary) {
        base.Add(*primary, size);
    } else {
        base.ascent = size * 0.8f;  // no fonts installed: keep layout arithmetic going
        base.descent = size * 0.4f;
    }

    std::vector<PendingLine> lines;
    const float maxWidth = s.box.width;
    const float fx = AnchorFractionX(s.alignment);
    std::vector<const FontFace*> chain;  // looked up on the first paragraph the cache lacks
    bool chainFound = false;
    std::vector<std::uint32_t> paragraph;
    ShapedParagraph uncached;
    result.glyphs.reserve(chars.size());

    auto layParagraph = [&](size_t from, size_t to) {
        const size_t n = to - from;
        // A text of one paragraph (most are) is read where it lies; others are copied out.
        if (from != 0 || to != chars.size())
            paragraph.assign(chars.begin() + static_cast<std::ptrdiff_t>(from), chars.begin() + static_cast<std::ptrdiff_t>(to));
        const std::vector<std::uint32_t>& text = from == 0 && to == chars.size() ? chars : paragraph;

        bool fresh = false;
        ShapedParagraph* found = ShapeCache::Get().Find(text, s.family, size, fresh);
        ShapedParagraph& para = found ? *found : uncached;
        if (!found || fresh) {
            if (!chainFound) {
                chain = fonts.Chain(s.family);
                chainFound = true;
            }
            ShapeParagraph(text, s.family, chain, primary, size, para);
        }
        const std::vector<ShapedGlyph>& shaped = para.glyphs;
        const std::vector<float>& clusterAdvance = para.clusterAdvance;
        const std::vector<char>& clusterStart = para.clusterStart;
        const std::vector<std::uint32_t>& clusters = para.clusters;

        // Break opportunities matter only to wrapping, and finding them is the costly part.
        if (s.wrap && !para.breaksFound) {
            para.breaks = FindLineBreaks(text);
            para.breaksFound = true;
        }
        const std::vector<char>& breaks = para.breaks;
        // Width of [a, b) without its trailing spaces.
        auto widthOf = [&](size_t a, size_t b) {
            while (b > a && IsSpace(text[b - 1])) --b;
            float w = 0;
            for (size_t k = a; k < b; ++k) w += clusterAdvance[k];
            return w;
        };
        size_t shapedAt = 0;
        auto emit = [&](size_t a, size_t b) {
            PendingLine& line = lines.emplace_back();
            line.width = widthOf(a, b);
            // The line's left edge is known from its width: only its baseline waits for the rest.
            const float left = s.box.x + (s.box.width - line.width) * fx;
            line.metrics = base;
            line.firstGlyph = result.glyphs.size();
            while (shapedAt < shaped.size() && shaped[shapedAt].cluster < a) ++shapedAt;
            float pen = 0;
            const FontFace* measured = nullptr;  // a line's glyphs come in long runs of one face
            for (; shapedAt < shaped.size() && shaped[shapedAt].cluster < b; ++shapedAt) {
                const ShapedGlyph& sg = shaped[shapedAt];
                if (sg.face && sg.face != measured) {
                    line.metrics.Add(*sg.face, size);
                    measured = sg.face;
                }
                if (sg.drawn) {
                    LaidGlyph& g = result.glyphs.emplace_back();
                    g.codepoint = text[sg.character];
                    g.glyph = sg.glyph;
                    g.face = sg.face;
                    g.pen = {pen + sg.dx + left, sg.dy};
                    g.advance = sg.advance;
                    g.color = colorOf(from + sg.cluster);
                }
                pen += sg.advance;
            }
            line.glyphCount = result.glyphs.size() - line.firstGlyph;
        };

        size_t lineStart = 0;
        float x = 0;
        size_t lastBreak = 0;  // the latest place after lineStart the current line may end
        for (size_t c = 0; c + 1 < clusters.size(); ++c) {
            const size_t i = clusters[c];
            while (s.wrap && !IsSpace(text[i]) && i > lineStart && x + clusterAdvance[i] > maxWidth + 1e-3f) {
                size_t cut = lastBreak;
                if (cut <= lineStart) {
                    // Nothing fits: cut between clusters, but never before punctuation; with no
                    // earlier cut that keeps something on the line, the punctuation hangs past the box.
                    cut = i;
                    while (ShouldNotStartALine(text[cut])) {
                        size_t prev = cut - 1;
                        while (prev > lineStart && !clusterStart[prev]) --prev;
                        if (prev <= lineStart) {
                            cut = 0;
                            break;
                        }
                        cut = prev;
                    }
                    if (cut == 0) break;
                }
                emit(lineStart, cut);
                lineStart = cut;
                lastBreak = 0;
                x = 0;
                for (size_t k = lineStart; k < i; ++k) x += clusterAdvance[k];
            }
            x += clusterAdvance[i];
            // A line may end after the cluster when the rules allow it after its last character.
            const size_t clusterEnd = clusters[c + 1];
            if (s.wrap && clusterEnd < n && breaks[clusterEnd - 1]) lastBreak = clusterEnd;
        }
        emit(lineStart, n);
    };

    for (auto from = chars.begin();; ++from) {
        auto to = std::find(from, chars.end(), std::uint32_t('\n'));
        layParagraph(static_cast<size_t>(from - chars.begin()), static_cast<size_t>(to - chars.begin()));
        if (to == chars.end()) break;
        from = to;
    }

    result.lineHeight = (base.ascent + base.descent + base.gap) * s.lineSpacing;
    auto heightOf = [&](const PendingLine& l) {
        return (l.metrics.ascent + l.metrics.descent + l.metrics.gap) * s.lineSpacing;
    };
    if (s.truncateVertically) {
        float used = 0;
        size_t fit = 0;
        while (fit < lines.size() && used + heightOf(lines[fit]) <= s.box.height + 1e-3f) used += heightOf(lines[fit++]);
        if (fit < lines.size()) result.glyphs.resize(lines[fit].firstGlyph);
        lines.resize(fit);
    }

    float totalHeight = 0;
    for (const PendingLine& l : lines) totalHeight += heightOf(l);
    const float fy = AnchorFractionFromTop(s.alignment);
    float lineTop = s.box.yMax() - (s.box.height - totalHeight) * fy;
    result.lines.reserve(lines.size());
    for (const PendingLine& pending : lines) {
        TextLine line;
        line.width = pending.width;
        line.ascent = pending.metrics.ascent;
        line.height = heightOf(pending);
        line.baseline = lineTop - pending.metrics.ascent;
        line.firstGlyph = static_cast<int>(pending.firstGlyph);
        line.glyphCount = static_cast<int>(pending.glyphCount);
        for (size_t k = pending.firstGlyph; k < pending.firstGlyph + pending.glyphCount; ++k)
            result.glyphs[k].pen.y += line.baseline;
        result.width = std::max(result.width, line.width);
        result.lines.push_back(line);
        lineTop -= line.height;
    }
    result.height = totalHeight;
    return result;
}

}  // namespace engine
