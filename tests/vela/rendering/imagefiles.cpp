// Writers of small images and bare headers, one pair per format, from the
// formats' own definitions. Each writes the plainest form its format has
// (no compression where that is allowed, or the simplest code there is).
#include "tests/vela/rendering/imagefiles.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <malloc.h>

#include "tests/support/childprocess.hpp"
#endif

namespace testsupport {

namespace {

using Size = std::uint32_t;

// [SECTION] Bytes

void le16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void le32(std::string& out, std::uint32_t v) {
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
}
void be16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}
void be32(std::string& out, std::uint32_t v) {
    be16(out, v >> 16);
    be16(out, v & 0xFFFF);
}

std::uint8_t grey(Size x, Size y, Size w, Size h) {
    return patternWhite(x, y, w, h) ? 0xFF : 0x00;
}

// Least significant bit first, as GIF's LZW codes and WebP's lossless
// bitstream are packed.
class LsbBits {
public:
    void put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            _byte |= ((value >> i) & 1) << _used;
            if (++_used == 8) {
                _out.push_back(static_cast<char>(_byte));
                _byte = 0;
                _used = 0;
            }
        }
    }
    std::string finish() {
        if (_used != 0)
            _out.push_back(static_cast<char>(_byte));
        _byte = 0;
        _used = 0;
        return std::move(_out);
    }

private:
    std::string _out;
    std::uint32_t _byte = 0;
    int _used = 0;
};

// [SECTION] Through SDL's own encoders: PNG, JPEG, BMP

std::string encoded(Size w, Size h, int (*save)(SDL_Surface*, SDL_RWops*)) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        throw std::runtime_error(SDL_GetError());
    for (Size y = 0; y < h; ++y) {
        auto* row =
            static_cast<std::uint8_t*>(surface->pixels) + y * static_cast<Size>(surface->pitch);
        for (Size x = 0; x < w; ++x) {
            const std::uint8_t v = grey(x, y, w, h);
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = v;
            row[4 * x + 3] = 0xFF;
        }
    }
    std::string bytes(std::size_t{w} * h * 4 + (1 << 16), '\0');
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const int status = save(surface, stream);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    if (status != 0)
        throw std::runtime_error(SDL_GetError());
    return bytes;
}

std::string pngImage(Size w, Size h) {
    return encoded(w, h, [](SDL_Surface* s, SDL_RWops* d) { return IMG_SavePNG_RW(s, d, 0); });
}
std::string jpegImage(Size w, Size h) {
    return encoded(w, h, [](SDL_Surface* s, SDL_RWops* d) { return IMG_SaveJPG_RW(s, d, 0, 95); });
}
std::string bmpImage(Size w, Size h) {
    return encoded(w, h, [](SDL_Surface* s, SDL_RWops* d) { return SDL_SaveBMP_RW(s, d, 0); });
}

std::string pngHeader(Size w, Size h) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    be32(out, 13);
    out += "IHDR";
    be32(out, w);
    be32(out, h);
    out += std::string("\x08\x06\0\0\0", 5);
    return out;
}
std::string bmpHeader(Size w, Size h) {
    std::string out = "BM" + std::string(12, '\0');
    le32(out, 40);
    le32(out, w);
    le32(out, h);
    le16(out, 1);
    le16(out, 32);
    return out + std::string(24, '\0');
}
// Start of image, a baseline frame header of three components and the
// start of scan that ends the image library's JPEG test (without it the
// file is no JPEG to the library).
std::string jpegHeader(Size w, Size h) {
    std::string out("\xFF\xD8\xFF\xC0", 4);
    be16(out, 17);
    out.push_back(8);
    be16(out, h);
    be16(out, w);
    out.append("\x03\x01\x11\0\x02\x11\0\x03\x11\0", 10);
    out.append("\xFF\xDA\0\x0C\x03\x01\0\x02\x11\x03\x11\0\x3F\0", 14);
    return out;
}

// [SECTION] GIF

// Screen, a two-entry colour table (black, white), one frame descriptor.
std::string gifHeader(Size w, Size h) {
    std::string out = "GIF89a";
    le16(out, w);
    le16(out, h);
    out += std::string("\x80\0\0", 3);
    out += std::string("\0\0\0\xFF\xFF\xFF", 6);
    out.push_back(0x2C);
    le32(out, 0);
    le16(out, w);
    le16(out, h);
    out.push_back(0);
    return out;
}
// The code size and the frame's data: LZW of 2-bit minimum code size, a
// clear code before every second pixel keeping the table below 8 entries,
// so every code stays 3 bits wide.
std::string gifPixels(Size w, Size h) {
    std::string out(1, '\x02');
    LsbBits bits;
    for (Size i = 0; i < w * h; ++i) {
        if (i % 2 == 0)
            bits.put(4, 3);
        bits.put(patternWhite(i % w, i / w, w, h) ? 1 : 0, 3);
    }
    bits.put(5, 3);
    const std::string data = bits.finish();
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        out.push_back(static_cast<char>(block.size()));
        out += block;
    }
    out.push_back(0);
    return out;
}
std::string gifImage(Size w, Size h) {
    return gifHeader(w, h) + gifPixels(w, h) + '\x3B';
}

// [SECTION] PNM: bitmaps (1 is black), grey maps, pixel maps; ASCII and binary

std::string pnmHeader(int kind, Size w, Size h) {
    std::string out = "P";
    out += std::to_string(kind) + "\n# made by a test\n" + std::to_string(w) + " " +
           std::to_string(h) + "\n";
    return kind == 1 || kind == 4 ? out : out + "255\n";
}
std::string pnmImage(int kind, Size w, Size h) {
    std::string out = pnmHeader(kind, w, h);
    for (Size y = 0; y < h; ++y) {
        std::uint32_t packed = 0;
        for (Size x = 0; x < w; ++x) {
            const std::uint8_t v = grey(x, y, w, h);
            switch (kind) {
                case 1:
                    out += v != 0 ? "0 " : "1 ";
                    break;
                case 2:
                    out += std::to_string(v) + " ";
                    break;
                case 3:
                    out +=
                        std::to_string(v) + " " + std::to_string(v) + " " + std::to_string(v) + " ";
                    break;
                case 4:
                    packed = (packed << 1) | (v != 0 ? 0 : 1);
                    if (x % 8 == 7 || x + 1 == w) {
                        out.push_back(static_cast<char>(packed << (7 - x % 8)));
                        packed = 0;
                    }
                    break;
                case 5:
                    out.push_back(static_cast<char>(v));
                    break;
                default:
                    out.append(3, static_cast<char>(v));
                    break;
            }
        }
        if (kind <= 3)
            out += "\n";
    }
    return out;
}
template <int Kind>
std::string pnmImageOf(Size w, Size h) {
    return pnmImage(Kind, w, h);
}
template <int Kind>
std::string pnmHeaderOf(Size w, Size h) {
    return pnmHeader(Kind, w, h);
}

// [SECTION] PCX: 8 bits in three planes, not run-length encoded

std::string pcxHeader(Size w, Size h) {
    std::string out("\x0A\x05\x00\x08", 4);
    le16(out, 0);
    le16(out, 0);
    le16(out, w - 1);
    le16(out, h - 1);
    out.resize(65, '\0');
    out.push_back(3);
    le16(out, w);
    out.resize(128, '\0');
    return out;
}
std::string pcxImage(Size w, Size h) {
    std::string out = pcxHeader(w, h);
    for (Size y = 0; y < h; ++y)
        for (int plane = 0; plane < 3; ++plane)
            for (Size x = 0; x < w; ++x) out.push_back(static_cast<char>(grey(x, y, w, h)));
    return out;
}

// [SECTION] LBM: a packed bitmap ("PBM "), one byte a pixel, rows of whole
// sixteens, a two-colour map

std::string lbmFile(Size w, Size h, bool body) {
    std::string chunks = "PBM BMHD";
    be32(chunks, 20);
    be16(chunks, w);
    be16(chunks, h);
    chunks += std::string(4, '\0');
    chunks += std::string("\x08\0\0\0", 4);  // planes, no mask, no compression
    chunks += std::string(8, '\0');
    if (!body) {  // a 24-plane picture, as big as the format allows a pixel
        chunks[20] = 24;
        return "FORM" + std::string(4, '\0') + chunks + "BODY" + std::string(4, '\0');
    }
    chunks += "CMAP";
    be32(chunks, 6);
    chunks += std::string("\0\0\0\xFF\xFF\xFF", 6);
    const Size rowBytes = (w + 15) / 16 * 16;
    chunks += "BODY";
    be32(chunks, rowBytes * h);
    for (Size y = 0; y < h; ++y)
        for (Size x = 0; x < rowBytes; ++x)
            chunks.push_back(x < w && patternWhite(x, y, w, h) ? 1 : 0);
    std::string out = "FORM";
    be32(out, static_cast<std::uint32_t>(chunks.size()));
    return out + chunks;
}
std::string lbmImage(Size w, Size h) {
    return lbmFile(w, h, true);
}
std::string lbmHeader(Size w, Size h) {
    return lbmFile(w, h, false);
}

// [SECTION] ICO and CUR: one entry, a 32-bit BITMAPINFOHEADER image (rows
// bottom-up) and its all-opaque mask

std::string icoCurFile(int kind, Size w, Size h, bool pixels) {
    std::string out;
    le16(out, 0);
    le16(out, static_cast<std::uint32_t>(kind));
    le16(out, 1);
    out.push_back(static_cast<char>(w & 0xFF));
    out.push_back(static_cast<char>(h & 0xFF));
    out += std::string("\0\0", 2);
    le16(out, 1);
    le16(out, 32);
    const Size maskRow = (w + 31) / 32 * 4;
    le32(out, 40 + (w * 4 + maskRow) * h);
    le32(out, 22);
    le32(out, 40);
    le32(out, w);
    le32(out, 2 * h);
    le16(out, 1);
    le16(out, 32);
    out += std::string(24, '\0');
    if (!pixels)
        return out;
    for (Size row = h; row-- > 0;)
        for (Size x = 0; x < w; ++x) {
            const std::uint8_t v = grey(x, row, w, h);
            out += {static_cast<char>(v), static_cast<char>(v), static_cast<char>(v), '\xFF'};
        }
    return out + std::string(maskRow * h, '\0');
}
template <int Kind>
std::string icoCurImage(Size w, Size h) {
    return icoCurFile(Kind, w, h, true);
}
template <int Kind>
std::string icoCurHeader(Size w, Size h) {
    return icoCurFile(Kind, w, h, false);
}

// [SECTION] TIFF: little-endian, one uncompressed strip of 8-bit grey

void tiffEntry(std::string& out, std::uint32_t tag, std::uint32_t type, std::uint32_t value) {
    le16(out, tag);
    le16(out, type);
    le32(out, 1);
    le32(out, value);
}
std::string tiffFile(Size w, Size h, bool pixels) {
    std::string out("II\x2A\0", 4);
    le32(out, 8);
    const std::uint32_t data = 8 + 2 + 9 * 12 + 4;
    le16(out, 9);
    tiffEntry(out, 256, 4, w);      // ImageWidth
    tiffEntry(out, 257, 4, h);      // ImageLength
    tiffEntry(out, 258, 3, 8);      // BitsPerSample
    tiffEntry(out, 259, 3, 1);      // Compression: none
    tiffEntry(out, 262, 3, 1);      // PhotometricInterpretation: black is zero
    tiffEntry(out, 273, 4, data);   // StripOffsets
    tiffEntry(out, 277, 3, 1);      // SamplesPerPixel
    tiffEntry(out, 278, 4, h);      // RowsPerStrip
    tiffEntry(out, 279, 4, w * h);  // StripByteCounts
    le32(out, 0);
    if (!pixels)
        return out;  // the strip lies beyond the end
    for (Size y = 0; y < h; ++y)
        for (Size x = 0; x < w; ++x) out.push_back(static_cast<char>(grey(x, y, w, h)));
    return out;
}
std::string tiffImage(Size w, Size h) {
    return tiffFile(w, h, true);
}
std::string tiffHeader(Size w, Size h) {
    return tiffFile(w, h, false);
}

// [SECTION] XCF: version 0, RGB; one visible layer at (0, 0) of one level of
// uncompressed 64 x 64 tiles, 3 bytes a pixel

std::string xcfHeader(Size w, Size h) {
    std::string out("gimp xcf file\0", 14);
    be32(out, w);
    be32(out, h);
    be32(out, 0);  // RGB
    be32(out, 0);  // the end of the image's properties
    be32(out, 0);
    return out;
}
std::string xcfImage(Size w, Size h) {
    std::string out = xcfHeader(w, h);
    const auto at = [&out] { return static_cast<std::uint32_t>(out.size()); };
    const std::uint32_t layerOffsetAt = at();
    be32(out, 0);  // layer offset, filled in below
    be32(out, 0);  // no more layers
    be32(out, 0);  // no channels
    const std::uint32_t layer = at();
    be32(out, w);
    be32(out, h);
    be32(out, 0);  // RGB layer
    be32(out, 0);  // no name
    be32(out, 8);  // visible
    be32(out, 4);
    be32(out, 1);
    be32(out, 15);  // offsets
    be32(out, 8);
    be32(out, 0);
    be32(out, 0);
    be32(out, 0);  // the end of the layer's properties
    be32(out, 0);
    be32(out, at() + 8);  // hierarchy
    be32(out, 0);         // no mask
    be32(out, w);
    be32(out, h);
    be32(out, 3);
    be32(out, at() + 8);  // the level
    be32(out, 0);
    be32(out, w);
    be32(out, h);
    const Size tilesAcross = (w + 63) / 64, tilesDown = (h + 63) / 64;
    const std::uint32_t tileTable = at();
    out.append(4 * (tilesAcross * tilesDown + 1), '\0');
    for (Size ty = 0; ty < tilesDown; ++ty)
        for (Size tx = 0; tx < tilesAcross; ++tx) {
            const std::uint32_t tile = at();
            for (int i = 0; i < 4; ++i)
                out[tileTable + 4 * (ty * tilesAcross + tx) + i] =
                    static_cast<char>(tile >> (24 - 8 * i));
            for (Size y = ty * 64; y < std::min(h, ty * 64 + 64); ++y)
                for (Size x = tx * 64; x < std::min(w, tx * 64 + 64); ++x)
                    out.append(3, static_cast<char>(grey(x, y, w, h)));
        }
    out.append(64 * 64 * 6, '\0');  // the decoder reads the last tile's worst-case length
    for (int i = 0; i < 4; ++i) out[layerOffsetAt + i] = static_cast<char>(layer >> (24 - 8 * i));
    return out;
}

// [SECTION] XPM and XV: text headers

std::string xpmHeader(Size w, Size h) {
    return "/* XPM */\nstatic char *image[] = {\n\"" + std::to_string(w) + " " + std::to_string(h) +
           " 2 1\",\n";
}
std::string xpmImage(Size w, Size h) {
    std::string out = xpmHeader(w, h) + "\". c #FFFFFF\",\n\"# c #000000\",\n";
    for (Size y = 0; y < h; ++y) {
        out += "\"";
        for (Size x = 0; x < w; ++x) out += patternWhite(x, y, w, h) ? '.' : '#';
        out += y + 1 < h ? "\",\n" : "\"\n};\n";
    }
    return out;
}

// 3-3-2 colour bytes: 0xFF is white.
std::string xvHeader(Size w, Size h) {
    return "P7 332\n#XVVERSION:Version 2.28  Rev: 9/26/92\n#END_OF_COMMENTS\n" + std::to_string(w) +
           " " + std::to_string(h) + " 255\n";
}
std::string xvImage(Size w, Size h) {
    std::string out = xvHeader(w, h);
    for (Size y = 0; y < h; ++y)
        for (Size x = 0; x < w; ++x) out.push_back(static_cast<char>(grey(x, y, w, h)));
    return out;
}

// [SECTION] WEBP: a lossless (VP8L) image whose five prefix codes are all
// "simple" ones: green, red and blue of the two symbols 0 and 255 (one bit
// each), alpha of 255 alone and distance of 0 alone (no bits at all)

std::string riff(const std::string& fourcc, const std::string& data) {
    std::string chunk = fourcc;
    le32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk += data;
    if (chunk.size() % 2 != 0)
        chunk.push_back('\0');
    std::string out = "RIFF";
    le32(out, static_cast<std::uint32_t>(4 + chunk.size()));
    return out + "WEBP" + chunk;
}
std::string webpImage(Size w, Size h) {
    LsbBits bits;
    bits.put(0x2F, 8);
    bits.put(w - 1, 14);
    bits.put(h - 1, 14);
    bits.put(1, 1);                         // alpha is used
    bits.put(0, 3);                         // version 0
    bits.put(0, 1);                         // no transform
    bits.put(0, 1);                         // no colour cache
    bits.put(0, 1);                         // no meta prefix codes
    for (int code = 0; code < 3; ++code) {  // green, red, blue: 0 and 255
        bits.put(1, 1);
        bits.put(1, 1);
        bits.put(1, 1);  // 8-bit first symbol
        bits.put(0, 8);
        bits.put(255, 8);
    }
    bits.put(1, 1);  // alpha: 255 alone
    bits.put(0, 1);
    bits.put(1, 1);
    bits.put(255, 8);
    bits.put(1, 1);  // distance: 0 alone
    bits.put(0, 1);
    bits.put(0, 1);
    bits.put(0, 1);
    for (Size y = 0; y < h; ++y)
        for (Size x = 0; x < w; ++x) {
            const std::uint32_t white = patternWhite(x, y, w, h) ? 1 : 0;
            bits.put(white, 1);  // green, then red, then blue
            bits.put(white, 1);
            bits.put(white, 1);
        }
    return riff("VP8L", bits.finish());
}
// An extended-format canvas, marked animated: libwebp then reports the
// canvas without looking for a frame.
std::string webpHeader(Size w, Size h) {
    std::string data("\x02\0\0\0", 4);
    std::string sides;
    le32(sides, w - 1);
    data += sides.substr(0, 3);
    sides.clear();
    le32(sides, h - 1);
    data += sides.substr(0, 3);
    return riff("VP8X", data);
}

// [SECTION] QOI: every pixel a full RGB op, then the end marker

std::string qoiHead(Size w, Size h) {
    std::string out = "qoif";
    be32(out, w);
    be32(out, h);
    out.push_back(4);
    out.push_back(0);
    return out;
}
const std::string kQoiEnd = std::string(7, '\0') + '\x01';
// The decoder wants the end marker's 8 bytes after the header, else it
// allocates nothing.
std::string qoiHeader(Size w, Size h) {
    return qoiHead(w, h) + kQoiEnd;
}
std::string qoiImage(Size w, Size h) {
    std::string out = qoiHead(w, h);
    for (Size y = 0; y < h; ++y)
        for (Size x = 0; x < w; ++x) {
            const auto v = static_cast<char>(grey(x, y, w, h));
            out += {'\xFE', v, v, v};
        }
    return out + kQoiEnd;
}

// [SECTION] TGA: uncompressed 24-bit, rows bottom-up

std::string tgaHeader(Size w, Size h) {
    std::string out("\0\0\x02", 3);
    out += std::string(9, '\0');
    le16(out, w);
    le16(out, h);
    out.push_back(24);
    out.push_back(0);
    return out;
}
std::string tgaImage(Size w, Size h) {
    std::string out = tgaHeader(w, h);
    for (Size row = h; row-- > 0;)
        for (Size x = 0; x < w; ++x) out.append(3, static_cast<char>(grey(x, row, w, h)));
    return out;
}

}  // namespace

std::string gifWithFrame(std::uint32_t screenW, std::uint32_t screenH, const std::string& before,
                         std::uint32_t w, std::uint32_t h, bool pixels) {
    const std::string frame = gifHeader(w, h);
    std::string out = frame.substr(0, 6);
    le16(out, screenW);
    le16(out, screenH);
    out.append(frame, 10, 9);  // the colour table's flags and entries
    out += before;
    out.append(frame, 19, std::string::npos);
    out += pixels ? gifPixels(w, h) : std::string("\x02\0", 2);
    out.push_back(0x3B);
    return out;
}

std::string gifSkippedFrame(std::uint32_t w, std::uint32_t h, int codeSize) {
    std::string out(1, '\x2C');
    le32(out, 0);
    le16(out, w);
    le16(out, h);
    out.push_back(0);
    out.push_back(static_cast<char>(codeSize));
    return out +
           std::string("\x02\x4C\x01\0", 4);  // data bytes the decoder then passes over one by one
}

std::string gifControlHidingAFrame() {
    std::string hidden(44, '\0');  // what a reader of the usual extension takes for a 1 x 1 frame
    hidden[4] = hidden[6] = 1;
    return std::string("\x21\xF9\0\x2C", 4) + hidden + '\0';
}

std::string jpegFrameInAStuffedZero(std::uint32_t w, std::uint32_t h) {
    const std::string frame = jpegHeader(w, h);  // start of image, frame header, start of scan
    return frame.substr(0, 2) + std::string("\xFF\0\0\x15", 4) + frame.substr(2);
}

namespace {

// A segment: its marker, a 16-bit length counting itself, its bytes.
std::string jpegSegment(int marker, const std::string& body) {
    std::string out{'\xFF', static_cast<char>(marker)};
    be16(out, static_cast<std::uint32_t>(body.size() + 2));
    return out + body;
}

}  // namespace

std::string jpegOf(const JpegLayout& layout) {
    std::string out("\xFF\xD8", 2);
    out += jpegSegment(0xDB, '\0' + std::string(64, '\1'));
    const bool arithmetic = layout.frame >= 0xC8;
    if (!arithmetic) {
        // Class and table, 16 counts of codes by length (one of length 1),
        // the symbol.
        for (const auto& [table, symbol] : {std::pair{0x00, layout.dcSymbol}, std::pair{0x10, layout.acSymbol}}) {
            std::string body{static_cast<char>(table), '\1'};
            body += std::string(15, '\0');
            body.push_back(static_cast<char>(symbol));
            out += jpegSegment(0xC4, body);
        }
    }
    if (layout.restartInterval != 0) {
        std::string body;
        be16(body, layout.restartInterval);
        out += jpegSegment(0xDD, body);
    }
    std::string frame{'\x08'};
    be16(frame, layout.height);
    be16(frame, layout.width);
    frame.push_back(static_cast<char>(layout.sampling.size()));
    for (std::size_t i = 0; i < layout.sampling.size(); ++i) {
        frame.push_back(static_cast<char>(i + 1));
        frame.push_back(static_cast<char>(layout.sampling[i].first << 4 | layout.sampling[i].second));
        frame.push_back('\0');
    }
    out += jpegSegment(layout.frame, frame);
    for (const JpegScan& scan : layout.scans) {
        std::string body{static_cast<char>(scan.components.size())};
        for (const int component : scan.components) {
            body.push_back(static_cast<char>(component + 1));
            body.push_back('\0');
        }
        body.push_back(static_cast<char>(scan.ss));
        body.push_back(static_cast<char>(scan.se));
        body.push_back(static_cast<char>(scan.ah << 4 | scan.al));
        out += jpegSegment(0xDA, body) + scan.data;
    }
    return out + "\xFF\xD9";
}

std::vector<JpegScan> jpegScans(std::size_t count, const JpegScan& scan) {
    return std::vector<JpegScan>(count, scan);
}

std::vector<JpegScan> jpegProgression(int components) {
    // Two bytes of zero bits: each block ends its band at once (the tables'
    // one code), and STB's decoder refuses a refinement scan with no data.
    const std::string z(2, '\0');
    if (components == 1) {
        return {{{0}, 0, 0, 0, 1, z},  {{0}, 1, 5, 0, 2, z}, {{0}, 6, 63, 0, 2, z},
                {{0}, 1, 63, 2, 1, z}, {{0}, 0, 0, 1, 0, z}, {{0}, 1, 63, 1, 0, z}};
    }
    return {{{0, 1, 2}, 0, 0, 0, 1, z}, {{0}, 1, 5, 0, 2, z},  {{2}, 1, 63, 0, 1, z}, {{1}, 1, 63, 0, 1, z},
            {{0}, 6, 63, 0, 2, z},      {{0}, 1, 63, 2, 1, z}, {{0, 1, 2}, 0, 0, 1, 0, z}, {{2}, 1, 63, 1, 0, z},
            {{1}, 1, 63, 1, 0, z},      {{0}, 1, 63, 1, 0, z}};
}

std::string icoCutEntry(std::uint32_t w, std::uint32_t h) {
    std::string out;
    le16(out, 0);
    le16(out, 1);
    le16(out, 2);
    out +=
        std::string("\0\0\x10\0\x28\0\0\0", 8);  // 16 colours; planes and bit count: the DIB's 40
    le32(out, w);                                // bytes in the resource: the DIB's width
    le32(out, 2 * h);                            // offset: the DIB's doubled height
    out += std::string("\0\0\x20\0", 4);         // 32 colours: the DIB's bit count, 32
    out += std::string(8, '\0');                 // the DIB's compression, none
    out.push_back(10);                           // the first byte of the offset
    return out;
}

namespace {

// The start of a VP8L bitstream: its signature, the sides less one, alpha
// used, version 0.
LsbBits vp8lStart(std::uint32_t w, std::uint32_t h) {
    LsbBits bits;
    bits.put(0x2F, 8);
    bits.put(w - 1, 14);
    bits.put(h - 1, 14);
    bits.put(1, 1);  // alpha is used
    bits.put(0, 3);  // version 0
    return bits;
}

// A RIFF file of one VP8L chunk holding `data` as it is.
std::string webpOfVp8l(const std::string& data) {
    std::string out = "RIFF";
    le32(out, static_cast<std::uint32_t>(4 + 8 + data.size()));
    out += "WEBPVP8L";
    le32(out, static_cast<std::uint32_t>(data.size()));
    return out + data;
}

}  // namespace

std::string webpLosslessHeader(std::uint32_t w, std::uint32_t h) { return webpOfVp8l(vp8lStart(w, h).finish()); }

namespace {

// A code of one symbol, which takes no bits: the "simple" form.
void oneSymbolCode(LsbBits& bits, std::uint32_t symbol) {
    bits.put(1, 1);
    bits.put(0, 1);
    bits.put(symbol < 2 ? 0 : 1, 1);
    bits.put(symbol, symbol < 2 ? 1 : 8);
}

// Code `code` of `length` bits, its most significant bit first, as prefix
// codes are read.
void putCode(LsbBits& bits, std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) bits.put((code >> i) & 1, 1);
}

// A code of `alphabet` symbols whose first 256 (the literals) have 8 bits
// each and the rest none, the lengths coded by a code of code lengths of
// two 1-bit codes (length 0 and length 8); the symbols of `s` is `s`.
void literalCode(LsbBits& bits, std::uint32_t alphabet) {
    bits.put(0, 1);       // not simple
    bits.put(12 - 4, 4);  // code lengths 17, 18, 0, 1, 2, 3, 4, 5, 16, 6, 7, 8
    for (int i = 0; i < 12; ++i) bits.put(i == 2 || i == 11 ? 1 : 0, 3);
    bits.put(0, 1);  // a length for every symbol
    for (std::uint32_t s = 0; s < alphabet; ++s) bits.put(s < 256 ? 1 : 0, 1);
}

// The data of a transform, `pixels` pixels, as a small image of its own.
// In codes of no bits (every pixel the same green, red and blue); or, when
// `coded`, in a colour cache of 1 bit and codes of every kind the stream
// has: green's lengths coded with repeats (literals of 9 bits, back
// references of 6, the two cache entries of 4), a two-symbol red, back
// references of 7 pixels a distance of 1 away.
void transformData(LsbBits& bits, std::uint64_t pixels, bool coded, bool strayDistance, std::uint32_t green) {
    if (!coded) {
        bits.put(0, 1);  // no colour cache
        for (std::uint32_t value : {green, 3u, 5u, 255u}) oneSymbolCode(bits, value);
        if (!strayDistance) {
            oneSymbolCode(bits, 0);
            return;
        }
        bits.put(1, 1);  // simple, two symbols: 0 and 200
        bits.put(1, 1);
        bits.put(0, 1);
        bits.put(0, 1);
        bits.put(200, 8);
        return;
    }
    bits.put(1, 1);  // a colour cache of 1 bit: green has 256 + 24 + 2 symbols
    bits.put(1, 4);
    bits.put(0, 1);      // green: lengths coded
    bits.put(13 - 4, 4);  // code lengths up to 9 in their order: 4, 6, 9 and 16 of 2 bits
    for (int i = 0; i < 13; ++i) bits.put(i == 6 || i == 8 || i == 9 || i == 12 ? 2 : 0, 3);
    bits.put(0, 1);
    // Code-length codes: 4 is 00, 6 is 01, 9 is 10, 16 (repeat the last
    // length 3 to 6 times, 2 bits more) is 11.
    const auto length = [&bits](std::uint32_t code) { putCode(bits, code, 2); };
    const auto repeat = [&bits](std::uint32_t times) {
        putCode(bits, 3, 2);
        bits.put(times - 3, 2);
    };
    length(2);                                  // literal 0: 9 bits
    for (int i = 0; i < 42; ++i) repeat(6);     // 1 to 252
    repeat(3);                                  // to 255
    length(1);                                  // the first back reference: 6 bits
    for (int i = 0; i < 3; ++i) repeat(6);      // 18 more
    for (int i = 0; i < 5; ++i) length(1);      // the last 5
    length(0);                                  // the two cache entries: 4 bits
    length(0);
    bits.put(1, 1);  // red: simple, 0 and 255
    bits.put(1, 1);
    bits.put(1, 1);
    bits.put(0, 8);
    bits.put(255, 8);
    for (std::uint32_t value : {7u, 255u, 1u}) oneSymbolCode(bits, value);  // blue, alpha, distance 1 away
    // Canonical codes: the cache's 280 and 281 are 0000 and 0001; the back
    // references' 256 to 279 are 8 to 31 in 6 bits; literal s is 256 + s in 9.
    std::uint64_t done = 0;
    for (std::uint32_t n = 0; done < pixels; ++n) {
        if (done == 0 || pixels - done < 9) {  // a literal
            putCode(bits, 256 + ((green + n) & 0xFF), 9);
            bits.put(n & 1, 1);
            done += 1;
        } else if (n % 2 == 1) {  // 7 pixels back: prefix 5 (7 or 8, one bit more)
            putCode(bits, 8 + 5, 6);
            bits.put(0, 1);
            done += 7;
        } else {  // the cache's second entry
            putCode(bits, 1, 4);
            done += 1;
        }
    }
}

std::uint64_t blocksOf(std::uint64_t side, std::uint32_t bits) { return (side + (1u << bits) - 1) >> bits; }

// The stream of `layout` from its transforms on, after what `bits` holds.
std::string losslessStreamOf(LsbBits bits, const WebpLossless& layout) {
    std::uint64_t width = layout.width;
    const std::uint64_t height = layout.height;
    if (layout.subtractGreen) {
        bits.put(1, 1);
        bits.put(2, 2);
    }
    // A transform of a value a block: the predictor (every block's 11,
    // "select"), the colour transform.
    const auto ofBlocks = [&](std::uint32_t type, std::uint32_t blockBits, std::uint32_t green) {
        if (blockBits == 0) return;
        bits.put(1, 1);
        bits.put(type, 2);
        bits.put(blockBits - 2, 3);
        transformData(bits, blocksOf(width, blockBits) * blocksOf(height, blockBits), layout.codedData,
                      layout.strayDistance, green);
    };
    ofBlocks(0, layout.predictorBits, 11);
    ofBlocks(1, layout.crossColourBits, 40);
    if (layout.paletteColours != 0) {
        bits.put(1, 1);
        bits.put(3, 2);
        bits.put(layout.paletteColours - 1, 8);
        transformData(bits, layout.paletteColours, layout.codedData, layout.strayDistance, 0);
        const std::uint32_t c = layout.paletteColours;
        width = blocksOf(width, c > 16 ? 0 : c > 4 ? 1 : c > 2 ? 2 : 3);
    }
    bits.put(0, 1);  // no more transforms
    bits.put(layout.cacheBits != 0 ? 1 : 0, 1);
    if (layout.cacheBits != 0) bits.put(layout.cacheBits, 4);
    std::uint64_t groups = 1;
    bits.put(layout.groupBits != 0 ? 1 : 0, 1);
    if (layout.groupBits != 0) {
        // The group image: its pixel i names group i (modulo 65536) in its
        // green and red.
        bits.put(layout.groupBits - 2, 3);
        const std::uint64_t pixels = blocksOf(width, layout.groupBits) * blocksOf(height, layout.groupBits);
        // Red is a code of its own only when it names groups past 255.
        const bool red = pixels > 256;
        bits.put(0, 1);  // no colour cache
        literalCode(bits, 256 + 24);
        if (red) literalCode(bits, 256);
        for (int code = red ? 1 : 0; code < 4; ++code) oneSymbolCode(bits, 0);
        for (std::uint64_t i = 0; i < pixels; ++i) {
            putCode(bits, i & 0xFF, 8);
            if (red) putCode(bits, (i >> 8) & 0xFF, 8);
        }
        groups = std::min<std::uint64_t>(pixels, 65536);
    }
    for (std::uint64_t g = 0; g < groups; ++g) {  // every pixel green 0, red 0, blue 0, alpha 255
        oneSymbolCode(bits, 0);
        if (layout.redOfTwoSymbols) {  // simple, two symbols: 0 and 1
            bits.put(1, 1);
            bits.put(1, 1);
            bits.put(0, 1);
            bits.put(0, 1);
            bits.put(1, 8);
        } else {
            oneSymbolCode(bits, 0);
        }
        for (std::uint32_t value : {0u, 255u, 0u}) oneSymbolCode(bits, value);
    }
    return bits.finish();
}

}  // namespace

std::string webpLosslessOf(const WebpLossless& layout) {
    std::string data = losslessStreamOf(vp8lStart(layout.width, layout.height), layout);
    if (data.size() % 2 != 0) data.push_back('\0');
    if (!layout.inACanvas) return webpOfVp8l(data);
    // VP8X of the same canvas, no animation, then an unknown chunk of an odd
    // length (padded), then the image.
    std::string chunks = "VP8X";
    le32(chunks, 10);
    chunks += std::string(4, '\0');
    le32(chunks, layout.width - 1);
    chunks.pop_back();
    le32(chunks, layout.height - 1);
    chunks.pop_back();
    chunks += "ABCD";
    le32(chunks, 3);
    chunks += std::string("xyz\0", 4);
    chunks += "VP8L";
    le32(chunks, static_cast<std::uint32_t>(data.size()));
    chunks += data;
    std::string out = "RIFF";
    le32(out, static_cast<std::uint32_t>(4 + chunks.size()));
    return out + "WEBP" + chunks;
}

std::string webpAlphaOf(const WebpLossless& layout) {
    std::string data(1, '\x01');
    data += losslessStreamOf(LsbBits{}, layout);
    return data;
}

std::string vp8FrameHeader(std::uint32_t w, std::uint32_t h) {
    std::string data("\x10\0\0\x9D\x01\x2A", 6);  // a key frame, its first partition of 0 bytes
    le16(data, w);
    le16(data, h);
    return data;
}

std::string vp8FlatFrame300x200() {
    static constexpr char kFrame[] =
        "\xB0\x10\x00\x9D\x01\x2A\x2C\x01\xC8\x00\x3E\x6D\x36\x99\x49\xA4\x23\x22\xA1\x20"
        "\x28\x00\x80\x0D\x89\x69\x6E\xE1\x76\xB1\x1E\xDC\x00\x00\x18\x61\x17\x27\x21\xEF"
        "\xB6\x4E\x44\x40\xF2\x72\x1E\xFB\x64\xE4\x3D\xF6\xC9\xC8\x7B\xED\x93\x90\xF7\xDB"
        "\x27\x21\xEF\xB6\x4E\x43\xDF\x6C\x9C\x87\xBE\xD9\x39\x0F\x7D\xB2\x72\x1E\xFB\x64"
        "\xE4\x3D\xF6\xC9\xC8\x7B\xED\x93\x90\xF7\xDB\x27\x21\xEF\xB6\x4E\x43\xDF\x6C\x9C"
        "\x87\xBE\xD9\x39\x0F\x7D\xB2\x72\x1E\xFB\x64\xE4\x3D\xF6\xC9\xC8\x7B\xED\x93\x90"
        "\xF7\xDB\x27\x21\xEF\xB6\x4E\x43\xDF\x6C\x9C\x87\xBE\xD9\x39\x0F\x7D\xB2\x72\x1E"
        "\xFA\xC0\x00\xFE\xFE\x49\x5F\xFF\xFE\x4A\x7F\x5D\xDE\x51\x73\xDD\xFF\xF7\x40\x02"
        "\x9F\x7C\x57\xC1\x2A\x52\x00\x00\x00\x00\x00\x00\x00\x00";
    return std::string(kFrame, sizeof kFrame - 1);
}

std::string webpLossyOf(std::uint32_t w, std::uint32_t h, const std::string& alpha, const std::string& frame) {
    std::string chunks = "VP8X";
    le32(chunks, 10);
    chunks += std::string(alpha.empty() ? "\0\0\0\0" : "\x10\0\0\0", 4);
    le32(chunks, w - 1);
    chunks.pop_back();
    le32(chunks, h - 1);
    chunks.pop_back();
    for (const auto& [tag, data] : {std::pair{"ALPH", alpha}, std::pair{"VP8 ", frame}}) {
        if (data.empty()) continue;
        chunks += tag;
        le32(chunks, static_cast<std::uint32_t>(data.size()));
        chunks += data;
        if (data.size() % 2 != 0) chunks.push_back('\0');
    }
    std::string out = "RIFF";
    le32(out, static_cast<std::uint32_t>(4 + chunks.size()));
    return out + "WEBP" + chunks;
}

std::string webpLosslessOfNoBits(std::uint32_t w, std::uint32_t h) {
    LsbBits bits = vp8lStart(w, h);
    bits.put(0, 3);  // no transform, no colour cache, no meta prefix codes
    for (int code = 0; code < 5; ++code) bits.put(0b0001, 4);  // simple: one 1-bit symbol, 0
    std::string data = bits.finish();
    if (data.size() % 2 != 0) data.push_back('\0');
    return webpOfVp8l(data);
}

bool patternWhite(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) {
    return x < width / 2 && y < height / 2;
}

// [SECTION] Layouts whose cost the header does not show

std::string gifAfterAFailedFrame(bool emptyFirst, std::uint32_t width, std::uint32_t height) {
    std::string out = "GIF89a";
    le16(out, 1);
    le16(out, 1);
    out += std::string(3, '\0');  // no colour table
    const auto frame = [&out](std::uint32_t w, std::uint32_t h) {
        out += ',';
        le32(out, 0);  // left, top
        le16(out, w);
        le16(out, h);
        out += '\0';
    };
    if (emptyFirst) {
        frame(0, 0);
        out += "\x02\x02\x44\x01";  // code size 2, one block of 2 bytes
        out += '\0';
    } else {
        frame(1, 1);
        out += '\x0D';  // code size 13: more than LZW's 12 bits
    }
    frame(width, height);
    out += "\x02\x02\x44\x01";
    out += '\0';
    return out + ';';
}

std::string svgBehindAJpegStart(std::uint32_t width, std::uint32_t height) {
    return "\xFF\xD8\xFF\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\"><rect width=\"1\" height=\"1\"/></svg>\n";
}

std::string icoWithItsLastEntryCut(std::uint32_t width, std::uint32_t height) {
    // Two entries in 35 bytes. The first (bytes 6 to 21) holds one colour;
    // from its planes field (byte 10) on, its bytes are read again as the
    // bitmap header: size 40, then the width, twice the height, and the
    // second entry's first bytes as 1 plane of 32 bits. The second entry's
    // 32 colours win; its offset is the one byte left of it, 10.
    std::string out;
    le16(out, 0);
    le16(out, 1);
    le16(out, 2);
    out += "\x01\x01\x01";  // 1 x 1 pixels, 1 colour
    out += '\0';
    le32(out, 40);  // planes and bit count, then the bitmap header's size
    le32(out, width);
    le32(out, 2 * height);
    le16(out, 1);   // second entry: 1 x 256 pixels ...
    le16(out, 32);  // ... 32 colours
    le32(out, 0);   // no compression
    le32(out, 0);
    out += '\x0A';
    return out;
}

std::string xcfWithAColourMapOf(std::uint32_t colours) {
    std::string out("gimp xcf file", 14);  // with its terminating zero
    be32(out, 1);
    be32(out, 1);
    be32(out, 0);  // RGB
    be32(out, 1);  // the colour map property ...
    be32(out, 0);
    be32(out, colours);  // ... and the file ends where the colours would be
    return out;
}

std::string tiffOf(const std::vector<TiffTag>& tags, const std::string& data) {
    const auto size = [](const TiffTag& t) { return (t.type == 3 ? 2u : 4u) * t.values.size(); };
    std::uint32_t extra = 8 + 2 + 12 * static_cast<std::uint32_t>(tags.size()) + 4;
    std::uint32_t dataAt = extra;
    for (const TiffTag& t : tags) dataAt += size(t) > 4 ? static_cast<std::uint32_t>(size(t)) : 0;
    const auto value = [dataAt](std::uint32_t v) {
        return v >= kTiffData ? dataAt + (v - kTiffData) : v;
    };
    std::string out("II\x2A\0", 4), values;
    le32(out, 8);
    le16(out, static_cast<std::uint32_t>(tags.size()));
    for (const TiffTag& t : tags) {
        le16(out, t.tag);
        le16(out, t.type);
        le32(out, static_cast<std::uint32_t>(t.values.size()));
        std::string field;
        for (std::uint32_t v : t.values)
            t.type == 3 ? le16(field, value(v)) : le32(field, value(v));
        if (field.size() > 4) {
            le32(out, extra);
            extra += static_cast<std::uint32_t>(field.size());
            values += field;
        } else {
            out += field + std::string(4 - field.size(), '\0');
        }
    }
    le32(out, 0);
    return out + values + data;
}

std::string zlibStored(const std::string& bytes) {
    std::string out("\x78\x01", 2);
    std::size_t at = 0;
    do {
        const std::size_t length = std::min<std::size_t>(bytes.size() - at, 65535);
        out.push_back(at + length == bytes.size() ? 1 : 0);
        le16(out, static_cast<std::uint32_t>(length));
        le16(out, static_cast<std::uint32_t>(~length & 0xFFFF));
        out += bytes.substr(at, length);
        at += length;
    } while (at < bytes.size());
    std::uint32_t a = 1, b = 0;  // Adler-32
    for (const char c : bytes) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    be32(out, (b << 16) | a);
    return out;
}

std::string xcfStart(std::uint32_t width, std::uint32_t height, const std::string& properties) {
    std::string out("gimp xcf file\0", 14);
    be32(out, width);
    be32(out, height);
    be32(out, 0);
    return out + properties;
}

std::string xcfProperty(std::uint32_t id, std::uint32_t length, const std::string& data) {
    std::string out;
    be32(out, id);
    be32(out, length);
    return out + data;
}

std::string xcfOfRepeatedLayers(const XcfLayers& file) {
    std::string head = xcfStart(file.width, file.height, xcfProperty(17, 4, std::string("\x01\0\0\0", 4)) +
                                                             xcfProperty(0, 0, ""));
    const auto at = [](const std::string& part) { return static_cast<std::uint32_t>(part.size()); };
    const std::uint32_t layerAt = at(head) + 4 * (file.layers + 1) + 4 * (file.channels + 1);
    std::string layer;
    be32(layer, file.layerWidth);
    be32(layer, file.layerHeight);
    be32(layer, 0);  // RGB
    be32(layer, 0);  // no name
    layer += xcfProperty(8, 4, "") + std::string(3, '\0') + (file.shown ? '\x01' : '\0') +
             xcfProperty(15, 8, std::string(8, '\0')) + xcfProperty(0, 0, "");  // shown or not, at (0, 0)
    const std::uint32_t channelAt = layerAt + at(layer) + 8;
    std::string channel;
    if (file.channels != 0) {
        be32(channel, file.width);
        be32(channel, file.height);
        be32(channel, 0);  // no name
        channel += xcfProperty(8, 4, std::string("\0\0\0\x01", 4));
        if (file.selection)
            channel += xcfProperty(4, 0, "");
        channel += xcfProperty(0, 0, "");
        be32(channel, 0);  // its hierarchy, which the decoder never reads
    }
    const std::uint32_t hierarchyAt = channelAt + at(channel);
    be32(layer, hierarchyAt);
    be32(layer, 0);  // no mask
    std::string hierarchy;
    be32(hierarchy, file.hierarchySide != 0 ? file.hierarchySide : std::min(file.layerWidth, 20000u));
    be32(hierarchy, file.hierarchySide != 0 ? file.hierarchySide : std::min(file.layerHeight, 20000u));
    be32(hierarchy, 4);
    be32(hierarchy, hierarchyAt + 20);  // the one level
    be32(hierarchy, 0);
    std::string level;
    be32(level, file.layerWidth);
    be32(level, file.layerHeight);
    const std::uint32_t tileAt = hierarchyAt + at(hierarchy) + 8 + 4 * (file.tiles + 1);
    for (std::uint32_t i = 0; i < file.tiles; ++i) be32(level, tileAt);
    be32(level, 0);
    std::string lists;
    for (std::uint32_t i = 0; i < file.layers; ++i) be32(lists, layerAt);
    be32(lists, 0);
    for (std::uint32_t i = 0; i < file.channels; ++i) be32(lists, channelAt);
    be32(lists, 0);
    std::string tile;
    for (int plane = 0; plane < 4; ++plane) tile += std::string("\x7F\x10\0\x80", 4);
    return head + lists + layer + channel + hierarchy + level + tile;
}

std::string xpmOfCollidingColours(std::uint32_t colours, std::uint32_t width, std::uint32_t height,
                                  bool elsewhere) {
    std::uint32_t size = 256;  // the decoder's table
    while (size < colours) size <<= 1;
    const std::uint32_t bucket = 7;
    // Keys of printable characters but the quote (and '!', ' '): four chosen
    // freely, the fifth making the hash (33 times, plus) land in the bucket.
    std::vector<std::string> keys;
    std::string key(5, '#');
    for (char a = '#'; a <= '~' && keys.size() <= colours; ++a)
        for (char b = '#'; b <= '~' && keys.size() <= colours; ++b)
            for (char c = '#'; c <= '~' && keys.size() <= colours; ++c)
                for (char d = '#'; d <= '~' && keys.size() <= colours; ++d) {
                    std::uint32_t hash = 0;
                    for (const char k : {a, b, c, d}) hash = hash * 33 + static_cast<std::uint32_t>(k);
                    const std::uint32_t last = (bucket - hash * 33) & (size - 1);
                    if (last >= '#' && last <= '~')
                        keys.push_back(std::string{a, b, c, d, static_cast<char>(last)});
                }
    std::string out = "/* XPM */\nstatic char *atlas[] = {\n\"" + std::to_string(width) + " " + std::to_string(height) +
                      " " + std::to_string(colours) + " 5\",\n";
    for (std::uint32_t i = 0; i < colours; ++i) out += "\"" + keys[i] + " c #102030\",\n";
    const std::string pixel = elsewhere ? std::string("~~~~~") : keys[colours];  // "~~~~~" hashes elsewhere
    std::string row = "\"";
    for (std::uint32_t x = 0; x < width; ++x) row += pixel;
    row += "\",\n";
    for (std::uint32_t y = 0; y < height; ++y) out += row;
    return out + "};\n";
}

std::string pcxHeaderOf(std::uint32_t width, std::uint32_t height, int bits, int planes,
                        std::uint32_t bytesPerLine) {
    std::string out("\x0A\x05\x01", 3);
    out.push_back(static_cast<char>(bits));
    // Signed bounds around 0, so that a side may reach 65536.
    le16(out, 0x10000 - width / 2);
    le16(out, 0x10000 - height / 2);
    le16(out, width - 1 - width / 2);
    le16(out, height - 1 - height / 2);
    out.resize(65, '\0');
    out.push_back(static_cast<char>(planes));
    le16(out, bytesPerLine);
    out.resize(128, '\0');
    return out;
}

#ifndef _WIN32
namespace {

// A field of /proc/self/status given in kB ("VmSize:", "VmPeak:"), in bytes.
std::uint64_t statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stoull(line.substr(std::strlen(field))) * 1024;
    }
    return 0;
}

}  // namespace

ChildOutcome inAChildOfItsOwn(const std::function<std::string()>& body) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        // The kernel starts a forked child's peak address space at its size
        // at the fork. A thread the body starts (the decoder's standard
        // error is read by one) shares the heap there is: a heap of its own
        // would reserve 128 MiB of address space that nobody asked for.
        mallopt(M_ARENA_MAX, 1);
        const std::uint64_t start = statusBytes("VmSize:");
        const std::string result = body();
        const std::uint64_t peak = statusBytes("VmPeak:");
        const std::string out = std::to_string(peak > start ? peak - start : 0) + "\n" + result;
        for (std::size_t at = 0; at < out.size();) {
            const ssize_t n = ::write(ends[1], out.data() + at, out.size() - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) std::_Exit(1);
            at += static_cast<std::size_t>(n);
        }
        std::_Exit(0);
    }
    ::close(ends[1]);
    if (pid < 0) {
        ::close(ends[0]);
        return {};
    }
    std::string got;
    const std::time_t deadline = std::time(nullptr) + kChildBoundSeconds;
    for (char buffer[4096]; std::time(nullptr) <= deadline;) {
        pollfd readable{ends[0], POLLIN, 0};
        if (::poll(&readable, 1, 1000) <= 0) continue;
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    const int status = waitBounded(pid, deadline);
    ChildOutcome outcome;
    const std::size_t line = got.find('\n');
    outcome.ended = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && line != std::string::npos;
    if (outcome.ended) {
        outcome.grownBytes = std::stoull(got.substr(0, line));
        outcome.result = got.substr(line + 1);
    }
    return outcome;
}
#endif

bool decoderBuiltIn(const std::string& decoder) {
    const int flag = decoder == "TIF" ? IMG_INIT_TIF : decoder == "WEBP" ? IMG_INIT_WEBP : 0;
    return flag == 0 || (IMG_Init(flag) & flag) != 0;
}

const std::vector<ImageFormat>& imageFormats() {
    static const std::vector<ImageFormat> formats = {
        {"PNG", "PNG", "png", pngImage, pngHeader},
        {"BMP", "BMP", "png", bmpImage, bmpHeader},
        {"GIF", "GIF", "png", gifImage, gifHeader},
        {"JPEG", "JPG", "png", jpegImage, jpegHeader, true},
        {"PBM (P1)", "PNM", "png", pnmImageOf<1>, pnmHeaderOf<1>},
        {"PGM (P2)", "PNM", "png", pnmImageOf<2>, pnmHeaderOf<2>},
        {"PPM (P3)", "PNM", "png", pnmImageOf<3>, pnmHeaderOf<3>},
        {"PBM (P4)", "PNM", "png", pnmImageOf<4>, pnmHeaderOf<4>},
        {"PGM (P5)", "PNM", "png", pnmImageOf<5>, pnmHeaderOf<5>},
        {"PPM (P6)", "PNM", "png", pnmImageOf<6>, pnmHeaderOf<6>},
        {"PCX", "PCX", "png", pcxImage, pcxHeader},
        {"LBM", "LBM", "png", lbmImage, lbmHeader, false, true},
        {"ICO", "ICO", "png", icoCurImage<1>, icoCurHeader<1>},
        {"CUR", "CUR", "png", icoCurImage<2>, icoCurHeader<2>},
        {"TIFF", "TIF", "png", tiffImage, tiffHeader},
        {"XCF", "XCF", "png", xcfImage, xcfHeader},
        {"XPM", "XPM", "png", xpmImage, xpmHeader},
        {"XV", "XV", "png", xvImage, xvHeader},
        {"WEBP", "WEBP", "png", webpImage, webpHeader},
        {"QOI", "QOI", "png", qoiImage, qoiHeader},
        {"TGA", "TGA", "tga", tgaImage, tgaHeader},
    };
    return formats;
}

}  // namespace testsupport
