/*
 * Reads a file under the content directory and parses it as JSON, reporting failure as an empty
 * optional plus a message. The logging overload calls the one with `error`, so both fail in the
 * same cases.
 */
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
    std::string error;
    auto json = LoadContentJson(relativePath, error);
    if (!json) detail::WarnSettings(error);
    return json;
}

std::optional<Json> LoadContentJson(std::string_view relativePath, std::string& error) {
    const auto path = ContentPath(relativePath);
    std::error_code ec;
    // With the error_code overload a failed query gives false instead of throwing, so it is
    // reported as missing too.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "missing " + std::string(relativePath) + " (" + path.string() + ")";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets failbit only on `text`, so it passes this check and is left to the
    // parser.
    if (!in.is_open() || in.bad()) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    try {
        return Json::Parse(text.str());
    } catch (const JsonParseError& e) {
        error = std::string(relativePath) + " is not JSON: " + e.what();
        return std::nullopt;
    }
}

}  // namespace engine
