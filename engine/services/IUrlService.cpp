/*
 * Escapes text byte by byte for use inside a URL, so a multi-byte character becomes several %XX
 * groups.
 */
#include "engine/services/IUrlService.h"

namespace engine {

std::string IUrlService::EscapeURL(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Unsigned keeps both table indexes within 0 to 15: byte 0xE9 gives 14 and 9, hence "%E9".
        auto c = static_cast<unsigned char>(ch);
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

}  // namespace engine
