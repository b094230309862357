#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Appends one code point as UTF-8. Callers hand in valid code points (the JSON reader's escapes
// and the text layer's decoded runs, which already turned bad bytes into U+FFFD).
void AppendUtf8(std::string& out, std::uint32_t cp);

}  // namespace engine
