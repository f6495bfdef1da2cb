// The binary descriptor form: see binaryform.hpp.
//
// [SECTION] Decoding little-endian fields
// [SECTION] Reader
// [SECTION] Writer
#include "bmfont/binaryform.hpp"

#include <string>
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

std::string byteList(const std::vector<std::uint8_t>& bytes) {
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

void readBinary(std::span<const std::uint8_t> data, ParseFlags flags, Font& font) {
    // Where the reader stands. The block types 0 and 255 get no state of their
    // own: they are blocks of a type the format does not define.
    enum class State { fileHeader, blockHeader, inBlock };
    State state = State::fileHeader;
    std::uint8_t blockType = 0;
    std::vector<std::uint8_t> buffer;  // bytes of the current header, record or name
    buffer.reserve(kCharSize);
    std::uint32_t blockLength = 0;
    std::uint32_t skipRemaining = 0;
    bool parseFontName = false;  // the fixed info fields are decoded; the name follows
    std::size_t curPage = 0;     // index of the next page name
    std::uint64_t pageTotal = 0; // bytes of page names so far in this read, 0 bytes included

    const auto endBlock = [&] {
        state = State::blockHeader;
        buffer.clear();
    };

    for (std::uint8_t byte : data) {
        if (skipRemaining > 0) {
            --skipRemaining;
            continue;
        }
        if (state == State::inBlock && blockType == info && parseFontName) {
            // The name's bytes go straight to the name; a 0 byte ends the block.
            if (byte == 0) {
                parseFontName = false;
                endBlock();
            } else {
                font.info.fontName += static_cast<char>(byte);
            }
            continue;
        }
        buffer.push_back(byte);
        switch (state) {
            case State::fileHeader:
                if (buffer.size() == kFileHeaderSize) {
                    endBlock();
                }
                break;
            case State::blockHeader:
                if (buffer.size() == kBlockHeaderSize) {
                    blockType = buffer[0];
                    blockLength = u32(buffer.data() + 1);
                    buffer.clear();
                    state = State::inBlock;
                    if (skippedBy(blockType, flags)) {
                        skipRemaining = blockLength;
                        state = State::blockHeader;
                    } else if ((blockType == pages || blockType == chars || blockType == kerningPairs) &&
                               blockLength == 0) {
                        state = State::blockHeader;
                    }
                }
                break;
            case State::inBlock:
                switch (blockType) {
                    case info:
                        if (buffer.size() == kInfoFixedSize) {
                            decodeInfoFixed(buffer.data(), font.info);
                            parseFontName = true;
                            buffer.clear();
                        }
                        break;
                    case common:
                        if (buffer.size() == kCommonSize) {
                            decodeCommon(buffer.data(), font.common);
                            if (!has(flags, ParseFlags::skipPages)) {
                                font.pages.resize(font.common.pages);
                            }
                            endBlock();
                        }
                        break;
                    case pages:
                        if (blockLength < pageTotal) {
                            throw platform::Exception("Parse error. Please report!", FR_HERE);
                        }
                        if (byte == 0) {
                            if (curPage >= font.pages.size()) {
                                throw InvalidFormatException(
                                    "Page name " + std::to_string(curPage) +
                                        " lies outside the page list, which the common block sized to " +
                                        std::to_string(font.pages.size()) + " pages",
                                    FR_HERE);
                            }
                            font.pages[curPage].assign(buffer.begin(), buffer.end() - 1);
                            ++curPage;
                            pageTotal += buffer.size();
                            buffer.clear();
                        }
                        if (pageTotal == blockLength) {
                            if (!buffer.empty()) {
                                throw InvalidFormatException(
                                    "String ended wrong! Still in buffer: " + byteList(buffer), FR_HERE);
                            }
                            endBlock();
                        }
                        break;
                    case chars:
                        if (buffer.size() == kCharSize) {
                            font.chars.push_back(decodeChar(buffer.data()));
                            buffer.clear();
                        }
                        if (font.chars.size() == blockLength / kCharSize) {
                            endBlock();
                        }
                        break;
                    case kerningPairs:
                        if (buffer.size() == kKerningSize) {
                            font.kernings.push_back(decodeKerning(buffer.data()));
                            buffer.clear();
                        }
                        if (font.kernings.size() == blockLength / kKerningSize) {
                            endBlock();
                        }
                        break;
                    default:
                        throw InvalidFormatException("Unknown block: " + std::to_string(blockType), FR_HERE);
                }
                break;
        }
    }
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
