// BMText: the glyph layout as the program receives it (every uniform
// recorded), page bindings, failures, and a real string drawn with a
// program meeting the text's contract and read back.
#include "vela/font/bmtext.hpp"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/exception.hpp"
#include "tests/support/casename.hpp"
#include "tests/support/framebuffertarget.hpp"
#include "tests/support/glcontext.hpp"
#include "tests/vela/font/fonttestsupport.hpp"
#include "vela/core/package.hpp"
#include "vela/font/bmfont.hpp"

namespace {

using fonttest::RecordingProgram;
using math::mat4;
using math::vec2;
using math::vec4;
using testsupport::FramebufferTarget;
using vela::BMFont;
using vela::BMText;

static_assert(!std::is_copy_constructible_v<BMText> && std::is_nothrow_move_constructible_v<BMText>);
static_assert(std::is_convertible_v<BMText&, vela::IDrawable&> && std::is_convertible_v<BMText&, vela::IDisposable&> &&
              std::is_convertible_v<BMText&, vela::IVerifiable&>);

using Pixel = std::array<std::uint8_t, 4>;
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kMagenta{255, 0, 255, 255};
constexpr Pixel kBlack{0, 0, 0, 255};

/// A pixel of a target (x right, y down) and the colour it should have.
struct Probe {
    int x, y;
    Pixel colour;
};

void expectPixels(FramebufferTarget& target, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) EXPECT_EQ(target.pixel(p.x, p.y), p.colour) << p.x << ", " << p.y;
}

class BMTextTest : public testsupport::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        fonttest::writePages(folder);
        folder.write("test.fnt", fonttest::testDescriptor().toBinary());
        font.load(folder.file("test.fnt"), 0);
        program = std::make_unique<RecordingProgram>(fonttest::glyphProgram());
        frame.emplace(48, 48);
        vela::matrixStack.set(mat4::identity());
        depth = vela::matrixStack._top_pos;
    }
    void TearDown() override {
        EXPECT_EQ(vela::matrixStack._top_pos, depth) << "the draw left the matrix stack pushed";
        GlTest::TearDown();
    }

    /// The sizeRect (x, y) of every glyph drawn for `text`.
    std::vector<vec2> places(const char* text, bool multiline) {
        BMText shown(font);
        shown.text(text);
        shown.multiline(multiline);
        program->sets.clear();
        target().draw(shown, program.get());
        std::vector<vec2> found;
        for (const vec4& r : program->values<vec4>("sizeRect")) found.push_back(vec2(r.x(), r.y()));
        return found;
    }

    fonttest::TempFolder folder;
    BMFont font{folder.path()};
    std::unique_ptr<RecordingProgram> program;
    // Made in SetUp, once the context exists.
    std::optional<FramebufferTarget> frame;
    FramebufferTarget& target() { return *frame; }
    std::uint32_t depth = 0;
};

TEST_F(BMTextTest, AVIsKernedAndEndsAtTheMeasuredWidth) {
    BMText shown(font);
    shown.text("AV");
    target().draw(shown, program.get());

    // tex, texRect, sizeRect per glyph, then the unit rectangle's transform
    // and projection.
    std::vector<std::string> names;
    for (const fonttest::UniformSet& s : program->sets) names.push_back(s.name);
    const std::vector<std::string> perGlyph{"tex", "texRect", "sizeRect", "transform", "projection"};
    std::vector<std::string> expected = perGlyph;
    expected.insert(expected.end(), perGlyph.begin(), perGlyph.end());
    EXPECT_EQ(names, expected);

    const auto sizes = program->values<vec4>("sizeRect");
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], vec4(1, 3, 8, 12));  // A at pen 0
    EXPECT_EQ(sizes[1], vec4(8, 2, 9, 14));  // V at pen 10 − 2
    EXPECT_EQ(sizes[1].x() + sizes[1].z(), font.measureText("AV", 1.0f).x());

    const auto rects = program->values<vec4>("texRect");
    EXPECT_EQ(rects[0], vec4(0, 0, 8.0f / 32, 12.0f / 32));
    EXPECT_EQ(rects[1], vec4(0, 0, 9.0f / 32, 14.0f / 32));
    EXPECT_EQ(program->values<std::int32_t>("tex"), (std::vector<std::int32_t>{0, 1}));
}

struct LayoutCase {
    const char* name;
    const char* text;
    bool multiline;
    std::vector<vec2> places;
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class BMTextLayout : public BMTextTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BMTextLayout, GlyphPlaces) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(places(c.text, c.multiline), c.places);
}

// Glyphs: A (offset 1, 3; advance 10), V (0, 2; 9), B (2, 5; 7), line feed
// (0, 0; 5). Pairs: A–V −2, B–A −1, A–B −3, A–é +3, é–B +4. Line height 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, BMTextLayout,
    ::testing::Values(
        // A line feed with a glyph is drawn at the pen, then the next line
        // starts at pen 0, one line height down, not kerned against the
        // last glyph before it (B–A would be −1).
        LayoutCase{"LineFeedWithGlyph", "B\nA", true, {vec2(2, 5), vec2(7, 0), vec2(1, 23)}},
        LayoutCase{"TwoLineFeeds", "A\n\nV", true, {vec2(1, 3), vec2(10, 0), vec2(0, 20), vec2(0, 42)}},
        // Outside multi-line mode a line feed is an ordinary glyph.
        LayoutCase{"LineFeedOnOneLine", "B\nA", false, {vec2(2, 5), vec2(7, 0), vec2(13, 3)}},
        // é has no glyph: skipped, and A, B are kerned as a pair (−3), where
        // measuring pairs each with é.
        LayoutCase{"SkippedCodePoint", "A\u00e9B", false, {vec2(1, 3), vec2(9, 5)}},
        LayoutCase{"MalformedByteSkipped", "A\xff" "B", false, {vec2(1, 3), vec2(9, 5)}},
        LayoutCase{"NoGlyphs", "\u00e9\u00e9", false, {}},
        LayoutCase{"Empty", "", true, {}}),
    testsupport::ByNameField());

// A line feed without a glyph still breaks the line in multi-line mode.
TEST_F(BMTextTest, LineFeedWithoutGlyphBreaksTheLine) {
    bmfont::Font descriptor = fonttest::testDescriptor();
    std::erase_if(descriptor.chars, [](const bmfont::Font::Char& c) { return c.id == U'\n'; });
    font.handle() = descriptor;
    EXPECT_EQ(places("B\nA", true), (std::vector<vec2>{vec2(2, 5), vec2(1, 23)}));
    // On one line it is skipped, and B–A are kerned across it.
    EXPECT_EQ(places("B\nA", false), (std::vector<vec2>{vec2(2, 5), vec2(7 - 1 + 1, 3)}));
}

TEST_F(BMTextTest, NoGlyphsSetsNoUniformsAndDrawsNothing) {
    BMText shown(font);
    shown.text("\u00e9");
    target().draw(shown, program.get());
    EXPECT_TRUE(program->sets.empty());
}

TEST_F(BMTextTest, PagesBoundToTheirUnitsOnEveryDraw) {
    BMText shown(font);
    shown.text("V");
    for (int draw = 0; draw < 2; ++draw) {
        for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
            glActiveTexture(unit);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        target().draw(shown, program.get());
        for (std::uint32_t unit = 0; unit < 2; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            GLint bound = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            EXPECT_EQ(static_cast<std::uint32_t>(bound), font.textures()[unit].id()) << "unit " << unit;
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

TEST_F(BMTextTest, ScaleAndTransformReachTheProgram) {
    BMText shown(font);
    shown.text("A");
    shown.position(vec2(3, 4));
    shown.scale(2.0f);
    const mat4 parent = mat4::translation(5, 6, 0);
    vela::matrixStack.set(parent);
    target().draw(shown, program.get());
    const auto transforms = program->values<mat4>("transform");
    ASSERT_EQ(transforms.size(), 1u);
    // Parent × scaling(2) × the text's transform × the unit rectangle's identity.
    EXPECT_TRUE(fonttest::sameMatrix(transforms[0], parent * mat4::scaling(2, 2, 1) * mat4::translation(3, 4, 0)));
    EXPECT_TRUE(fonttest::sameMatrix(vela::matrixStack.top, parent));
}

TEST_F(BMTextTest, ProgramMissingAUniformRaisesAtTheFirstGlyph) {
    vela::ShaderProgram partial = fonttest::glyphProgram({"tex", "sizeRect", "transform", "projection"});
    BMText shown(font);
    shown.text("\u00e9AV");
    try {
        target().draw(shown, &partial);
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), "Uniform 'texRect' is not defined!");
    }
}

TEST_F(BMTextTest, NoProgramIsRefusedBeforeDrawing) {
    BMText shown(font);
    shown.text("AV");
    EXPECT_THROW(target().draw(shown, nullptr), platform::Exception);
    EXPECT_EQ(target().pixel(5, 8), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

TEST_F(BMTextTest, ValidEvenWithoutALoadedFont) {
    BMFont empty("nowhere");
    BMText shown(empty);
    EXPECT_TRUE(shown.valid());
    shown.dispose();
    EXPECT_TRUE(shown.valid());
}

// The real thing: "AV" at (4, 10), A from page 0 in green, V from page 1 in
// magenta, read back from the framebuffer.
TEST_F(BMTextTest, DrawsARealString) {
    vela::ShaderProgram glyphs = fonttest::glyphProgram();
    BMText shown(font);
    shown.text("AV");
    shown.position(vec2(4, 10));
    target().clear(0, 0, 0);
    target().draw(shown, &glyphs);

    // A covers x 5..12, y 13..24; V covers x 12..20, y 12..25 and is drawn
    // over A's last column.
    expectPixels(target(), {{5, 13, kGreen}, {11, 24, kGreen}, {8, 18, kGreen}, {12, 18, kMagenta},
                            {20, 12, kMagenta}, {20, 25, kMagenta}, {16, 18, kMagenta}, {4, 18, kBlack},
                            {21, 18, kBlack}, {8, 12, kBlack}, {8, 25, kBlack}, {16, 26, kBlack}});
}

// A page twice as wide as it is high, read from the text form, with glyphs
// that reach left of and above the pen: the texture rectangle divides x by
// the page width and y by its height, so each glyph samples its own cell
// (with square pages the two could be mixed up unseen).
TEST_F(BMTextTest, WidePageTextFormAndNegativeOffsets) {
    vela::Bitmap page(64, 32, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    ASSERT_TRUE(page.valid()) << SDL_GetError();
    page.fill(vela::Color(0, 0, 0));
    page.fill(40, 8, 8, 12, vela::Color(0, 255, 0));   // N
    page.fill(8, 16, 12, 10, vela::Color(255, 0, 255));  // W
    page.save(folder.file("wide.bmp"));
    folder.write("wide.fnt",
                 "info face=\"Wide\" size=16\n"
                 "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1 packed=0\n"
                 "page id=0 file=\"wide.bmp\"\n"
                 "chars count=2\n"
                 "char id=78 x=40 y=8 width=8 height=12 xoffset=-3 yoffset=-2 xadvance=6 page=0 chnl=15\n"
                 "char id=87 x=8 y=16 width=12 height=10 xoffset=-1 yoffset=4 xadvance=10 page=0 chnl=15\n");
    BMFont wide(folder.path());
    wide.load(folder.file("wide.fnt"), 0);
    ASSERT_EQ(wide.handle().type, bmfont::FontType::text);

    BMText shown(wide);
    shown.text("NW");
    shown.position(vec2(10, 10));
    target().draw(shown, program.get());
    EXPECT_EQ(program->values<vec4>("texRect"),
              (std::vector<vec4>{vec4(40.0f / 64, 8.0f / 32, 8.0f / 64, 12.0f / 32),
                                 vec4(8.0f / 64, 16.0f / 32, 12.0f / 64, 10.0f / 32)}));
    EXPECT_EQ(program->values<vec4>("sizeRect"), (std::vector<vec4>{vec4(-3, -2, 8, 12), vec4(5, 4, 12, 10)}));

    // N covers x 7..14, y 8..19 in green; W covers x 15..26, y 14..23 in magenta.
    vela::ShaderProgram glyphs = fonttest::glyphProgram();
    target().clear(0, 0, 0);
    target().draw(shown, &glyphs);
    expectPixels(target(), {{7, 8, kGreen}, {14, 19, kGreen}, {10, 14, kGreen}, {15, 14, kMagenta},
                            {26, 23, kMagenta}, {20, 18, kMagenta}, {6, 12, kBlack}, {10, 7, kBlack},
                            {10, 20, kBlack}, {27, 18, kBlack}, {20, 13, kBlack}, {20, 24, kBlack}});
}

}  // namespace
