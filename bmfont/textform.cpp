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
#include <span>
#include <string>
#include <vector>

#include "bmfont/arguments.hpp"
#include "bmfont/escape.hpp"
#include "bmfont/invalidformatexception.hpp"
#include "bmfont/listform.hpp"
#include "bmfont/plainline.hpp"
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

using Arguments = std::span<const ArgumentView>;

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

void readInfo(Arguments args, Font::Info& info) {
    for (const auto& [key, value] : args) {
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
            throw InvalidFormatException("Unkown info argument: " + std::string(key), FR_HERE);
        }
    }
}

void readCommon(Arguments args, Font& font) {
    Font::Common& common = font.common;
    for (const auto& [key, value] : args) {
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
            throw InvalidFormatException("Unkown common argument: " + std::string(key), FR_HERE);
        }
    }
}

void readPage(Arguments args, Font& font) {
    std::uint16_t pageID = 0;  // an id applies to the file keys after it on its line
    for (const auto& [key, value] : args) {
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
            throw InvalidFormatException("Unkown page argument: " + std::string(key), FR_HERE);
        }
    }
}

Font::Char readChar(Arguments args) {
    Font::Char c;
    for (const auto& [key, value] : args) {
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
    return c;
}

Font::Kerning readKerning(Arguments args) {
    Font::Kerning k;
    for (const auto& [key, value] : args) {
        if (key == "first") {
            k.first = readU32(value);
        } else if (key == "second") {
            k.second = readU32(value);
        } else if (key == "amount") {
            k.amount = readI16(value);
        } else {
            throw InvalidFormatException("Unkown kerning argument: " + std::string(key), FR_HERE);
        }
    }
    return k;
}

// [SECTION] Reader: the lines

// Whether a line of type `type` starts at `pos`.
template <std::size_t N>
bool startsLine(std::string_view text, std::size_t pos, const char (&type)[N]) noexcept {
    constexpr std::size_t length = N - 1;
    return text.size() - pos >= length && std::memcmp(text.data() + pos, type, length) == 0 &&
           (text.size() - pos == length || platform::isAsciiWhiteSpace(text[pos + length]));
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
    // Reused by every line, so that tokenizing allocates only for the longest line.
    std::vector<ArgumentView> _args;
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
        // Every line is split into its arguments, also one that is then passed over.
        getArguments(platform::trimLeft(line.substr(typeEnd)), _args, _scratch);
        const Arguments args(_args);

        if (type == "info") {
            if (!has(_flags, ParseFlags::skipInfo)) {
                readInfo(args, _font.info);
            }
        } else if (type == "common") {
            if (!has(_flags, ParseFlags::skipCommon)) {
                readCommon(args, _font);
            }
        } else if (type == "page") {
            if (!has(_flags, ParseFlags::skipPages)) {
                readPage(args, _font);
            }
        } else if (type == "chars") {
            if (args.size() != 1) {
                throw InvalidFormatException(kInvalidFormat, FR_HERE);
            }
            _font.chars.reserve(_font.chars.size() + readCount(type, args[0].value, bytesLeft, 4));
        } else if (type == "char") {
            _font.chars.push_back(readChar(args));
        } else if (type == "kernings") {
            if (!has(_flags, ParseFlags::skipKernings)) {
                if (args.size() != 1) {
                    throw InvalidFormatException(kInvalidFormat, FR_HERE);
                }
                _font.kernings.reserve(_font.kernings.size() + readCount(type, args[0].value, bytesLeft, 7));
            }
        } else if (type == "kerning") {
            if (!has(_flags, ParseFlags::skipKernings)) {
                _font.kernings.push_back(readKerning(args));
            }
        } else {
            throw InvalidFormatException(kInvalidFormat, FR_HERE);
        }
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
