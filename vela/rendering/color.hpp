// Color: a plain RGB value of three bytes and the engine's 141 named colours.
//
// Conversions to and from packed integers (0xRRGGBB and 0xBBGGRR), floats,
// HSL and SDL's colour record. The named colours carry the values of the CSS
// named colours of the same name (only the spellings with "gray" exist).
//
// Sections: [SECTION] Color, [SECTION] NAMED COLOURS
#pragma once

#include <SDL_pixels.h>

#include <cstdint>

#include "math/vector.hpp"

namespace vela {

// [SECTION] Color
class Color {
public:
    /// Black.
    constexpr Color() = default;
    // Takes the three bytes as given, with no scaling. Because it is constexpr, the named colours
    // below can be constant-initialized, and in their brace form a literal outside 0 to 255, such
    // as 256, is a narrowing error at compile time rather than a silent wrap.
    constexpr Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) : _r(r), _g(g), _b(b) {}

    /// Red from bits 16-23, green from bits 8-15, blue from bits 0-7; the
    /// top byte is ignored.
    static constexpr Color fromRGB(std::int32_t hex) {
        // The signed argument is reinterpreted as unsigned before any shift, so a negative value
        // still yields defined bits: -1 becomes 0xFFFFFFFF and gives white once the top byte is
        // dropped.
        const auto bits = static_cast<std::uint32_t>(hex);
        // Each cast to uint8_t keeps only the low 8 bits, so bits >> 8 yields green even though
        // red still sits above it. Worked: 0x1E90FF gives red 0x1E = 30, green 0x90 = 144 and blue
        // 0xFF = 255, the bytes of DodgerBlue.
        return Color(static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 8),
                     static_cast<std::uint8_t>(bits));
    }
    /// Red from bits 0-7, green from bits 8-15, blue from bits 16-23; the
    /// top byte is ignored.
    static constexpr Color fromBGR(std::int32_t hex) {
        // Same unsigned reinterpretation as in fromRGB; only the order in which the bytes are read
        // differs.
        const auto bits = static_cast<std::uint32_t>(hex);
        // Worked: 0xFF901E gives red 0x1E = 30, green 0x90 = 144 and blue 0xFF = 255, again
        // DodgerBlue. Because RGB() and BGR() never exceed 0xFFFFFF, fromRGB(c.RGB()) and
        // fromBGR(c.BGR()) each give back c.
        return Color(static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                     static_cast<std::uint8_t>(bits >> 16));
    }

    /// Overwrites this colour from hue (a fraction of the colour circle: 0
    /// red, 1/3 green, 2/3 blue), saturation and lightness, each 0 to 1.
    /// A hue of 1 or more (or of -1/6 or less) gives the grey of the lightness.
    void fromHSL(double hue, double saturation, double lightness) noexcept;

    /// The colour with alpha 255.
    SDL_Color sdl_color() const noexcept { return SDL_Color{_r, _g, _b, 255}; }

    // Mutable references let a caller set one channel in place. Any byte is a valid channel, so no
    // invariant can be broken through them, and each reference stays valid as long as this Color
    // lives.
    std::uint8_t& R() noexcept { return _r; }
    std::uint8_t& G() noexcept { return _g; }
    std::uint8_t& B() noexcept { return _b; }
    // The const overloads return copies and are constexpr, so a named colour's channels can be
    // read in a constant expression, for example static_assert(Color::Gold.G() == 215).
    constexpr std::uint8_t R() const noexcept { return _r; }
    constexpr std::uint8_t G() const noexcept { return _g; }
    constexpr std::uint8_t B() const noexcept { return _b; }

    /// A channel as a float: the byte times 65793 / 2^24, the float nearest
    /// below 1/255, so 255 gives the float just below 1.0.
    constexpr float fR() const noexcept { return _r * kByteToFloat; }
    // Green and blue use the same factor as fR. A byte of 128 gives 128 × 65793 / 2^24 ≈ 0.501961,
    // which matches 128 / 255 to six decimal places.
    constexpr float fG() const noexcept { return _g * kByteToFloat; }
    constexpr float fB() const noexcept { return _b * kByteToFloat; }
    // Packs the three float channels into a vector in red, green, blue order. Unlike the
    // single-channel getters, it is not constexpr.
    math::vec3 f() const noexcept { return math::vec3(fR(), fG(), fB()); }

    /// red × 65536 + green × 256 + blue.
    constexpr std::int32_t RGB() const noexcept { return _r * 65536 + _g * 256 + _b; }
    /// blue × 65536 + green × 256 + red.
    constexpr std::int32_t BGR() const noexcept { return _b * 65536 + _g * 256 + _r; }

    // Defaulted equality compares _r, _g and _b in turn, so two names with the same bytes compare
    // equal: Aqua == Cyan and Fuchsia == Magenta both hold.
    friend constexpr bool operator==(const Color&, const Color&) = default;

    // [SECTION] NAMED COLOURS (defined below the class)
    static const Color AliceBlue;
    // Each name declared here needs a definition below the class, spelled the same way. The class
    // is still incomplete inside its own body, so a constant of type Color cannot be given its
    // value here.
    static const Color AntiqueWhite;
    static const Color Aqua;
    static const Color Aquamarine;
    static const Color Azure;
    static const Color Beige;
    static const Color Bisque;
    static const Color Black;
    static const Color BlanchedAlmond;
    static const Color Blue;
    static const Color BlueViolet;
    static const Color Brown;
    static const Color BurlyWood;
    static const Color CadetBlue;
    static const Color Chartreuse;
    static const Color Chocolate;
    static const Color Coral;
    static const Color CornflowerBlue;
    static const Color Cornsilk;
    static const Color Crimson;
    static const Color Cyan;
    static const Color DarkBlue;
    static const Color DarkCyan;
    static const Color DarkGoldenRod;
    static const Color DarkGray;
    static const Color DarkGreen;
    static const Color DarkKhaki;
    static const Color DarkMagenta;
    static const Color DarkOliveGreen;
    static const Color DarkOrange;
    static const Color DarkOrchid;
    static const Color DarkRed;
    static const Color DarkSalmon;
    static const Color DarkSeaGreen;
    static const Color DarkSlateBlue;
    static const Color DarkSlateGray;
    static const Color DarkTurquoise;
    static const Color DarkViolet;
    static const Color DeepPink;
    static const Color DeepSkyBlue;
    static const Color DimGray;
    static const Color DodgerBlue;
    static const Color FireBrick;
    static const Color FloralWhite;
    static const Color ForestGreen;
    static const Color Fuchsia;
    static const Color Gainsboro;
    static const Color GhostWhite;
    static const Color Gold;
    static const Color GoldenRod;
    static const Color Gray;
    static const Color Green;
    static const Color GreenYellow;
    static const Color HoneyDew;
    static const Color HotPink;
    static const Color IndianRed;
    static const Color Indigo;
    static const Color Ivory;
    static const Color Khaki;
    static const Color Lavender;
    static const Color LavenderBlush;
    static const Color LawnGreen;
    static const Color LemonChiffon;
    static const Color LightBlue;
    static const Color LightCoral;
    static const Color LightCyan;
    static const Color LightGoldenRodYellow;
    static const Color LightGray;
    static const Color LightGreen;
    static const Color LightPink;
    static const Color LightSalmon;
    static const Color LightSeaGreen;
    static const Color LightSkyBlue;
    static const Color LightSlateGray;
    static const Color LightSteelBlue;
    static const Color LightYellow;
    static const Color Lime;
    static const Color LimeGreen;
    static const Color Linen;
    static const Color Magenta;
    static const Color Maroon;
    static const Color MediumAquaMarine;
    static const Color MediumBlue;
    static const Color MediumOrchid;
    static const Color MediumPurple;
    static const Color MediumSeaGreen;
    static const Color MediumSlateBlue;
    static const Color MediumSpringGreen;
    static const Color MediumTurquoise;
    static const Color MediumVioletRed;
    static const Color MidnightBlue;
    static const Color MintCream;
    static const Color MistyRose;
    static const Color Moccasin;
    static const Color NavajoWhite;
    static const Color Navy;
    static const Color OldLace;
    static const Color Olive;
    static const Color OliveDrab;
    static const Color Orange;
    static const Color OrangeRed;
    static const Color Orchid;
    static const Color PaleGoldenRod;
    static const Color PaleGreen;
    static const Color PaleTurquoise;
    static const Color PaleVioletRed;
    static const Color PapayaWhip;
    static const Color PeachPuff;
    static const Color Peru;
    static const Color Pink;
    static const Color Plum;
    static const Color PowderBlue;
    static const Color Purple;
    static const Color RebeccaPurple;
    static const Color Red;
    static const Color RosyBrown;
    static const Color RoyalBlue;
    static const Color SaddleBrown;
    static const Color Salmon;
    static const Color SandyBrown;
    static const Color SeaGreen;
    static const Color SeaShell;
    static const Color Sienna;
    static const Color Silver;
    static const Color SkyBlue;
    static const Color SlateBlue;
    static const Color SlateGray;
    static const Color Snow;
    static const Color SpringGreen;
    static const Color SteelBlue;
    static const Color Tan;
    static const Color Teal;
    static const Color Thistle;
    static const Color Tomato;
    static const Color Turquoise;
    static const Color Violet;
    static const Color Wheat;
    static const Color White;
    static const Color WhiteSmoke;
    static const Color Yellow;
    static const Color YellowGreen;

private:
    // 65793 is 0x10101, so a byte multiplied by it repeats the byte three times (0xAB × 0x10101 =
    // 0xABABAB), and dividing by 2^24 reads that result as a 24-bit fraction. Both numbers are
    // exact in a float, so the constant carries no rounding. Since 255 × 65793 = 16777215, fR of
    // 255 is exactly 1 − 2^-24.
    static constexpr float kByteToFloat = 65793.0f / 16777216.0f;

    // These default member initializers make Color() black, equal to Color::Black under
    // operator==. No alpha is stored; sdl_color supplies an opaque 255.
    std::uint8_t _r = 0;
    std::uint8_t _g = 0;
    std::uint8_t _b = 0;
};

// This inline constexpr line defines the static const member declared in the class. Inline lets
// every translation unit that includes the header share one definition, and constexpr makes the
// value usable at compile time.
inline constexpr Color Color::AliceBlue{240, 248, 255};
inline constexpr Color Color::AntiqueWhite{250, 235, 215};
// Aqua carries the same bytes as Cyan, so nothing, including operator==, can tell the two apart.
inline constexpr Color Color::Aqua{0, 255, 255};
inline constexpr Color Color::Aquamarine{127, 255, 212};
inline constexpr Color Color::Azure{240, 255, 255};
inline constexpr Color Color::Beige{245, 245, 220};
inline constexpr Color Color::Bisque{255, 228, 196};
// Black's bytes match the default constructor's, so Color() == Color::Black.
inline constexpr Color Color::Black{0, 0, 0};
inline constexpr Color Color::BlanchedAlmond{255, 235, 205};
inline constexpr Color Color::Blue{0, 0, 255};
inline constexpr Color Color::BlueViolet{138, 43, 226};
inline constexpr Color Color::Brown{165, 42, 42};
inline constexpr Color Color::BurlyWood{222, 184, 135};
inline constexpr Color Color::CadetBlue{95, 158, 160};
inline constexpr Color Color::Chartreuse{127, 255, 0};
inline constexpr Color Color::Chocolate{210, 105, 30};
inline constexpr Color Color::Coral{255, 127, 80};
inline constexpr Color Color::CornflowerBlue{100, 149, 237};
inline constexpr Color Color::Cornsilk{255, 248, 220};
inline constexpr Color Color::Crimson{220, 20, 60};
inline constexpr Color Color::Cyan{0, 255, 255};
inline constexpr Color Color::DarkBlue{0, 0, 139};
inline constexpr Color Color::DarkCyan{0, 139, 139};
inline constexpr Color Color::DarkGoldenRod{184, 134, 11};
// At 169, DarkGray is lighter than Gray at 128. From dark to light the greys run DimGray 105, Gray
// 128, DarkGray 169, Silver 192, LightGray 211, Gainsboro 220.
inline constexpr Color Color::DarkGray{169, 169, 169};
inline constexpr Color Color::DarkGreen{0, 100, 0};
inline constexpr Color Color::DarkKhaki{189, 183, 107};
inline constexpr Color Color::DarkMagenta{139, 0, 139};
inline constexpr Color Color::DarkOliveGreen{85, 107, 47};
inline constexpr Color Color::DarkOrange{255, 140, 0};
inline constexpr Color Color::DarkOrchid{153, 50, 204};
inline constexpr Color Color::DarkRed{139, 0, 0};
inline constexpr Color Color::DarkSalmon{233, 150, 122};
inline constexpr Color Color::DarkSeaGreen{143, 188, 143};
inline constexpr Color Color::DarkSlateBlue{72, 61, 139};
inline constexpr Color Color::DarkSlateGray{47, 79, 79};
inline constexpr Color Color::DarkTurquoise{0, 206, 209};
inline constexpr Color Color::DarkViolet{148, 0, 211};
inline constexpr Color Color::DeepPink{255, 20, 147};
inline constexpr Color Color::DeepSkyBlue{0, 191, 255};
inline constexpr Color Color::DimGray{105, 105, 105};
inline constexpr Color Color::DodgerBlue{30, 144, 255};
inline constexpr Color Color::FireBrick{178, 34, 34};
inline constexpr Color Color::FloralWhite{255, 250, 240};
inline constexpr Color Color::ForestGreen{34, 139, 34};
// Fuchsia has Magenta's bytes: full red and blue with no green.
inline constexpr Color Color::Fuchsia{255, 0, 255};
inline constexpr Color Color::Gainsboro{220, 220, 220};
inline constexpr Color Color::GhostWhite{248, 248, 255};
inline constexpr Color Color::Gold{255, 215, 0};
inline constexpr Color Color::GoldenRod{218, 165, 32};
inline constexpr Color Color::Gray{128, 128, 128};
// Green sits at half intensity, 128. The colour with green at 255 and the other channels at 0 is
// Lime.
inline constexpr Color Color::Green{0, 128, 0};
inline constexpr Color Color::GreenYellow{173, 255, 47};
inline constexpr Color Color::HoneyDew{240, 255, 240};
inline constexpr Color Color::HotPink{255, 105, 180};
inline constexpr Color Color::IndianRed{205, 92, 92};
inline constexpr Color Color::Indigo{75, 0, 130};
inline constexpr Color Color::Ivory{255, 255, 240};
inline constexpr Color Color::Khaki{240, 230, 140};
inline constexpr Color Color::Lavender{230, 230, 250};
inline constexpr Color Color::LavenderBlush{255, 240, 245};
inline constexpr Color Color::LawnGreen{124, 252, 0};
inline constexpr Color Color::LemonChiffon{255, 250, 205};
inline constexpr Color Color::LightBlue{173, 216, 230};
inline constexpr Color Color::LightCoral{240, 128, 128};
inline constexpr Color Color::LightCyan{224, 255, 255};
inline constexpr Color Color::LightGoldenRodYellow{250, 250, 210};
inline constexpr Color Color::LightGray{211, 211, 211};
inline constexpr Color Color::LightGreen{144, 238, 144};
inline constexpr Color Color::LightPink{255, 182, 193};
inline constexpr Color Color::LightSalmon{255, 160, 122};
inline constexpr Color Color::LightSeaGreen{32, 178, 170};
inline constexpr Color Color::LightSkyBlue{135, 206, 250};
inline constexpr Color Color::LightSlateGray{119, 136, 153};
inline constexpr Color Color::LightSteelBlue{176, 196, 222};
inline constexpr Color Color::LightYellow{255, 255, 224};
inline constexpr Color Color::Lime{0, 255, 0};
inline constexpr Color Color::LimeGreen{50, 205, 50};
inline constexpr Color Color::Linen{250, 240, 230};
inline constexpr Color Color::Magenta{255, 0, 255};
inline constexpr Color Color::Maroon{128, 0, 0};
inline constexpr Color Color::MediumAquaMarine{102, 205, 170};
inline constexpr Color Color::MediumBlue{0, 0, 205};
inline constexpr Color Color::MediumOrchid{186, 85, 211};
inline constexpr Color Color::MediumPurple{147, 112, 219};
inline constexpr Color Color::MediumSeaGreen{60, 179, 113};
inline constexpr Color Color::MediumSlateBlue{123, 104, 238};
inline constexpr Color Color::MediumSpringGreen{0, 250, 154};
inline constexpr Color Color::MediumTurquoise{72, 209, 204};
inline constexpr Color Color::MediumVioletRed{199, 21, 133};
inline constexpr Color Color::MidnightBlue{25, 25, 112};
inline constexpr Color Color::MintCream{245, 255, 250};
inline constexpr Color Color::MistyRose{255, 228, 225};
inline constexpr Color Color::Moccasin{255, 228, 181};
inline constexpr Color Color::NavajoWhite{255, 222, 173};
inline constexpr Color Color::Navy{0, 0, 128};
inline constexpr Color Color::OldLace{253, 245, 230};
inline constexpr Color Color::Olive{128, 128, 0};
inline constexpr Color Color::OliveDrab{107, 142, 35};
// Worked: Orange.RGB() is 255 × 65536 + 165 × 256 + 0 = 16753920, that is 0xFFA500, and
// fromRGB(0xFFA500) gives Orange back.
inline constexpr Color Color::Orange{255, 165, 0};
inline constexpr Color Color::OrangeRed{255, 69, 0};
inline constexpr Color Color::Orchid{218, 112, 214};
inline constexpr Color Color::PaleGoldenRod{238, 232, 170};
inline constexpr Color Color::PaleGreen{152, 251, 152};
inline constexpr Color Color::PaleTurquoise{175, 238, 238};
inline constexpr Color Color::PaleVioletRed{219, 112, 147};
inline constexpr Color Color::PapayaWhip{255, 239, 213};
inline constexpr Color Color::PeachPuff{255, 218, 185};
inline constexpr Color Color::Peru{205, 133, 63};
inline constexpr Color Color::Pink{255, 192, 203};
inline constexpr Color Color::Plum{221, 160, 221};
inline constexpr Color Color::PowderBlue{176, 224, 230};
inline constexpr Color Color::Purple{128, 0, 128};
// Worked: RebeccaPurple.RGB() is 102 × 65536 + 51 × 256 + 153 = 6697881 (0x663399), while BGR() is
// 0x993366 = 10040166.
inline constexpr Color Color::RebeccaPurple{102, 51, 153};
inline constexpr Color Color::Red{255, 0, 0};
inline constexpr Color Color::RosyBrown{188, 143, 143};
inline constexpr Color Color::RoyalBlue{65, 105, 225};
inline constexpr Color Color::SaddleBrown{139, 69, 19};
inline constexpr Color Color::Salmon{250, 128, 114};
inline constexpr Color Color::SandyBrown{244, 164, 96};
inline constexpr Color Color::SeaGreen{46, 139, 87};
inline constexpr Color Color::SeaShell{255, 245, 238};
inline constexpr Color Color::Sienna{160, 82, 45};
inline constexpr Color Color::Silver{192, 192, 192};
inline constexpr Color Color::SkyBlue{135, 206, 235};
inline constexpr Color Color::SlateBlue{106, 90, 205};
inline constexpr Color Color::SlateGray{112, 128, 144};
inline constexpr Color Color::Snow{255, 250, 250};
inline constexpr Color Color::SpringGreen{0, 255, 127};
inline constexpr Color Color::SteelBlue{70, 130, 180};
inline constexpr Color Color::Tan{210, 180, 140};
// Teal.RGB() is 128 × 256 + 128 = 32896 (0x008080), because its red byte is 0.
inline constexpr Color Color::Teal{0, 128, 128};
inline constexpr Color Color::Thistle{216, 191, 216};
inline constexpr Color Color::Tomato{255, 99, 71};
inline constexpr Color Color::Turquoise{64, 224, 208};
inline constexpr Color Color::Violet{238, 130, 238};
inline constexpr Color Color::Wheat{245, 222, 179};
// White is 255 in every channel, so its RGB() is 0xFFFFFF = 16777215, the largest value RGB() or
// BGR() can return and well inside int32.
inline constexpr Color Color::White{255, 255, 255};
inline constexpr Color Color::WhiteSmoke{245, 245, 245};
inline constexpr Color Color::Yellow{255, 255, 0};
// The definitions follow the same alphabetical order as the declarations in the class, so a new
// colour goes into both lists at the matching place.
inline constexpr Color Color::YellowGreen{154, 205, 50};

}  // namespace vela
