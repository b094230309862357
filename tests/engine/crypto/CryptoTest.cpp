// The crypto layer against published HMAC-SHA256 vectors (RFC 4231), and the generator's output.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/crypto/Crypto.h"

namespace {

std::string Hex(const std::array<std::uint8_t, 32>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

TEST(Crypto, HmacSha256MatchesTheRfcVectors) {
    struct Case {
        std::string key, message, mac;
    };
    const Case cases[] = {
        // Test case 2: a short key.
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        // Test case 1: twenty 0x0b bytes.
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        // Test case 6: a key longer than the block, hashed first.
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const Case& c : cases) EXPECT_EQ(Hex(engine::HmacSha256(c.key, c.message)), c.mac) << c.message;
}

TEST(Crypto, RandomBytesAreAsManyAsAskedAndVary) {
    EXPECT_TRUE(engine::RandomBytes(0).empty());
    std::set<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        const auto bytes = engine::RandomBytes(16);
        EXPECT_EQ(bytes.size(), 16u);
        seen.insert(std::string(bytes.begin(), bytes.end()));
    }
    EXPECT_EQ(seen.size(), 8u);
}

}  // namespace
