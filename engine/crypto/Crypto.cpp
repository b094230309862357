#include "engine/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <climits>
#include <string>

namespace engine {
namespace {

// The library's own reason, taken off its error queue so that the next call starts clean.
std::string LastError(const char* what) {
    std::string text = what;
    if (const unsigned long code = ERR_get_error(); code != 0) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        text += ": ";
        text += reason;
    }
    ERR_clear_error();
    return text;
}

}  // namespace

std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view message) {
    if (key.size() > static_cast<std::size_t>(INT_MAX)) throw CryptoError("HMAC-SHA256: key too long");
    std::array<std::uint8_t, 32> digest{};
    unsigned int length = 0;
    // The one-shot form keeps no context of ours to release on the way out.
    const unsigned char* made =
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
             message.size(), digest.data(), &length);
    if (!made || length != digest.size()) throw CryptoError(LastError("HMAC-SHA256 failed"));
    return digest;
}

std::vector<std::uint8_t> RandomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    if (count == 0) return bytes;
    if (count > static_cast<std::size_t>(INT_MAX)) throw CryptoError("random bytes: too many asked for");
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw CryptoError(LastError("random bytes failed"));
    return bytes;
}

}  // namespace engine
