#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include <hb.h>

#include <memory>

#include "engine/text/Utf8.h"
#include "engine/ui/Font.h"
#include "engine/ui/LineBreaks.h"

namespace engine {

namespace {

struct RichChar {
    std::uint32_t cp;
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

// Splits off colour tags. A tag that does not parse stays in the text as typed.
template <class Emit>
void ScanRich(std::string_view text, bool rich, Color base, Emit&& emit) {
    std::vector<Color> stack{base};
    size_t i = 0;
    std::string plain;
    auto flush = [&] {
        if (plain.empty()) return;
        for (std::uint32_t cp : DecodeUtf8(plain)) emit(cp, stack.back());
        plain.clear();
    };
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag.substr(0, 6) == "color=") {
                    Color c;
                    if (ParseColorValue(tag.substr(6), c)) {
                        flush();
                        c.a *= base.a;  // fades of the whole text still apply to coloured spans
                        stack.push_back(c);
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color" && stack.size() > 1) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        plain += text[i];
        ++i;
    }
    flush();
}

bool IsSpace(std::uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters that draw nothing and that shaping hides when a face lacks them: never "missing".
bool IsDefaultIgnorable(std::uint32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x34F || c == 0x61C || (c >= 0x115F && c <= 0x1160) ||
           (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0xE0000 && c <= 0xE0FFF);
}

hb_unicode_funcs_t* Unicode() { return hb_unicode_funcs_get_default(); }

// Marks and joiners belong with the character before them: they are shaped in its face.
bool AttachesToPrevious(std::uint32_t c) {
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

// One glyph as shaping placed it, in font units scaled to canvas units.
struct ShapedGlyph {
    int glyph = 0;
    const FontFace* face = nullptr;
    size_t cluster = 0;  // index of the cluster's first character in the paragraph
    size_t inCluster = 0, clusterGlyphs = 1;  // its place among the cluster's glyphs, and their number
    float advance = 0, dx = 0, dy = 0;
};

hb_buffer_t* ShapingBuffer() {
    static std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(), hb_buffer_destroy);
    return buffer.get();
}

// Shapes text[start, end) in one face, with the paragraph around it as context.
void ShapeRun(const std::vector<std::uint32_t>& text, size_t start, size_t end, const FontFace& face, float size,
              std::vector<ShapedGlyph>& out) {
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
        ShapedGlyph g;
        g.glyph = static_cast<int>(info[i].codepoint);
        g.face = &face;
        g.cluster = info[i].cluster;
        g.advance = static_cast<float>(pos[i].x_advance) * sc;
        g.dx = static_cast<float>(pos[i].x_offset) * sc;
        g.dy = static_cast<float>(pos[i].y_offset) * sc;
        out.push_back(g);
    }
}

struct LineMetrics {
    float ascent = 0, descent = 0, gap = 0;
    void Add(const FontFace& f, float size) {
        float sc = f.ScaleForSize(size);
        ascent = std::max(ascent, static_cast<float>(f.ascent()) * sc);
        descent = std::max(descent, -static_cast<float>(f.descent()) * sc);
        gap = std::max(gap, static_cast<float>(f.lineGap()) * sc);
    }
};

// One line before placement: its glyphs and the faces it uses.
struct PendingLine {
    std::vector<LaidGlyph> glyphs;  // pens from the line's start and its baseline
    float width = 0;
    LineMetrics metrics;
};

}  // namespace

std::string StripRichText(std::string_view text) {
    std::string out;
    std::vector<std::uint32_t> cps;
    ScanRich(text, true, Color::white(), [&](std::uint32_t cp, Color) { cps.push_back(cp); });
    for (std::uint32_t cp : cps) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

TextLayoutResult LayoutText(const TextSettings& s) {
    TextLayoutResult result;
    FontLibrary& fonts = FontLibrary::Get();
    const FontFace* primary = fonts.Face(s.family);
    const float size = s.fontSize;

    std::vector<RichChar> chars;
    ScanRich(s.text, s.richText, s.color, [&](std::uint32_t cp, Color c) {
        if (cp != '\r') chars.push_back({cp, c});
    });

    LineMetrics base;
    if (primary) {
        base.Add(*primary, size);
    } else {
        base.ascent = size * 0.8f;  // no fonts installed: keep layout arithmetic going
        base.descent = size * 0.4f;
    }

    std::vector<PendingLine> lines;
    const float maxWidth = s.box.width;
    std::vector<std::uint32_t> text;
    std::vector<const FontFace*> faces;
    std::vector<ShapedGlyph> shaped;
    std::vector<float> clusterAdvance;
    std::vector<char> clusterStart;

    auto layParagraph = [&](size_t from, size_t to) {
        const size_t n = to - from;
        text.resize(n);
        for (size_t i = 0; i < n; ++i) text[i] = chars[from + i].cp;

        // Faces: the first of the family's chain with the glyph; marks stay in their base's face.
        faces.assign(n, nullptr);
        for (size_t i = 0; i < n; ++i) {
            std::uint32_t cp = text[i] == '\t' ? ' ' : text[i];
            if (i > 0 && faces[i - 1] && AttachesToPrevious(cp) && faces[i - 1]->HasGlyph(cp)) {
                faces[i] = faces[i - 1];
                continue;
            }
            faces[i] = fonts.FaceFor(cp, s.family);
            if (faces[i] && !faces[i]->HasGlyph(cp) && !IsDefaultIgnorable(cp)) fonts.ReportMissingGlyph(s.family, cp);
        }

        // Shape runs of one face and one script; tabs shape as spaces four spaces wide.
        std::vector<std::uint32_t> shapingText(text);
        for (std::uint32_t& c : shapingText)
            if (c == '\t') c = ' ';
        shaped.clear();
        clusterAdvance.assign(n, 0.0f);
        clusterStart.assign(n + 1, 0);
        clusterStart[n] = 1;
        for (size_t i = 0; i < n;) {
            hb_script_t script = hb_unicode_script(Unicode(), shapingText[i]);
            size_t end = i + 1;
            while (end < n && faces[end] == faces[i]) {
                hb_script_t next = hb_unicode_script(Unicode(), shapingText[end]);
                if (IsRealScript(next)) {
                    if (IsRealScript(script) && next != script) break;
                    script = next;
                }
                ++end;
            }
            if (faces[i]) {
                ShapeRun(shapingText, i, end, *faces[i], size, shaped);
            } else {
                for (size_t k = i; k < end; ++k) {
                    ShapedGlyph g;
                    g.cluster = k;
                    g.advance = size * 0.5f;
                    shaped.push_back(g);
                }
            }
            i = end;
        }
        for (size_t k = 0; k < shaped.size(); ++k) {
            ShapedGlyph& g = shaped[k];
            if (text[g.cluster] == '\t') g.advance *= 4.0f;
            clusterStart[g.cluster] = 1;
            clusterAdvance[g.cluster] += g.advance;
            // Left to right, a cluster's glyphs are next to each other.
            if (k > 0 && shaped[k - 1].cluster == g.cluster) g.inCluster = shaped[k - 1].inCluster + 1;
        }
        for (size_t k = shaped.size(); k-- > 0;)
            shaped[k].clusterGlyphs = k + 1 < shaped.size() && shaped[k + 1].cluster == shaped[k].cluster
                                          ? shaped[k + 1].clusterGlyphs
                                          : shaped[k].inCluster + 1;

        // Break opportunities matter only to wrapping, and finding them is the costly part.
        const std::vector<bool> breaks = s.wrap ? FindLineBreaks(text) : std::vector<bool>();
        // Width of [a, b) without its trailing spaces.
        auto widthOf = [&](size_t a, size_t b) {
            while (b > a && IsSpace(text[b - 1])) --b;
            float w = 0;
            for (size_t k = a; k < b; ++k) w += clusterAdvance[k];
            return w;
        };
        size_t shapedAt = 0;
        auto emit = [&](size_t a, size_t b) {
            PendingLine line;
            line.width = widthOf(a, b);
            line.metrics = base;
            while (shapedAt < shaped.size() && shaped[shapedAt].cluster < a) ++shapedAt;
            float pen = 0;
            for (; shapedAt < shaped.size() && shaped[shapedAt].cluster < b; ++shapedAt) {
                const ShapedGlyph& sg = shaped[shapedAt];
                if (sg.face) line.metrics.Add(*sg.face, size);
                if (sg.face && !IsSpace(text[sg.cluster]) && !IsDefaultIgnorable(text[sg.cluster])) {
                    // The glyph's own character where a cluster maps one to one (a base and its
                    // marks), else the cluster's first.
                    size_t clusterEnd = sg.cluster + 1;
                    while (clusterEnd < n && !clusterStart[clusterEnd]) ++clusterEnd;
                    size_t ch = sg.clusterGlyphs == clusterEnd - sg.cluster ? sg.cluster + sg.inCluster : sg.cluster;
                    LaidGlyph g;
                    g.codepoint = text[ch];
                    g.glyph = sg.glyph;
                    g.face = sg.face;
                    g.pen = {pen + sg.dx, sg.dy};
                    g.advance = sg.advance;
                    g.color = chars[from + sg.cluster].color;
                    line.glyphs.push_back(g);
                }
                pen += sg.advance;
            }
            lines.push_back(std::move(line));
        };

        size_t lineStart = 0;
        float x = 0;
        size_t lastBreak = 0;  // the latest place after lineStart the current line may end
        for (size_t i = 0; i < n; ++i) {
            if (!clusterStart[i]) continue;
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
            size_t clusterEnd = i + 1;
            while (!clusterStart[clusterEnd]) ++clusterEnd;
            if (s.wrap && clusterEnd < n && breaks[clusterEnd - 1]) lastBreak = clusterEnd;
        }
        emit(lineStart, n);
    };

    size_t paragraph = 0;
    for (size_t i = 0; i <= chars.size(); ++i) {
        if (i < chars.size() && chars[i].cp != '\n') continue;
        layParagraph(paragraph, i);
        paragraph = i + 1;
    }

    result.lineHeight = (base.ascent + base.descent + base.gap) * s.lineSpacing;
    auto heightOf = [&](const PendingLine& l) {
        return (l.metrics.ascent + l.metrics.descent + l.metrics.gap) * s.lineSpacing;
    };
    if (s.truncateVertically) {
        float used = 0;
        size_t fit = 0;
        while (fit < lines.size() && used + heightOf(lines[fit]) <= s.box.height + 1e-3f) used += heightOf(lines[fit++]);
        lines.resize(fit);
    }

    float totalHeight = 0;
    for (const PendingLine& l : lines) totalHeight += heightOf(l);
    const float fx = AnchorFractionX(s.alignment);
    const float fy = AnchorFractionFromTop(s.alignment);
    float lineTop = s.box.yMax() - (s.box.height - totalHeight) * fy;
    for (PendingLine& pending : lines) {
        TextLine line;
        line.width = pending.width;
        line.ascent = pending.metrics.ascent;
        line.height = heightOf(pending);
        line.baseline = lineTop - pending.metrics.ascent;
        line.firstGlyph = static_cast<int>(result.glyphs.size());
        line.glyphCount = static_cast<int>(pending.glyphs.size());
        const float left = s.box.x + (s.box.width - line.width) * fx;
        for (LaidGlyph& g : pending.glyphs) {
            g.pen.x += left;
            g.pen.y += line.baseline;
            result.glyphs.push_back(g);
        }
        result.width = std::max(result.width, line.width);
        result.lines.push_back(line);
        lineTop -= line.height;
    }
    result.height = totalHeight;
    return result;
}

}  // namespace engine
