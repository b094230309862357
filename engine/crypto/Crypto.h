#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine {

// A failure of the library under the two primitives below (no entropy, a broken provider). The
// library's objects are released before it is thrown.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// HMAC-SHA256 of `message` under `key` (both taken as their bytes).
std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view message);

// `count` bytes from the system's cryptographic generator.
std::vector<std::uint8_t> RandomBytes(std::size_t count);

}  // namespace engine
