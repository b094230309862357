/*
 * Turns the command line into an Options value, or into an error message that tells the user what
 * was wrong. ParseOptions walks the words once and hands numeric values to the strict parsers
 * above it, which accept a word only if it is used up to its last character. Values are checked
 * here against the limits in the header, so a run starts with settings already in range. The first
 * bad word ends the parse and the half-filled Options is dropped.
 */
#include "app/Options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Succeeds only if the whole text is one number that fits T: from_chars takes no leading blank or
// plus sign, and the end check refuses "12abc". In that last case `out` has already been written,
// so use it only after true.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// "1920x1080": both sides whole numbers within what a screen and a GL framebuffer take.
bool ParseSize(const std::string& text, Options::Size& out) {
    // The split is at the first x, so "1920x1080x2" leaves "1080x2" as the height, which
    // ParseNumber refuses.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    // These bounds also turn away zero and negative sides, which ParseNumber lets through for an
    // int. The --size error message repeats them as text.
    if (w < 320 || h < 240 || w > 7680 || h > 4320) return false;
    out = {w, h};
    return true;
}

}  // namespace

bool ParseDuration(const std::string& text, double& out, std::string& why) {
    const std::string quoted = "'" + text + "'";
    // strtod would skip leading blanks and stop at trailing ones; a word has neither.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) {
        why = quoted + " is not a number";
        return false;
    }
    // strtod sets errno on a range error but never clears it, so an old ERANGE would otherwise be
    // taken for this number's.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // ERANGE comes from both ends: "1e999" gives infinity, which must fall through to the upper
    // limit, while an underflow is near 0. The size test below tells them apart.
    const bool range = errno == ERANGE;
    if (end != text.c_str() + text.size()) {
        why = quoted + " is not a number";
        return false;
    }
    // strtod reads "nan" as a number, and NaN compares false with every limit below, so it has to
    // be stopped here.
    if (std::isnan(value)) {
        why = quoted + " is no number of seconds";
        return false;
    }
    // "-0" passes as zero.
    if (std::signbit(value) && value != 0) {
        why = quoted + " is negative";
        return false;
    }
    // An underflow ("1e-320") comes back as a tiny number or 0: either way not what was written.
    if ((range && std::fabs(value) < 1.0) || (value > 0 && value < SmallestStepSeconds)) {
        why = quoted + " is below the smallest step (0.000001 s); 0 waits for nothing";
        return false;
    }
    if (value > MaxRunSeconds) {
        why = quoted + " is beyond a day of simulated time (86400 s)";
        return false;
    }
    out = value;
    return true;
}

// Parses into a long long so that 3000000000, too big for an int, is still reported as beyond a
// day. Digits too many even for that give result_out_of_range with p at the end, and get the same
// answer.
bool ParseFrameCount(const std::string& text, int& out, std::string& why) {
    long long n = 0;
    auto* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, n);
    if (p != end || (ec != std::errc() && ec != std::errc::result_out_of_range) || text.empty()) {
        why = "'" + text + "' is not a whole number";
        return false;
    }
    if (ec == std::errc::result_out_of_range || n > MaxRunFrames) {
        why = "'" + text + "' is beyond a day of frames (" + std::to_string(MaxRunFrames) + ")";
        return false;
    }
    if (n < 0) {
        why = "'" + text + "' is negative";
        return false;
    }
    // MaxRunFrames is 5184000, so the narrowing loses nothing.
    out = static_cast<int>(n);
    return true;
}

// Plain play in the window gives false whether or not --network is set.
bool KeepsOffTheNetwork(const Options& options) { return (options.headless || options.script) && !options.network; }

// The limits and the default size are plain text here, so a changed constant needs this text
// changed too.
std::string UsageText() {
    return "Usage: kelvaro [options]\n"
           "  --headless         run without window or sound, stepping 1/60 s frames\n"
           "  --data-dir DIR     where the save file, prefs and logs live\n"
           "                     (default $XDG_DATA_HOME/kelvaro or ~/.local/share/kelvaro)\n"
           "  --seed N           seed of the random generator (repeatable runs)\n"
           "  --frames N         stop after N frames (at most a day of them, 5184000)\n"
           "  --seconds S        stop after S seconds of simulated time (at most 86400)\n"
           "  --script FILE      run the commands of FILE, headless or in the window\n"
           "                     (the window stays open after the last command, unless\n"
           "                     it is quit)\n"
           "  --language NAME    use this language instead of the device's (e.g. German)\n"
           "  --size WxH         window size, or the headless screen size (default 1280x720)\n"
           "  --delete-save      developer tool: delete the save file before starting\n"
           "  --network          let a headless or scripted run use the network (the\n"
           "                     country lookup, the connection probe), as play does\n"
           "  --help             show this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word whatever it looks like: "--data-dir --headless" names a folder
        // "--headless". Moving i on keeps the loop from reading the value as an option.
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
            // Parsing goes on after this, so a bad option later in the line still gives an error.
            o.help = true;
        } else if (a == "--delete-save") {
            o.deleteSave = true;
        } else if (a == "--network") {
            o.network = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--seed") {
            // Being unsigned, it makes from_chars refuse a minus sign, so "-1" is an error and
            // does not wrap round.
            uint64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n)) {
                error = "--seed needs a non-negative whole number, got '" + v + "'";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--frames") {
            int n = 0;
            std::string why;
            if (!value(v)) return std::nullopt;
            if (!ParseFrameCount(v, n, why)) {
                error = "--frames needs a whole number from 0 to " + std::to_string(MaxRunFrames) + ": " + why;
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            std::string why;
            if (!value(v)) return std::nullopt;
            if (!ParseDuration(v, s, why)) {
                error = "--seconds needs a number of seconds from 0 to 86400: " + why;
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
