// Prints how bright regions of a PNG are, for the scripted runs' checks of screenshots:
//
//   kelvaro_pngstat FILE      "mean M centre C corners K" (0..255, the mean of r, g and b)
//
// The centre is the middle fifth of the picture each way; the corners are the four squares of a
// tenth of its width and height at its corners, taken together.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdio>

namespace {
struct Region {
    double sum = 0;
    long count = 0;
    double mean() const { return count ? sum / static_cast<double>(count) : 0; }
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvaro_pngstat FILE\n");
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 4);
    if (!pixels) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    Region all, centre, corners;
    const int cw = w / 10, ch = h / 10;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = pixels + (static_cast<long>(y) * w + x) * 4;
            const double v = (p[0] + p[1] + p[2]) / 3.0;
            all.sum += v;
            ++all.count;
            if (x >= w * 2 / 5 && x < w * 3 / 5 && y >= h * 2 / 5 && y < h * 3 / 5) {
                centre.sum += v;
                ++centre.count;
            }
            if ((x < cw || x >= w - cw) && (y < ch || y >= h - ch)) {
                corners.sum += v;
                ++corners.count;
            }
        }
    stbi_image_free(pixels);
    std::printf("mean %.0f centre %.0f corners %.0f\n", all.mean(), centre.mean(), corners.mean());
    return 0;
}
