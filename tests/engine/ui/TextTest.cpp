#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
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

std::string LineText(const TextLayoutResult& r, size_t line) {
    std::string out;
    const TextLine& l = r.lines[line];
    for (int i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i)
        out += static_cast<char>(r.glyphs[static_cast<size_t>(i)].codepoint);
    return out;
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

}  // namespace
