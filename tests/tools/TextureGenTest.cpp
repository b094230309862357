#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/texgen/TextureGen.h"

namespace {

constexpr int kSize = 64;

int At(const texgen::Image& image, int x, int y, int channel) {
    return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + channel];
}

// The mean channel difference between pixel pairs: across the wrap (the last column against the
// first, the last row against the first) or between neighbours inside the image.
struct Steps {
    double seam = 0, inner = 0;
};

Steps MeasureSteps(const texgen::Image& image) {
    double seam = 0, inner = 0;
    int seams = 0, inners = 0;
    const int n = image.width;
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) {
            seam += std::abs(At(image, n - 1, i, c) - At(image, 0, i, c)) + std::abs(At(image, i, n - 1, c) - At(image, i, 0, c));
            seams += 2;
            for (int j = 0; j + 1 < n; ++j) {
                inner += std::abs(At(image, j, i, c) - At(image, j + 1, i, c)) + std::abs(At(image, i, j, c) - At(image, i, j + 1, c));
                inners += 2;
            }
        }
    return {seam / seams, inner / inners};
}

}  // namespace

TEST(TextureGen, EveryTextureIsTheSameBytesOnEveryRunAndRepeatsWithoutASeam) {
    for (const std::string& name : texgen::Names()) {
        SCOPED_TRACE(name);
        const texgen::Image first = texgen::Generate(name, kSize);
        ASSERT_EQ(first.width, kSize);
        ASSERT_EQ(first.rgba.size(), static_cast<size_t>(kSize) * kSize * 4);
        EXPECT_EQ(first.rgba, texgen::Generate(name, kSize).rgba);
        // Across the wrap opposite edges meet as neighbours inside do; unrelated edges would
        // differ by many times the inner step.
        const Steps steps = MeasureSteps(first);
        EXPECT_GT(steps.inner, 0.0) << "a flat fill has no pattern";
        EXPECT_LE(steps.seam, 2.0 * steps.inner + 1.0);
    }
}

TEST(TextureGen, AnUnknownNameOrASizeThatIsNoPowerOfTwoGivesNothing) {
    EXPECT_TRUE(texgen::Generate("marble", kSize).rgba.empty());
    EXPECT_TRUE(texgen::Generate("snow", 100).rgba.empty());
}
