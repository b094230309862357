#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace engine {

std::vector<std::uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = 0xFFFD;
        int len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            len = 4;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 0x2) {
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
        i += static_cast<size_t>(len);
    }
    return out;
}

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

bool IsCjk(std::uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
bool IsSpace(std::uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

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

    // Per character: face, advance (with kerning against the previous glyph of the same face).
    std::vector<const FontFace*> faces(chars.size(), nullptr);
    std::vector<float> advances(chars.size(), 0.0f);  // kerning before the glyph included
    std::vector<float> kerns(chars.size(), 0.0f);
    for (size_t i = 0; i < chars.size(); ++i) {
        std::uint32_t cp = chars[i].cp;
        if (cp == '\n') continue;
        std::uint32_t shown = cp == '\t' ? ' ' : cp;
        const FontFace* f = fonts.FaceFor(shown, s.family);
        faces[i] = f;
        if (!f) {
            advances[i] = size * 0.5f;  // no fonts installed: keep layout arithmetic going
            continue;
        }
        float sc = f->ScaleForSize(size);
        float adv = static_cast<float>(f->Advance(shown)) * sc;
        if (cp == '\t') adv *= 4.0f;
        if (i > 0 && faces[i - 1] == f && chars[i - 1].cp != '\n')
            kerns[i] = static_cast<float>(f->Kerning(chars[i - 1].cp, shown)) * sc;
        advances[i] = adv + kerns[i];
    }

    // Lines as [start, end) ranges of chars.
    struct Range {
        size_t start, end;
    };
    std::vector<Range> lines;
    const float maxWidth = s.box.width;
    auto widthOf = [&](size_t a, size_t b) {
        while (b > a && IsSpace(chars[b - 1].cp)) --b;
        if (b <= a) return 0.0f;
        float w = -kerns[a];  // no kerning against the previous line's last glyph
        for (size_t k = a; k < b; ++k) w += advances[k];
        return w;
    };
    size_t lineStart = 0;
    float x = 0;
    long breakEnd = -1, breakStart = -1;  // the latest place the current line may end
    for (size_t i = 0; i < chars.size(); ++i) {
        std::uint32_t cp = chars[i].cp;
        if (cp == '\n') {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            x = 0;
            breakEnd = breakStart = -1;
            continue;
        }
        if (i > lineStart && (IsCjk(cp) || IsCjk(chars[i - 1].cp)) && !IsSpace(cp)) {
            breakEnd = static_cast<long>(i);
            breakStart = static_cast<long>(i);
        }
        while (s.wrap && !IsSpace(cp) && i > lineStart && x + advances[i] > maxWidth + 1e-3f) {
            if (breakEnd > static_cast<long>(lineStart)) {
                lines.push_back({lineStart, static_cast<size_t>(breakEnd)});
                lineStart = static_cast<size_t>(breakStart);
                while (lineStart < i && IsSpace(chars[lineStart].cp)) ++lineStart;
            } else {
                lines.push_back({lineStart, i});
                lineStart = i;
            }
            breakEnd = breakStart = -1;
            x = 0;
            for (size_t k = lineStart; k < i; ++k) x += advances[k];
        }
        if (IsSpace(cp)) {
            breakEnd = static_cast<long>(i);
            breakStart = static_cast<long>(i) + 1;
        }
        x += advances[i];
    }
    lines.push_back({lineStart, chars.size()});

    float ascent = size * 0.8f, lineHeight = size * 1.2f;
    if (primary) {
        float sc = primary->ScaleForSize(size);
        ascent = static_cast<float>(primary->ascent()) * sc;
        lineHeight = static_cast<float>(primary->ascent() - primary->descent() + primary->lineGap()) * sc;
    }
    lineHeight *= s.lineSpacing;
    result.lineHeight = lineHeight;

    if (s.truncateVertically && lineHeight > 0) {
        size_t fit = static_cast<size_t>(std::max(0.0f, std::floor((s.box.height + 1e-3f) / lineHeight)));
        if (lines.size() > fit) lines.resize(fit);
    }

    const float totalHeight = lineHeight * static_cast<float>(lines.size());
    const float fx = AnchorFractionX(s.alignment);
    const float fy = AnchorFractionFromTop(s.alignment);
    const float top = s.box.yMax() - (s.box.height - totalHeight) * fy;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Range& r = lines[li];
        TextLine line;
        line.width = widthOf(r.start, r.end);
        line.baseline = top - ascent - lineHeight * static_cast<float>(li);
        line.firstGlyph = static_cast<int>(result.glyphs.size());
        float pen = s.box.x + (s.box.width - line.width) * fx;
        for (size_t k = r.start; k < r.end; ++k) {
            std::uint32_t cp = chars[k].cp;
            if (!IsSpace(cp) && faces[k]) {
                LaidGlyph g;
                g.codepoint = cp;
                g.face = faces[k];
                g.pen = {pen + (k > r.start ? kerns[k] : 0.0f), line.baseline};
                g.advance = advances[k];
                g.color = chars[k].color;
                result.glyphs.push_back(g);
            }
            pen += k > r.start ? advances[k] : advances[k] - kerns[k];
        }
        line.glyphCount = static_cast<int>(result.glyphs.size()) - line.firstGlyph;
        result.width = std::max(result.width, line.width);
        result.lines.push_back(line);
    }
    result.height = totalHeight;
    return result;
}

}  // namespace engine
