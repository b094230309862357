#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

bool ParseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        // "inf" would run for ever, "nan" never compares.
        return used == text.size() && std::isfinite(out) && out >= 0;
    } catch (...) {
        return false;
    }
}

// "1920x1080": both sides whole numbers within what a screen and a GL framebuffer take.
bool ParseSize(const std::string& text, Options::Size& out) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    if (w < 320 || h < 240 || w > 7680 || h > 4320) return false;
    out = {w, h};
    return true;
}

}  // namespace

std::string UsageText() {
    return "Usage: kelvaro [options]\n"
           "  --headless         run without window or sound, stepping 1/60 s frames\n"
           "  --data-dir DIR     where the save file, prefs and logs live\n"
           "                     (default $XDG_DATA_HOME/kelvaro or ~/.local/share/kelvaro)\n"
           "  --seed N           seed of the random generator (repeatable runs)\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of simulated time (headless)\n"
           "  --script FILE      run the commands of FILE (headless)\n"
           "  --language NAME    use this language instead of the device's (e.g. German)\n"
           "  --size WxH         window size, or the headless screen size (default 1280x720)\n"
           "  --delete-save      developer tool: delete the save file before starting\n"
           "  --help             show this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--delete-save") {
            o.deleteSave = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--seed") {
            uint64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n)) {
                error = "--seed needs a non-negative whole number, got '" + v + "'";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames needs a non-negative whole number, got '" + v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, s)) {
                error = "--seconds needs a non-negative finite number, got '" + v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (a == "--size") {
            Options::Size size;
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, size)) {
                error = "--size needs WIDTHxHEIGHT from 320x240 to 7680x4320, got '" + v + "'";
                return std::nullopt;
            }
            o.size = size;
        } else if (a == "--language") {
            if (!value(v)) return std::nullopt;
            o.language = v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}
