#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 to code points; bad bytes become U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
