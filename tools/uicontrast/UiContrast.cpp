// Measures how well widgets stand out in a screenshot, for the scripted runs' checks of the HUD:
//
//   kelvaro_uicontrast PNG DUMP MIN PATH...   one line per widget, "PATH R" (its contrast ratio);
//                                             exit status 1 when any is under MIN or missing
//
// A widget's rectangle comes from the dump-ui file DUMP (screen pixels from the bottom left). Its
// backdrop is the median colour of a ring two pixels wide just outside the rectangle; its mark
// is the tenth of the pixels inside that differ most from the backdrop (a glyph's thin strokes
// fill only part of its box, and their soft edges are neither mark nor backdrop). The ratio is
// (L1 + 0.05) / (L2 + 0.05) of their relative luminances, L1 the lighter.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

double Linear(double c) {
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const unsigned char* p) {
    return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}

const nlohmann::json* FindWidget(const nlohmann::json& node, const std::string& path) {
    if (node.value("path", "") == path) return &node;
    if (node.contains("children"))
        for (const nlohmann::json& child : node["children"])
            if (const nlohmann::json* found = FindWidget(child, path)) return found;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: kelvaro_uicontrast PNG DUMP MIN PATH...\n");
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 4);
    if (!pixels) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    nlohmann::json dump;
    try {
        std::ifstream in(argv[2]);
        in >> dump;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[2], e.what());
        return 2;
    }
    const double least = std::atof(argv[3]);
    // The picture's rows run from the top; the dump's rectangles from the bottom.
    auto at = [&](int x, int y) { return pixels + (static_cast<long>(h - 1 - y) * w + x) * 4; };
    int status = 0;
    for (int a = 4; a < argc; ++a) {
        const std::string path = argv[a];
        const nlohmann::json* widget = nullptr;
        for (const nlohmann::json& canvas : dump.at("canvases"))
            if ((widget = FindWidget(canvas, path))) break;
        if (!widget || !widget->value("visible", false)) {
            std::printf("%s missing\n", path.c_str());
            status = 1;
            continue;
        }
        const nlohmann::json& r = widget->at("rect");
        const int x0 = std::max(0, static_cast<int>(std::floor(r.value("x", 0.0))));
        const int y0 = std::max(0, static_cast<int>(std::floor(r.value("y", 0.0))));
        const int x1 = std::min(w, static_cast<int>(std::ceil(r.value("x", 0.0) + r.value("width", 0.0))));
        const int y1 = std::min(h, static_cast<int>(std::ceil(r.value("y", 0.0) + r.value("height", 0.0))));
        // Thin, so it reads what the widget lies on rather than what lies past its backing.
        const int ring = 2;
        std::vector<double> back, inside;
        for (int y = std::max(0, y0 - ring); y < std::min(h, y1 + ring); ++y)
            for (int x = std::max(0, x0 - ring); x < std::min(w, x1 + ring); ++x) {
                const double l = Luminance(at(x, y));
                if (x >= x0 && x < x1 && y >= y0 && y < y1)
                    inside.push_back(l);
                else
                    back.push_back(l);
            }
        if (back.empty() || inside.empty()) {
            std::printf("%s off screen\n", path.c_str());
            status = 1;
            continue;
        }
        std::nth_element(back.begin(), back.begin() + static_cast<long>(back.size() / 2), back.end());
        const double backdrop = back[back.size() / 2];
        std::sort(inside.begin(), inside.end(),
                  [&](double p, double q) { return std::fabs(p - backdrop) > std::fabs(q - backdrop); });
        const size_t markCount = std::max<size_t>(1, inside.size() / 10);
        double mark = 0;
        for (size_t i = 0; i < markCount; ++i) mark += inside[i];
        mark /= static_cast<double>(markCount);
        const double ratio = (std::max(mark, backdrop) + 0.05) / (std::min(mark, backdrop) + 0.05);
        std::printf("%s %.2f\n", path.c_str(), ratio);
        if (ratio < least) status = 1;
    }
    stbi_image_free(pixels);
    return status;
}
