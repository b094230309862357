#include "engine/storage/Settings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/ContentPaths.h"

namespace engine {

namespace detail {
void WarnSettings(std::string_view message) { Log::Warning("[Settings] " + std::string(message)); }
}  // namespace detail

std::optional<Json> LoadContentJson(std::string_view relativePath) {
    const auto path = ContentPath(relativePath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        detail::WarnSettings("missing " + std::string(relativePath) + " (" + path.string() + ")");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        detail::WarnSettings("cannot read " + path.string());
        return std::nullopt;
    }
    try {
        return Json::Parse(text.str());
    } catch (const JsonParseError& e) {
        detail::WarnSettings(std::string(relativePath) + " is not JSON: " + e.what());
        return std::nullopt;
    }
}

}  // namespace engine
