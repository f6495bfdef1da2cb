// BMFont: measuring single- and multi-line text from a descriptor, loading
// a descriptor with its page images, and the failures of each load step.
#include "vela/font/bmfont.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <type_traits>

#include "bmfont/invalidformatexception.hpp"
#include "platform/exception.hpp"
#include "platform/file.hpp"
#include "tests/support/casename.hpp"
#include "tests/support/glcontext.hpp"
#include "tests/vela/font/fonttestsupport.hpp"
#include "vela/font/bmtext.hpp"

namespace {

using fonttest::testDescriptor;
using math::vec2;
using vela::BMFont;

static_assert(!std::is_copy_constructible_v<BMFont> && std::is_nothrow_move_constructible_v<BMFont>);

BMFont measuringFont() {
    BMFont font("unused");
    font.handle() = testDescriptor();
    return font;
}

struct MeasureCase {
    const char* name;
    const char* text;
    float scale;
    vec2 size;
    friend void PrintTo(const MeasureCase& c, std::ostream* os) {
        *os << c.name << ": " << fonttest::quoted(c.text) << " at " << c.scale;
    }
};

class BMFontMeasure : public ::testing::TestWithParam<MeasureCase> {};

// A: advance 10, offset 1, width 8, bottom 3 + 12 = 15; V: advance 9,
// offset 0, width 9, bottom 16; B: advance 7, offset 2, width 6, bottom 15.
TEST_P(BMFontMeasure, SingleLine) {
    const MeasureCase& c = GetParam();
    EXPECT_EQ(measuringFont().measureText(c.text, c.scale), c.size) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BMFontMeasure,
    ::testing::Values(
        MeasureCase{"Empty", "", 1.0f, vec2(0, 0)},
        // One glyph: its right edge and its bottom.
        MeasureCase{"OneGlyph", "A", 1.0f, vec2(9, 15)},
        // 10 − 2 + 0 + 9: kerned, ending at V's right edge.
        MeasureCase{"KernedPair", "AV", 1.0f, vec2(17, 16)},
        MeasureCase{"KernedPairScaled", "AV", 2.5f, vec2(42.5f, 40)},
        MeasureCase{"ScaleZero", "AV", 0.0f, vec2(0, 0)},
        // (V, A) is no pair: 9 + 1 + 8.
        MeasureCase{"PairWithoutKerning", "VA", 1.0f, vec2(18, 16)},
        // Pairs are taken with the glyph-less é: A–é (+3) and é–B (+4), not
        // A–B (−3): 10 + 3 + 0 + 4 + 2 + 6.
        MeasureCase{"PairsWithAGlyphlessCodePoint", "A\u00e9B", 1.0f, vec2(25, 15)},
        // A code point without a glyph at the end: its edge is 0, so the
        // width stops at the pen after A's advance and the pair's kerning.
        MeasureCase{"GlyphlessCodePointAtTheEnd", "A\u00e9", 1.0f, vec2(13, 15)},
        // A malformed byte is U+FFFD, which has no glyph and no pair.
        MeasureCase{"MalformedByte", "A\xff", 1.0f, vec2(10, 15)},
        // Outside multi-line text a line feed is an ordinary glyph.
        MeasureCase{"LineFeedIsAGlyph", "A\nA", 1.0f, vec2(24, 15)}),
    testsupport::ByNameField());

struct MultilineCase {
    const char* name;
    const char* text;
    vec2 size;
    friend void PrintTo(const MultilineCase& c, std::ostream* os) {
        *os << c.name << ": " << fonttest::quoted(c.text);
    }
};

class BMFontMeasureMultiline : public ::testing::TestWithParam<MultilineCase> {};

TEST_P(BMFontMeasureMultiline, WidestLineByLineHeights) {
    const MultilineCase& c = GetParam();
    EXPECT_EQ(measuringFont().measureTextMultiline(c.text, 1.0f), c.size) << c.text;
    EXPECT_EQ(measuringFont().measureTextMultiline(c.text, 3.0f), c.size * 3.0f) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BMFontMeasureMultiline,
    ::testing::Values(MultilineCase{"Empty", "", vec2(0, 0)},
                      MultilineCase{"OneLine", "AV", vec2(17, 16)},
                      // Line height 20, then the second line's own height.
                      MultilineCase{"SecondLineWider", "A\nAV", vec2(17, 20 + 16)},
                      MultilineCase{"FirstLineWider", "AV\nB", vec2(17, 20 + 15)},
                      // The last line is empty: only the line heights count.
                      MultilineCase{"EmptyLastLine", "AV\n", vec2(17, 20)},
                      MultilineCase{"OnlyLineFeeds", "\n\n", vec2(0, 40)},
                      MultilineCase{"EmptyLineBetween", "B\n\nA", vec2(9, 40 + 15)}),
    testsupport::ByNameField());

TEST(BMFont, StateBeforeAndAfterADescriptor) {
    BMFont font("pages");
    EXPECT_FALSE(font.valid());
    font.handle() = testDescriptor();
    EXPECT_TRUE(font.valid());
    EXPECT_EQ(font.lineHeight(), 20.0f);
    font.dispose();
    EXPECT_TRUE(font.valid());
}

// Loading touches textures and texts hold a rectangle: these run on a context.
class BMFontLoad : public testsupport::GlTest {
protected:
    fonttest::TempFolder folder;
};

// Texts hold a unit rectangle, so making them needs a context.
TEST_F(BMFontLoad, RenderStoresWithoutDrawing) {
    BMFont font = measuringFont();
    const auto single = font.render("AV", 2.0f);
    const auto many = font.renderMultiline("A\nV", 0.5f);
    auto& singleText = dynamic_cast<vela::BMText&>(*single);
    auto& manyText = dynamic_cast<vela::BMText&>(*many);
    EXPECT_EQ(singleText.text(), "AV");
    EXPECT_EQ(singleText.scale(), 2.0f);
    EXPECT_FALSE(singleText.multiline());
    EXPECT_EQ(manyText.text(), "A\nV");
    EXPECT_EQ(manyText.scale(), 0.5f);
    EXPECT_TRUE(manyText.multiline());
    EXPECT_TRUE(manyText.valid());
}

TEST_F(BMFontLoad, DescriptorAndPagesFromTheFolder) {
    fonttest::writePages(folder);
    folder.write("test.fnt", testDescriptor().toBinary());
    BMFont font(folder.path());
    font.load(folder.file("test.fnt"), 99);
    EXPECT_TRUE(font.valid());
    EXPECT_EQ(font.handle(), testDescriptor());
    ASSERT_EQ(font.textures().size(), 2u);
    for (const vela::Texture& page : font.textures()) {
        EXPECT_TRUE(page.valid());
        EXPECT_EQ(page.width(), 32u);
        EXPECT_EQ(page.height(), 32u);
        EXPECT_EQ(page.minFilter, static_cast<int>(vela::TextureFilterMode::Linear));
        EXPECT_EQ(page.magFilter, static_cast<int>(vela::TextureFilterMode::Linear));
        EXPECT_EQ(page.wrapX, static_cast<int>(vela::TextureClampMode::Repeat));
        EXPECT_EQ(page.wrapY, static_cast<int>(vela::TextureClampMode::Repeat));
        EXPECT_FALSE(page.enableMipMaps);
    }
    EXPECT_NE(font.textures()[0].id(), font.textures()[1].id());

    // A second load appends its pages after the first load's.
    font.load(folder.file("test.fnt"), 0);
    EXPECT_EQ(font.textures().size(), 4u);
}

// Steps 1 and 2 fail before the font changes: each keeps a loaded font as
// it was, with the message of the reader or the descriptor library.
TEST_F(BMFontLoad, UnreadableOrMalformedDescriptorLeavesTheFontUnchanged) {
    fonttest::writePages(folder);
    folder.write("good.fnt", testDescriptor().toBinary());
    folder.write("version2.fnt", std::string_view("BMF\x02\x01\x00\x00\x00", 8));
    folder.write("xml.fnt", std::string_view("<?xml version=\"1.0\"?>"));
    const std::string missing = folder.file("missing.fnt");

    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {missing, missing + ": " + std::strerror(ENOENT)},
        {folder.file("version2.fnt"), "Font version is not supported: 2"},
        {folder.file("xml.fnt"), "xml parsing is not yet implemented"},
    };
    for (const Case& c : cases) {
        BMFont font(folder.path());
        font.load(folder.file("good.fnt"), 0);
        try {
            font.load(c.file, 0);
            ADD_FAILURE() << "no exception for " << c.file;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(font.handle(), testDescriptor()) << c.file;
        EXPECT_EQ(font.textures().size(), 2u) << c.file;
    }

    BMFont fresh(folder.path());
    EXPECT_THROW(fresh.load(folder.file("version2.fnt"), 0), bmfont::InvalidFormatException);
    EXPECT_FALSE(fresh.valid());
    EXPECT_TRUE(fresh.textures().empty());
}

// Step 3: the descriptor is already replaced, earlier pages stay.
TEST_F(BMFontLoad, MissingPageImageRaisesThePlatformsMessage) {
    fonttest::writePages(folder);
    std::filesystem::remove(folder.file("page1.bmp"));
    folder.write("test.fnt", testDescriptor().toBinary());
    BMFont font(folder.path());
    try {
        font.load(folder.file("test.fnt"), 0);
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), std::string(SDL_GetError()));
        EXPECT_NE(e.message().find("page1.bmp"), std::string_view::npos) << e.message();
    }
    EXPECT_TRUE(font.valid());
    EXPECT_EQ(font.handle().pages, testDescriptor().pages);
    ASSERT_EQ(font.textures().size(), 1u);
    EXPECT_TRUE(font.textures()[0].valid());
}

}  // namespace
