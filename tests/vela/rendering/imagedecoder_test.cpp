// Image decoding: a decoder's own words never reach standard error; a load
// that fails says what failed, with those words shortened, or that the
// library gave no reason.
#include "vela/rendering/imagedecoder.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/exception.hpp"
#include "platform/process.hpp"
#include "tests/support/childprocess.hpp"
#include "tests/support/stderrfile.hpp"
#include "tests/vela/rendering/imagefiles.hpp"
#include "tests/vela/rendering/zeropng.hpp"
#include "vela/rendering/bitmap.hpp"

namespace {

using vela::Bitmap;

std::string little16(std::uint32_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }
std::string little32(std::uint32_t value) { return little16(value & 0xFFFF) + little16(value >> 16); }

// A GIF whose screen and only frame are 0 x 0 pixels.
std::string emptyGif() {
    return std::string("GIF89a") + little16(0) + little16(0) + std::string(3, '\0') + ',' + little32(0) +
           little32(0) + '\0' + "\x02\x02\x44\x01" + '\0' + ';';
}

std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("decoder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name))
        .string();
}

// What loading `bytes` as the file `name` raises ("" when it loads), with
// whatever reached standard error meanwhile in `written`.
std::string loadFailure(const std::string& name, const std::string& bytes, std::string& written) {
    const std::string path = tempPath(name);
    EXPECT_TRUE(testsupport::writeBytes(path, bytes));
    std::string message;
    {
#ifndef _WIN32
        testsupport::StandardErrorFile standardError;
#endif
        SDL_SetError("an older error of another call");
        try {
            const Bitmap bitmap = Bitmap::load(path);
            EXPECT_TRUE(bitmap.valid());
        } catch (const platform::Exception& e) {
            message = std::string(e.message());
        }
#ifndef _WIN32
        written = standardError.text();
#else
        written.clear();  // not captured there
#endif
    }
    std::filesystem::remove(path);
    return message;
}

TEST(ImageDecoder, AFailureWithoutAReasonSaysWhatFailed) {
    std::string written;
    const std::string path = tempPath("empty.gif");
    EXPECT_EQ(loadFailure("empty.gif", emptyGif(), written),
              path + ": couldn't decode the image: the library gave no reason");
    EXPECT_EQ(written, "");
}

#ifndef _WIN32  // the Windows build decodes with its own PNG reader and no TIFF one

// A TIFF of 1 x `height` grey pixels, one row a strip; only the first strip
// lies in the file, so the decoder reports every other strip on a line of
// its own and still gives an image (`height` - 1 lines in all).
std::string tiffOfMissingStrips(std::uint32_t height) {
    constexpr std::uint32_t kEntries = 9;
    const std::uint32_t offsets = 8 + 2 + kEntries * 12 + 4;
    const std::uint32_t counts = offsets + 4 * height;
    const std::uint32_t pixel = counts + 4 * height;
    const auto entry = [](std::uint32_t tag, std::uint32_t type, std::uint32_t count, std::uint32_t value) {
        return little16(tag) + little16(type) + little32(count) + little32(value);
    };
    std::string tiff = "II*" + std::string(1, '\0') + little32(8) + little16(kEntries);
    tiff += entry(256, 4, 1, 1) + entry(257, 4, 1, height) + entry(258, 3, 1, 8) + entry(259, 3, 1, 1) +
            entry(262, 3, 1, 1) + entry(273, 4, height, offsets) + entry(277, 3, 1, 1) + entry(278, 4, 1, 1) +
            entry(279, 4, height, counts) + little32(0);
    tiff += little32(pixel);
    for (std::uint32_t i = 1; i < height; ++i) tiff += little32(0x7FFFFFF0);  // past the end of the file
    for (std::uint32_t i = 0; i < height; ++i) tiff += little32(1);
    return tiff + '\x80';
}

// `data` as a zlib stream of one stored (uncompressed) deflate block.
std::string storedZlib(const std::string& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : data) {
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    const auto length = static_cast<std::uint32_t>(data.size());
    const std::uint32_t adler = b << 16 | a;
    std::string stream = std::string("\x78\x01\x01", 3) + little16(length) + little16(~length & 0xFFFF) + data;
    for (int shift = 24; shift >= 0; shift -= 8) stream += static_cast<char>((adler >> shift) & 0xFF);
    return stream;
}

// A PNG whose colour profile, named `name`, is too short (the decoder warns,
// quoting the name) and which then fails on a second header chunk.
std::string pngOfAShortProfileNamed(const std::string& name) {
    const std::string iccp = name + std::string(2, '\0') + storedZlib(std::string(132, '\0'));
    const std::string header = testsupport::zeroPng(2, 2).substr(16, 13);  // IHDR's own data
    return testsupport::zeroPng(2, 2, testsupport::pngChunk("iCCP", iccp) + testsupport::pngChunk("IHDR", header));
}

// A 64 x 48 grey TIFF of one JPEG-compressed strip of `scans` DC scans (a
// progressive JPEG, which libtiff warns of), with `unknownTags` tags libtiff
// does not know after the strip's, each of which it warns of too.
std::string tiffOfJpegScans(std::size_t scans, std::uint16_t unknownTags) {
    const std::string strip = testsupport::jpegOf(
        {64, 48, 0xC2, {{1, 1}}, testsupport::jpegScans(scans, {{0}, 0, 0, 0, 0, std::string(8, '\0')}), 0, 0, 0});
    std::vector<testsupport::TiffTag> tags = {{256, 4, {64}},
                                              {257, 4, {48}},
                                              {258, 3, {8}},
                                              {259, 3, {7}},
                                              {262, 3, {1}},
                                              {273, 4, {testsupport::kTiffData}},
                                              {277, 3, {1}},
                                              {278, 4, {48}},
                                              {279, 4, {static_cast<std::uint32_t>(strip.size())}}};
    for (std::uint16_t i = 0; i < unknownTags; ++i) tags.push_back({static_cast<std::uint16_t>(65000 + i), 3, {1}});
    return testsupport::tiffOf(tags, strip);
}

// A TIFF whose first directory claims more entries than the decoder accepts.
std::string tiffWithAnOverlongDirectory() { return "II*" + std::string(1, '\0') + little32(8) + little16(30000); }


TEST(ImageDecoder, ImagesThatMakeTheDecoderTalkLoadInSilence) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        // A profile that says it is compressed in an unknown way.
        {"iccp.png", testsupport::zeroPng(2, 2, testsupport::pngChunk("iCCP", std::string("bad\0\x05", 5)))},
        // A text compressed in an unknown way.
        {"ztxt.png", testsupport::zeroPng(2, 2, testsupport::pngChunk("zTXt", std::string("Comment\0\x05zz", 10)))},
        // 15999 lines of about 70 bytes, far more than a pipe holds.
        {"strips.tif", tiffOfMissingStrips(16000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string written;
        EXPECT_EQ(loadFailure(c.name, c.bytes, written), "");
        EXPECT_EQ(written, "");
    }
}

TEST(ImageDecoder, AFailedLoadCarriesTheDecodersWordsShortened) {
    const struct {
        const char* name;
        std::string bytes;
        std::string expected;  // the message after "<path>" (or all of it, for the PNG)
    } cases[] = {
        {"zero-width.png", testsupport::zeroPng(0, 4),
         "Error reading the PNG file. (the decoder wrote \"libpng warning: Image width is zero in IHDR\" and 1 more "
         "line)"},
        // Profile names that would clear the console and turn it red, or hold a
        // tab, DEL and a C1 control (CSI): escaped; other UTF-8 stays as it is.
        {"escapes.png", pngOfAShortProfileNamed("\x1B[2J\x1B[31m"),
         "Error reading the PNG file. (the decoder wrote \"libpng warning: iCCP: profile '\\x1B[2J\\x1B[31m': 0h: too "
         "short\" and 1 more line)"},
        {"controls.png", pngOfAShortProfileNamed("a\tb\x7F\xC2\x9B\xC3\xA9"),
         "Error reading the PNG file. (the decoder wrote \"libpng warning: iCCP: profile "
         "'a\\tb\\x7F\\x9B\xC3\xA9': 0h: too short\" and 1 more line)"},
        {"directory.tif", tiffWithAnOverlongDirectory(),
         ": couldn't decode the image: the decoder wrote \"TIFFFetchDirectory: Sanity check on directory count "
         "failed, this is probably not a valid IFD offset.\" and 1 more line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string written;
        const std::string message = loadFailure(c.name, c.bytes, written);
        const std::string prefix = c.expected.front() == ':' ? tempPath(c.name) : "";
        EXPECT_EQ(message, prefix + c.expected);
        EXPECT_EQ(written, "");
    }
}

// A source over `bytes` that writes a line to SDL's log at its first read,
// as SDL or a decoder may while an image is decoded.
class LoggingSource {
public:
    explicit LoggingSource(const std::string& bytes)
        : _memory(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))), _ops(SDL_AllocRW()) {
        _ops->size = [](SDL_RWops* ops) { return SDL_RWsize(of(ops)._memory); };
        _ops->seek = [](SDL_RWops* ops, Sint64 offset, int whence) {
            return SDL_RWseek(of(ops)._memory, offset, whence);
        };
        _ops->read = [](SDL_RWops* ops, void* into, size_t size, size_t count) {
            if (!of(ops)._logged) SDL_Log("read by the decoder");
            of(ops)._logged = true;
            return SDL_RWread(of(ops)._memory, into, size, count);
        };
        _ops->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
        _ops->close = [](SDL_RWops*) { return 0; };
        _ops->hidden.unknown.data1 = this;
    }
    ~LoggingSource() {
        SDL_FreeRW(_ops);
        SDL_RWclose(_memory);
    }
    LoggingSource(const LoggingSource&) = delete;
    LoggingSource& operator=(const LoggingSource&) = delete;
    SDL_RWops* get() const { return _ops; }

private:
    static LoggingSource& of(SDL_RWops* ops) { return *static_cast<LoggingSource*>(ops->hidden.unknown.data1); }
    SDL_RWops* _memory;
    SDL_RWops* _ops;
    bool _logged = false;
};

TEST(ImageDecoder, SdlsLogDuringADecodeReachesTheConsoleNotTheMessage) {
    // The process set up as the game's is: SDL's log passes the decode's
    // capture, whether the image loads (its line is not dropped with the
    // decoder's words) or not (it is not quoted as the decoder's).
    std::string bmp;
    for (const testsupport::ImageFormat& format : testsupport::imageFormats()) {
        if (std::string(format.name) == "BMP") bmp = format.image(6, 4);
    }
    ASSERT_FALSE(bmp.empty());
    const struct {
        const char* name;
        std::string bytes;
        std::string message;  // "" when it loads
    } cases[] = {
        {"loads", bmp, ""},
        {"talks and fails", tiffWithAnOverlongDirectory(),
         "talks and fails: couldn't decode the image: the decoder wrote \"TIFFFetchDirectory: Sanity check on "
         "directory count failed, this is probably not a valid IFD offset.\" and 1 more line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::StandardErrorFile console;
        int message[2];
        ASSERT_EQ(::pipe2(message, O_CLOEXEC), 0);
        const int status = testsupport::inForkedChild([&] {
            platform::setUpProcess();
            const LoggingSource source(c.bytes);
            std::string said;
            try {
                SDL_FreeSurface(vela::decodeImage(source.get(), nullptr, c.name));
            } catch (const platform::Exception& e) {
                said = std::string(e.message());
            }
            return ::write(message[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1;
        });
        ::close(message[1]);
        std::string said;
        char buffer[4096];
        for (ssize_t n; (n = ::read(message[0], buffer, sizeof buffer)) > 0;) {
            said.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(message[0]);
        EXPECT_EQ(status, 0) << "-1: the child hung";
        EXPECT_EQ(said, c.message);
        EXPECT_EQ(console.text(), "INFO: read by the decoder\n");
    }
}

// The engine is a library: a load works whatever the program did with its
// descriptors. With descriptor 2 closed (when the program starts, or just
// before the load) the image file itself may take number 2, and with
// standard input closed too a capture's pipe could; either way the decoder
// must read the image, not a pipe, and a chatty decoder must not fill a pipe
// that nobody reads.
TEST(ImageDecoder, LoadsWithStandardErrorClosed) {
    const std::string atlas = FROSTRUN_SOURCE_DIR "/assets/textures.png";
    std::string bmp;
    for (const testsupport::ImageFormat& format : testsupport::imageFormats()) {
        if (std::string(format.name) == "BMP") bmp = format.image(6, 4);
    }
    ASSERT_FALSE(bmp.empty());
    const std::string bmpPath = tempPath("closed.bmp");
    const std::string tiffPath = tempPath("closed-strips.tif");
    const struct Removed {
        std::vector<std::string> paths;
        ~Removed() {
            for (const std::string& path : paths) std::filesystem::remove(path);
        }
    } removed{{bmpPath, tiffPath}};
    ASSERT_TRUE(testsupport::writeBytes(bmpPath, bmp));
    ASSERT_TRUE(testsupport::writeBytes(tiffPath, tiffOfMissingStrips(16000)));  // about 1 MB of lines
    // Each probe loads twice: a capture refused on a closed descriptor 2
    // must not keep the captures' turn (the second load would wait for ever),
    // and with 0, 1 and 2 all closed no pipe end may be left on one of them
    // (the probe's write to descriptor 2 after the loads would die of SIGPIPE).
    // A probe takes about half a second in the sanitizer build; one that
    // hangs fails the test at once, without waiting for the others.
    constexpr int kBoundSeconds = 20;
    const std::vector<std::vector<int>> closings = {{2}, {0, 2}, {0, 1, 2}};
    for (const std::string& file : {atlas, bmpPath, tiffPath}) {
        std::string loaded;
        {
            testsupport::StandardErrorFile quiet;
            const Bitmap bitmap = Bitmap::load(file);
            loaded = "loaded " + std::to_string(bitmap.width()) + "x" + std::to_string(bitmap.height()) + "\n";
        }
        for (const std::vector<int>& closed : closings) {
            std::string closing;
            for (const int fd : closed) closing += std::to_string(fd);
            for (const bool atStart : {true, false}) {
                SCOPED_TRACE(file + " without descriptors " + closing + (atStart ? " from the start" : " at run time"));
                const testsupport::ProgramRun run = testsupport::runProgram(
                    {FROSTRUN_LOAD_PROBE, file, atStart ? "-" : closing, "2"}, atStart ? closed : std::vector<int>{},
                    3, kBoundSeconds);
                EXPECT_EQ(run.output, loaded + loaded);
                if (run.status == -1) {
                    ADD_FAILURE() << "the probe hung (killed after " << kBoundSeconds << " s) or did not start";
                    return;
                }
                EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
                    << (WIFSIGNALED(run.status) ? "killed by signal " + std::to_string(WTERMSIG(run.status))
                                                : "status " + std::to_string(run.status));
            }
        }
    }
}

// The decoders' own limits, the backstop behind the header check (libjpeg's
// memory ceiling, libtiff's most scans of a JPEG tile): the game sets each
// unless the user has, before its first thread starts (setenv beside another
// thread is a data race), and a program it starts does not inherit ours. A
// 165-byte progressive CMYK 16384 x 16384 JPEG asks for 2 GiB of
// coefficients beside its 1 GiB image (which SDL allocates and clears
// first); under the ceiling libjpeg refuses it without taking them, so the
// process holds the image and less than 1 GiB beside it.
TEST(ImageDecoder, TheDecodersHaveTheGamesLimitsAndItsChildrenDoNot) {
    using testsupport::JpegScan;
    constexpr const char* kScans = "LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER";
    const std::string cmykPath = tempPath("cmyk.jpg");
    const std::string smallPath = tempPath("small.jpg");
    const std::string childPath = tempPath("child.txt");
    const JpegScan dc{{0, 1, 2, 3}, 0, 0, 0, 0, ""};
    const JpegScan bad{{0}, 5, 4, 0, 0, ""};
    ASSERT_TRUE(testsupport::writeBytes(
        cmykPath, testsupport::jpegOf({16384, 16384, 0xC2, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {dc, bad}, 0, 0, 0})));
    ASSERT_TRUE(testsupport::writeBytes(
        smallPath, testsupport::jpegOf({64, 48, 0xC2, {{1, 1}}, testsupport::jpegProgression(1), 0, 0, 0})));
    // 30 scans: above our scan limit, below libtiff's own 100.
    const std::string tiffPath = tempPath("scans.tif");
    ASSERT_TRUE(testsupport::writeBytes(tiffPath, tiffOfJpegScans(30, 0)));
    const struct {
        const char* what;
        std::vector<std::string> environment;  // for env(1)
        std::string file;
        std::string seen;  // before the peak
        long mostMiB;  // peak
    } cases[] = {
        {"no limits of the user's: ours, kept from the child", {"-u", "JPEGMEM", "-u", kScans}, cmykPath,
         "JPEGMEM 1140851 scans 20|first thread 1140851 20|child unset unset|failed|", 2048},
        {"an ordinary progressive JPEG decodes under it", {"-u", "JPEGMEM", "-u", kScans}, smallPath,
         "JPEGMEM 1140851 scans 20|first thread 1140851 20|child unset unset|decoded|", 256},
        {"the user's own ceiling stays, for the child too", {"-u", kScans, "JPEGMEM=500M"}, cmykPath,
         "JPEGMEM 500M scans 20|first thread 500M 20|child 500M unset|failed|", 2048},
        {"the user's own scan limit stays, for the child too", {"-u", "JPEGMEM", std::string(kScans) + "=50"},
         cmykPath, "JPEGMEM 1140851 scans 50|first thread 1140851 50|child unset 50|failed|", 2048},
        // A user's limit that reads as ours is the user's all the same.
        {"the user's ceiling equal to ours stays for the child", {"-u", kScans, "JPEGMEM=1140851"}, cmykPath,
         "JPEGMEM 1140851 scans 20|first thread 1140851 20|child 1140851 unset|failed|", 2048},
        {"the user's scan limit equal to ours stays for the child", {"-u", "JPEGMEM", std::string(kScans) + "=20"},
         cmykPath, "JPEGMEM 1140851 scans 20|first thread 1140851 20|child unset 20|failed|", 2048},
        {"libtiff refuses a JPEG strip of more scans than ours", {"-u", "JPEGMEM", "-u", kScans}, tiffPath,
         "JPEGMEM 1140851 scans 20|first thread 1140851 20|child unset unset|failed|", 256},
        {"and decodes it under libtiff's own limit", {"-u", "JPEGMEM", std::string(kScans) + "=100"}, tiffPath,
         "JPEGMEM 1140851 scans 100|first thread 1140851 100|child unset 100|decoded|", 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> argv = {"/usr/bin/env"};
        argv.insert(argv.end(), c.environment.begin(), c.environment.end());
        argv.insert(argv.end(), {FROSTRUN_JPEGMEMORY_PROBE, c.file, childPath});
        const testsupport::ProgramRun run = testsupport::runProgram(argv);
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
        EXPECT_EQ(run.output.substr(0, c.seen.size()), c.seen);
        if (run.output.rfind(c.seen, 0) != 0) continue;  // the other rows still tell theirs
        EXPECT_LE(std::stol(run.output.substr(c.seen.size())), c.mostMiB) << run.output;
    }
    for (const std::string& path : {cmykPath, smallPath, tiffPath, childPath}) std::filesystem::remove(path);
}

// libtiff stops a JPEG-compressed strip at its scan limit (the game sets 20,
// a user may set another) and says so last, after a warning about
// progressive mode and, with tags it does not know, more warnings than the
// capture keeps of the start: the report names the limit libtiff held the
// strip to.
TEST(ImageDecoder, AStripStoppedAtLibtiffsScanLimitIsReportedByTheLimit) {
    const struct {
        const char* what;
        std::string limit;
        std::string bytes;
    } cases[] = {
        {"our limit", "20", tiffOfJpegScans(30, 0)},
        {"a user's", "25", tiffOfJpegScans(30, 0)},
        {"after 16 warnings of unknown tags", "20", tiffOfJpegScans(30, 16)},
    };
    const std::string path = tempPath("scans.tif");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::writeBytes(path, c.bytes));
        const std::string limit = "LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER=" + c.limit;
        const testsupport::ProgramRun run =
            testsupport::runProgram({"/usr/bin/env", limit, FROSTRUN_LOAD_PROBE, path, "-", "1"}, {}, 3);
        EXPECT_EQ(run.output, "refused: " + path +
                                  ": couldn't decode the image: a JPEG-compressed tile or strip reached libtiff's "
                                  "limit of " + c.limit + " scans (LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER)\n");
    }
    std::filesystem::remove(path);
}

#endif

}  // namespace
