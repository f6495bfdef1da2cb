// frostrun_header_bench [atlas]: what reading an image's header costs before
// a load, on the file the PNG text walk has most to do with. The atlas with
// 999 compressed text chunks of 7.8 KB put after its header (a 7.8 MB file,
// each chunk's length and type read, its data sought over), beside one plain
// read of that whole file and the header of the atlas as it is; ends with the
// walk's time over the whole read's. The atlas is the source tree's, found
// from any folder, unless one is named; the 7.8 MB file is written into the
// temporary folder under a name of its own and removed however the run ends
// short of a crash.
#include <SDL_rwops.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "bench/consoleoptions.hpp"
#include "vela/rendering/imageheader.hpp"

namespace {

std::string atlasPath = FROSTRUN_SOURCE_DIR "/assets/textures.png";
std::string textPath;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) throw std::runtime_error("cannot read " + path);
    return bytes;
}

// A name in the temporary folder that no other run takes (64 random bits),
// whose file is removed with this.
class TemporaryFile {
public:
    TemporaryFile() {
        std::random_device random;
        char name[64];
        std::snprintf(name, sizeof name, "frostrun-header-bench-%08x%08x.png", random(), random());
        _path = (std::filesystem::temp_directory_path() / name).string();
    }
    ~TemporaryFile() {
        std::error_code ignored;
        std::filesystem::remove(_path, ignored);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// The atlas with `count` zTXt chunks of `length` bytes after its header
// chunk (their checksums are left 0: only the walk reads them here).
std::string withText(const std::string& png, int count, std::uint32_t length) {
    std::string chunk = {static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                         static_cast<char>(length >> 8), static_cast<char>(length)};
    chunk += "zTXt" + std::string(length, '\0') + std::string(4, '\0');
    std::string out = png.substr(0, 33);
    for (int i = 0; i < count; ++i) out += chunk;
    return out + png.substr(33);
}

void header(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
        benchmark::DoNotOptimize(vela::readImageHeader(source, "png"));
        SDL_RWclose(source);
    }
}

void headerWithText(benchmark::State& state) { header(state, textPath); }
BENCHMARK(headerWithText);

void headerOfTheAtlas(benchmark::State& state) { header(state, atlasPath); }
BENCHMARK(headerOfTheAtlas);

void wholeReadWithText(benchmark::State& state) {
    std::vector<char> bytes(std::filesystem::file_size(textPath));
    for (auto _ : state) {
        SDL_RWops* source = SDL_RWFromFile(textPath.c_str(), "rb");
        benchmark::DoNotOptimize(SDL_RWread(source, bytes.data(), 1, bytes.size()));
        SDL_RWclose(source);
    }
}
BENCHMARK(wholeReadWithText);

// A progressive 16384 x 16384 grey JPEG of 1 MB, the JPEG walk's most work
// per byte: 2000 scans, each a 10-byte header and 500 bytes of data dense
// with stuffed zeros and restarts (FF 00 and FF Dn every 5 bytes), which the
// walk reads byte by byte to find where the scan ends. Written once, to a
// temporary file removed at exit.
const std::string& manyScansPath() {
    struct TemporaryFile {
        std::string path;
        ~TemporaryFile() { std::filesystem::remove(path); }
    };
    static const TemporaryFile file{[] {
        std::string data;
        for (int i = 0; i < 100; ++i) data += std::string("\x12\xFF\x00\x34\x56", 5) + "\xFF" + char(0xD0 + i % 8);
        data.resize(500, '\x5A');
        std::string out("\xFF\xD8\xFF\xC4\0\x14\0\x01", 8);
        out += std::string(15, '\0') + '\0';
        out += std::string("\xFF\xC2\0\x0B\x08\x40\0\x40\0\x01\x01\x11\0", 13);
        for (int i = 0; i < 2000; ++i) out += std::string("\xFF\xDA\0\x08\x01\x01\0\0\0\0", 10) + data;
        out += "\xFF\xD9";
        const std::string path = (std::filesystem::temp_directory_path() / "frostrun-header-bench.jpg").string();
        std::ofstream(path, std::ios::binary) << out;
        return path;
    }()};
    return file.path;
}

void headerOfManyScans(benchmark::State& state) { header(state, manyScansPath()); }
BENCHMARK(headerOfManyScans);

void wholeReadOfManyScans(benchmark::State& state) {
    std::vector<char> bytes(std::filesystem::file_size(manyScansPath()));
    for (auto _ : state) {
        SDL_RWops* source = SDL_RWFromFile(manyScansPath().c_str(), "rb");
        benchmark::DoNotOptimize(SDL_RWread(source, bytes.data(), 1, bytes.size()));
        SDL_RWclose(source);
    }
}
BENCHMARK(wholeReadOfManyScans);

class RatioReporter : public frostrun::bench::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.benchmark_name() == "headerWithText") _walk = run.GetAdjustedCPUTime();
            if (run.benchmark_name() == "wholeReadWithText") _read = run.GetAdjustedCPUTime();
            if (run.benchmark_name() == "headerOfManyScans") _jpegWalk = run.GetAdjustedCPUTime();
            if (run.benchmark_name() == "wholeReadOfManyScans") _jpegRead = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (_walk > 0 && _read > 0)
            std::printf("header walk / whole read of the 7.8 MB file: %.3f of the processor time\n", _walk / _read);
        if (_jpegWalk > 0 && _jpegRead > 0)
            std::printf("JPEG walk / whole read of the 1 MB file of 2000 scans: %.2f times the processor time\n",
                        _jpegWalk / _jpegRead);
    }

private:
    double _walk = 0;
    double _read = 0;
    double _jpegWalk = 0;
    double _jpegRead = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1) atlasPath = argv[1];
    try {
        const std::string atlas = readAll(atlasPath);
        if (atlas.size() < 33 || atlas.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
            throw std::runtime_error(atlasPath + " is not a PNG file");
        const TemporaryFile text;
        textPath = text.path();
        std::ofstream out(textPath, std::ios::binary);
        out << withText(atlas, 999, 7800);
        out.close();
        if (!out) throw std::runtime_error("cannot write " + textPath);
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "frostrun_header_bench: %s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
}
