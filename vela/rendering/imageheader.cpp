// Header sizes of every format SDL2_image decodes: the choice of decoder,
// made as SDL2_image makes it. The reader of each format's header is in
// vela/rendering/imageformats/, a file a format.
//
// Each reader follows what the decoder itself reads up to its allocation,
// quirks included (where ICO's entry is chosen, LBM's chunk skipping, XV's
// line buffer), since a file that the two read differently could slip by.
// The costs outside the image follow libtiff 4.5, libpng 1.6 and SDL2_image
// 2.6.3 as Debian 12 builds them.
#include "vela/rendering/imageheader.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <optional>
#include <utility>

#include "vela/rendering/imageformats/bmp.hpp"
#include "vela/rendering/imageformats/gif.hpp"
#include "vela/rendering/imageformats/icocur.hpp"
#include "vela/rendering/imageformats/jpeg.hpp"
#include "vela/rendering/imageformats/lbm.hpp"
#include "vela/rendering/imageformats/pcx.hpp"
#include "vela/rendering/imageformats/png.hpp"
#include "vela/rendering/imageformats/pnm.hpp"
#include "vela/rendering/imageformats/qoi.hpp"
#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageformats/tga.hpp"
#include "vela/rendering/imageformats/tiff.hpp"
#include "vela/rendering/imageformats/webp.hpp"
#include "vela/rendering/imageformats/xcf.hpp"
#include "vela/rendering/imageformats/xpm.hpp"
#include "vela/rendering/imageformats/xv.hpp"

namespace vela {

namespace {

using namespace imageformats;

bool equalsIgnoringCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (std::toupper(static_cast<unsigned char>(*a)) !=
            std::toupper(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

// SDL2_image asks its decoders in this order whether the file is theirs;
// the first that says yes decodes it (TGA, having no signature, only when
// named). Each test here is that decoder's.
ImageHeader headerOf(SDL_RWops* source, Sint64 start, Head head, const char* type) {
    const auto back = [&] { SDL_RWseek(source, start, RW_SEEK_SET); };
    if (type != nullptr && equalsIgnoringCase(type, "TGA"))
        return {"TGA", tgaSize(head)};
    if (head.size() >= 6 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) &&
        head[3] == 0 && (head[4] != 0 || head[5] != 0)) {
        return {head[2] == 1 ? "ICO" : "CUR", icoCurSize(source, head)};
    }
    if (startsWith(head, "BM"))
        return {"BMP", bmpSize(head)};
    if (startsWith(head, "GIF87a") || startsWith(head, "GIF89a"))
        return {"GIF", gifSize(source, head)};
    if (head.size() >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
        const bool jpeg = isJpeg(source);
        back();
        if (jpeg)
            return jpegHeader(source);
    }
    if (startsWith(head, "FORM") && head.size() >= 12 &&
        (std::memcmp(&head[8], "PBM ", 4) == 0 || std::memcmp(&head[8], "ILBM", 4) == 0)) {
        return {"LBM", lbmSize(source)};
    }
    if (head.size() >= 128 && head[0] == 10 && head[1] == 5 && head[2] <= 1) {
        const std::optional<ImageSize> size = pcxSize(head);
        return {"PCX", size, false, pcxCost(head, size)};
    }
    if (startsWith(head, "\x89PNG")) {
        const std::optional<ImageSize> size = pngSize(head);
        return {"PNG", size, false, size ? pngTextCost(source) : std::nullopt};
    }
    if (head.size() >= 2 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6')
        return {"PNM", pnmSize(source, head)};
    // SDL2_image looks for "<svg" in the first 4095 bytes as a C string.
    const auto text = head.subspan(0, std::find(head.begin(), head.end(), 0) - head.begin());
    if (std::search(text.begin(), text.end(), "<svg", "<svg" + 4) != text.end())
        return {"SVG", std::nullopt, true};
    static constexpr std::uint8_t kIntel[4] = {'I', 'I', 0x2A, 0},
                                  kMotorola[4] = {'M', 'M', 0, 0x2A};
    if (head.size() >= 4 && (std::equal(kIntel, kIntel + 4, head.begin()) ||
                             std::equal(kMotorola, kMotorola + 4, head.begin()))) {
        const TiffDirectory directory(source, head);
        const std::optional<ImageSize> size = tiffSize(directory);
        return {"TIF", size, false, tiffCost(directory, size)};
    }
    if (head.size() >= 14 && startsWith(head, "gimp xcf ")) {
        const std::optional<DecodeCost> cost = xcfCost(source, head);
        back();
        return {"XCF", xcfSize(head), false, cost, xcfWork(source, head)};
    }
    if (startsWith(head, "/* XPM */")) {
        const std::optional<ImageSize> size = xpmSize(source);
        back();
        XpmLookUps lookUps = xpmLookUps(source);
        return {"XPM", size, false, std::nullopt, std::move(lookUps.work), std::move(lookUps.fault)};
    }
    std::optional<ImageSize> xv;
    if (xvSize(source, xv))
        return {"XV", xv};
    back();
    if (head.size() >= 20 && startsWith(head, "RIFF") && std::memcmp(&head[8], "WEBPVP8", 7) == 0 &&
        (head[15] == ' ' || head[15] == 'X' || head[15] == 'L')) {
        ImageHeader header{"WEBP", webpSize(head)};
        header.cost = webpCost(source, head, header.pixelLimit);
        return header;
    }
    if (startsWith(head, "qoif"))
        return {"QOI", qoiSize(head)};
    return {};
}

}  // namespace

ImageHeader readImageHeader(SDL_RWops* source, const char* type) {
    const Sint64 start = SDL_RWtell(source);
    if (start < 0)
        return {};
    std::array<std::uint8_t, 4095> head{};
    const std::size_t got = SDL_RWread(source, head.data(), 1, head.size());
    SDL_RWseek(source, start, RW_SEEK_SET);
    const ImageHeader header = headerOf(source, start, Head(head.data(), got), type);
    SDL_RWseek(source, start, RW_SEEK_SET);
    return header;
}

std::optional<ImageSize> readImageSize(SDL_RWops* source, const char* type) {
    return readImageHeader(source, type).size;
}

}  // namespace vela
