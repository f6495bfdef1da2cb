// The JPEG header reader; what it reads is told in jpeg.hpp.
#include "vela/rendering/imageformats/jpeg.hpp"

#include <SDL_rwops.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/process.hpp"
#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

// Whether SDL2_image takes the file for a JPEG: its test walks the markers
// from the start of image up to the start of scan (FF DA) or the end of
// image (FF D9), on the stream itself. Each marker must follow the previous
// segment at once (FF fill bytes may stand before it); D0 to D8 have no
// length; every other marker's 16-bit length must be skipped by a seek that
// lands where it should (a length below 2 never does). A file that fails
// the walk goes on to the later tests, SVG's among them.
bool isJpeg(SDL_RWops* source) {
    std::array<std::uint8_t, 2> marker{};
    if (!readExactly(source, marker.data(), 2) || marker[0] != 0xFF || marker[1] != 0xD8 ||
        !readExactly(source, marker.data(), 2))
        return false;
    for (;;) {
        if (marker[0] != 0xFF)
            return false;
        if (marker[1] == 0xFF) {  // a fill byte: the second FF starts the marker
            if (!readExactly(source, &marker[1], 1))
                return false;
            continue;
        }
        if (marker[1] == 0xD9)
            return true;
        if (marker[1] < 0xD0 || marker[1] > 0xD8) {
            std::array<std::uint8_t, 2> length{};
            if (!readExactly(source, length.data(), length.size()))
                return false;
            const std::uint32_t size = bigEndian(length.data(), 2);
            const Sint64 from = SDL_RWtell(source);
            // The test's own arithmetic: the offset in 32 bits, the landing
            // place in 64.
            const bool landed = SDL_RWseek(source, static_cast<std::uint32_t>(size - 2),
                                           RW_SEEK_CUR) == from + static_cast<Sint64>(size) - 2;
            if (marker[1] == 0xDA || !landed)
                return landed;
        }
        if (!readExactly(source, marker.data(), 2))
            return false;
    }
}

namespace {

// The next marker as libjpeg's marker reader finds it: it passes over any
// bytes before an FF (a scan's entropy-coded data among them), FF fill
// bytes, and an FF 00 pair (a stuffed zero, no marker).
bool nextMarker(ByteReader& in, std::uint8_t& marker) {
    do {
        if (!in.through(0xFF))
            return false;
        do {
            if (!in.byte(marker))
                return false;
        } while (marker == 0xFF);
    } while (marker == 0x00);
    return true;
}

struct Component {
    std::uint8_t id = 0;
    std::uint32_t h = 1;
    std::uint32_t v = 1;
    std::uint64_t widthInBlocks = 0;
    std::uint64_t heightInBlocks = 0;
};

struct Frame {
    std::uint8_t marker = 0;
    ImageSize size;
    std::vector<Component> components;
    std::uint32_t maxH = 1;
    std::uint32_t maxV = 1;

    bool progressive() const { return marker == 0xC2 || marker == 0xCA; }
    bool arithmetic() const { return marker >= 0xC8; }
};

std::uint64_t roundedUp(std::uint64_t value, std::uint64_t step) { return (value + step - 1) / step * step; }
std::uint64_t dividedUp(std::uint64_t value, std::uint64_t by) { return (value + by - 1) / by; }

// The frame header from its component count on, after precision, height
// and width: the components with their sampling factors. Nothing when
// libjpeg refuses the frame before decoding (a frame type it does not
// decode, no components, a sampling factor outside 1 to 4), or the file
// ends inside it.
std::optional<Frame> readFrame(ByteReader& in, std::uint8_t marker, ImageSize size) {
    std::uint8_t count = 0;
    const bool decoded = marker <= 0xC2 || marker == 0xC9 || marker == 0xCA;
    if (!decoded || !in.byte(count) || count == 0)
        return std::nullopt;
    Frame frame;
    frame.marker = marker;
    frame.size = size;
    for (int i = 0; i < count; ++i) {
        std::array<std::uint8_t, 3> component{};
        if (!in.read(component.data(), component.size()))
            return std::nullopt;
        const Component c{component[0], static_cast<std::uint32_t>(component[1] >> 4),
                          static_cast<std::uint32_t>(component[1] & 15)};
        if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4)
            return std::nullopt;
        frame.maxH = std::max(frame.maxH, c.h);
        frame.maxV = std::max(frame.maxV, c.v);
        frame.components.push_back(c);
    }
    for (Component& c : frame.components) {
        c.widthInBlocks = dividedUp(std::uint64_t{size.width} * c.h, frame.maxH * 8);
        c.heightInBlocks = dividedUp(std::uint64_t{size.height} * c.v, frame.maxV * 8);
    }
    return frame;
}

// What one block of a scan costs libjpeg-turbo 2.1, in nanoseconds of this
// project's machines: user time over many scans of the dearest case of each
// kind, at 4096 x 4096 and at 16384 x 16384 (where the coefficients no
// longer fit a cache and the same scan costs up to twice as much), rounded
// up. A Huffman-coded scan passes over the blocks after its data runs out,
// and what it decodes before that is bounded by the file's own bytes: 4.3
// ns a block; only a refinement looks at every coefficient of its band in
// every block (28 ns over 63 coefficients, 41 to 53 at the larger size). An
// arithmetic-coded scan decodes on from zero bits after its data: 17 to 35
// ns a DC block; a refinement over coefficients set earlier decides each
// one, data or not (6.8 ns a block over one coefficient, 361 over 63).
std::uint64_t blockCost(const Frame& frame, int ss, int se, int ah) {
    const std::uint64_t band = ss == 0 ? 1 : static_cast<std::uint64_t>(se - ss + 1);
    if (!frame.progressive())
        return frame.arithmetic() ? 40 + 6 * 63 : 10;
    if (frame.arithmetic())
        return ss == 0 ? 40 : 16 + 6 * band;
    if (ss == 0 || ah == 0)
        return 10;
    return 12 + band;
}

// What one restart costs beside its unit's blocks, for each component of
// the scan: libjpeg looks for the restart marker, finds none once the data
// has run out, and starts the unit afresh; an arithmetic decoder also
// clears the component's statistics. Timed beside the same scans without
// restarts (16384 x 16384 grey, no data), a restart at every block made a
// Huffman-coded DC scan 2.1 to 2.3 times as long, an arithmetic-coded one
// 1.2 to 1.3 times, and an arithmetic-coded AC scan of one coefficient 4.4
// to 4.6 times; weighed against `blockCost`, rounded up. (A sequential
// arithmetic-coded scan's weight already covers them; they cost it no more.)
std::uint64_t restartCost(const Frame& frame, int ss) {
    return frame.arithmetic() && (ss != 0 || !frame.progressive()) ? 80 : 16;
}

// libjpeg's checks of a progressive scan's band and bits; a scan that fails
// them ends the decode before it runs.
bool validProgression(int ns, int ss, int se, int ah, int al) {
    if (ss == 0 ? se != 0 : (ss > se || se > 63 || ns != 1))
        return false;
    return (ah == 0 || al == ah - 1) && al <= 13;
}

}  // namespace

// libjpeg's own walk: after the start of image it finds each marker as
// `nextMarker` does, so it can find a frame header inside what the test
// above skipped as a segment. Segments carry a 16-bit big-endian length
// counting itself. DHT (C4), JPG (C8) and DAC (CC) share the frame markers'
// range; a second start of image, the end of image or a start of scan
// before a frame header is an error. After the frame header the walk goes
// on as the decoder does, up to the end of image, the end of the file or
// what the decoder stops at (a second frame or start of image, a scan it
// refuses): each start of scan begins a scan, whose entropy-coded data runs
// to the next marker that is not a restart (D0 to D7, which the decoder
// passes over) or a stuffed zero.
//
// A multi-scan image (progressive, or a first scan holding fewer components
// than the frame) keeps all its coefficients from the frame header on: 2
// bytes each, 64 a block, for every component's blocks rounded up to its
// sampling factors. Every scan then walks all the blocks of its components,
// whether it carries data or not; its work is the blocks times what one
// costs (`blockCost`), and its restarts (one every restart interval, as the
// last DRI segment before the scan sets it) times what one costs
// (`restartCost`). The pass that turns the coefficients into pixels is
// not counted: it follows the image's size, and the limit is what the
// rule's time leaves after it (`kJpegPassUnits` a pixel).
ImageHeader jpegHeader(SDL_RWops* source) {
    ImageHeader header;
    header.format = "JPG";
    if (!skip(source, 2))
        return header;
    ByteReader in(source);
    std::optional<Frame> frame;
    bool multiScan = false;
    std::uint64_t scans = 0;
    std::uint64_t work = 0;
    std::uint64_t restartInterval = 0;  // in units; 0: no restarts
    std::uint8_t marker = 0;
    while (nextMarker(in, marker)) {
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // no length
        if (marker == 0xD8 || marker == 0xD9 || (marker == 0xDA && !header.size))
            break;
        std::array<std::uint8_t, 2> length{};
        if (!in.read(length.data(), length.size()))
            break;
        const std::uint32_t bytes = bigEndian(length.data(), 2);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (header.size)
                break;  // a second frame
            std::array<std::uint8_t, 5> sides{};
            if (!in.read(sides.data(), sides.size()))
                break;
            header.size = sizeOf(bigEndian(&sides[3], 2), bigEndian(&sides[1], 2));
            if (!header.size)
                break;
            frame = readFrame(in, marker, *header.size);
            if (!frame)
                break;
            continue;
        }
        if (marker == 0xDD) {  // the restart interval of the scans after it
            std::array<std::uint8_t, 2> interval{};
            if (bytes != 4 || !in.read(interval.data(), interval.size()))
                break;  // a length libjpeg refuses
            restartInterval = bigEndian(interval.data(), 2);
            continue;
        }
        if (marker != 0xDA || !frame) {
            if (bytes > 2)
                in.skip(bytes - 2);
            continue;
        }
        std::array<std::uint8_t, 1> ns{};
        if (!in.read(ns.data(), 1) || ns[0] > 4 || bytes != 6 + 2u * ns[0])
            break;
        std::uint64_t blocks = 0;
        std::uint64_t mcuBlocks = 0;
        bool known = true;
        for (int i = 0; i < ns[0]; ++i) {
            std::array<std::uint8_t, 2> selector{};
            if (!in.read(selector.data(), selector.size())) {
                known = false;
                break;
            }
            const auto c = std::find_if(frame->components.begin(), frame->components.end(),
                                        [&](const Component& x) { return x.id == selector[0]; });
            if (c == frame->components.end()) {
                known = false;
                break;
            }
            blocks = c->widthInBlocks * c->heightInBlocks;
            mcuBlocks += c->h * c->v;
        }
        std::array<std::uint8_t, 3> band{};
        if (!known || !in.read(band.data(), band.size()))
            break;
        const int ss = band[0];
        const int se = band[1];
        const int ah = band[2] >> 4;
        const int al = band[2] & 15;
        if (scans == 0)
            multiScan = frame->progressive() || ns[0] < frame->components.size();
        if (frame->progressive() && !validProgression(ns[0], ss, se, ah, al))
            break;
        std::uint64_t units = blocks;  // a scan of one component has a unit a block
        if (ns[0] > 1) {
            if (mcuBlocks > 10)
                break;  // more blocks in a unit than libjpeg takes
            units = dividedUp(frame->size.width, frame->maxH * 8) *
                    dividedUp(frame->size.height, frame->maxV * 8);
            blocks = units * mcuBlocks;
        }
        ++scans;
        const std::uint64_t restarts = restartInterval == 0 ? 0 : units / restartInterval;
        for (const std::uint64_t cost : {times(blocks, blockCost(*frame, ss, se, ah)),
                                         times(restarts * ns[0], restartCost(*frame, ss))})
            work = work > UINT64_MAX - cost ? UINT64_MAX : work + cost;
    }
    if (!frame)
        return header;
    std::uint64_t imageBlocks = 0;
    std::uint64_t coefficientBytes = 0;
    for (const Component& c : frame->components) {
        imageBlocks += c.widthInBlocks * c.heightInBlocks;
        coefficientBytes += roundedUp(c.widthInBlocks, c.h) * roundedUp(c.heightInBlocks, c.v) * 128;
    }
    // What the walk lets through, libjpeg's own ceiling must let through too.
    static_assert(platform::kJpegMemoryBytes > kMaxDecodeBytes);
    if (multiScan)
        header.cost = DecodeCost{"its coefficients", coefficientBytes, kMaxDecodeBytes};
    header.work = DecodeWork{std::string(frame->arithmetic() ? "an arithmetic-coded " : "a ") +
                                 (frame->progressive() ? "progressive JPEG of " : "JPEG of ") +
                                 countOf(scans, "scan") + " over " + countOf(imageBlocks, "block"),
                             work, decodeWorkLimit(std::uint64_t{frame->size.width} * frame->size.height,
                                                   kJpegPassUnits)};
    return header;
}

}  // namespace vela::imageformats
