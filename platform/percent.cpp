/*
 * Percent-encodes bytes for URL query components. ASCII letters, digits and nine marks pass
 * unchanged.
 */
#include "platform/percent.hpp"

namespace platform {

namespace {
bool passes(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        return true;
    }
    switch (c) {
        case '-': case '_': case '.': case '!': case '~': case '*': case '\'': case '(': case ')':
            return true;
        default:
            return false;
    }
}
}  // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case is three output bytes for each input byte.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (passes(c)) {
            out += ch;
        } else {
            out += '%';
            // The high nibble comes first: a space (0x20) becomes "%20", and UTF-8 "é" (C3 A9)
            // becomes "%C3%A9".
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace platform
