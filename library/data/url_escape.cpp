/*
 * Encodes text byte by byte, so a two-byte UTF-8 character becomes two escapes.
 */
#include "library/data/url_escape.h"

namespace tarnwick {

std::string EscapeUrlPart(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Where char is signed, byte 0xC3 would be negative and index kHex out of bounds; as
        // unsigned it gives "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

}  // namespace tarnwick
