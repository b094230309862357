// Lists where one screen covers another in a dump-ui file, for the scripted runs' checks:
//
//   kelvaro_uioverlaps FILE...   one line per overlap, "FILE: A "text" and B "text" (W x H px)";
//                                exit status 1 when there is any, 0 when there is none
//
// Only what a player reads or presses counts: a visible widget with a text, or an interactable
// button, field or toggle. Two of them overlap when they belong to different windows (the
// top-level widgets of a canvas, or different canvases) and their rectangles share more than a
// pixel each way. A window's own parts may lie on each other (a label on its button).
//
// What a modal screen covers does not count: the last visible full-screen widget that takes the
// finger (the dim backdrop of a card or a menu) hides everything drawn before it. Canvases drawn
// by a camera come first, then the overlay canvases, each kind in the dump's order (their sorting
// order), as the game draws them.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
};

struct Widget {
    std::string path;
    std::string text;
    std::string window;
    Rect rect;
};

Rect RectOf(const nlohmann::json& node) {
    const nlohmann::json& r = node.at("rect");
    return {r.value("x", 0.0), r.value("y", 0.0), r.value("width", 0.0), r.value("height", 0.0)};
}

struct Walk {
    double screenWidth = 0, screenHeight = 0;
    std::vector<Widget> drawn;  // in drawing order
    size_t hiddenBefore = 0;    // everything before this index lies under a modal backdrop

    void Visit(const nlohmann::json& node, const std::string& window) {
        const bool visible = node.value("visible", false);
        const Rect rect = RectOf(node);
        std::string text;
        if (node.contains("text") && node["text"].is_string()) text = node["text"].get<std::string>();
        const bool hasText = text.find_first_not_of(" \t\n") != std::string::npos;
        const bool pressable = node.value("interactable", false);
        if (visible && node.value("raycastTarget", false) && rect.x <= 0.5 && rect.y <= 0.5 &&
            rect.x + rect.width >= screenWidth - 0.5 && rect.y + rect.height >= screenHeight - 0.5)
            hiddenBefore = drawn.size();
        if (visible && (hasText || pressable)) drawn.push_back({node.value("path", ""), text, window, rect});
        if (!node.contains("children")) return;
        for (const nlohmann::json& child : node["children"])
            Visit(child, window.empty() ? child.value("path", "") : window);
    }
};

double Shared(double a, double aSize, double b, double bSize) {
    return std::min(a + aSize, b + bSize) - std::max(a, b);
}

std::string Quoted(const Widget& w) {
    std::string text = w.text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return w.path + (text.empty() ? std::string(" (button)") : " \"" + text + "\"");
}

int Check(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 2;
    }
    nlohmann::json dump;
    try {
        in >> dump;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), e.what());
        return 2;
    }
    Walk walk;
    walk.screenWidth = dump.at("screen").value("width", 0.0);
    walk.screenHeight = dump.at("screen").value("height", 0.0);
    std::vector<const nlohmann::json*> order;
    for (bool camera : {true, false})
        for (const nlohmann::json& canvas : dump.at("canvases"))
            if (!canvas.value("worldSpace", false) && canvas.value("camera", false) == camera) order.push_back(&canvas);
    for (const nlohmann::json* canvas : order) walk.Visit(*canvas, "");
    int found = 0;
    for (size_t i = walk.hiddenBefore; i < walk.drawn.size(); ++i)
        for (size_t j = i + 1; j < walk.drawn.size(); ++j) {
            const Widget& a = walk.drawn[i];
            const Widget& b = walk.drawn[j];
            if (a.window == b.window) continue;
            const double w = Shared(a.rect.x, a.rect.width, b.rect.x, b.rect.width);
            const double h = Shared(a.rect.y, a.rect.height, b.rect.y, b.rect.height);
            if (w <= 1.0 || h <= 1.0) continue;
            std::printf("%s: %s and %s (%.0f x %.0f px)\n", file.c_str(), Quoted(a).c_str(), Quoted(b).c_str(), w, h);
            ++found;
        }
    return found ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kelvaro_uioverlaps FILE...\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) status = std::max(status, Check(argv[i]));
    return status;
}
