// Random fonts written in each form and read back, field by field, with the
// differences each form is known to make.
#include <gtest/gtest.h>

#include <random>

#include "bmfont/font.hpp"
#include "bmfont/invalidformatexception.hpp"
#include "bmfont/parsefnt.hpp"

namespace bmfont {
namespace {

class RandomFonts {
public:
    explicit RandomFonts(unsigned seed) : _rng(seed) {}

    template <typename T>
    T number() {
        return static_cast<T>(std::uniform_int_distribution<long long>(std::numeric_limits<T>::min(),
                                                                        std::numeric_limits<T>::max())(_rng));
    }

    // A name of bytes that each form keeps: no 0 byte (binary), no line end,
    // no white space at either end and no malformed start (text). Quotes,
    // backslashes, equals signs, blanks and UTF-8 are all in the mix.
    std::string name() {
        static const std::vector<std::string> pieces = {"a", "Z", "9", " ", "\"", "\\", "=", ".png", "\xC3\xB8",
                                                        "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\t", ",", "\xC2\xA0"};
        std::string s;
        const int n = std::uniform_int_distribution<int>(0, 12)(_rng);
        for (int i = 0; i < n; ++i) {
            s += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(_rng)];
        }
        // Both ends are letters, so trimming leaves the name as it is.
        return s.empty() ? s : "x" + s + "y";
    }

    Font font() {
        Font f;
        f.fileVersion = number<std::uint8_t>();
        f.info = {number<std::int16_t>(), number<std::uint8_t>(), number<std::uint8_t>(), number<std::uint16_t>(),
                  number<std::uint8_t>(), {number<std::uint8_t>(), number<std::uint8_t>(), number<std::uint8_t>(),
                  number<std::uint8_t>()}, {number<std::uint8_t>(), number<std::uint8_t>()}, name(),
                  number<std::uint8_t>()};
        f.common = {number<std::uint16_t>(), number<std::uint16_t>(), number<std::uint16_t>(), number<std::uint16_t>(),
                    0, number<std::uint8_t>(), number<std::uint8_t>(), number<std::uint8_t>(),
                    number<std::uint8_t>(), number<std::uint8_t>()};
        const int pages = std::uniform_int_distribution<int>(0, 4)(_rng);
        for (int i = 0; i < pages; ++i) {
            f.pages.push_back(name());
        }
        f.common.pages = static_cast<std::uint16_t>(pages + std::uniform_int_distribution<int>(0, 2)(_rng));
        const int chars = std::uniform_int_distribution<int>(0, 40)(_rng);
        for (int i = 0; i < chars; ++i) {
            f.chars.push_back({number<std::uint32_t>(), number<std::uint16_t>(), number<std::uint16_t>(),
                               number<std::uint16_t>(), number<std::uint16_t>(), number<std::int16_t>(),
                               number<std::int16_t>(), number<std::int16_t>(), number<std::uint8_t>(),
                               number<std::uint8_t>()});
        }
        const int kernings = std::uniform_int_distribution<int>(0, 20)(_rng);
        for (int i = 0; i < kernings; ++i) {
            f.kernings.push_back({number<std::uint32_t>(), number<std::uint32_t>(), number<std::int16_t>()});
        }
        f.type = static_cast<FontType>(std::uniform_int_distribution<int>(0, 3)(_rng));
        return f;
    }

private:
    std::mt19937 _rng;
};

TEST(RoundTripTest, BinaryFormKeepsEveryField) {
    RandomFonts random(1234);
    for (int i = 0; i < 200; ++i) {
        const Font written = random.font();
        Font expected = written;
        expected.type = FontType::binary;
        expected.fileVersion = 3;
        expected.pages.resize(written.common.pages);  // the stated count wins; extra names are empty
        const Font read = parseFnt(std::span<const std::uint8_t>(written.toBinary()));
        ASSERT_EQ(read, expected) << "font " << i;
    }
}

TEST(RoundTripTest, TextFormKeepsEveryFieldItCarries) {
    RandomFonts random(5678);
    for (int i = 0; i < 200; ++i) {
        const Font written = random.font();
        Font expected = written;
        expected.type = FontType::text;
        expected.fileVersion = 0;
        expected.info.charSet = 0;
        expected.info.bitField &= 0xF0;
        expected.common.bitField &= 0x01;
        expected.common.pages = static_cast<std::uint16_t>(written.pages.size());
        const Font read = parseFnt(written.toString());
        ASSERT_EQ(read, expected) << "font " << i << ":\n" << written.toString();
    }
}

TEST(RoundTripTest, EachFormReadsItsOwnOutputUnchanged) {
    // What one read gave, the other form's writer and reader keep exactly.
    RandomFonts random(91);
    for (int i = 0; i < 50; ++i) {
        const Font fromText = parseFnt(random.font().toString());
        Font viaBinary = parseFnt(std::span<const std::uint8_t>(fromText.toBinary()));
        viaBinary.type = FontType::text;
        viaBinary.fileVersion = 0;
        ASSERT_EQ(viaBinary, fromText) << "font " << i;
    }
}

}  // namespace
}  // namespace bmfont

namespace bmfont {
namespace {

// Found by fuzzing: quotes between the bytes of U+2028 hide the line end from
// the splitter, and the tokenizer joins it into the name; written back, the
// name splits its line, so that font does not survive the text form (the
// fuzz target leaves such names out of its text round trip).
TEST(RoundTripTest, LineEndJoinedByQuotesSplitsTheWrittenLine) {
    const std::string inputs[] = {
        "info face=a\xE2\"\x80\xA8\"b\n",
        std::string("info face=`\xE2\"\x80\xA8info face=\"a\\\"b\\\\c\" smooth\r\ncommon pages=7\r\n"
                    "page =i\0\x1B\0e=c\x1B\0", 74),
    };
    const std::string names[] = {"a\xE2\x80\xA8" "b", "`\xE2\x80\xA8info face=a\\b\\c"};
    for (std::size_t i = 0; i < 2; ++i) {
        const Font font = parseFnt(inputs[i]);
        EXPECT_EQ(font.info.fontName, names[i]);
        // The split line is refused or gives other data.
        bool survives = false;
        try {
            survives = parseFnt(font.toString()) == font;
        } catch (const InvalidFormatException&) {
        }
        EXPECT_FALSE(survives) << i;
    }
}

}  // namespace
}  // namespace bmfont
