// parseFnt: recognition of the descriptor's form.
#include "bmfont/parsefnt.hpp"

#include <string>

#include "bmfont/binaryform.hpp"
#include "bmfont/invalidformatexception.hpp"
#include "bmfont/textform.hpp"
#include "platform/exception.hpp"

namespace bmfont {

namespace {

// Every form is told apart by its first four bytes, so this bound keeps the reads of data[0] to
// data[3] below in range.
constexpr std::size_t kShortestDescriptor = 4;
constexpr std::uint8_t kBinaryVersion = 3;

}  // namespace

Font parseFnt(std::span<const std::uint8_t> data, ParseFlags flags) {
    // Every form is told apart by its first four bytes; shorter data is no
    // descriptor of any form.
    if (data.size() < kShortestDescriptor) {
        throw InvalidFormatException("Font descriptor is too short: " + std::to_string(data.size()) +
                                         " bytes, at least 4 are needed",
                                     FR_HERE);
    }
    Font font;
    if (data[0] == 'B' && data[1] == 'M' && data[2] == 'F') {
        font.type = FontType::binary;
        font.fileVersion = data[3];
        // Only version 3 passes. For example, "BMF" followed by the byte 2 is refused before any
        // block is read.
        if (font.fileVersion != kBinaryVersion) {
            throw InvalidFormatException("Font version is not supported: " + std::to_string(font.fileVersion),
                                         FR_HERE);
        }
        readBinary(data, flags, font);
        return font;
    }
    // The XML form is recognised by "<?xm" but not read: the general platform exception is raised
    // instead of InvalidFormatException.
    if (data[0] == '<' && data[1] == '?' && data[2] == 'x' && data[3] == 'm') {
        font.type = FontType::xml;
        throw platform::Exception("xml parsing is not yet implemented", FR_HERE);
    }
    // Any other start of four or more bytes is taken as the text form, so malformed text surfaces
    // as errors from readText.
    font.type = FontType::text;
    readText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), flags, font);
    return font;
}

Font parseFnt(std::string_view data, ParseFlags flags) {
    // The characters are viewed as bytes in place, so both overloads share one recognition path.
    return parseFnt(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()),
                    flags);
}

}  // namespace bmfont
