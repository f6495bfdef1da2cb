// The decode memory bound: its arithmetic on the edges, the weighing of one
// thread's requests while a scope is open, and decodes stopped by it on
// layouts whose cost the header does not tell; ordinary images of every
// format still load exactly as the image library loads them.
#include "vela/rendering/decodememory.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/exception.hpp"
#include "tests/vela/rendering/imagefiles.hpp"
#include "tests/vela/rendering/zeropng.hpp"
#include "vela/rendering/bitmap.hpp"
#include "vela/rendering/imagedecoder.hpp"

namespace {

using vela::Bitmap;
using vela::DecodeMemoryBound;
using vela::DecodeMemoryRefusal;
using vela::DecodeMemoryScope;
using vela::kImageDecodeBound;

std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("decodememory-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name))
        .string();
}

// What SDL_SIMDAlloc asks SDL_malloc for, to hold `bytes`.
std::size_t simdRequest(std::size_t bytes) {
    const std::size_t alignment = SDL_SIMDGetAlignment();
    return bytes + alignment + (alignment - bytes % alignment) % alignment + sizeof(void*);
}

TEST(DecodeMemory, TheBoundsArithmeticOnItsEdges) {
    // The largest image a load allows, 16384 x 16384 at 4 bytes a pixel,
    // is one request of SDL_SIMDAlloc; XCF holds two such surfaces at once.
    const std::size_t largest = simdRequest(std::size_t{16384} * 16384 * 4);
    const DecodeMemoryBound small{100, 250};
    const DecodeMemoryBound& image = kImageDecodeBound;
    const struct {
        const char* what;
        DecodeMemoryBound bound;
        std::size_t held, requested;
        bool refused;
    } cases[] = {
        {"a request of the bound", small, 0, 100, false},
        {"a byte more", small, 0, 101, true},
        {"up to the total", small, 150, 100, false},
        {"a byte past the total", small, 151, 100, true},
        {"holding more than the total", small, 251, 0, true},
        {"the largest request there is", small, 0, SIZE_MAX, true},
        {"the largest image", image, 0, largest, false},
        {"a second one beside it, with tables", image, largest + (std::size_t{60} << 20), largest, false},
        {"the image bound's request", image, 0, image.request, false},
        {"a byte more than it", image, 0, image.request + 1, true},
        {"a byte past the image bound's total", image, image.total - image.request + 1, image.request, true},
    };
    EXPECT_EQ(image.request, (std::size_t{1} << 30) + (std::size_t{1} << 20));
    EXPECT_EQ(image.total, 2 * image.request + (std::size_t{64} << 20));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<DecodeMemoryRefusal> refusal = vela::refusedByBound(c.bound, c.held, c.requested);
        EXPECT_EQ(refusal.has_value(), c.refused);
        if (refusal) {
            EXPECT_EQ(*refusal, (DecodeMemoryRefusal{c.requested, c.held}));
        }
    }
}

TEST(DecodeMemory, SdlsFunctionsAreTheBoundsAndDelegateToTheOnesSdlHad) {
    vela::SdlMemoryFunctions current;
    SDL_GetMemoryFunctions(&current.malloc, &current.calloc, &current.realloc, &current.free);
    const vela::SdlMemoryFunctions bound = vela::boundMemoryFunctions();
    const vela::SdlMemoryFunctions original = vela::delegateMemoryFunctions();
    EXPECT_EQ(current.malloc, bound.malloc);
    EXPECT_EQ(current.calloc, bound.calloc);
    EXPECT_EQ(current.realloc, bound.realloc);
    EXPECT_EQ(current.free, bound.free);
    ASSERT_NE(original.malloc, nullptr);
    EXPECT_NE(original.malloc, bound.malloc);
    // Memory passes between the two freely (a sanitizer would see a mismatch).
    void* fromOriginal = original.malloc(64);
    void* grown = SDL_realloc(fromOriginal, 4096);
    ASSERT_NE(grown, nullptr);
    SDL_free(grown);
    void* fromBound = SDL_malloc(64);
    ASSERT_NE(fromBound, nullptr);
    original.free(fromBound);
}

TEST(DecodeMemory, AScopeWeighsItsThreadsRequests) {
    const DecodeMemoryScope scope(DecodeMemoryBound{4096, 8192});
    void* first = SDL_malloc(4000);
    ASSERT_NE(first, nullptr);
    EXPECT_GE(scope.held(), 4000u);
    EXPECT_FALSE(scope.refusal());

    const std::size_t heldThen = scope.held();
    EXPECT_EQ(SDL_malloc(4097), nullptr);
    EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr);  // the product overflows
    EXPECT_EQ(SDL_realloc(first, 4097), nullptr);     // and the block stays
    ASSERT_TRUE(scope.refusal());
    EXPECT_EQ(*scope.refusal(), (DecodeMemoryRefusal{4097, heldThen}));  // the first one is kept
    EXPECT_EQ(scope.held(), heldThen);

    // A realloc counts its growth against the total, not the old block twice.
    first = SDL_realloc(first, 4096);
    ASSERT_NE(first, nullptr);
    void* zeroed = SDL_calloc(2, 1000);
    ASSERT_NE(zeroed, nullptr);
    const std::size_t room = scope.bound().total - scope.held();
    ASSERT_LE(room, scope.bound().request);
    void* rest = SDL_malloc(room);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(SDL_malloc(1), nullptr);
    SDL_free(rest);
    SDL_free(zeroed);
    SDL_free(first);
    EXPECT_EQ(scope.held(), 0u);
    EXPECT_EQ(scope.refusal()->requested, 4097u);
}

TEST(DecodeMemory, ACallocWhoseProductOverflowsIsRefusedAsTheLargestRequest) {
    // Products past 2^64 that wrap to every kind of value: a plain multiply
    // would admit the small ones and hand them to the C library.
    const struct {
        const char* what;
        std::size_t count, size;
    } cases[] = {
        {"wrapping to nearly 2^64", SIZE_MAX / 2, 4},
        {"wrapping to 2^32", (std::size_t{1} << 32) + 1, std::size_t{1} << 32},
        {"wrapping to 16", (SIZE_MAX / 16) + 2, 16},
        {"wrapping to 0", std::size_t{1} << 32, std::size_t{1} << 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodeMemoryScope scope(DecodeMemoryBound{std::size_t{1} << 20, std::size_t{1} << 21});
        EXPECT_EQ(SDL_calloc(c.count, c.size), nullptr);
        ASSERT_TRUE(scope.refusal());
        EXPECT_EQ(*scope.refusal(), (DecodeMemoryRefusal{SIZE_MAX, 0}));
        EXPECT_EQ(scope.held(), 0u);
    }
    // Below the overflow the product is weighed as it is.
    const DecodeMemoryScope scope(DecodeMemoryBound{std::size_t{1} << 20, std::size_t{1} << 21});
    void* const block = SDL_calloc(std::size_t{1} << 10, std::size_t{1} << 10);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(scope.refusal());
    EXPECT_EQ(SDL_calloc((std::size_t{1} << 10) + 1, std::size_t{1} << 10), nullptr);
    ASSERT_TRUE(scope.refusal());
    EXPECT_EQ(scope.refusal()->requested, ((std::size_t{1} << 10) + 1) << 10);
    SDL_free(block);
}

TEST(DecodeMemory, FreesOfOlderMemoryTakeTheTallyToZeroAtMost) {
    void* older = SDL_malloc(10000);
    void* olderGrown = SDL_malloc(1000);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(olderGrown, nullptr);
    const DecodeMemoryScope scope(DecodeMemoryBound{6000, 6000});
    SDL_free(older);
    EXPECT_EQ(scope.held(), 0u);
    // Growing an older block weighs its whole new size.
    olderGrown = SDL_realloc(olderGrown, 3000);
    ASSERT_NE(olderGrown, nullptr);
    void* inside = SDL_malloc(2000);
    ASSERT_NE(inside, nullptr);  // no tally wrapped below zero
    EXPECT_EQ(SDL_malloc(2000), nullptr);  // and no credit for the older block
    SDL_free(inside);
    SDL_free(olderGrown);
    EXPECT_EQ(scope.held(), 0u);
}

TEST(DecodeMemory, OnlyTheScopesThreadIsWeighedAndOnlyWhileItIsOpen) {
    {
        const DecodeMemoryScope outer(DecodeMemoryBound{4096, 4096});
        {
            const DecodeMemoryScope inner(DecodeMemoryBound{16, 16});
            void* elsewhere = nullptr;
            std::thread other([&elsewhere] { elsewhere = SDL_malloc(1000); });
            other.join();
            EXPECT_NE(elsewhere, nullptr);
            SDL_free(elsewhere);
            EXPECT_EQ(SDL_malloc(1000), nullptr);
            EXPECT_TRUE(inner.refusal());
        }
        void* block = SDL_malloc(1000);  // the outer bound again
        EXPECT_NE(block, nullptr);
        SDL_free(block);
        EXPECT_FALSE(outer.refusal());
        EXPECT_EQ(SDL_malloc(5000), nullptr);
    }
    void* after = SDL_malloc(5000);
    EXPECT_NE(after, nullptr);
    SDL_free(after);
}

struct CloseStream {
    void operator()(SDL_RWops* stream) const noexcept { SDL_RWclose(stream); }
};

// What decoding the file at `path` raises, skipping the header check ("" when
// it decodes).
std::string decodeFailure(const std::string& path) {
    const std::unique_ptr<SDL_RWops, CloseStream> source(SDL_RWFromFile(path.c_str(), "rb"));
    EXPECT_NE(source, nullptr);
    try {
        SDL_FreeSurface(vela::decodeImage(source.get(), "png", path));
    } catch (const platform::Exception& e) {
        return std::string(e.message());
    }
    return "";
}

std::string loadFailure(const std::string& path) {
    try {
        const Bitmap bitmap = Bitmap::load(path);
    } catch (const platform::Exception& e) {
        return std::string(e.message());
    }
    return "";
}

TEST(DecodeMemory, DecodesAskingPastTheBoundAreStoppedAtTheRequest) {
    // Each file is at most a few hundred bytes; its decoder would allocate
    // (and clear) gigabytes. The header says nothing of that size: GIF's
    // decoder moves past a frame that fails to the next one; the JPEG check
    // fails and the SVG check finds "<svg"; ICO's decoder reads a directory
    // entry cut by the end of the file; XCF's reads a colour map's count
    // (and survives the refusal here because nothing follows the count: the
    // read into the null map reads nothing).
    const std::size_t gifFrame = std::size_t{65535} * 65536;  // 8 bits a pixel, rows of whole words
    const struct {
        const char* name;
        std::string bytes;
        std::size_t requested;
    } cases[] = {
        {"gif-lzw13", testsupport::gifAfterAFailedFrame(false, 65535, 65535), simdRequest(gifFrame)},
        {"gif-empty", testsupport::gifAfterAFailedFrame(true, 65535, 65535), simdRequest(gifFrame)},
        {"svg-jpeg", testsupport::svgBehindAJpegStart(17000, 17000), simdRequest(std::size_t{17000} * 17000 * 4)},
        {"ico-cut", testsupport::icoWithItsLastEntryCut(40000, 40000), simdRequest(std::size_t{40000} * 40000 * 4)},
        {"xcf-colours", testsupport::xcfWithAColourMapOf(0x7FFFFFFF), std::size_t{0x7FFFFFFF} * 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tempPath(c.name) + ".png";
        ASSERT_TRUE(testsupport::writeBytes(path, c.bytes));
#ifndef _WIN32
        // Each in a child process of its own, whose address space counts
        // what the decoder asked for, touched or not.
        const testsupport::ChildOutcome decode =
            testsupport::inAChildOfItsOwn([&path] { return decodeFailure(path); });
        const testsupport::ChildOutcome load = testsupport::inAChildOfItsOwn([&path] { return loadFailure(path); });
        EXPECT_TRUE(decode.ended && load.ended);
        EXPECT_LT(decode.grownBytes, std::uint64_t{64} << 20);
        EXPECT_LT(load.grownBytes, std::uint64_t{64} << 20);
        const std::string stopped = decode.result;
        const std::string loaded = load.result;
#else
        const std::string stopped = decodeFailure(path);
        const std::string loaded = loadFailure(path);
#endif
        std::filesystem::remove(path);
        EXPECT_EQ(stopped, path + ": the decoder asked for " + std::to_string(c.requested) +
                               " bytes at once, too many for an image: at most " +
                               std::to_string(kImageDecodeBound.request) +
                               " bytes (1 GiB at 4 bytes a pixel and 1 MiB for the decoder's rows); the decode was "
                               "stopped there");
        EXPECT_EQ(stopped, vela::decodeStoppedText(path, kImageDecodeBound, DecodeMemoryRefusal{c.requested, 0}));
        // Through the whole load it is refused too, by the bound or by a
        // header check that learns the layout and refuses it first, in its
        // own words (the peak above holds for both).
        EXPECT_TRUE(loaded == stopped || loaded.rfind(path + " ", 0) == 0) << loaded;
    }
}

TEST(DecodeMemory, ADecodeHeldPastTheTotalSaysSo) {
    const vela::DecodeMemoryBound bound{100, 250};
    EXPECT_EQ(vela::decodeStoppedText("atlas.png", bound, DecodeMemoryRefusal{120, 10}),
              "atlas.png: the decoder asked for 120 bytes at once, too many for an image: at most 100 bytes; the "
              "decode was stopped there");
    EXPECT_EQ(vela::decodeStoppedText("atlas.png", bound, DecodeMemoryRefusal{90, 200}),
              "atlas.png: the decoder asked for 90 bytes while holding 200, too many for an image: at most 250 bytes "
              "at once; the decode was stopped there");
    EXPECT_EQ(vela::decodeStoppedText("atlas.png", kImageDecodeBound,
                                      DecodeMemoryRefusal{kImageDecodeBound.request, kImageDecodeBound.request * 2}),
              "atlas.png: the decoder asked for 1074790400 bytes while holding 2149580800, too many for an image: at "
              "most 2216689664 bytes at once (two images of 1 GiB with their rows, and 64 MiB of tables); the decode "
              "was stopped there");
}

// `surface` in RGBA bytes, row after row.
std::string rgbaBytes(SDL_Surface* surface) {
    SDL_Surface* const rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_NE(rgba, nullptr);
    if (rgba == nullptr) return "";
    std::string bytes;
    for (int y = 0; y < rgba->h; ++y) {
        bytes.append(static_cast<const char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                     static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return bytes;
}

TEST(DecodeMemory, ImagesOfEveryFormatLoadAsTheLibraryLoadsThem) {
    // Under the bound, through the header check: the same size and pixels as
    // IMG_Load's, without either.
    const struct {
        std::uint32_t width, height;
    } sizes[] = {{1, 1}, {37, 21}, {300, 200}};
    for (const testsupport::ImageFormat& format : testsupport::imageFormats()) {
        if (!testsupport::decoderBuiltIn(format.decoder)) continue;
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(format.name) + " " + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            const std::string path = tempPath("ordinary") + "." + format.extension;
            ASSERT_TRUE(testsupport::writeBytes(path, format.image(size.width, size.height)));
            SDL_Surface* const library = IMG_Load(path.c_str());
            ASSERT_NE(library, nullptr) << IMG_GetError();
            const Bitmap loaded = Bitmap::load(path);
            std::filesystem::remove(path);
            EXPECT_EQ(loaded.width(), library->w);
            EXPECT_EQ(loaded.height(), library->h);
            EXPECT_EQ(loaded.surface()->format->format, library->format->format);
            EXPECT_TRUE(rgbaBytes(loaded.surface()) == rgbaBytes(library));
            SDL_FreeSurface(library);
        }
    }
}

}  // namespace
