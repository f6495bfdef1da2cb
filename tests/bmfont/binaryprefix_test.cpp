// The binary reader on data that ends early, at every byte: what each prefix
// of a written descriptor gives follows from the layout alone (the fixed info
// fields need all 14 bytes and the name keeps what there is of it, common
// needs its 15, a page name needs its 0 byte, a record all its bytes).
#include <gtest/gtest.h>

#include "bmfont/parsefnt.hpp"

namespace bmfont {
namespace {

Font sample() {
    Font f;
    f.info = {.fontSize = -12, .bitField = 0xC1, .charSet = 2, .stretchH = 100, .aa = 1,
              .padding = {1, 2, 3, 4}, .spacing = {5, 6}, .fontName = "Frost", .outline = 7};
    f.common = {14, 11, 256, 128, 3, 1, 2, 3, 4, 5};
    f.pages = {"a.png", "", "page two.png"};
    for (std::uint32_t i = 0; i < 4; ++i) {
        f.chars.push_back({0x41 + i, static_cast<std::uint16_t>(i * 300), 7, 8, 9, -3, 4, 10, 2, 15});
    }
    f.kernings = {{0x41, 0x42, -2}, {0x42, 0x43, 300}, {0x4E00, 0x41, -32768}};
    return f;
}

TEST(BinaryPrefixTest, EveryPrefixGivesWhatIsCompleteInIt) {
    const Font full = sample();
    const std::vector<std::uint8_t> bytes = full.toBinary();
    // Where each block's payload begins: after the file header and each block header.
    const std::size_t info = 4 + 5;
    const std::size_t common = info + 14 + full.info.fontName.size() + 1 + 5;
    const std::size_t pages = common + 15 + 5;
    std::size_t pagesSize = 0;
    for (const std::string& page : full.pages) {
        pagesSize += page.size() + 1;
    }
    const std::size_t chars = pages + pagesSize + 5;
    const std::size_t kernings = chars + 20 * full.chars.size() + 5;
    ASSERT_EQ(bytes.size(), kernings + 10 * full.kernings.size());

    for (std::size_t n = 4; n <= bytes.size(); ++n) {
        Font expected;
        expected.type = FontType::binary;
        expected.fileVersion = 3;
        if (n >= info + 14) {
            expected.info = full.info;
            expected.info.fontName = full.info.fontName.substr(0, n - (info + 14));
        }
        if (n >= common + 15) {
            expected.common = full.common;
            expected.pages.resize(full.common.pages);
        }
        for (std::size_t i = 0, end = pages; i < full.pages.size(); ++i) {
            end += full.pages[i].size() + 1;
            if (n >= end) {
                expected.pages[i] = full.pages[i];
            }
        }
        for (std::size_t i = 0; i < full.chars.size() && n >= chars + 20 * (i + 1); ++i) {
            expected.chars.push_back(full.chars[i]);
        }
        for (std::size_t i = 0; i < full.kernings.size() && n >= kernings + 10 * (i + 1); ++i) {
            expected.kernings.push_back(full.kernings[i]);
        }
        const Font read = parseFnt(std::span<const std::uint8_t>(bytes.data(), n));
        ASSERT_EQ(read, expected) << "the first " << n << " bytes";
    }
}

}  // namespace
}  // namespace bmfont
