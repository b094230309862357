// Laying out a long paragraph (about 2,000 characters, wrapped at 400 units): our layout (shaping,
// line breaks, placement) beside HarfBuzz shaping the same text in the same face alone, the part
// of the work the library does. A Thai paragraph adds the dictionary word breaks.
//
// The plain names lay the same text out again, as a UI frame does (the shaped paragraph comes from
// the cache); the _Cold ones turn the cache off, so every layout shapes and finds breaks afresh.
#include <benchmark/benchmark.h>

#include <hb.h>

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/LineBreaks.h"
#include "engine/text/Utf8.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

std::string Repeat(const std::string& piece, size_t bytes) {
    std::string out;
    while (out.size() < bytes) out += piece;
    return out;
}

const std::string& English() {
    static const std::string text = Repeat(
        "The fire burns low before dawn; gather dry wood, keep the matches dry and watch the sky. ", 2000);
    return text;
}

const std::string& Thai() {
    // About 2,000 characters (three bytes each).
    static const std::string text = Repeat("เด็กผู้หญิงนั่งข้างกองไฟเพื่อให้ร่างกายอุ่น ", 6000);
    return text;
}

void Layout(benchmark::State& state, const std::string& text, bool cached = true) {
    SetShapeCacheEnabled(cached);
    TextSettings s;
    s.text = text;
    s.fontSize = 20;
    s.box = Rect(0, 0, 400, 1e6f);
    size_t lines = 0;
    for (auto _ : state) {
        TextLayoutResult r = LayoutText(s);
        lines = r.lines.size();
        benchmark::DoNotOptimize(r.glyphs.data());
    }
    SetShapeCacheEnabled(true);
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["bytes"] = static_cast<double>(text.size());
}

void RawHarfBuzz(benchmark::State& state, const std::string& text, const char* family) {
    const FontFace* face = FontLibrary::Get().Face(family);
    if (!face) {
        state.SkipWithError("font not installed");
        return;
    }
    hb_buffer_t* buf = hb_buffer_create();
    for (auto _ : state) {
        hb_buffer_clear_contents(buf);
        hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), 0, -1);
        hb_buffer_guess_segment_properties(buf);
        hb_shape(face->shapingFont(), buf, nullptr, 0);
        benchmark::DoNotOptimize(hb_buffer_get_length(buf));
    }
    hb_buffer_destroy(buf);
}

// The floors of a cold layout: the break search alone (libunibreak, and libthai's dictionary for
// Thai) ...
void Breaks(benchmark::State& state, const std::string& text) {
    const std::vector<std::uint32_t> cps = DecodeUtf8(text);
    for (auto _ : state) benchmark::DoNotOptimize(FindLineBreaks(cps).data());
}

// ... and HarfBuzz called as the layout calls it on the Thai paragraph: each word in Loma, and
// each space between them alone in DejaVu Sans, the family's face, which has it.
void RawHarfBuzzInRuns(benchmark::State& state, const std::string& text) {
    const FontFace* thai = FontLibrary::Get().Face("Loma");
    const FontFace* latin = FontLibrary::Get().Face("DejaVu Sans");
    if (!thai || !latin) {
        state.SkipWithError("font not installed");
        return;
    }
    hb_buffer_t* buf = hb_buffer_create();
    for (auto _ : state) {
        for (size_t at = 0; at < text.size();) {
            const bool space = text[at] == ' ';
            size_t end = at;
            while (end < text.size() && (text[end] == ' ') == space) ++end;
            hb_buffer_clear_contents(buf);
            hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(at),
                               static_cast<int>(end - at));
            hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
            hb_buffer_guess_segment_properties(buf);
            hb_shape((space ? latin : thai)->shapingFont(), buf, nullptr, 0);
            benchmark::DoNotOptimize(hb_buffer_get_length(buf));
            at = end;
        }
    }
    hb_buffer_destroy(buf);
}

void BM_LayoutParagraphEnglish(benchmark::State& state) { Layout(state, English()); }
BENCHMARK(BM_LayoutParagraphEnglish)->Unit(benchmark::kMicrosecond);

void BM_LayoutParagraphEnglish_Cold(benchmark::State& state) { Layout(state, English(), false); }
BENCHMARK(BM_LayoutParagraphEnglish_Cold)->Unit(benchmark::kMicrosecond);

void BM_LayoutParagraphEnglish_RawHarfBuzz(benchmark::State& state) { RawHarfBuzz(state, English(), "DejaVu Sans"); }
BENCHMARK(BM_LayoutParagraphEnglish_RawHarfBuzz)->Unit(benchmark::kMicrosecond);

void BM_LayoutParagraphThai(benchmark::State& state) { Layout(state, Thai()); }
BENCHMARK(BM_LayoutParagraphThai)->Unit(benchmark::kMicrosecond);

void BM_LayoutParagraphThai_Cold(benchmark::State& state) { Layout(state, Thai(), false); }
BENCHMARK(BM_LayoutParagraphThai_Cold)->Unit(benchmark::kMicrosecond);

void BM_LayoutParagraphThai_RawHarfBuzz(benchmark::State& state) { RawHarfBuzz(state, Thai(), "Loma"); }
BENCHMARK(BM_LayoutParagraphThai_RawHarfBuzz)->Unit(benchmark::kMicrosecond);

void BM_LayoutParagraphThai_RawHarfBuzzInRuns(benchmark::State& state) { RawHarfBuzzInRuns(state, Thai()); }
BENCHMARK(BM_LayoutParagraphThai_RawHarfBuzzInRuns)->Unit(benchmark::kMicrosecond);

void BM_LineBreaksEnglish(benchmark::State& state) { Breaks(state, English()); }
BENCHMARK(BM_LineBreaksEnglish)->Unit(benchmark::kMicrosecond);

void BM_LineBreaksThai(benchmark::State& state) { Breaks(state, Thai()); }
BENCHMARK(BM_LineBreaksThai)->Unit(benchmark::kMicrosecond);

}  // namespace
