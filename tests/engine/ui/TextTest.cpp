#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

// DejaVu Sans: 2048 units to the em; advances H 1540, e 1260, l 569, o 1253, space 651, W 2025,
// r 842, d 1300, A 1401, V 1401; kerning W-o -120, A-V -131; ascent 1901, descent -483.
constexpr float kUnit = 20.0f / 2048.0f;  // at font size 20
constexpr float kHello = (1540 + 1260 + 569 + 569 + 1253) * kUnit;
constexpr float kWorld = (2025 + 1253 + 842 + 569 + 1300 - 120) * kUnit;
constexpr float kSpace = 651 * kUnit;
constexpr float kLineHeight = (1901 + 483) * kUnit;
constexpr float kAscent = 1901 * kUnit;

TextLayoutResult Lay(std::string_view text, float width, float height = 1000, bool wrap = true) {
    TextSettings s;
    s.text = text;
    s.fontSize = 20;
    s.box = Rect(0, 0, width, height);
    s.wrap = wrap;
    return LayoutText(s);
}

// A line's characters as laid (spaces are not glyphs).
std::u32string LineChars(const TextLayoutResult& r, size_t line) {
    std::u32string out;
    const TextLine& l = r.lines[line];
    for (int i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i)
        out += static_cast<char32_t>(r.glyphs[static_cast<size_t>(i)].codepoint);
    return out;
}

std::string LineText(const TextLayoutResult& r, size_t line) {
    std::string out;
    for (char32_t c : LineChars(r, line)) out += static_cast<char>(c);
    return out;
}

// Whether every line is whole words, in order (words given without their spaces).
::testing::AssertionResult LinesAreWholeWords(const TextLayoutResult& r, const std::vector<std::u32string>& words) {
    size_t w = 0;
    for (size_t li = 0; li < r.lines.size(); ++li) {
        std::u32string line = LineChars(r, li);
        size_t at = 0;
        while (at < line.size() && w < words.size() && line.compare(at, words[w].size(), words[w]) == 0) at += words[w++].size();
        if (at != line.size() || line.empty())
            return ::testing::AssertionFailure() << "line " << li << " cuts a word (" << at << " of " << line.size() << " characters whole)";
    }
    if (w != words.size()) return ::testing::AssertionFailure() << "only " << w << " of " << words.size() << " words laid";
    return ::testing::AssertionSuccess();
}

class TextTest : public kvtest::UiTest {
protected:
    void SetUp() override {
        if (!FontLibrary::Get().Face("DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
};

TEST_F(TextTest, MeasuresAdvancesWithKerning) {
    TextLayoutResult hello = Lay("Hello", 1000);
    EXPECT_NEAR(hello.width, kHello, 1e-3f);
    EXPECT_NEAR(hello.lineHeight, kLineHeight, 1e-3f);
    EXPECT_NEAR(Lay("AV", 1000).width, (1401 + 1401 - 131) * kUnit, 1e-3f);
    TextLayoutResult two = Lay("Hello World", 1000);
    EXPECT_NEAR(two.width, kHello + kSpace + kWorld, 1e-3f);
    // The pen of the "o" after "W" is pulled in by the pair's kerning.
    const LaidGlyph& o = two.glyphs[6];
    EXPECT_EQ(o.codepoint, static_cast<std::uint32_t>('o'));
    EXPECT_NEAR(o.pen.x, kHello + kSpace + (2025 - 120) * kUnit, 1e-3f);
    EXPECT_NEAR(o.pen.y, 1000 - kAscent, 1e-3f);
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksWordsThatDoNotFit) {
    TextLayoutResult r = Lay("Hello World Hello World", 120);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(LineText(r, 0), "HelloWorld");
    EXPECT_EQ(LineText(r, 1), "HelloWorld");
    EXPECT_NEAR(r.lines[1].width, kHello + kSpace + kWorld, 1e-3f);
    EXPECT_NEAR(r.height, 2 * kLineHeight, 1e-3f);

    r = Lay("Hello World Hello World", 100);
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(LineText(r, 1), "World");
    EXPECT_NEAR(r.glyphs[static_cast<size_t>(r.lines[1].firstGlyph)].pen.x, 0, 1e-3f);

    r = Lay("Hello\nWorld", 1000);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(LineText(r, 1), "World");

    // A word wider than the box is cut between characters, keeping every glyph.
    r = Lay("Wonderful", 40);
    EXPECT_GT(r.lines.size(), 1u);
    EXPECT_EQ(r.glyphs.size(), 9u);
    for (const TextLine& l : r.lines) EXPECT_LE(l.width, 40.0f + 1e-3f);

    r = Lay("Hello World Hello World", 100, 1000, false);
    EXPECT_EQ(r.lines.size(), 1u);
}

TEST_F(TextTest, RichTextColoursSpansUnlessSwitchedOff) {
    TextSettings s;
    s.text = "<color=#FF0000>Red</color> and <color=#00FF0080>half</color>";
    s.fontSize = 20;
    s.box = Rect(0, 0, 1000, 100);
    s.color = Color(1, 1, 1, 0.5f);
    TextLayoutResult r = LayoutText(s);
    ASSERT_EQ(r.glyphs.size(), 10u);  // "Red" "and" "half"
    EXPECT_EQ(r.glyphs[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(r.glyphs[3].color, Color(1, 1, 1, 0.5f));
    EXPECT_NEAR(r.glyphs[6].color.a, 128.0f / 255.0f * 0.5f, 1e-4f);
    EXPECT_EQ(StripRichText(s.text), "Red and half");

    s.richText = false;
    EXPECT_EQ(LayoutText(s).glyphs.size(), s.text.size() - 2);  // every character shown but the two spaces
    // A tag that does not parse stays as text.
    EXPECT_EQ(StripRichText("<color=nope>x</color>"), "<color=nope>x</color>");
}

TEST_F(TextTest, GlyphsMissingFromTheFontComeFromTheFallbacks) {
    FontLibrary& fonts = FontLibrary::Get();
    const FontFace* thai = fonts.FaceFor(0x0E2A, "DejaVu Sans");
    const FontFace* han = fonts.FaceFor(0x65E5, "DejaVu Sans");
    const FontFace* latin = fonts.FaceFor('H', "DejaVu Sans");
    ASSERT_NE(latin, nullptr);
    EXPECT_NE(latin->path().find("DejaVuSans.ttf"), std::string::npos);
    if (fonts.Face("Loma")) {
        EXPECT_NE(thai->path().find("Loma"), std::string::npos);
    }
    if (!fonts.Face("WenQuanYi Micro Hei")) GTEST_SKIP() << "WenQuanYi Micro Hei is not installed";
    EXPECT_NE(han->path().find("wqy"), std::string::npos);
    // Chinese has no spaces: lines break between characters.
    TextLayoutResult r = Lay("你好世界你好世界", 45);
    EXPECT_EQ(r.lines.size(), 4u);
    for (const TextLine& l : r.lines) EXPECT_EQ(l.glyphCount, 2);
}

TEST_F(TextTest, TextWidgetAlignsTruncatesAndReportsItsPreferredSize) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Widget("Label", canvas->transform(), {100, 100}, {200, 100});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("Hello");
    text->SetAlignment(TextAnchor::MiddleCenter);
    const TextLayoutResult& l = text->layout();
    ASSERT_EQ(l.glyphs.size(), 5u);
    // Local space has the pivot (bottom-left here) at the origin.
    EXPECT_NEAR(l.glyphs[0].pen.x, (200 - kHello) / 2, 1e-3f);
    EXPECT_NEAR(l.glyphs[0].pen.y, 100 - (100 - kLineHeight) / 2 - kAscent, 1e-3f);
    EXPECT_NEAR(text->preferredWidth(), kHello, 1e-3f);

    text->SetText("Hello World Hello World Hello World Hello World");
    text->SetAlignment(TextAnchor::UpperLeft);
    EXPECT_EQ(text->lineCount(), 3);
    EXPECT_NEAR(text->preferredHeight(), 3 * kLineHeight, 1e-3f);
    rt->SetSizeDelta({200, 50});
    EXPECT_EQ(text->lineCount(), 2);  // truncated to what fits
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(text->lineCount(), 3);

    auto* fit = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    text->SetText("Hello");
    Frame();
    EXPECT_NEAR(rt->rect().width, kHello, 1e-3f);
    EXPECT_NEAR(rt->rect().height, kLineHeight, 1e-3f);
}

TEST_F(TextTest, DrawListCarriesGlyphQuadsFromTheAtlas) {
    Canvas* canvas = MakeCanvas();
    canvas->SetScaleFactor(2);
    RectTransform* rt = Widget("Label", canvas->transform(), {10, 10}, {200, 50});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("He llo");
    text->SetColor(Color(0, 0, 1, 0.5f));
    auto lists = BuildUiDrawLists(*world);
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].commands.size(), 1u);
    const UiDrawCommand& cmd = lists[0].commands[0];
    EXPECT_EQ(cmd.kind, UiDrawKind::Text);
    ASSERT_EQ(cmd.text.size(), 1u);
    const UiTextRun& run = cmd.text[0];
    EXPECT_EQ(run.quads.size(), 5u);
    EXPECT_EQ(run.color, Color(0, 0, 1, 0.5f));
    // Rasterised at the on-screen size (20 x scale 2).
    GlyphCache& glyphs = FontLibrary::Get().glyphs();
    const FontFace* face = FontLibrary::Get().Face(FontLibrary::kDefaultFamily);
    if (face) {
        EXPECT_EQ(run.quads[0].uvMax.x - run.quads[0].uvMin.x, glyphs.Get(*face, 40, 'H').width);
    }
    for (const UiGlyphQuad& q : run.quads) {
        EXPECT_GE(q.uvMin.x, 0);
        EXPECT_LE(q.uvMax.x, glyphs.pageSize());
        EXPECT_LE(q.uvMax.y, glyphs.pageSize());
        // Quads are as big on screen as the bitmaps are in the atlas.
        EXPECT_NEAR(q.corners[2].x - q.corners[0].x, q.uvMax.x - q.uvMin.x, 1e-3f);
        EXPECT_NEAR(q.corners[2].y - q.corners[0].y, q.uvMax.y - q.uvMin.y, 1e-3f);
    }
    // The "H" sits on the first baseline, inside the widget on screen.
    EXPECT_GT(run.quads[0].corners[0].x, 20.0f);
    EXPECT_LT(run.quads[0].corners[1].y, 120.0f);
}

// Thai: no spaces between words, marks stacked above and below their base.
TEST_F(TextTest, ThaiShapesItsMarksInsideTheLineAndBreaksBetweenWords) {
    FontLibrary& fonts = FontLibrary::Get();
    const FontFace* loma = fonts.Face("Loma");
    if (!loma) GTEST_SKIP() << "Loma is not installed";
    // "The girl sits by the fire to keep warm", as libthai's dictionary splits it.
    const std::vector<std::u32string> words = {U"เด็ก", U"ผู้หญิง", U"นั่ง", U"ข้าง", U"กอง",
                                               U"ไฟ",  U"เพื่อ",   U"ให้",  U"ร่างกาย", U"อุ่น"};
    const std::string text = "Hello\nเด็กผู้หญิงนั่งข้างกองไฟเพื่อให้ร่างกายอุ่น";
    GlyphCache& cache = fonts.glyphs();
    const float lomaLine = static_cast<float>(loma->ascent() - loma->descent() + loma->lineGap()) * kUnit;
    for (float width : {70.0f, 100.0f, 140.0f}) {  // the widest word, "ร่างกาย", is 67 wide
        SCOPED_TRACE(width);
        TextLayoutResult r = Lay(text, width);
        ASSERT_GT(r.lines.size(), 2u);
        // The Latin line keeps its own height; the Thai lines are as tall as Loma, not DejaVu Sans.
        EXPECT_NEAR(r.lines[0].height, kLineHeight, 1e-3f);
        EXPECT_NEAR(r.lines[1].height, lomaLine, 1e-3f);
        EXPECT_GT(lomaLine, kLineHeight);
        TextLayoutResult thai = r;
        thai.lines.erase(thai.lines.begin());
        EXPECT_TRUE(LinesAreWholeWords(thai, words));
        for (size_t li = 0; li < r.lines.size(); ++li) {
            const TextLine& l = r.lines[li];
            EXPECT_LE(l.width, width + 1e-3f);
            if (li > 0) {
                // Lines stack: each starts where the one above ends.
                const TextLine& above = r.lines[li - 1];
                EXPECT_NEAR(l.baseline + l.ascent, above.baseline + above.ascent - above.height, 1e-3f);
            }
            // Every glyph's ink (at 20 px, one pixel a unit) stays between its line's top and bottom.
            for (int i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i) {
                const LaidGlyph& g = r.glyphs[static_cast<size_t>(i)];
                GlyphCache::Glyph ink = cache.GetGlyph(*g.face, 20, g.glyph);
                if (ink.height == 0) continue;
                float top = g.pen.y - static_cast<float>(ink.yoff);
                EXPECT_LE(top, l.baseline + l.ascent + 1) << "U+" << std::hex << g.codepoint;
                EXPECT_GE(top - static_cast<float>(ink.height), l.baseline + l.ascent - l.height - 1) << "U+" << std::hex << g.codepoint;
            }
        }
    }
    // Marks placed by the font's rules: a tone mark with no upper vowel sits lower than one above
    // a vowel, and "ญ" drops its tail to make room for a vowel below.
    TextLayoutResult r = Lay("ป่ปี่ญุ", 1000);
    ASSERT_EQ(r.glyphs.size(), 7u);
    auto inkTop = [&](size_t i) {
        const LaidGlyph& g = r.glyphs[i];
        return g.pen.y - static_cast<float>(cache.GetGlyph(*g.face, 20, g.glyph).yoff);
    };
    auto inkBottom = [&](size_t i) {
        return inkTop(i) - static_cast<float>(cache.GetGlyph(*r.glyphs[i].face, 20, r.glyphs[i].glyph).height);
    };
    EXPECT_EQ(r.glyphs[1].codepoint, 0x0E48u);
    EXPECT_EQ(r.glyphs[4].codepoint, 0x0E48u);
    EXPECT_LE(inkTop(1), inkBottom(4));
    EXPECT_EQ(r.glyphs[6].codepoint, 0x0E38u);
    EXPECT_GT(inkBottom(5), inkTop(6) - 2);  // at most the pixel they share
}

TEST_F(TextTest, ChineseLinesNeverStartWithClosingPunctuationAndKoreanKeepsWordsWhole) {
    FontLibrary& fonts = FontLibrary::Get();
    if (!fonts.Face("WenQuanYi Micro Hei")) GTEST_SKIP() << "WenQuanYi Micro Hei is not installed";
    const std::u32string closing = U"。，、」！？）";
    for (int width = 25; width <= 200; width += 5) {
        SCOPED_TRACE(width);
        TextLayoutResult r = Lay("天黑了。我们生火吧，「很冷」！你好吗？好（冷）。", static_cast<float>(width));
        for (size_t li = 1; li < r.lines.size(); ++li) {
            std::u32string line = LineChars(r, li);
            ASSERT_FALSE(line.empty());
            EXPECT_EQ(closing.find(line[0]), std::u32string::npos) << "line " << li;
        }
    }
    // "Hello everyone, nice to meet you": lines end at the spaces only.
    const std::vector<std::u32string> words = {U"안녕하세요", U"여러분,", U"만나서", U"반갑습니다."};
    for (int width = 110; width <= 300; width += 10) {
        SCOPED_TRACE(width);
        TextLayoutResult r = Lay("안녕하세요 여러분, 만나서 반갑습니다.", static_cast<float>(width));
        EXPECT_TRUE(LinesAreWholeWords(r, words));
    }
}

TEST_F(TextTest, AGlyphNoFontHasIsLoggedOnceAndDrawnAsABox) {
    LogCapture log;
    // U+10FFFD is a private-use code point: no installed font draws it.
    TextLayoutResult r = Lay("a\xf4\x8f\xbf\xbd b \xf4\x8f\xbf\xbd\xe2\x80\x8b", 1000);
    Lay("\xf4\x8f\xbf\xbd", 1000);
    EXPECT_EQ(log.Count("U+10FFFD"), 1);
    EXPECT_EQ(log.Count("U+200B"), 0);  // a zero-width space draws nothing: it is not missing
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[1].glyph, 0);
    EXPECT_GT(r.glyphs[1].advance, 0);
    // Another family lacks it too, and says so once for itself.
    Lay("\xf4\x8f\xbf\xbd", 1000);
    TextSettings s;
    s.text = "\xf4\x8f\xbf\xbd";
    s.family = "DejaVu Sans Mono";
    s.box = Rect(0, 0, 100, 100);
    LayoutText(s);
    LayoutText(s);
    EXPECT_EQ(log.Count("U+10FFFD"), 2);
}

// Every field of two layouts, exactly: the shape cache must give what shaping afresh gives.
::testing::AssertionResult SameLayout(const TextLayoutResult& a, const TextLayoutResult& b) {
    if (a.glyphs.size() != b.glyphs.size() || a.lines.size() != b.lines.size())
        return ::testing::AssertionFailure() << a.glyphs.size() << " glyphs in " << a.lines.size() << " lines against "
                                             << b.glyphs.size() << " in " << b.lines.size();
    for (size_t i = 0; i < a.glyphs.size(); ++i) {
        const LaidGlyph& x = a.glyphs[i];
        const LaidGlyph& y = b.glyphs[i];
        if (x.codepoint != y.codepoint || x.glyph != y.glyph || x.face != y.face || x.pen.x != y.pen.x ||
            x.pen.y != y.pen.y || x.advance != y.advance || !(x.color == y.color))
            return ::testing::AssertionFailure() << "glyph " << i << " differs";
    }
    for (size_t i = 0; i < a.lines.size(); ++i) {
        const TextLine& x = a.lines[i];
        const TextLine& y = b.lines[i];
        if (x.firstGlyph != y.firstGlyph || x.glyphCount != y.glyphCount || x.width != y.width ||
            x.baseline != y.baseline || x.ascent != y.ascent || x.height != y.height)
            return ::testing::AssertionFailure() << "line " << i << " differs";
    }
    if (a.lineHeight != b.lineHeight || a.width != b.width || a.height != b.height)
        return ::testing::AssertionFailure() << "the sizes differ";
    return ::testing::AssertionSuccess();
}

TEST_F(TextTest, ShapedParagraphsFromTheCacheLayOutAsShapingAfreshDoes) {
    const std::string longWord(300, 'w');
    const std::string texts[] = {
        "The fire burns low before dawn; gather dry wood, keep the matches dry.",
        "เด็กผู้หญิงนั่งข้างกองไฟเพื่อให้ร่างกายอุ่น",
        "Wood: ไม้ 3, 你好世界, 안녕하세요 AV.",
        "",
        longWord,
        "First line\n\nthird line, then an empty one\n",
        "\tTabbed\tcolumns\r\n<color=#FF000080>red <color=lime>and lime</color></color> <color=nope>",
        "a\xf4\x8f\xbf\xbd b",  // a character no face has
    };
    // Each text goes through settings that the cached entry must not carry over: shaped first
    // without wrapping (no break search), then wrapped, recoloured, realigned, at another size,
    // truncated.
    std::vector<TextSettings> variants;
    TextSettings s;
    s.fontSize = 20;
    s.box = Rect(0, 0, 160, 1000);
    s.wrap = false;
    variants.push_back(s);
    s.wrap = true;
    variants.push_back(s);
    s.color = Color(1, 0.5f, 0, 0.5f);
    s.alignment = TextAnchor::MiddleCenter;
    s.box = Rect(-50, 20, 90, 300);
    variants.push_back(s);
    s.fontSize = 28;
    variants.push_back(s);
    s.truncateVertically = true;
    s.box.height = 70;
    variants.push_back(s);
    s.richText = false;
    variants.push_back(s);

    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        for (TextSettings& v : variants) v.text = text;
        SetShapeCacheEnabled(false);
        std::vector<TextLayoutResult> fresh;
        for (const TextSettings& v : variants) fresh.push_back(LayoutText(v));
        SetShapeCacheEnabled(true);
        // Twice through: first the entry is made and reused by the later settings, then every
        // layout comes from it.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t v = 0; v < variants.size(); ++v) {
                SCOPED_TRACE(v);
                EXPECT_TRUE(SameLayout(LayoutText(variants[v]), fresh[v]));
            }
    }
}

TEST_F(TextTest, TheShapeCacheStaysBoundedAndForgetsFacesWhenFamiliesChange) {
    ClearShapeCache();
    const ShapeCacheStats before = GetShapeCacheStats();
    Lay("Hello World", 1000);
    Lay("Hello World", 50);
    EXPECT_EQ(GetShapeCacheStats().misses, before.misses + 1);
    EXPECT_EQ(GetShapeCacheStats().hits, before.hits + 1);

    // Past the bound on entries the least recently used go, and the one just used stays.
    for (size_t i = 0; i < kShapeCacheMaxEntries + 20; ++i) {
        Lay("label " + std::to_string(i), 1000);
        Lay("Hello World", 1000);
    }
    EXPECT_LE(GetShapeCacheStats().entries, kShapeCacheMaxEntries);
    const ShapeCacheStats full = GetShapeCacheStats();
    Lay("Hello World", 1000);
    Lay("label 0", 1000);
    EXPECT_EQ(GetShapeCacheStats().hits, full.hits + 1);
    EXPECT_EQ(GetShapeCacheStats().misses, full.misses + 1);

    // A paragraph longer than the bound on characters is laid out but not kept.
    const std::string huge(kShapeCacheMaxCharacters + 1, 'x');
    EXPECT_EQ(Lay(huge, 1e9f, 1000, false).glyphs.size(), huge.size());
    EXPECT_LE(GetShapeCacheStats().characters, kShapeCacheMaxCharacters);

    // A family pointed at another file: the text kept for it was shaped in a face now gone.
    FontLibrary& fonts = FontLibrary::Get();
    const FontFace* mono = fonts.Face("DejaVu Sans Mono");
    ASSERT_NE(mono, nullptr);
    fonts.RegisterFamily("Cache Test Face", fonts.Face("DejaVu Sans")->path());
    TextSettings s;
    s.text = "Hello";
    s.family = "Cache Test Face";
    s.fontSize = 20;
    s.box = Rect(0, 0, 1000, 100);
    EXPECT_NEAR(LayoutText(s).width, kHello, 1e-3f);
    fonts.RegisterFamily("Cache Test Face", mono->path());
    const TextLayoutResult r = LayoutText(s);
    ASSERT_EQ(r.glyphs.size(), 5u);
    EXPECT_EQ(r.glyphs[0].face, fonts.Face("Cache Test Face"));
    EXPECT_NEAR(r.width, 5 * mono->GlyphAdvance(mono->GlyphIndex('H')) * kUnit, 1e-3f);
}

}  // namespace
