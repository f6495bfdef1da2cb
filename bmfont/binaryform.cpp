// The binary descriptor form: see binaryform.hpp.
//
// [SECTION] Decoding little-endian fields
// [SECTION] Reader
// [SECTION] Writer
#include "bmfont/binaryform.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "bmfont/invalidformatexception.hpp"
#include "platform/exception.hpp"

namespace bmfont {

// [SECTION] Decoding little-endian fields

namespace {

constexpr std::size_t kFileHeaderSize = 4;
constexpr std::size_t kBlockHeaderSize = 5;
constexpr std::size_t kInfoFixedSize = 14;
constexpr std::size_t kCommonSize = 15;
constexpr std::size_t kCharSize = 20;
constexpr std::size_t kKerningSize = 10;

enum BlockType : std::uint8_t { info = 1, common = 2, pages = 3, chars = 4, kerningPairs = 5 };

std::uint16_t u16(const std::uint8_t* p) noexcept {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::int16_t i16(const std::uint8_t* p) noexcept {
    return static_cast<std::int16_t>(u16(p));
}
std::uint32_t u32(const std::uint8_t* p) noexcept {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void decodeInfoFixed(const std::uint8_t* p, Font::Info& info) noexcept {
    info.fontSize = i16(p + 0);
    info.bitField = p[2];
    info.charSet = p[3];
    info.stretchH = u16(p + 4);
    info.aa = p[6];
    for (std::size_t i = 0; i < 4; ++i) {
        info.padding[i] = p[7 + i];
    }
    info.spacing[0] = p[11];
    info.spacing[1] = p[12];
    info.outline = p[13];
}

void decodeCommon(const std::uint8_t* p, Font::Common& common) noexcept {
    common.lineHeight = u16(p + 0);
    common.base = u16(p + 2);
    common.scaleW = u16(p + 4);
    common.scaleH = u16(p + 6);
    common.pages = u16(p + 8);
    common.bitField = p[10];
    common.alphaChnl = p[11];
    common.redChnl = p[12];
    common.greenChnl = p[13];
    common.blueChnl = p[14];
}

Font::Char decodeChar(const std::uint8_t* p) noexcept {
    Font::Char c;
    c.id = u32(p + 0);
    c.x = u16(p + 4);
    c.y = u16(p + 6);
    c.width = u16(p + 8);
    c.height = u16(p + 10);
    c.xoffset = i16(p + 12);
    c.yoffset = i16(p + 14);
    c.xadvance = i16(p + 16);
    c.page = p[18];
    c.chnl = p[19];
    return c;
}

Font::Kerning decodeKerning(const std::uint8_t* p) noexcept {
    Font::Kerning k;
    k.first = u32(p + 0);
    k.second = u32(p + 4);
    k.amount = i16(p + 8);
    return k;
}

std::string byteList(std::span<const std::uint8_t> bytes) {
    std::string out = "[";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        out += std::to_string(bytes[i]);
    }
    return out + "]";
}

bool skippedBy(std::uint8_t type, ParseFlags flags) noexcept {
    switch (type) {
        case info:
            return has(flags, ParseFlags::skipInfo);
        case common:
            return has(flags, ParseFlags::skipCommon);
        case pages:
            return has(flags, ParseFlags::skipPages);
        case kerningPairs:
            return has(flags, ParseFlags::skipKernings);
        default:
            return false;
    }
}

}  // namespace

// [SECTION] Reader
//
// The reader takes whole headers, records and names where the byte-by-byte
// rules would collect them one byte at a time, and reaches the same state at
// every block boundary. What ends a block is what the byte rules say:
// - info: the 0 byte after the name (its size is not used); common: its 15
//   bytes (nor is its);
// - pages: the running byte total of all page names of the read reaching the
//   block's size;
// - chars and kerning pairs: the number of records of the read reaching the
//   size divided by the record size. That number is compared after every
//   byte, so a block that starts with it already reached ends after one byte,
//   and one that starts beyond it takes the rest of the data.
// Blocks of types outside 1 to 5 (0 and 255 included) fail at their first
// byte; data that ends early ends the read with what is complete.

namespace {

class BinaryReader {
public:
    BinaryReader(std::span<const std::uint8_t> data, ParseFlags flags, Font& font)
        : _data(data), _flags(flags), _font(font) {}

    void read() {
        if (_data.size() < kFileHeaderSize) {
            return;
        }
        _pos = kFileHeaderSize;
        while (left() >= kBlockHeaderSize) {
            const std::uint8_t type = _data[_pos];
            const std::uint32_t length = u32(here() + 1);
            _pos += kBlockHeaderSize;
            if (skippedBy(type, _flags)) {
                _pos += std::min<std::size_t>(length, left());
                continue;
            }
            bool complete = true;
            switch (type) {
                case info:
                    complete = readInfo();
                    break;
                case common:
                    complete = readCommon();
                    break;
                case pages:
                    complete = length == 0 || readPages(length);
                    break;
                case chars:
                    complete = length == 0 || readRecords(_font.chars, length / kCharSize, kCharSize, decodeChar);
                    break;
                case kerningPairs:
                    complete = length == 0 ||
                               readRecords(_font.kernings, length / kKerningSize, kKerningSize, decodeKerning);
                    break;
                default:
                    if (left() > 0) {
                        throw InvalidFormatException("Unknown block: " + std::to_string(type), FR_HERE);
                    }
                    return;
            }
            if (!complete) {
                return;
            }
        }
    }

private:
    std::span<const std::uint8_t> _data;
    ParseFlags _flags;
    Font& _font;
    std::size_t _pos = 0;
    std::size_t _curPage = 0;     // index of the next page name
    std::uint64_t _pageTotal = 0; // bytes of page names so far in this read, 0 bytes included

    std::size_t left() const noexcept { return _data.size() - _pos; }
    const std::uint8_t* here() const noexcept { return _data.data() + _pos; }
    // Where the next 0 byte stands, or the end of the data.
    std::size_t nextZero() const noexcept {
        const auto* zero = static_cast<const std::uint8_t*>(std::memchr(here(), 0, left()));
        return zero == nullptr ? _data.size() : static_cast<std::size_t>(zero - _data.data());
    }
    std::string_view text(std::size_t begin, std::size_t end) const noexcept {
        return {reinterpret_cast<const char*>(_data.data()) + begin, end - begin};
    }

    // Each reader returns false when the data ends inside its block.

    bool readInfo() {
        if (left() < kInfoFixedSize) {
            return false;
        }
        decodeInfoFixed(here(), _font.info);
        _pos += kInfoFixedSize;
        const std::size_t zero = nextZero();
        _font.info.fontName += text(_pos, zero);  // what there is of the name, also when the data ends in it
        if (zero == _data.size()) {
            _pos = zero;
            return false;
        }
        _pos = zero + 1;
        return true;
    }

    bool readCommon() {
        if (left() < kCommonSize) {
            return false;
        }
        decodeCommon(here(), _font.common);
        if (!has(_flags, ParseFlags::skipPages)) {
            _font.pages.resize(_font.common.pages);
        }
        _pos += kCommonSize;
        return true;
    }

    bool readPages(std::uint32_t length) {
        while (left() > 0) {
            // A name starts here. While it is collected the running total does
            // not change, so what each of its bytes would test is tested once.
            if (length < _pageTotal) {
                throw platform::Exception("Parse error. Please report!", FR_HERE);
            }
            if (length == _pageTotal && _data[_pos] != 0) {
                // only at the start of a later pages block: its first byte
                // leaves a name pending where the block has already ended
                throw InvalidFormatException("String ended wrong! Still in buffer: " + byteList(_data.subspan(_pos, 1)),
                                             FR_HERE);
            }
            const std::size_t zero = nextZero();
            if (zero == _data.size()) {
                return false;  // the name has no 0 byte: dropped
            }
            if (_curPage >= _font.pages.size()) {
                throw InvalidFormatException("Page name " + std::to_string(_curPage) +
                                                 " lies outside the page list, which the common block sized to " +
                                                 std::to_string(_font.pages.size()) + " pages",
                                             FR_HERE);
            }
            _font.pages[_curPage] = text(_pos, zero);
            ++_curPage;
            _pageTotal += zero + 1 - _pos;
            _pos = zero + 1;
            if (_pageTotal == length) {
                return true;
            }
        }
        return false;
    }

    template <typename Record, typename Decode>
    bool readRecords(std::vector<Record>& records, std::size_t endCount, std::size_t recordSize, Decode decode) {
        if (records.size() == endCount) {
            // Tested after the block's first byte, which no record completes.
            if (left() == 0) {
                return false;
            }
            ++_pos;
            return true;
        }
        const bool ends = records.size() < endCount;
        const std::size_t wanted = ends ? endCount - records.size() : std::numeric_limits<std::size_t>::max();
        const std::size_t count = std::min(wanted, left() / recordSize);
        if (records.capacity() - records.size() < count) {
            records.reserve(std::max(records.size() + count, records.capacity() * 2));
        }
        for (std::size_t i = 0; i < count; ++i) {
            records.push_back(decode(here()));
            _pos += recordSize;
        }
        if (count < wanted) {
            _pos = _data.size();  // an incomplete last record is dropped
            return false;
        }
        return true;
    }
};

}  // namespace

void readBinary(std::span<const std::uint8_t> data, ParseFlags flags, Font& font) {
    BinaryReader(data, flags, font).read();
}

// [SECTION] Writer

namespace {

void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putI16(std::vector<std::uint8_t>& out, std::int16_t v) {
    putU16(out, static_cast<std::uint16_t>(v));
}
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
    }
}
void putName(std::vector<std::uint8_t>& out, const std::string& name) {
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
}

// Writes the block header with a placeholder size; returns where the payload begins.
std::size_t beginBlock(std::vector<std::uint8_t>& out, std::uint8_t type) {
    out.push_back(type);
    putU32(out, 0);
    return out.size();
}
void endBlock(std::vector<std::uint8_t>& out, std::size_t payloadStart) {
    const auto size = static_cast<std::uint32_t>(out.size() - payloadStart);
    for (std::size_t i = 0; i < 4; ++i) {
        out[payloadStart - 4 + i] = static_cast<std::uint8_t>((size >> (8 * i)) & 0xFF);
    }
}

}  // namespace

std::vector<std::uint8_t> Font::toBinary() const {
    std::vector<std::uint8_t> out = {'B', 'M', 'F', 3};
    out.reserve(kFileHeaderSize + 5 * kBlockHeaderSize + kInfoFixedSize + info.fontName.size() + 1 +
                kCommonSize + chars.size() * kCharSize + kernings.size() * kKerningSize);

    std::size_t start = beginBlock(out, BlockType::info);
    putI16(out, info.fontSize);
    out.push_back(info.bitField);
    out.push_back(info.charSet);
    putU16(out, info.stretchH);
    out.push_back(info.aa);
    out.insert(out.end(), info.padding.begin(), info.padding.end());
    out.insert(out.end(), info.spacing.begin(), info.spacing.end());
    out.push_back(info.outline);
    putName(out, info.fontName);
    endBlock(out, start);

    start = beginBlock(out, BlockType::common);
    putU16(out, common.lineHeight);
    putU16(out, common.base);
    putU16(out, common.scaleW);
    putU16(out, common.scaleH);
    putU16(out, common.pages);  // the stated count, not the number of names
    out.push_back(common.bitField);
    out.push_back(common.alphaChnl);
    out.push_back(common.redChnl);
    out.push_back(common.greenChnl);
    out.push_back(common.blueChnl);
    endBlock(out, start);

    start = beginBlock(out, BlockType::pages);
    for (const std::string& page : pages) {
        putName(out, page);
    }
    endBlock(out, start);

    start = beginBlock(out, BlockType::chars);
    for (const Char& c : chars) {
        putU32(out, c.id);
        putU16(out, c.x);
        putU16(out, c.y);
        putU16(out, c.width);
        putU16(out, c.height);
        putI16(out, c.xoffset);
        putI16(out, c.yoffset);
        putI16(out, c.xadvance);
        out.push_back(c.page);
        out.push_back(c.chnl);
    }
    endBlock(out, start);

    start = beginBlock(out, BlockType::kerningPairs);
    for (const Kerning& k : kernings) {
        putU32(out, k.first);
        putU32(out, k.second);
        putI16(out, k.amount);
    }
    endBlock(out, start);
    return out;
}

}  // namespace bmfont
