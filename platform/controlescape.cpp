// escapeControls: see controlescape.hpp.
#include "platform/controlescape.hpp"

namespace platform {

namespace {

void appendEscape(unsigned code, std::string& out) {
    // Indexed by control code: codes 0 and 7 to 13 have a letter escape, and '.' marks a code
    // written in hexadecimal instead.
    static constexpr std::string_view kLetters = "0......abtnvfr";  // by code, up to CR
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '\\';
    if (code < kLetters.size() && kLetters[code] != '.') {
        out += kLetters[code];
    } else {
        out += 'x';
        // Two hex digits are enough because every code passed is below 0x100; for example, 0x1B
        // gives \x1B.
        out += kHex[code >> 4];
        out += kHex[code & 0xF];
    }
}

}  // namespace

std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            appendEscape(byte, out);
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // A C1 character is the UTF-8 pair C2 80 to C2 9F, whose second byte equals its code
            // point, so that byte is escaped and both bytes are consumed.
            appendEscape(static_cast<unsigned char>(text[++i]), out);  // U+0080 to U+009F
        } else {
            // Every other byte, malformed UTF-8 included, is copied unchanged.
            out += text[i];
        }
    }
    return out;
}

}  // namespace platform
