// TTFFont with DejaVu Sans: opening and closing, the platform's message for
// a font that cannot be opened, and measuring on one and many lines.
// Rendered sizes differ by a pixel between FreeType builds, so expectations
// are relations between measurements, never fixed pixel counts.
#include "vela/font/ttffont.hpp"

#include <SDL_error.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "platform/exception.hpp"
#include "tests/vela/font/fonttestsupport.hpp"

namespace {

using math::vec2;
using vela::TTFFont;

static_assert(!std::is_copy_constructible_v<TTFFont> && std::is_nothrow_move_constructible_v<TTFFont>);

class TTFFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonttest::ensureTtf();
        if (HasFatalFailure()) return;
        font.load(fonttest::kDejaVuSans, 16);
    }

    TTFFont font;
};

TEST_F(TTFFontTest, OpenUntilDisposed) {
    ASSERT_TRUE(font.valid());
    EXPECT_NE(font.handle(), nullptr);
    EXPECT_GT(font.lineHeight(), 0.0f);

    TTFFont moved(std::move(font));
    EXPECT_TRUE(moved.valid());
    EXPECT_FALSE(font.valid());

    // Opening again replaces the font: a larger size, a taller line.
    const float small = moved.lineHeight();
    moved.load(fonttest::kDejaVuSans, 32);
    EXPECT_GT(moved.lineHeight(), small);

    moved.dispose();
    EXPECT_FALSE(moved.valid());
    EXPECT_EQ(moved.handle(), nullptr);
    EXPECT_THROW(moved.lineHeight(), platform::AssertError);
    // Measuring a closed font fails inside the platform and counts as 0 × 0.
    EXPECT_EQ(moved.measureText("Frostrun", 1.0f), vec2(0, 0));
    moved.dispose();
    EXPECT_FALSE(moved.valid());
}

TEST_F(TTFFontTest, MissingFileRaisesThePlatformsMessage) {
    const std::string missing = "/nonexistent/frostrun/missing.ttf";
    try {
        font.load(missing, 16);
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), std::string(SDL_GetError()));
        EXPECT_NE(e.message().find(missing), std::string_view::npos) << e.message();
    }
    EXPECT_FALSE(font.valid());
}

TEST_F(TTFFontTest, MeasureScalesBothSides) {
    const vec2 one = font.measureText("Frostrun", 1.0f);
    EXPECT_GT(one.x(), 0.0f);
    EXPECT_EQ(one.y(), font.lineHeight());
    for (const float scale : {0.0f, 0.5f, 2.0f, 3.0f}) {
        EXPECT_EQ(font.measureText("Frostrun", scale), one * scale) << scale;
        EXPECT_EQ(font.measureTextMultiline("Frostrun", scale), one * scale) << scale;
    }
    EXPECT_EQ(font.measureText("Frostrun", 0.0f), vec2(0, 0));
}

// UTF-8 goes to the UTF-8 calls: "é€" is two glyphs, not five Latin-1 ones.
TEST_F(TTFFontTest, NonAsciiMeasuresTheSameBothWays) {
    for (const char* text : {"Grüße, Ωμέγα", "\u00e9\u20ac", "\u2603 snow"}) {
        const vec2 single = font.measureText(text, 1.0f);
        EXPECT_EQ(font.measureTextMultiline(text, 1.0f), single) << text;
        EXPECT_GT(single.x(), 0.0f) << text;
    }
    // The same five bytes read as Latin-1 would be five glyphs, and wider.
    int latin1Width = 0;
    int latin1Height = 0;
    ASSERT_EQ(TTF_SizeText(font.handle(), "\u00e9\u20ac", &latin1Width, &latin1Height), 0);
    EXPECT_LT(font.measureText("\u00e9\u20ac", 1.0f).x(), static_cast<float>(latin1Width));
}

TEST_F(TTFFontTest, MultilineIsTheWidestLineByTheSumOfHeights) {
    const vec2 wide = font.measureText("a wide line", 1.0f);
    const vec2 narrow = font.measureText("ab", 1.0f);
    const vec2 empty = font.measureText("", 1.0f);
    const float line = font.lineHeight();

    struct Case {
        const char* text;
        vec2 size;
    };
    const Case cases[] = {
        {"", vec2(0, 0)},
        {"ab\na wide line", vec2(wide.x(), 2 * line)},
        {"a wide line\nab\nab", vec2(wide.x(), 3 * line)},
        // A trailing line feed adds an empty line of the platform's size.
        {"ab\n", vec2(narrow.x(), line + empty.y())},
        {"\n", vec2(empty.x(), 2 * empty.y())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(font.measureTextMultiline(c.text, 1.0f), c.size) << c.text;
        EXPECT_EQ(font.measureTextMultiline(c.text, 2.0f), c.size * 2.0f) << c.text;
    }
}

}  // namespace
