// Fuzz target of the descriptor reader: any input must end in a Font or in a
// recoverable exception, never a crash, a read out of bounds, a fatal error
// or unbounded memory. A Font that was read must also survive the writers
// unchanged.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "bmfont/parsefnt.hpp"
#include "platform/exception.hpp"

namespace {

constexpr std::size_t kRoundTripPages = 64;

// The binary writer keeps everything but a name holding a 0 byte, and more
// names than the stated page count.
bool binaryKeepsAll(const bmfont::Font& font) {
    const auto hasZero = [](const std::string& s) { return s.find('\0') != std::string::npos; };
    if (hasZero(font.info.fontName) || font.pages.size() != font.common.pages) {
        return false;
    }
    for (const std::string& page : font.pages) {
        if (hasZero(page)) {
            return false;
        }
    }
    return true;
}

void checkBinaryRoundTrip(const bmfont::Font& font) {
    if (!binaryKeepsAll(font)) {
        return;
    }
    bmfont::Font expected = font;
    expected.type = bmfont::FontType::binary;
    expected.fileVersion = 3;
    if (bmfont::parseFnt(std::span<const std::uint8_t>(font.toBinary())) != expected) {
        __builtin_trap();
    }
}

// A line end inside a name splits the name's line when written. The reader
// never sees one inside a line, but quotes between the bytes of U+0085,
// U+2028 or U+2029 hide it from the splitter and the tokenizer then joins it.
bool holdsLineEnd(const std::string& s) {
    return s.find_first_of("\n\r\v\f") != std::string::npos || s.find("\xC2\x85") != std::string::npos ||
           s.find("\xE2\x80\xA8") != std::string::npos || s.find("\xE2\x80\xA9") != std::string::npos;
}

// A Font read from the text form has trimmed names and only the style bits
// the text form carries, so unless a name holds a line end its text form
// reads back equal.
void checkTextRoundTrip(const bmfont::Font& font) {
    if (font.type != bmfont::FontType::text || holdsLineEnd(font.info.fontName)) {
        return;
    }
    for (const std::string& page : font.pages) {
        if (holdsLineEnd(page)) {
            return;
        }
    }
    if (bmfont::parseFnt(font.toString()) != font) {
        __builtin_trap();
    }
}

void parseWith(std::span<const std::uint8_t> data, bmfont::ParseFlags flags) {
    try {
        const bmfont::Font font = bmfont::parseFnt(data, flags);
        if (font.type != bmfont::FontType::binary && font.type != bmfont::FontType::text) {
            __builtin_trap();
        }
        // A stated page count of thousands (up to 65535 empty names) costs the
        // writers far more than the read; such fonts only check the read.
        if (flags == bmfont::ParseFlags::none && font.pages.size() <= kRoundTripPages) {
            checkBinaryRoundTrip(font);
            checkTextRoundTrip(font);
        }
    } catch (const platform::Exception&) {
        // a refused descriptor: the expected outcome for most inputs
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    parseWith(input, bmfont::ParseFlags::none);
    if (size > 0) {
        // The last byte also chooses a set of parts to pass over.
        parseWith(input, static_cast<bmfont::ParseFlags>(data[size - 1] & 0x0F));
    }
    return 0;
}
