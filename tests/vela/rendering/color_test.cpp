// Color: packed conversions, float channels, HSL and the named colours.
#include "vela/rendering/color.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

namespace {

using vela::Color;

// Checks the three channels one at a time, so a failure reports which channel differs instead of a
// single whole-colour mismatch.
void expectColor(Color actual, int r, int g, int b) {
    EXPECT_EQ(actual.R(), r);
    EXPECT_EQ(actual.G(), g);
    EXPECT_EQ(actual.B(), b);
}

// A default-constructed colour must be black. The channel accessors must return non-const
// references, or the assignments below would not compile or would not change what is read back.
TEST(Color, DefaultIsBlackAndChannelsAreWritableReferences) {
    Color color;
    expectColor(color, 0, 0, 0);
    color.R() = 7;
    color.G() = 8;
    color.B() = 9;
    expectColor(color, 7, 8, 9);
}

TEST(Color, PackedIntegersBothWays) {
    // The packed value is 18·65536 + 52·256 + 86, with red in bits 16–23, green in bits 8–15 and
    // blue in bits 0–7.
    const std::int32_t packed = (18 << 16) | (52 << 8) | 86;
    expectColor(Color::fromRGB(packed), 18, 52, 86);
    // fromBGR reads the same integer the other way round: the low byte becomes red and bits 16–23
    // become blue. So 18,52,86 comes back as 86,52,18.
    expectColor(Color::fromBGR(packed), 86, 52, 18);
    // The top byte is ignored, also when it makes the value negative.
    EXPECT_EQ(Color::fromRGB(packed | 0x7F000000), Color::fromRGB(packed));
    // Setting the top bit makes the int32 negative. Equality with the plain value shows that
    // neither the sign nor the top byte spills into any channel, for example through an arithmetic
    // right shift.
    EXPECT_EQ(Color::fromRGB(static_cast<std::int32_t>(0xFF000000u | packed)), Color::fromRGB(packed));
    EXPECT_EQ(Color::fromBGR(static_cast<std::int32_t>(0xAB000000u | packed)), Color::fromBGR(packed));

    const Color c(1, 2, 3);
    // RGB() packs red highest: 1·65536 + 2·256 + 3 = 66051. BGR() packs blue highest: 3·65536 +
    // 2·256 + 1 = 197121.
    EXPECT_EQ(c.RGB(), 1 * 65536 + 2 * 256 + 3);
    EXPECT_EQ(c.BGR(), 3 * 65536 + 2 * 256 + 1);
    // All channels at 255 fill only the low 24 bits (16777215), so the packed value stays positive
    // and the top byte stays zero.
    EXPECT_EQ(Color(255, 255, 255).RGB(), 0xFFFFFF);
    // Packing and unpacking in the same order must be lossless. Mixing the orders would swap red
    // and blue.
    EXPECT_EQ(Color::fromRGB(Color(200, 100, 50).RGB()), Color(200, 100, 50));
    EXPECT_EQ(Color::fromBGR(Color(200, 100, 50).BGR()), Color(200, 100, 50));
}

// Each float channel is the byte times 65793/2^24. For 255 that is 16777215/16777216 = 1 − 2^-24,
// exactly the float just below 1, so a full channel never reaches 1.0f.
TEST(Color, FloatChannelsStopJustBelowOne) {
    const Color c(255, 0, 128);
    EXPECT_EQ(c.fR(), std::nextafter(1.0f, 0.0f));
    EXPECT_LT(c.fR(), 1.0f);
    EXPECT_EQ(c.fG(), 0.0f);
    // 128 · 65793 = 8421504, and 8421504/2^24 is about 0.50196. Exact equality holds because the
    // multiply by 128 and the divide by 2^24 are both exact in float.
    EXPECT_EQ(c.fB(), 128.0f * (65793.0f / 16777216.0f));
    EXPECT_EQ(Color(0, 255, 0).fG(), std::nextafter(1.0f, 0.0f));
    // One step of a byte is the bare factor 65793/2^24, so the smallest non-zero channel equals
    // that factor exactly.
    EXPECT_EQ(Color(0, 0, 1).fB(), 65793.0f / 16777216.0f);
    // f() must carry the same three values as fR, fG and fB, in x, y, z order, with no separate
    // rounding.
    const math::vec3 f = c.f();
    EXPECT_EQ(f.x(), c.fR());
    EXPECT_EQ(f.y(), c.fG());
    EXPECT_EQ(f.z(), c.fB());
}

// The SDL conversion copies the three bytes unchanged and always sets alpha to 255 for black, a
// mixed colour and a named colour alike.
TEST(Color, SdlColorCarriesOpaqueAlpha) {
    for (const Color c : {Color(), Color(10, 20, 30), Color::White}) {
        const SDL_Color sdl = c.sdl_color();
        EXPECT_EQ(sdl.r, c.R());
        EXPECT_EQ(sdl.g, c.G());
        EXPECT_EQ(sdl.b, c.B());
        EXPECT_EQ(sdl.a, 255);
    }
}

TEST(Color, FromHSL) {
    struct Case {
        double h, s, l;
        int r, g, b;
    };
    // Hue, saturation and lightness are fractions, with hue in turns. Values that land halfway are
    // truncated: grey at lightness 0.5 is 127.5, which gives 127, and lightness 0.75 with full
    // saturation gives 255,127,127 the same way. Hues that fall outside the six sextants,
    // including 1, negatives and NaN, give the grey for that lightness. Lightness above 1 is not
    // clamped.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {0, 1, 0.5, 255, 0, 0},
        {1.0 / 3, 1, 0.5, 0, 255, 0},
        {2.0 / 3, 1, 0.5, 0, 0, 255},
        {0, 1, 0.75, 255, 127, 127},
        {0.5, 0, 0.5, 127, 127, 127},
        {1, 1, 0.5, 127, 127, 127},  // past the sixth sextant: the grey
        {0.5, 1, 0.5, 0, 255, 255},
        {0.75, 1, 0.5, 127, 0, 255},
        {0.25, 1, 0.25, 63, 127, 0},
        {-0.5, 1, 0.5, 127, 127, 127},  // sextant -3: the grey
        {NAN, 1, 0.5, 127, 127, 127},   // no sextant at all: the grey
        {0, 0, 1, 255, 255, 255},
        {0, 1, 2, 255, 253, 253},  // 3 × 255 = 765 keeps its low byte
    };
    for (const Case& c : cases) {
        // Starting from 1,2,3 rather than black means that any channel fromHSL fails to overwrite
        // shows up, even in the all-zero case.
        Color color(1, 2, 3);
        color.fromHSL(c.h, c.s, c.l);
        // The trace is pushed before the checks, so any failing channel is reported with the h, s,
        // l triple that produced it.
        SCOPED_TRACE(std::to_string(c.h) + " " + std::to_string(c.s) + " " + std::to_string(c.l));
        expectColor(color, c.r, c.g, c.b);
    }
}

// Every named colour with the CSS value of its keyword.
TEST(Color, AllNamedColours) {
    // Each entry pairs a display name with the constant under test and the expected packed value
    // in RGB order.
    struct Named {
        const char* name;
        Color color;
        std::int32_t css;
    };
    const Named named[] = {
    {"AliceBlue", Color::AliceBlue, 0xF0F8FF},
    {"AntiqueWhite", Color::AntiqueWhite, 0xFAEBD7},
    {"Aqua", Color::Aqua, 0x00FFFF},
    {"Aquamarine", Color::Aquamarine, 0x7FFFD4},
    {"Azure", Color::Azure, 0xF0FFFF},
    {"Beige", Color::Beige, 0xF5F5DC},
    {"Bisque", Color::Bisque, 0xFFE4C4},
    {"Black", Color::Black, 0x000000},
    {"BlanchedAlmond", Color::BlanchedAlmond, 0xFFEBCD},
    {"Blue", Color::Blue, 0x0000FF},
    {"BlueViolet", Color::BlueViolet, 0x8A2BE2},
    {"Brown", Color::Brown, 0xA52A2A},
    {"BurlyWood", Color::BurlyWood, 0xDEB887},
    {"CadetBlue", Color::CadetBlue, 0x5F9EA0},
    {"Chartreuse", Color::Chartreuse, 0x7FFF00},
    {"Chocolate", Color::Chocolate, 0xD2691E},
    {"Coral", Color::Coral, 0xFF7F50},
    {"CornflowerBlue", Color::CornflowerBlue, 0x6495ED},
    {"Cornsilk", Color::Cornsilk, 0xFFF8DC},
    {"Crimson", Color::Crimson, 0xDC143C},
    {"Cyan", Color::Cyan, 0x00FFFF},
    {"DarkBlue", Color::DarkBlue, 0x00008B},
    {"DarkCyan", Color::DarkCyan, 0x008B8B},
    {"DarkGoldenRod", Color::DarkGoldenRod, 0xB8860B},
    {"DarkGray", Color::DarkGray, 0xA9A9A9},
    {"DarkGreen", Color::DarkGreen, 0x006400},
    {"DarkKhaki", Color::DarkKhaki, 0xBDB76B},
    {"DarkMagenta", Color::DarkMagenta, 0x8B008B},
    {"DarkOliveGreen", Color::DarkOliveGreen, 0x556B2F},
    {"DarkOrange", Color::DarkOrange, 0xFF8C00},
    {"DarkOrchid", Color::DarkOrchid, 0x9932CC},
    {"DarkRed", Color::DarkRed, 0x8B0000},
    {"DarkSalmon", Color::DarkSalmon, 0xE9967A},
    {"DarkSeaGreen", Color::DarkSeaGreen, 0x8FBC8F},
    {"DarkSlateBlue", Color::DarkSlateBlue, 0x483D8B},
    {"DarkSlateGray", Color::DarkSlateGray, 0x2F4F4F},
    {"DarkTurquoise", Color::DarkTurquoise, 0x00CED1},
    {"DarkViolet", Color::DarkViolet, 0x9400D3},
    {"DeepPink", Color::DeepPink, 0xFF1493},
    {"DeepSkyBlue", Color::DeepSkyBlue, 0x00BFFF},
    {"DimGray", Color::DimGray, 0x696969},
    {"DodgerBlue", Color::DodgerBlue, 0x1E90FF},
    {"FireBrick", Color::FireBrick, 0xB22222},
    {"FloralWhite", Color::FloralWhite, 0xFFFAF0},
    {"ForestGreen", Color::ForestGreen, 0x228B22},
    {"Fuchsia", Color::Fuchsia, 0xFF00FF},
    {"Gainsboro", Color::Gainsboro, 0xDCDCDC},
    {"GhostWhite", Color::GhostWhite, 0xF8F8FF},
    {"Gold", Color::Gold, 0xFFD700},
    {"GoldenRod", Color::GoldenRod, 0xDAA520},
    {"Gray", Color::Gray, 0x808080},
    {"Green", Color::Green, 0x008000},
    {"GreenYellow", Color::GreenYellow, 0xADFF2F},
    {"HoneyDew", Color::HoneyDew, 0xF0FFF0},
    {"HotPink", Color::HotPink, 0xFF69B4},
    {"IndianRed", Color::IndianRed, 0xCD5C5C},
    {"Indigo", Color::Indigo, 0x4B0082},
    {"Ivory", Color::Ivory, 0xFFFFF0},
    {"Khaki", Color::Khaki, 0xF0E68C},
    {"Lavender", Color::Lavender, 0xE6E6FA},
    {"LavenderBlush", Color::LavenderBlush, 0xFFF0F5},
    {"LawnGreen", Color::LawnGreen, 0x7CFC00},
    {"LemonChiffon", Color::LemonChiffon, 0xFFFACD},
    {"LightBlue", Color::LightBlue, 0xADD8E6},
    {"LightCoral", Color::LightCoral, 0xF08080},
    {"LightCyan", Color::LightCyan, 0xE0FFFF},
    {"LightGoldenRodYellow", Color::LightGoldenRodYellow, 0xFAFAD2},
    {"LightGray", Color::LightGray, 0xD3D3D3},
    {"LightGreen", Color::LightGreen, 0x90EE90},
    {"LightPink", Color::LightPink, 0xFFB6C1},
    {"LightSalmon", Color::LightSalmon, 0xFFA07A},
    {"LightSeaGreen", Color::LightSeaGreen, 0x20B2AA},
    {"LightSkyBlue", Color::LightSkyBlue, 0x87CEFA},
    {"LightSlateGray", Color::LightSlateGray, 0x778899},
    {"LightSteelBlue", Color::LightSteelBlue, 0xB0C4DE},
    {"LightYellow", Color::LightYellow, 0xFFFFE0},
    {"Lime", Color::Lime, 0x00FF00},
    {"LimeGreen", Color::LimeGreen, 0x32CD32},
    {"Linen", Color::Linen, 0xFAF0E6},
    {"Magenta", Color::Magenta, 0xFF00FF},
    {"Maroon", Color::Maroon, 0x800000},
    {"MediumAquaMarine", Color::MediumAquaMarine, 0x66CDAA},
    {"MediumBlue", Color::MediumBlue, 0x0000CD},
    {"MediumOrchid", Color::MediumOrchid, 0xBA55D3},
    {"MediumPurple", Color::MediumPurple, 0x9370DB},
    {"MediumSeaGreen", Color::MediumSeaGreen, 0x3CB371},
    {"MediumSlateBlue", Color::MediumSlateBlue, 0x7B68EE},
    {"MediumSpringGreen", Color::MediumSpringGreen, 0x00FA9A},
    {"MediumTurquoise", Color::MediumTurquoise, 0x48D1CC},
    {"MediumVioletRed", Color::MediumVioletRed, 0xC71585},
    {"MidnightBlue", Color::MidnightBlue, 0x191970},
    {"MintCream", Color::MintCream, 0xF5FFFA},
    {"MistyRose", Color::MistyRose, 0xFFE4E1},
    {"Moccasin", Color::Moccasin, 0xFFE4B5},
    {"NavajoWhite", Color::NavajoWhite, 0xFFDEAD},
    {"Navy", Color::Navy, 0x000080},
    {"OldLace", Color::OldLace, 0xFDF5E6},
    {"Olive", Color::Olive, 0x808000},
    {"OliveDrab", Color::OliveDrab, 0x6B8E23},
    {"Orange", Color::Orange, 0xFFA500},
    {"OrangeRed", Color::OrangeRed, 0xFF4500},
    {"Orchid", Color::Orchid, 0xDA70D6},
    {"PaleGoldenRod", Color::PaleGoldenRod, 0xEEE8AA},
    {"PaleGreen", Color::PaleGreen, 0x98FB98},
    {"PaleTurquoise", Color::PaleTurquoise, 0xAFEEEE},
    {"PaleVioletRed", Color::PaleVioletRed, 0xDB7093},
    {"PapayaWhip", Color::PapayaWhip, 0xFFEFD5},
    {"PeachPuff", Color::PeachPuff, 0xFFDAB9},
    {"Peru", Color::Peru, 0xCD853F},
    {"Pink", Color::Pink, 0xFFC0CB},
    {"Plum", Color::Plum, 0xDDA0DD},
    {"PowderBlue", Color::PowderBlue, 0xB0E0E6},
    {"Purple", Color::Purple, 0x800080},
    {"RebeccaPurple", Color::RebeccaPurple, 0x663399},
    {"Red", Color::Red, 0xFF0000},
    {"RosyBrown", Color::RosyBrown, 0xBC8F8F},
    {"RoyalBlue", Color::RoyalBlue, 0x4169E1},
    {"SaddleBrown", Color::SaddleBrown, 0x8B4513},
    {"Salmon", Color::Salmon, 0xFA8072},
    {"SandyBrown", Color::SandyBrown, 0xF4A460},
    {"SeaGreen", Color::SeaGreen, 0x2E8B57},
    {"SeaShell", Color::SeaShell, 0xFFF5EE},
    {"Sienna", Color::Sienna, 0xA0522D},
    {"Silver", Color::Silver, 0xC0C0C0},
    {"SkyBlue", Color::SkyBlue, 0x87CEEB},
    {"SlateBlue", Color::SlateBlue, 0x6A5ACD},
    {"SlateGray", Color::SlateGray, 0x708090},
    {"Snow", Color::Snow, 0xFFFAFA},
    {"SpringGreen", Color::SpringGreen, 0x00FF7F},
    {"SteelBlue", Color::SteelBlue, 0x4682B4},
    {"Tan", Color::Tan, 0xD2B48C},
    {"Teal", Color::Teal, 0x008080},
    {"Thistle", Color::Thistle, 0xD8BFD8},
    {"Tomato", Color::Tomato, 0xFF6347},
    {"Turquoise", Color::Turquoise, 0x40E0D0},
    {"Violet", Color::Violet, 0xEE82EE},
    {"Wheat", Color::Wheat, 0xF5DEB3},
    {"White", Color::White, 0xFFFFFF},
    {"WhiteSmoke", Color::WhiteSmoke, 0xF5F5F5},
    {"Yellow", Color::Yellow, 0xFFFF00},
    {"YellowGreen", Color::YellowGreen, 0x9ACD32},
    };
    // The count guards against entries being added or dropped. Aqua/Cyan and Fuchsia/Magenta share
    // values, so colours may repeat and only names must be unique.
    EXPECT_EQ(std::size(named), 141u);
    std::set<std::string> seen;
    for (const Named& n : named) {
        // Labels every failure in this iteration with the colour's name, since 141
        // identical-looking checks would otherwise be indistinguishable.
        SCOPED_TRACE(n.name);
        // insert reports false for a name already present, so a duplicated table row fails here.
        EXPECT_TRUE(seen.insert(n.name).second);
        // Compares in RGB() order because the expected values are written with red as the highest
        // byte.
        EXPECT_EQ(n.color.RGB(), n.css);
    }
}

}  // namespace
