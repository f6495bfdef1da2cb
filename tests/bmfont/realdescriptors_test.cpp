// Descriptors as generator tools write them (tests/bmfont/data, made from
// the published layout by make_descriptors.py): a text one with aligned
// columns and CR LF line ends, and its binary twin. Several pages, kerning
// pairs, a face name and page names with blanks, glyphs beyond the BMP.
#include <gtest/gtest.h>

#include "bmfont/parsefnt.hpp"
#include "platform/file.hpp"

namespace bmfont {
namespace {

Font read(const char* name) {
    return parseFnt(platform::readFile(platform::joinPath(BMFONT_TEST_DATA, name)));
}

void expectFrostSans(const Font& font) {
    EXPECT_EQ(font.info, (Font::Info{-32, 0xD0, 0, 100, 1, {0, 1, 0, 1}, {1, 1}, "Frost Sans Bold", 0}));
    EXPECT_EQ(font.common, (Font::Common{32, 26, 128, 64, 2, 0, 1, 0, 0, 0}));
    EXPECT_EQ(font.pages, (std::vector<std::string>{"frost sans_0.png", "frost sans_1.png"}));
    ASSERT_EQ(font.chars.size(), 8u);
    EXPECT_EQ(font.getChar('A'), (Font::Char{65, 2, 2, 19, 22, -1, 4, 17, 0, 15}));
    EXPECT_EQ(font.getChar(U'\u20AC').page, 1);
    EXPECT_EQ(font.getChar(0x1F300), (Font::Char{127744, 39, 1, 24, 24, 0, 3, 26, 1, 15}));
    EXPECT_EQ(font.getChar('B').id, 0xFFFFu);
    EXPECT_EQ(font.kernings.size(), 3u);
    EXPECT_EQ(font.getKerning('A', 'V'), -2);
    EXPECT_EQ(font.getKerning('T', 'a'), -3);
    EXPECT_EQ(font.getKerning('V', 'A'), 0);
}

TEST(RealDescriptorTest, TextDescriptor) {
    const Font font = read("frost_text.fnt");
    EXPECT_EQ(font.type, FontType::text);
    expectFrostSans(font);
}

TEST(RealDescriptorTest, BinaryDescriptor) {
    const Font font = read("frost_binary.fnt");
    EXPECT_EQ(font.type, FontType::binary);
    EXPECT_EQ(font.fileVersion, 3);
    expectFrostSans(font);
}

TEST(RealDescriptorTest, BinaryWriterReproducesTheBinaryFile) {
    const std::string file = platform::readFile(platform::joinPath(BMFONT_TEST_DATA, "frost_binary.fnt"));
    const std::vector<std::uint8_t> written = read("frost_text.fnt").toBinary();
    EXPECT_EQ(std::string(written.begin(), written.end()), file);
}

}  // namespace
}  // namespace bmfont
