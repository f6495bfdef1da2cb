// Shared pieces of the text-rendering tests: the TrueType library, a folder
// for files the tests write, a bitmap-font descriptor with page images, a
// program meeting the bitmap text's contract, and a program that records
// every uniform it is given.
#pragma once

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <unistd.h>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bmfont/font.hpp"
#include "math/matrix.hpp"
#include "math/vector.hpp"
#include "vela/rendering/bitmap.hpp"
#include "vela/rendering/shader.hpp"
#include "vela/rendering/shaderprogram.hpp"

namespace math {
// Vectors in failure messages as their own text.
template <std::size_t N>
void PrintTo(const Vector<N>& v, std::ostream* os) {
    *os << v.as_string();
}
template <std::size_t R, std::size_t C>
void PrintTo(const Matrix<R, C>& m, std::ostream* os) {
    *os << m.as_string();
}
}  // namespace math

namespace fonttest {

/// The font of Debian's fonts-dejavu-core.
inline const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// SDL2_ttf initialised once for the process (what the window does with
/// DynLibs::ttf).
inline void ensureTtf() {
    if (TTF_WasInit() == 0) {
        ASSERT_EQ(TTF_Init(), 0) << SDL_GetError();
    }
}

/// `text` quoted, with bytes outside printable ASCII as \xNN (for case names).
inline std::string quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7F) {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out + "\"";
}

/// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = std::filesystem::temp_directory_path() /
                ("frostrun-font-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    std::string path() const { return _path.string(); }
    std::string file(std::string_view name) const { return (_path / name).string(); }
    void write(std::string_view name, std::string_view bytes) const {
        std::ofstream out(_path / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void write(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
        write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

private:
    std::filesystem::path _path;
};

/// A copy of DejaVu Sans written into `folder` whose `hhea` line gap is
/// `lineGap` font units (its own is 0; 2048 units make an em), so that
/// SDL2_ttf's line skip exceeds the font's height as in most fonts. Only the
/// field changes: FreeType checks no table checksum. Returns the file's path.
inline std::string writeFontWithLineGap(const TempFolder& folder, std::int16_t lineGap) {
    std::ifstream in(kDejaVuSans, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto read = [&](std::size_t at, std::size_t count) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count && at + i < bytes.size(); ++i) value = value << 8 | bytes[at + i];
        return value;
    };
    // The table directory: 12 bytes of header (table count at 4), then 16
    // bytes a table (tag, checksum, offset, length). lineGap is at 8 in hhea.
    const std::uint32_t tables = bytes.size() < 12 ? 0 : read(4, 2);
    for (std::uint32_t t = 0; t < tables; ++t) {
        const std::size_t record = 12 + 16 * std::size_t{t};
        if (read(record, 4) != 0x68686561u) continue;  // "hhea"
        const std::size_t field = read(record + 8, 4) + 8;
        if (field + 2 > bytes.size()) break;
        bytes[field] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(lineGap) >> 8);
        bytes[field + 1] = static_cast<std::uint8_t>(lineGap & 0xFF);
        const std::string path = folder.file("gapped.ttf");
        folder.write("gapped.ttf", bytes);
        return path;
    }
    ADD_FAILURE() << kDejaVuSans << " has no hhea table";
    return kDejaVuSans;
}

inline bmfont::Font::Char glyph(char32_t id, std::uint16_t x, std::uint16_t y, std::uint16_t width,
                                std::uint16_t height, std::int16_t xoffset, std::int16_t yoffset,
                                std::int16_t xadvance, std::uint8_t page = 0) {
    bmfont::Font::Char c;
    c.id = id;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.xoffset = xoffset;
    c.yoffset = yoffset;
    c.xadvance = xadvance;
    c.page = page;
    return c;
}

/// The descriptor of the tests: 32 × 32 pages, line height 20. A (xadvance
/// 10, xoffset 1, width 8) and V (xadvance 9, xoffset 0, width 9) kerned by
/// −2; B; a line-feed glyph; kerning pairs that involve U+00E9 (é, which has
/// no glyph) so that skipping it shows. V lies on page 1, the rest on page 0.
inline bmfont::Font testDescriptor() {
    bmfont::Font font;
    font.type = bmfont::FontType::binary;
    font.fileVersion = 3;
    font.common.lineHeight = 20;
    font.common.base = 16;
    font.common.scaleW = 32;
    font.common.scaleH = 32;
    font.common.pages = 2;
    font.pages = {"page0.bmp", "page1.bmp"};
    font.chars = {
        glyph(U'A', 0, 0, 8, 12, 1, 3, 10, 0),
        glyph(U'V', 0, 0, 9, 14, 0, 2, 9, 1),
        glyph(U'B', 16, 0, 6, 10, 2, 5, 7, 0),
        glyph(U'\n', 16, 16, 4, 4, 0, 0, 5, 0),
    };
    font.kernings = {
        {U'A', U'V', -2},
        {U'B', U'A', -1},
        {U'A', U'\u00e9', 3},
        {U'\u00e9', U'B', 4},
        {U'A', U'B', -3},
    };
    return font;
}

/// Page images of the test descriptor, 32 × 32 BMP files with four bytes per
/// pixel: page 0 holds A's cell in green and B's in blue; page 1 holds V's
/// cell in magenta (colours that read the same whichever way a loader
/// orders red and blue, except blue, which is only used away from checks).
inline void writePages(const TempFolder& folder) {
    const auto page = [&](std::string_view name, auto paint) {
        vela::Bitmap bitmap(32, 32, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
        ASSERT_TRUE(bitmap.valid()) << SDL_GetError();
        bitmap.fill(vela::Color(0, 0, 0));
        paint(bitmap);
        bitmap.save(folder.file(name));
    };
    page("page0.bmp", [](vela::Bitmap& b) {
        b.fill(0, 0, 8, 12, vela::Color(0, 255, 0));
        b.fill(16, 0, 6, 10, vela::Color(0, 0, 255));
    });
    page("page1.bmp", [](vela::Bitmap& b) { b.fill(0, 0, 9, 14, vela::Color(255, 0, 255)); });
}

/// A program that meets the bitmap text's contract: the unit rectangle's
/// corner (u, v) goes to sizeRect.xy + (u, v) · sizeRect.zw under
/// projection × transform and samples texRect.xy + (u, v) · texRect.zw of
/// the unit "tex". It registers the names in `registered`.
inline vela::ShaderProgram glyphProgram(std::initializer_list<const char*> registered = {"tex", "texRect", "sizeRect",
                                                                                         "transform", "projection"}) {
    static constexpr std::string_view vertex =
        "#version 330\n"
        "layout(location = 0) in vec3 in_position;\n"
        "layout(location = 1) in vec2 in_tex;\n"
        "uniform mat4 transform;\n"
        "uniform mat4 projection;\n"
        "uniform vec4 sizeRect;\n"
        "uniform vec4 texRect;\n"
        "out vec2 texCoord;\n"
        "void main()\n"
        "{\n"
        "\tvec2 place = sizeRect.xy + in_position.xy * sizeRect.zw;\n"
        "\tgl_Position = projection * transform * vec4(place, 0, 1);\n"
        "\ttexCoord = texRect.xy + in_tex * texRect.zw;\n"
        "}\n";
    static constexpr std::string_view fragment =
        "#version 330\n"
        "uniform sampler2D tex;\n"
        "in vec2 texCoord;\n"
        "layout(location = 0) out vec4 out_frag_color;\n"
        "void main()\n"
        "{\n"
        "\tout_frag_color = texture(tex, texCoord);\n"
        "}\n";
    vela::Shader vertexStage = vela::Shader::create(vela::ShaderType::Vertex, vertex);
    vela::Shader fragmentStage = vela::Shader::create(vela::ShaderType::Fragment, fragment);
    vela::ShaderProgram program;
    program.attach(vertexStage);
    program.attach(fragmentStage);
    program.link();
    for (const char* name : registered) program.registerUniform(name);
    return program;
}

/// Element-wise equality of two matrices, with a readable failure.
inline ::testing::AssertionResult sameMatrix(const math::mat4& actual, const math::mat4& expected) {
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            if (!(actual.matrix[r][c] == expected.matrix[r][c]))
                return ::testing::AssertionFailure() << actual.as_string() << " is not " << expected.as_string();
    return ::testing::AssertionSuccess();
}

/// One uniform upload as a program received it.
struct UniformSet {
    std::string name;
    std::variant<std::int32_t, math::vec4, math::mat4> value;
};

/// The glyph program, recording every int, vec4 and mat4 it is given (and
/// uploading them as usual).
class RecordingProgram : public vela::ShaderProgram {
public:
    explicit RecordingProgram(vela::ShaderProgram program) : vela::ShaderProgram(std::move(program)) {}

    using vela::ShaderProgram::set;
    void set(std::string_view uniform, std::int32_t value) override {
        vela::ShaderProgram::set(uniform, value);
        sets.push_back({std::string(uniform), value});
    }
    void set(std::string_view uniform, const math::vec4& value) override {
        vela::ShaderProgram::set(uniform, value);
        sets.push_back({std::string(uniform), value});
    }
    void set(std::string_view uniform, const math::mat4& value) override {
        vela::ShaderProgram::set(uniform, value);
        sets.push_back({std::string(uniform), value});
    }

    /// The values given to `name`, in order.
    template <typename T>
    std::vector<T> values(std::string_view name) const {
        std::vector<T> found;
        for (const UniformSet& s : sets)
            if (s.name == name) found.push_back(std::get<T>(s.value));
        return found;
    }

    std::vector<UniformSet> sets;
};

}  // namespace fonttest
