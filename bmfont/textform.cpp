// The text descriptor form: see textform.hpp.
//
// [SECTION] Value kinds
// [SECTION] Reader: one handler per line type
// [SECTION] Reader: the lines
// [SECTION] Writer
#include "bmfont/textform.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "bmfont/arguments.hpp"
#include "bmfont/escape.hpp"
#include "bmfont/invalidformatexception.hpp"
#include "bmfont/listform.hpp"
#include "bmfont/plainline.hpp"
#include "platform/controlescape.hpp"
#include "platform/decimal.hpp"
#include "platform/textlines.hpp"

namespace bmfont {

// [SECTION] Value kinds

namespace {

constexpr const char* kInvalidFormat = "Font is in an invalid format";

std::uint16_t readU16(std::string_view v) {
    return platform::parseNumber<std::uint16_t>(v);
}
std::int16_t readI16(std::string_view v) {
    return platform::parseNumber<std::int16_t>(v);
}
std::uint32_t readU32(std::string_view v) {
    return platform::parseNumber<std::uint32_t>(v);
}
// A byte is read as an unsigned 32-bit number and keeps its low 8 bits.
std::uint8_t readByte(std::string_view v) {
    return static_cast<std::uint8_t>(readU32(v) & 0xFF);
}
void readFlag(std::string_view v, std::uint8_t& bits, std::uint8_t bit) {
    if (v == "1") {
        bits |= bit;
    }
}

std::string_view trimAscii(std::string_view s) {
    while (!s.empty() && platform::isAsciiWhiteSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && platform::isAsciiWhiteSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Comma-separated numbers of 0 to 255, blanks around each, one comma after
// the last allowed; exactly N of them.
template <std::size_t N>
void readByteList(std::string_view key, std::string_view value, std::array<std::uint8_t, N>& out) {
    std::array<std::uint8_t, N> numbers{};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        const bool last = comma == std::string_view::npos;
        const std::string_view piece = trimAscii(value.substr(start, last ? std::string_view::npos : comma - start));
        if (last && piece.empty() && count > 0) {
            break;  // the comma after the last number
        }
        const std::uint8_t number = platform::parseNumber<std::uint8_t>(piece);
        if (count < N) {
            numbers[count] = number;
        }
        ++count;
        if (last) {
            break;
        }
        start = comma + 1;
    }
    if (count != N) {
        throw InvalidFormatException("The " + std::string(key) + " value must hold exactly " + std::to_string(N) +
                                         " numbers, not " + std::to_string(count),
                                     FR_HERE);
    }
    out = numbers;
}

// [SECTION] Reader: one handler per line type

// The room a count line announces, no more than the records that the rest
// of the text could hold, each at least `shortestLine` bytes long (its line
// type) plus one line end.
std::size_t readCount(std::string_view type, std::string_view value, std::size_t bytesLeft,
                      std::size_t shortestLine) {
    const std::int32_t count = platform::parseNumber<std::int32_t>(value);
    if (count < 0) {
        throw InvalidFormatException(
            "The " + std::string(type) + " count must not be negative: " + std::to_string(count), FR_HERE);
    }
    return std::min<std::size_t>(static_cast<std::size_t>(count), (bytesLeft + 1) / (shortestLine + 1));
}

// The handlers take one argument at a time, in the order of the line.

void readInfo(const ArgumentView& argument, Font::Info& info) {
    const auto& [key, value] = argument;
    if (key == "face") {
        info.fontName = value;
    } else if (key == "size") {
        info.fontSize = readI16(value);
    } else if (key == "bold") {
        readFlag(value, info.bitField, 0x10);
    } else if (key == "italic") {
        readFlag(value, info.bitField, 0x20);
    } else if (key == "unicode") {
        readFlag(value, info.bitField, 0x40);
    } else if (key == "smooth") {
        readFlag(value, info.bitField, 0x80);
    } else if (key == "charset") {
        // The text form names the character set; the number is not carried.
    } else if (key == "stretchH") {
        info.stretchH = readU16(value);
    } else if (key == "aa") {
        info.aa = readByte(value);
    } else if (key == "padding") {
        readByteList(key, value, info.padding);
    } else if (key == "spacing") {
        readByteList(key, value, info.spacing);
    } else if (key == "outline") {
        info.outline = readByte(value);
    } else {
        throw InvalidFormatException("Unkown info argument: " + platform::escapeControls(key), FR_HERE);
    }
}

void readCommon(const ArgumentView& argument, Font& font) {
    Font::Common& common = font.common;
    const auto& [key, value] = argument;
    if (key == "lineHeight") {
        common.lineHeight = readU16(value);
    } else if (key == "base") {
        common.base = readU16(value);
    } else if (key == "scaleW") {
        common.scaleW = readU16(value);
    } else if (key == "scaleH") {
        common.scaleH = readU16(value);
    } else if (key == "pages") {
        common.pages = readU16(value);
        font.pages.resize(common.pages);
    } else if (key == "packed") {
        readFlag(value, common.bitField, 0x01);
    } else if (key == "alphaChnl") {
        common.alphaChnl = readByte(value);
    } else if (key == "redChnl") {
        common.redChnl = readByte(value);
    } else if (key == "greenChnl") {
        common.greenChnl = readByte(value);
    } else if (key == "blueChnl") {
        common.blueChnl = readByte(value);
    } else {
        throw InvalidFormatException("Unkown common argument: " + platform::escapeControls(key), FR_HERE);
    }
}

void readPage(const ArgumentView& argument, Font& font, std::uint16_t& pageID) {
    const auto& [key, value] = argument;
    if (key == "id") {
        pageID = readU16(value);
    } else if (key == "file") {
        if (pageID >= font.pages.size()) {
            throw InvalidFormatException("Page id " + std::to_string(pageID) +
                                             " lies outside the page list, which holds " +
                                             std::to_string(font.pages.size()) +
                                             " pages (a common line's pages key sets its length)",
                                         FR_HERE);
        }
        font.pages[pageID] = value;
    } else {
        throw InvalidFormatException("Unkown page argument: " + platform::escapeControls(key), FR_HERE);
    }
}

void readChar(const ArgumentView& argument, Font::Char& c) {
    const auto& [key, value] = argument;
    if (key == "id") {
        c.id = readU32(value);
    } else if (key == "x") {
        c.x = readU16(value);
    } else if (key == "y") {
        c.y = readU16(value);
    } else if (key == "width") {
        c.width = readU16(value);
    } else if (key == "height") {
        c.height = readU16(value);
    } else if (key == "xoffset") {
        c.xoffset = readI16(value);
    } else if (key == "yoffset") {
        c.yoffset = readI16(value);
    } else if (key == "xadvance") {
        c.xadvance = readI16(value);
    } else if (key == "page") {
        c.page = readByte(value);
    } else if (key == "chnl") {
        c.chnl = readByte(value);
    } else {
        throw InvalidFormatException("Unkown char argument: " + listForm({key, value}), FR_HERE);
    }
}

void readKerning(const ArgumentView& argument, Font::Kerning& k) {
    const auto& [key, value] = argument;
    if (key == "first") {
        k.first = readU32(value);
    } else if (key == "second") {
        k.second = readU32(value);
    } else if (key == "amount") {
        k.amount = readI16(value);
    } else {
        throw InvalidFormatException("Unkown kerning argument: " + platform::escapeControls(key), FR_HERE);
    }
}

// [SECTION] Reader: the lines

// Whether a line of type `type` starts at `pos`.
template <std::size_t N>
bool startsLine(std::string_view text, std::size_t pos, const char (&type)[N]) noexcept {
    constexpr std::size_t length = N - 1;
    return text.size() - pos >= length && std::memcmp(text.data() + pos, type, length) == 0 &&
           (text.size() - pos == length || platform::isAsciiWhiteSpace(text[pos + length]));
}

bool isAscii(std::string_view s) noexcept {
    return std::none_of(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

class TextReader {
public:
    TextReader(std::string_view text, ParseFlags flags, Font& font) : _text(text), _flags(flags), _font(font) {}

    void read() {
        for (std::size_t start = 0; start < _text.size();) {
            const std::size_t next = readPlain(start);
            if (next != kNotPlain) {
                start = next;
                continue;
            }
            const platform::LineEnd end = platform::findLineEnd(_text, start);
            readLine(_text.substr(start, end.end - start), _text.size() - end.next);
            start = end.next;
        }
    }

private:
    std::string_view _text;
    ParseFlags _flags;
    Font& _font;
    // Reused by every line, so that tokenizing allocates only for the longest value.
    std::string _scratch;

    // The common char and kerning lines (see plainline.hpp); kNotPlain for any other.
    std::size_t readPlain(std::size_t start) {
        if (startsLine(_text, start, "char")) {
            return readPlainRecord(start + 4, _font.chars, true);
        }
        if (startsLine(_text, start, "kerning")) {
            return readPlainRecord(start + 7, _font.kernings, !has(_flags, ParseFlags::skipKernings));
        }
        return kNotPlain;
    }
    template <typename Record>
    std::size_t readPlainRecord(std::size_t argumentsStart, std::vector<Record>& records, bool keep) {
        Record record;
        const std::size_t next = readPlainLine(_text, argumentsStart, record);
        if (next != kNotPlain && keep) {
            records.push_back(record);
        }
        return next;
    }

    // Any line, `bytesLeft` being the length of the text after its line end.
    void readLine(std::string_view line, std::size_t bytesLeft) {
        const std::size_t typeEnd =
            std::find_if(line.begin(), line.end(), platform::isAsciiWhiteSpace) - line.begin();
        const std::string_view type = line.substr(0, typeEnd);
        const std::string_view rest = platform::trimLeft(line.substr(typeEnd));
        // Every line is split into its arguments before its type and keys
        // are looked at, also one that is then passed over, and the split
        // fails only on a non-ASCII byte (in trimming). Such a line is split
        // once first, so that it fails there; every other one is split only
        // while its arguments are read, each as soon as it is complete.
        if (!isAscii(rest)) {
            forEachArgument(rest, _scratch, [](const ArgumentView&) {});
        }
        const auto each = [&](auto&& read) { forEachArgument(rest, _scratch, read); };

        if (type == "info") {
            if (!has(_flags, ParseFlags::skipInfo)) {
                each([&](const ArgumentView& a) { readInfo(a, _font.info); });
            }
        } else if (type == "common") {
            if (!has(_flags, ParseFlags::skipCommon)) {
                each([&](const ArgumentView& a) { readCommon(a, _font); });
            }
        } else if (type == "page") {
            if (!has(_flags, ParseFlags::skipPages)) {
                std::uint16_t pageID = 0;  // an id applies to the file keys after it on its line
                each([&](const ArgumentView& a) { readPage(a, _font, pageID); });
            }
        } else if (type == "chars") {
            _font.chars.reserve(_font.chars.size() + readCountLine(type, rest, bytesLeft, 4));
        } else if (type == "char") {
            Font::Char c;
            each([&](const ArgumentView& a) { readChar(a, c); });
            _font.chars.push_back(c);
        } else if (type == "kernings") {
            if (!has(_flags, ParseFlags::skipKernings)) {
                _font.kernings.reserve(_font.kernings.size() + readCountLine(type, rest, bytesLeft, 7));
            }
        } else if (type == "kerning") {
            if (!has(_flags, ParseFlags::skipKernings)) {
                Font::Kerning k;
                each([&](const ArgumentView& a) { readKerning(a, k); });
                _font.kernings.push_back(k);
            }
        } else {
            throw InvalidFormatException(kInvalidFormat, FR_HERE);
        }
    }

    // A count line (its arguments `rest`): exactly one argument, whose value
    // is the count; its key is not looked at.
    std::size_t readCountLine(std::string_view type, std::string_view rest, std::size_t bytesLeft,
                              std::size_t shortestLine) {
        std::size_t arguments = 0;
        std::string value;  // a copy: the view may be into the scratch text
        forEachArgument(rest, _scratch, [&](const ArgumentView& a) {
            if (arguments++ == 0) {
                value = a.value;
            }
        });
        if (arguments != 1) {
            throw InvalidFormatException(kInvalidFormat, FR_HERE);
        }
        return readCount(type, value, bytesLeft, shortestLine);
    }
};

}  // namespace

void readText(std::string_view text, ParseFlags flags, Font& font) {
    TextReader(text, flags, font).read();
}

// [SECTION] Writer

namespace {

// Appends integers in plain decimal without a temporary string per number.
class LineWriter {
public:
    explicit LineWriter(std::string& out) : _out(out) {}

    LineWriter& operator<<(std::string_view s) {
        _out += s;
        return *this;
    }
    template <typename T>
        requires std::is_integral_v<T>
    LineWriter& operator<<(T value) {
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, +value);
        _out.append(buffer, end);
        return *this;
    }
    template <std::size_t N>
    LineWriter& operator<<(const std::array<std::uint8_t, N>& bytes) {
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) {
                _out += ',';
            }
            *this << bytes[i];
        }
        return *this;
    }

private:
    std::string& _out;  // not owned: the text being built
};

int bit(std::uint8_t bits, std::uint8_t mask) {
    return (bits & mask) != 0 ? 1 : 0;
}

}  // namespace

std::string Font::toString() const {
    std::string out;
    out.reserve(256 + pages.size() * 32 + chars.size() * 96 + kernings.size() * 40);
    LineWriter w(out);
    w << "info face=\"" << escape(info.fontName) << "\" size=" << info.fontSize << " bold=" << bit(info.bitField, 0x10)
      << " italic=" << bit(info.bitField, 0x20) << " charset=\"\" unicode=" << bit(info.bitField, 0x40)
      << " stretchH=" << info.stretchH << " smooth=" << bit(info.bitField, 0x80) << " aa=" << info.aa
      << " padding=" << info.padding << " spacing=" << info.spacing << " outline=" << info.outline << "\n";
    w << "common lineHeight=" << common.lineHeight << " base=" << common.base << " scaleW=" << common.scaleW
      << " scaleH=" << common.scaleH << " pages=" << pages.size() << " packed=" << bit(common.bitField, 0x01)
      << " alphaChnl=" << common.alphaChnl << " redChnl=" << common.redChnl << " greenChnl=" << common.greenChnl
      << " blueChnl=" << common.blueChnl << "\n";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        w << "page id=" << i << " file=\"" << escape(pages[i]) << "\"\n";
    }
    w << "chars count=" << chars.size() << "\n";
    for (const Char& c : chars) {
        w << "char id=" << c.id << " x=" << c.x << " y=" << c.y << " width=" << c.width << " height=" << c.height
          << " xoffset=" << c.xoffset << " yoffset=" << c.yoffset << " xadvance=" << c.xadvance << " page=" << c.page
          << " chnl=" << c.chnl << "\n";
    }
    w << "kernings count=" << kernings.size() << "\n";
    for (const Kerning& k : kernings) {
        w << "kerning first=" << k.first << " second=" << k.second << " amount=" << k.amount << "\n";
    }
    return out;
}

}  // namespace bmfont
