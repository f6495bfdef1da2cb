// TTFText on a real context with DejaVu Sans: when it renders (uploads are
// counted), what the fonts' render calls make, the image it shows, and
// where a drawn text lands (read back). Text pixels differ between FreeType
// builds, so places are compared with the ink of the platform's own
// rendering, within a pixel.
#include "vela/font/ttftext.hpp"

#include <SDL_thread.h>
#include <SDL_ttf.h>
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/exception.hpp"
#include "tests/support/casename.hpp"
#include "tests/support/framebuffertarget.hpp"
#include "tests/support/glcallcounter.hpp"
#include "tests/support/glcontext.hpp"
#include "tests/vela/font/fonttestsupport.hpp"
#include "vela/core/package.hpp"
#include "vela/font/ttffont.hpp"
#include "vela/rendering/bitmap.hpp"
#include "vela/rendering/shaderprogram.hpp"
#include "vela/rendering/texture.hpp"

namespace {

using math::mat4;
using math::vec2;
using testsupport::FramebufferTarget;
using testsupport::GlCallCounter;
using vela::TTFFont;
using vela::TTFText;

static_assert(!std::is_copy_constructible_v<TTFText> && std::is_nothrow_move_constructible_v<TTFText>);
// A text is a shape and a text, but one drawable, disposable and verifiable:
// it converts to each interface (drawn straight through IRenderTarget::draw).
static_assert(std::is_convertible_v<TTFText&, vela::IDrawable&> && std::is_convertible_v<TTFText&, vela::IDisposable&> &&
              std::is_convertible_v<TTFText&, vela::IVerifiable&>);

using Uploads = GlCallCounter<glad_glTexImage2D>;

class TTFTextTest : public testsupport::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        fonttest::ensureTtf();
        if (HasFatalFailure()) return;
        font.load(fonttest::kDejaVuSans, 16);
        if (vela::ShaderProgram::defaultShader() == nullptr) vela::ShaderProgram::load();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        vela::matrixStack.set(mat4::identity());
    }
    void TearDown() override {
        glDisable(GL_BLEND);
        GlTest::TearDown();
    }

    /// How many uploads making a text costs (its empty first image).
    int uploadsOfANewText() {
        Uploads uploads;
        const TTFText made(font);
        return uploads.calls();
    }

    TTFFont font;
};

struct Ink {
    int left = 0;
    int top = 0;
    int bottom = 0;  // the lowest inked row (only read back from targets)
};

/// The top-left (and lowest row) of the pixels of `target` (white on black)
/// that are at least half white.
std::optional<Ink> inkOf(FramebufferTarget& target) {
    target.bind();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(target.width() * target.height() * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::optional<Ink> ink;
    for (int row = 0; row < target.height(); ++row) {
        const int y = target.height() - 1 - row;  // GL rows count upwards
        for (int x = 0; x < target.width(); ++x) {
            if (rgba[static_cast<std::size_t>((row * target.width() + x) * 4)] < 128) continue;
            if (!ink) ink = Ink{x, y, y};
            ink->left = std::min(ink->left, x);
            ink->top = std::min(ink->top, y);
            ink->bottom = std::max(ink->bottom, y);
        }
    }
    return ink;
}

/// The top-left of the pixels of the platform's own rendering of `text` that
/// are at least half covered.
Ink inkOf(TTFFont& font, const char* text) {
    const SDL_Color white{255, 255, 255, 255};
    const vela::Bitmap image = vela::Bitmap::fromSurface(TTF_RenderUTF8_Blended(font.handle(), text, white));
    EXPECT_TRUE(image.valid());
    std::optional<Ink> ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t pixel =
                *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(image.surface()->pixels) +
                                                         y * image.surface()->pitch + x * 4);
            std::uint8_t r, g, b, a;
            SDL_GetRGBA(pixel, image.surface()->format, &r, &g, &b, &a);
            if (a < 128) continue;
            if (!ink) ink = Ink{x, y};
            ink->left = std::min(ink->left, x);
            ink->top = std::min(ink->top, y);
        }
    EXPECT_TRUE(ink.has_value()) << text;
    return ink.value_or(Ink{});
}

// Each step and the number of renders it has made so far.
TEST_F(TTFTextTest, RendersOnlyWhenTheStringOrModeChanges) {
    TTFText text(font);
    EXPECT_EQ(text.text(), "");
    EXPECT_EQ(text.scale(), 1.0f);
    EXPECT_FALSE(text.multiline());
    EXPECT_TRUE(text.texture() != nullptr && text.texture()->valid());
    EXPECT_EQ(text.texture()->width(), 0u);

    struct Step {
        const char* what;
        void (*apply)(TTFText&);
        int renders;
    };
    const Step steps[] = {
        {"set a string", [](TTFText& t) { t.text("Frostrun"); }, 1},
        {"set the same string", [](TTFText& t) { t.text(std::string("Frost") + "run"); }, 1},
        {"set the scale", [](TTFText& t) { t.scale(3.0f); }, 1},
        {"move, rotate, scale the transform",
         [](TTFText& t) {
             t.position(vec2(5, 5));
             t.rotate(0.5f);
             t.scale(vec2(1, 1));
         },
         1},
        {"set single-line mode again", [](TTFText& t) { t.multiline(false); }, 1},
        {"switch to multi-line mode", [](TTFText& t) { t.multiline(true); }, 2},
        {"set multi-line mode again", [](TTFText& t) { t.multiline(true); }, 2},
        {"set another string", [](TTFText& t) { t.text("Frost\nrun"); }, 3},
    };
    FramebufferTarget target(32, 32);
    Uploads uploads;
    for (const Step& step : steps) {
        step.apply(text);
        EXPECT_EQ(uploads.calls(), step.renders) << step.what;
    }
    target.draw(text, nullptr);
    EXPECT_EQ(uploads.calls(), 3) << "draw";
}

TEST_F(TTFTextTest, FontsRenderOnceOrTwice) {
    const int made = uploadsOfANewText();
    struct Case {
        const char* text;
        bool multiline;
        int renders;
    };
    const Case cases[] = {{"Frostrun", false, 1}, {"Frostrun", true, 2}, {"", false, 0}};
    for (const Case& c : cases) {
        Uploads uploads;
        const std::unique_ptr<vela::IText> shown =
            c.multiline ? font.renderMultiline(c.text, 2.0f) : font.render(c.text, 2.0f);
        EXPECT_EQ(uploads.calls(), made + c.renders) << c.text << " " << c.multiline;
        const auto& text = dynamic_cast<const TTFText&>(*shown);
        EXPECT_EQ(text.text(), c.text);
        EXPECT_EQ(text.scale(), 2.0f);
        EXPECT_EQ(text.multiline(), c.multiline);
    }
}

// The rectangle takes the image's size, and the image is the platform's
// rendering: one line, or as many lines as line feeds make.
TEST_F(TTFTextTest, ImageSizeFollowsTheRendering) {
    TTFText text(font);
    text.text("ab\na wide line");
    const vec2 single = text.size();
    EXPECT_EQ(single, vec2(static_cast<float>(text.texture()->width()), static_cast<float>(text.texture()->height())));
    EXPECT_NEAR(single.x(), font.measureText("ab\na wide line", 1.0f).x(), 1.0f);
    EXPECT_NEAR(single.y(), font.lineHeight(), 1.0f);

    text.multiline(true);
    const vec2 lines = text.size();
    EXPECT_EQ(lines, vec2(static_cast<float>(text.texture()->width()), static_cast<float>(text.texture()->height())));
    EXPECT_NEAR(lines.x(), font.measureText("a wide line", 1.0f).x(), 1.0f);
    EXPECT_GE(lines.y(), 2 * font.lineHeight() - 1);

    // The texture keeps its name through every render.
    const std::uint32_t id = text.texture()->id();
    text.text("again");
    EXPECT_EQ(text.texture()->id(), id);
}

// In multi-line mode the image holds exactly the text's lines: the widest
// line is never broken again, wherever it stands, and empty lines (also at
// the end, and a text of line feeds alone) keep their rows. So the image is
// the size the font measures.
TEST_F(TTFTextTest, MultilineImageIsTheMeasuredSize) {
    const char* const texts[] = {
        "a much wider second line\nfirst\nx",          // widest line first
        "first line\na much wider second line\n\u00e9",  // widest in the middle
        "ab\ncd\na much wider last line",              // widest last
        "one line only",
        "\nleading\n\nand empty lines",
        "trailing line feeds\n\n",
        "\n\n",
        "\n",
        "\n\u200b",  // a line without width
    };
    TTFText text(font);
    text.multiline(true);
    for (const char* shown : texts) {
        text.text(shown);
        const vec2 measured = font.measureTextMultiline(shown, 1.0f);
        EXPECT_EQ(text.size(), measured) << fonttest::quoted(shown);
        EXPECT_EQ(text.texture()->width(), static_cast<std::uint32_t>(measured.x())) << fonttest::quoted(shown);
        EXPECT_EQ(text.texture()->height(), static_cast<std::uint32_t>(measured.y())) << fonttest::quoted(shown);
    }
    // Only line feeds: nothing wide, one empty line each.
    text.text("\n\n");
    EXPECT_EQ(text.size(), vec2(0, 3 * font.measureText("", 1.0f).y()));
}

// The empty lines that end a text are transparent rows below the ink.
TEST_F(TTFTextTest, TrailingEmptyLinesShowNothing) {
    const char* const blocks = "\u2588\u2588\n\n";
    const std::unique_ptr<vela::IText> shown = font.renderMultiline(blocks, 1.0f);
    auto& text = dynamic_cast<TTFText&>(*shown);
    const float line = font.measureText("\u2588\u2588", 1.0f).y();
    ASSERT_EQ(text.size(), font.measureTextMultiline(blocks, 1.0f));
    ASSERT_GT(text.size().y(), line);
    FramebufferTarget target(64, 96);
    target.clear(0, 0, 0);
    target.draw(text, nullptr);
    const std::optional<Ink> ink = inkOf(target);
    ASSERT_TRUE(ink.has_value());
    EXPECT_LT(ink->top, line);
    EXPECT_LT(ink->bottom, line);
}

/// The first row of each run of rows of `target` (white on black) that hold
/// pixels at least half white, top down.
std::vector<int> inkRunTops(FramebufferTarget& target) {
    target.bind();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(target.width() * target.height() * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<int> tops;
    bool inRun = false;
    for (int y = 0; y < target.height(); ++y) {
        const int row = target.height() - 1 - y;  // GL rows count upwards
        bool inked = false;
        for (int x = 0; x < target.width() && !inked; ++x) {
            inked = rgba[static_cast<std::size_t>((row * target.width() + x) * 4)] >= 128;
        }
        if (inked && !inRun) tops.push_back(y);
        inRun = inked;
    }
    return tops;
}

// Most fonts have a line gap, which SDL2_ttf's line skip adds to the font's
// height (here 27 pixels a line against 19). Lines still follow one another
// at the measured height, empty ones too, so the image is the measured size
// and its lines are evenly spaced.
TEST_F(TTFTextTest, LinesFollowAtTheMeasuredHeightInAFontWithALineGap) {
    const fonttest::TempFolder folder;
    TTFFont gapped;
    gapped.load(fonttest::writeFontWithLineGap(folder, 1000), 16);
    const float height = gapped.lineHeight();
    ASSERT_GE(TTF_FontLineSkip(gapped.handle()), static_cast<int>(height) + 4) << "the line gap did not take";
    struct Case {
        const char* text;
        std::vector<int> inked;  // the lines that show ink
    };
    const Case cases[] = {
        {"Hello", {0}},          {"ab\n\ncd", {0, 2}}, {"H\nH\nH", {0, 1, 2}},
        {"\nHH\nH", {1, 2}}, {"H\n\n", {0}},       {"\n\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fonttest::quoted(c.text));
        TTFText text(gapped);
        text.multiline(true);
        text.text(c.text);
        const std::string_view shown = c.text;
        const auto lines = static_cast<float>(std::count(shown.begin(), shown.end(), '\n') + 1);
        EXPECT_EQ(text.size(), gapped.measureTextMultiline(c.text, 1.0f));
        EXPECT_EQ(text.size().y(), lines * height);

        FramebufferTarget target(64, 96);
        target.clear(0, 0, 0);
        target.draw(text, nullptr);
        const std::vector<int> tops = inkRunTops(target);
        ASSERT_EQ(tops.size(), c.inked.size());
        if (tops.empty()) continue;
        EXPECT_GE(tops[0], c.inked[0] * height);
        EXPECT_LT(tops[0], (c.inked[0] + 1) * height);
        for (std::size_t k = 1; k < tops.size(); ++k) {
            EXPECT_EQ(tops[k] - tops[0], (c.inked[k] - c.inked[0]) * height) << "line " << c.inked[k];
        }
    }
}

// A text whose image no texture can hold is refused before it is rendered,
// with its size and the limit; the text is stored and the previous image stays.
TEST_F(TTFTextTest, TextBeyondTheTextureLimitIsRefused) {
    const std::uint32_t limit = vela::Texture::maxSide();
    ASSERT_LT(limit, vela::Bitmap::kAnySide);
    TTFFont large;
    large.load(fonttest::kDejaVuSans, 500);
    const std::string wide(static_cast<std::size_t>(limit / font.measureText("W", 1.0f).x()) + 16, 'W');
    std::string tall = "W";
    for (std::uint32_t line = 0; line * large.lineHeight() <= limit; ++line) tall += "\nW";
    struct Case {
        const char* what;
        TTFFont* font;
        std::string text;
        bool multiline;
    };
    const Case cases[] = {
        {"a wide line", &font, wide, false},
        {"a wide line in multi-line mode", &font, wide, true},
        {"many tall lines", &large, tall, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTFText text(*c.font);
        text.multiline(c.multiline);
        text.text("Frostrun");
        const vec2 before = text.size();
        const vec2 size = c.multiline ? c.font->measureTextMultiline(c.text, 1.0f) : c.font->measureText(c.text, 1.0f);
        ASSERT_TRUE(size.x() > static_cast<float>(limit) || size.y() > static_cast<float>(limit));
        Uploads uploads;
        try {
            text.text(c.text);
            ADD_FAILURE() << "no exception";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), "Blended Text: \"" + c.text + "\" is " + std::to_string(static_cast<int>(size.x())) +
                                       " x " + std::to_string(static_cast<int>(size.y())) +
                                       " pixels, too large for a texture: at most " + std::to_string(limit) +
                                       " pixels a side (GL_MAX_TEXTURE_SIZE)");
        }
        EXPECT_EQ(uploads.calls(), 0);
        EXPECT_EQ(text.text(), c.text);
        EXPECT_EQ(text.size(), before);
    }
}

// A thread without a current context knows no texture limit: a text set
// there is not refused as too large (what the upload then does is OpenGL's).
TEST_F(TTFTextTest, TextSetWithoutACurrentContextIsNotRefusedAsTooLarge) {
    TTFText text(font);
    std::string refusal;
    std::thread([&] {
        try {
            text.text("Frostrun");
        } catch (const platform::Exception& e) {
            if (e.message().find("too large") != std::string_view::npos) refusal = std::string(e.message());
        }
        SDL_TLSCleanup();  // SDL's per-thread data (its error text) of a thread it did not start
    }).join();
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(text.text(), "Frostrun");
}

// A rendering the platform refuses (a line without width) raises its error
// text; the new string is stored and the previous image stays.
TEST_F(TTFTextTest, RenderingFailureKeepsThePreviousImage) {
    TTFText text(font);
    text.text("Frostrun");
    const vec2 before = text.size();
    try {
        text.text("\u200b");
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_FALSE(e.message().empty());
    }
    EXPECT_EQ(text.text(), "\u200b");
    EXPECT_EQ(text.size(), before);
}

// The platform refuses to render an empty string; the text shows nothing.
TEST_F(TTFTextTest, EmptyStringShowsAnEmptyImage) {
    TTFText text(font);
    text.text("Frostrun");
    text.multiline(true);
    text.text("");
    EXPECT_EQ(text.size(), vec2(0, 0));
    EXPECT_EQ(text.texture()->width(), 0u);
    const std::unique_ptr<vela::IText> shown = font.renderMultiline("", 1.0f);
    EXPECT_EQ(dynamic_cast<TTFText&>(*shown).size(), vec2(0, 0));
}

struct PlaceCase {
    vec2 position;
    float scale;
    vec2 parent;  // a translation under the text
    Ink corner;   // where the image's top-left corner lands
    friend void PrintTo(const PlaceCase& c, std::ostream* os) {
        *os << "at " << c.position.as_string() << " scale " << c.scale << " under " << c.parent.as_string();
    }
};

class TTFTextPlace : public TTFTextTest, public ::testing::WithParamInterface<PlaceCase> {};

// A full block inks (nearly) its whole image, white on black.
TEST_P(TTFTextPlace, ImageCornerLandsAtParentTimesScaleTimesTransform) {
    const PlaceCase& c = GetParam();
    const char* const block = "\u2588";
    const Ink inImage = inkOf(font, block);
    TTFText text(font);
    text.text(block);
    text.position(c.position);
    text.scale(c.scale);
    FramebufferTarget target(96, 80);
    target.clear(0, 0, 0);
    vela::matrixStack.set(mat4::translation(c.parent.x(), c.parent.y(), 0));
    target.draw(text, nullptr);

    const std::optional<Ink> drawn = inkOf(target);
    ASSERT_TRUE(drawn.has_value());
    const float scale = c.scale;
    EXPECT_NEAR(drawn->left, c.corner.left + scale * static_cast<float>(inImage.left), 1.0f);
    EXPECT_NEAR(drawn->top, c.corner.top + scale * static_cast<float>(inImage.top), 1.0f);
    const auto middle = target.pixel(static_cast<int>(c.corner.left + scale * text.size().x() / 2),
                                     static_cast<int>(c.corner.top + scale * text.size().y() / 2));
    EXPECT_EQ(middle, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_TRUE(fonttest::sameMatrix(vela::matrixStack.top, mat4::translation(c.parent.x(), c.parent.y(), 0)));
}

INSTANTIATE_TEST_SUITE_P(Cases, TTFTextPlace,
                         ::testing::Values(PlaceCase{vec2(10, 5), 1.0f, vec2(0, 0), Ink{10, 5}},
                                           // The scale also scales the position.
                                           PlaceCase{vec2(10, 5), 2.0f, vec2(0, 0), Ink{20, 10}},
                                           PlaceCase{vec2(10, 5), 2.0f, vec2(7, 3), Ink{27, 13}}),
                         testsupport::ByPrintedForm());

TEST_F(TTFTextTest, DisposeReleasesTheQuadOnly) {
    TTFText text(font);
    text.text("Frostrun");
    EXPECT_TRUE(text.valid());
    text.dispose();
    EXPECT_FALSE(text.valid());
    EXPECT_TRUE(text.texture()->valid());
    text.dispose();
    EXPECT_FALSE(text.valid());
}

TEST_F(TTFTextTest, MovedTextShowsItsOwnImage) {
    TTFText text(font);
    text.text("Frostrun");
    const std::uint32_t id = text.texture()->id();
    const vec2 size = text.size();
    TTFText moved(std::move(text));
    EXPECT_EQ(moved.texture()->id(), id);
    EXPECT_EQ(moved.size(), size);
    EXPECT_EQ(moved.text(), "Frostrun");
    EXPECT_NE(moved.texture(), text.texture());

    TTFText assigned(font);
    assigned = std::move(moved);
    EXPECT_EQ(assigned.texture()->id(), id);
    EXPECT_NE(assigned.texture(), moved.texture());
}

}  // namespace
