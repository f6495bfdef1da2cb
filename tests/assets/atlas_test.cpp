// The sprite atlas textures.png as the game cuts it: its size and pixel
// format, a picture in every sprite's rectangle, the empty frame around each
// cell of the small font (the game shows only the inner part of those cells),
// no picture outside the rectangles, glyphs that keep inside their advance,
// and digits that can be told apart.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kAtlasSize = 256;

// A sprite's cell rectangle on its grid: cell edges left, top, right, bottom,
// on the 16-grid (16 px a cell) or the 32-grid (8 px a cell).
struct SpriteCells {
    const char* name;
    int grid;
    int left, top, right, bottom;
};

// Pixel rectangle, right and bottom edges excluded.
struct Box {
    int x0, y0, x1, y1;
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    bool intersects(const Box& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
};

// Every sprite the game cuts from the atlas.
const std::vector<SpriteCells>& spriteTable() {
    static const std::vector<SpriteCells> table = [] {
        std::vector<SpriteCells> t = {
            {"road tile", 16, 7, 0, 9, 4},
            {"lower target, inactive", 16, 14, 3, 15, 6},
            {"lower target, active", 16, 14, 0, 16, 3},
            {"upper target, inactive", 16, 14, 6, 15, 7},
            {"upper target, active", 16, 15, 6, 16, 7},
            {"obstacle 0", 16, 5, 1, 7, 2},
            {"obstacle 1", 16, 6, 2, 7, 3},
            {"Pelko's head", 16, 0, 0, 2, 2},
            {"Pelko's arms", 16, 2, 0, 5, 2},
            {"legs after the crash", 16, 5, 3, 7, 4},
            {"arms after the crash", 16, 1, 4, 4, 5},
            {"game-over caption", 16, 1, 5, 8, 6},
            {"score caption", 16, 1, 6, 5, 7},
            {"share button", 16, 1, 7, 5, 8},
            {"retry button", 16, 5, 7, 9, 8},
            {"present", 16, 5, 0, 6, 1},
            {"big x", 16, 0, 15, 1, 16},
            {"small x", 32, 15, 10, 16, 11},
        };
        static const char* const houses[] = {"house 0", "house 1", "house 2", "house 3"};
        for (int k = 0; k < 4; ++k) t.push_back({houses[k], 16, 9, 4 * k, 14, 4 * k + 4});
        static const char* const legs[] = {"leg frame 0", "leg frame 1", "leg frame 2",
                                           "leg frame 3", "leg frame 4", "leg frame 5"};
        for (int i = 0; i < 6; ++i) t.push_back({legs[i], 16, i, 2, i + 1, 3});
        static const char* const aims[] = {"aim frame 0", "aim frame 1", "aim frame 2",
                                           "aim frame 3", "aim frame 4"};
        for (int i = 0; i < 5; ++i) t.push_back({aims[i], 16, i, 3, i + 1, 4});
        static const char* const big[] = {"big 0", "big 1", "big 2", "big 3", "big 4",
                                          "big 5", "big 6", "big 7", "big 8", "big 9"};
        for (int n = 0; n < 10; ++n) t.push_back({big[n], 16, 0, n + 5, 1, n + 6});
        static const char* const small[] = {"small 0", "small 1", "small 2", "small 3",
                                            "small 4", "small 5", "small 6", "small 7",
                                            "small 8", "small 9"};
        for (int n = 0; n < 10; ++n) t.push_back({small[n], 32, n + 8, 8, n + 9, 10});
        return t;
    }();
    return table;
}

const SpriteCells& sprite(const std::string& name) {
    for (const SpriteCells& s : spriteTable()) {
        if (name == s.name) return s;
    }
    throw std::out_of_range("no sprite named " + name);
}

// The whole cell rectangle in pixels.
Box cellBox(const SpriteCells& s) {
    const int unit = kAtlasSize / s.grid;
    return {s.left * unit, s.top * unit, s.right * unit, s.bottom * unit};
}

// What the game samples: the 32-grid's texture rectangles sit one pixel
// inside each edge; the 16-grid's a hundredth of a pixel, which is no pixel.
Box shownBox(const SpriteCells& s) {
    Box b = cellBox(s);
    if (s.grid == 32) b = {b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1};
    return b;
}

bool isSmallXInCaption(const SpriteCells& a, const SpriteCells& b) {
    const std::string x = "small x", caption = "game-over caption";
    return (a.name == x && b.name == caption) || (a.name == caption && b.name == x);
}

// The sprite table itself: the only rectangles that meet are the small x's
// cell and the game-over caption, which holds it whole in its top-right corner.
TEST(AtlasSpriteTable, OnlyTheSmallXCellLiesInsideAnotherSprite) {
    const auto& table = spriteTable();
    for (size_t i = 0; i < table.size(); ++i) {
        for (size_t j = i + 1; j < table.size(); ++j) {
            const bool meet = cellBox(table[i]).intersects(cellBox(table[j]));
            EXPECT_EQ(meet, isSmallXInCaption(table[i], table[j]))
                << table[i].name << " and " << table[j].name;
        }
    }
    const Box caption = cellBox(sprite("game-over caption"));
    const Box x = cellBox(sprite("small x"));
    EXPECT_EQ(x.x1, caption.x1);
    EXPECT_EQ(x.y0, caption.y0);
}

class Atlas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _loaded = IMG_Load(FROSTRUN_ATLAS_PNG);
        if (_loaded != nullptr) {
            _rgba = SDL_ConvertSurfaceFormat(_loaded, SDL_PIXELFORMAT_RGBA32, 0);
        }
    }
    static void TearDownTestSuite() {
        SDL_FreeSurface(_rgba);
        SDL_FreeSurface(_loaded);
        _rgba = _loaded = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(_loaded, nullptr) << FROSTRUN_ATLAS_PNG << ": " << IMG_GetError();
        ASSERT_NE(_rgba, nullptr) << SDL_GetError();
        ASSERT_EQ(_rgba->w, kAtlasSize);
        ASSERT_EQ(_rgba->h, kAtlasSize);
    }

    static std::array<std::uint8_t, 4> rgba(int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(_rgba->pixels) + y * _rgba->pitch;
        const std::uint8_t* p = row + 4 * x;
        return {p[0], p[1], p[2], p[3]};
    }
    static std::uint8_t alpha(int x, int y) { return rgba(x, y)[3]; }

    static std::vector<std::array<std::uint8_t, 4>> block(const Box& b) {
        std::vector<std::array<std::uint8_t, 4>> pixels;
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) pixels.push_back(rgba(x, y));
        }
        return pixels;
    }

    static SDL_Surface* _loaded;
    static SDL_Surface* _rgba;
};

SDL_Surface* Atlas::_loaded = nullptr;
SDL_Surface* Atlas::_rgba = nullptr;

TEST_F(Atlas, IsA256By256ImageWithFourBytesPerPixel) {
    EXPECT_EQ(_loaded->w, 256);
    EXPECT_EQ(_loaded->h, 256);
    EXPECT_EQ(_loaded->format->BytesPerPixel, 4);
    EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(_loaded->format->format));
}

TEST_F(Atlas, EverySpriteRectangleHoldsOpaquePixels) {
    for (const SpriteCells& s : spriteTable()) {
        const Box b = shownBox(s);
        int opaque = 0;
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) opaque += alpha(x, y) == 255;
        }
        EXPECT_GT(opaque, 0) << s.name << " is empty";
    }
}

TEST_F(Atlas, FrameOfEverySmallFontCellIsTransparent) {
    for (const SpriteCells& s : spriteTable()) {
        if (s.grid != 32) continue;
        const Box cell = cellBox(s), shown = shownBox(s);
        for (int y = cell.y0; y < cell.y1; ++y) {
            for (int x = cell.x0; x < cell.x1; ++x) {
                if (shown.contains(x, y)) continue;
                EXPECT_EQ(alpha(x, y), 0) << s.name << " frame at (" << x << ", " << y << ")";
            }
        }
    }
}

// With the rectangles disjoint but for the small x in the caption, a picture
// that overlaps another must stray outside its own rectangle; and the caption
// keeps clear of the small x's whole cell.
TEST_F(Atlas, NoPictureLiesOutsideItsRectangle) {
    const Box smallXCell = cellBox(sprite("small x"));
    const Box smallXShown = shownBox(sprite("small x"));
    for (int y = 0; y < kAtlasSize; ++y) {
        for (int x = 0; x < kAtlasSize; ++x) {
            if (alpha(x, y) == 0) continue;
            bool inside = false;
            for (const SpriteCells& s : spriteTable()) inside = inside || shownBox(s).contains(x, y);
            EXPECT_TRUE(inside) << "stray pixel at (" << x << ", " << y << ")";
            if (smallXCell.contains(x, y)) {
                EXPECT_TRUE(smallXShown.contains(x, y)) << "(" << x << ", " << y << ")";
            }
        }
    }
}

TEST_F(Atlas, RoadTileCoversTheGrassEverywhere) {
    const Box road = shownBox(sprite("road tile"));
    for (int y = road.y0; y < road.y1; ++y) {
        for (int x = road.x0; x < road.x1; ++x) {
            EXPECT_EQ(alpha(x, y), 255) << "(" << x << ", " << y << ")";
        }
    }
}

// A big glyph is drawn 2 units left of its pen and the pen advances 12: a
// pixel outside columns 2 to 13 of the cell would run into its neighbours.
TEST_F(Atlas, BigGlyphsKeepInsideTheirAdvance) {
    for (const SpriteCells& s : spriteTable()) {
        const std::string name = s.name;
        if (name.rfind("big ", 0) != 0) continue;
        const Box b = shownBox(s);
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) {
                const int column = x - b.x0;
                if (column >= 2 && column < 14) continue;
                EXPECT_EQ(alpha(x, y), 0) << name << " at column " << column << ", row " << y - b.y0;
            }
        }
    }
}

TEST_F(Atlas, DigitsOfEachFontDifferFromOneAnother) {
    for (const char* font : {"big ", "small "}) {
        for (int i = 0; i < 10; ++i) {
            for (int j = i + 1; j < 10; ++j) {
                const auto a = block(shownBox(sprite(font + std::to_string(i))));
                const auto b = block(shownBox(sprite(font + std::to_string(j))));
                EXPECT_NE(a, b) << font << i << " and " << font << j << " look the same";
            }
        }
    }
}

}  // namespace
