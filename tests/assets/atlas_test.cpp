// The sprite atlas textures.png, loaded as the engine loads it, and checked
// as the game cuts it: its size and pixel format, a picture in every sprite's rectangle, the empty frame around each
// cell of the small font (the game shows only the inner part of those cells),
// no picture outside the rectangles, glyphs that keep inside their advance
// on a dark band, closed outlines under the obstacles, door targets that keep
// off the stoop below them, digits that can be told apart, and transparent
// texels that carry the colour of the picture beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/atlas.hpp"
#include "platform/exception.hpp"
#include "vela/rendering/bitmap.hpp"

namespace {

using frostrun::Grid;
using frostrun::SpriteId;
using frostrun::SpriteInfo;

constexpr int kAtlasSize = 256;

// Names for the messages, in the order of `SpriteId`.
constexpr const char* kNames[] = {
    "big x", "big 0", "big 1", "big 2", "big 3", "big 4", "big 5", "big 6", "big 7", "big 8",
    "big 9", "small x", "small 0", "small 1", "small 2", "small 3", "small 4", "small 5",
    "small 6", "small 7", "small 8", "small 9", "road tile", "lower target, inactive",
    "lower target, active", "upper target, inactive", "upper target, active", "house 0",
    "house 1", "house 2", "house 3", "obstacle 0", "obstacle 1", "Pelko's head",
    "Pelko's arms", "leg frame 0", "leg frame 1", "leg frame 2", "leg frame 3", "leg frame 4",
    "leg frame 5", "legs after the crash", "arms after the crash", "game-over caption",
    "score caption", "share button", "retry button", "present", "aim frame 0", "aim frame 1",
    "aim frame 2", "aim frame 3", "aim frame 4",
};
static_assert(std::size(kNames) == frostrun::kSpriteCount);

std::string name(std::size_t index) { return kNames[index]; }
std::string name(SpriteId id) { return name(static_cast<std::size_t>(id)); }

// Pixel rectangle, right and bottom edges excluded.
struct Box {
    int x0, y0, x1, y1;
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    bool intersects(const Box& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
};

// The whole cell rectangle in pixels.
Box cellBox(const SpriteInfo& s) {
    const int unit = kAtlasSize / (s.grid == Grid::Cells16 ? 16 : 32);
    return {s.cells.left * unit, s.cells.top * unit, s.cells.right * unit, s.cells.bottom * unit};
}
Box cellBox(SpriteId id) { return cellBox(frostrun::spriteInfo(id)); }

// What the game samples: the 32-grid's texture rectangles sit one pixel
// inside each edge; the 16-grid's a hundredth of a pixel, which is no pixel.
Box shownBox(const SpriteInfo& s) {
    Box b = cellBox(s);
    if (s.grid == Grid::Cells32) b = {b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1};
    return b;
}
Box shownBox(SpriteId id) { return shownBox(frostrun::spriteInfo(id)); }

bool isSmallXInCaption(std::size_t a, std::size_t b) {
    const auto x = static_cast<std::size_t>(SpriteId::SmallX);
    const auto caption = static_cast<std::size_t>(SpriteId::GameOverText);
    return (a == x && b == caption) || (a == caption && b == x);
}

// The game's sprite table: the only rectangles that meet are the small x's
// cell and the game-over caption, which holds it whole in its top-right
// corner. Every other check below relies on this.
TEST(AtlasSpriteTable, OnlyTheSmallXCellLiesInsideAnotherSprite) {
    const auto& table = frostrun::spriteTable;
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            const bool meet = cellBox(table[i]).intersects(cellBox(table[j]));
            EXPECT_EQ(meet, isSmallXInCaption(i, j)) << name(i) << " and " << name(j);
        }
    }
    const Box caption = cellBox(SpriteId::GameOverText);
    const Box x = cellBox(SpriteId::SmallX);
    EXPECT_EQ(x.x1, caption.x1);
    EXPECT_EQ(x.y0, caption.y0);
}

class Atlas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        try {
            _atlas.emplace(vela::Bitmap::load(FROSTRUN_ATLAS_PNG));
        } catch (const platform::Exception& e) {
            _error = e.what();
        }
    }
    static void TearDownTestSuite() { _atlas.reset(); }
    void SetUp() override {
        ASSERT_TRUE(_atlas.has_value()) << FROSTRUN_ATLAS_PNG << ": " << _error;
        ASSERT_EQ(_atlas->width(), kAtlasSize);
        ASSERT_EQ(_atlas->height(), kAtlasSize);
        ASSERT_EQ(_atlas->surface()->format->BytesPerPixel, 4);
    }

    static std::array<std::uint8_t, 4> rgba(int x, int y) { return _atlas->getPixelRGBA(x, y); }
    static std::uint8_t alpha(int x, int y) { return rgba(x, y)[3]; }

    static std::vector<std::array<std::uint8_t, 4>> block(const Box& b) {
        std::vector<std::array<std::uint8_t, 4>> pixels;
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) pixels.push_back(rgba(x, y));
        }
        return pixels;
    }

    static std::optional<vela::Bitmap> _atlas;
    static std::string _error;
};

std::optional<vela::Bitmap> Atlas::_atlas;
std::string Atlas::_error;

TEST_F(Atlas, IsA256By256ImageWithFourBytesPerPixel) {
    const SDL_Surface* surface = _atlas->surface();
    EXPECT_EQ(surface->w, 256);
    EXPECT_EQ(surface->h, 256);
    EXPECT_EQ(surface->format->BytesPerPixel, 4);
    EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(surface->format->format));
}

TEST_F(Atlas, EverySpriteRectangleHoldsOpaquePixels) {
    for (std::size_t i = 0; i < frostrun::kSpriteCount; ++i) {
        const Box b = shownBox(frostrun::spriteTable[i]);
        int opaque = 0;
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) opaque += alpha(x, y) == 255;
        }
        EXPECT_GT(opaque, 0) << name(i) << " is empty";
    }
}

TEST_F(Atlas, FrameOfEverySmallFontCellIsTransparent) {
    for (std::size_t i = 0; i < frostrun::kSpriteCount; ++i) {
        const SpriteInfo& s = frostrun::spriteTable[i];
        if (s.grid != Grid::Cells32) continue;
        const Box cell = cellBox(s), shown = shownBox(s);
        for (int y = cell.y0; y < cell.y1; ++y) {
            for (int x = cell.x0; x < cell.x1; ++x) {
                if (shown.contains(x, y)) continue;
                EXPECT_EQ(alpha(x, y), 0) << name(i) << " frame at (" << x << ", " << y << ")";
            }
        }
    }
}

// With the rectangles disjoint but for the small x in the caption, a picture
// that overlaps another must stray outside its own rectangle; and the caption
// keeps clear of the small x's whole cell.
TEST_F(Atlas, NoPictureLiesOutsideItsRectangle) {
    const Box smallXCell = cellBox(SpriteId::SmallX);
    const Box smallXShown = shownBox(SpriteId::SmallX);
    for (int y = 0; y < kAtlasSize; ++y) {
        for (int x = 0; x < kAtlasSize; ++x) {
            if (alpha(x, y) == 0) continue;
            bool inside = false;
            for (const SpriteInfo& s : frostrun::spriteTable) inside = inside || shownBox(s).contains(x, y);
            EXPECT_TRUE(inside) << "stray pixel at (" << x << ", " << y << ")";
            if (smallXCell.contains(x, y)) {
                EXPECT_TRUE(smallXShown.contains(x, y)) << "(" << x << ", " << y << ")";
            }
        }
    }
}

TEST_F(Atlas, RoadTileCoversTheGrassEverywhere) {
    const Box road = shownBox(SpriteId::RoadTile);
    for (int y = road.y0; y < road.y1; ++y) {
        for (int x = road.x0; x < road.x1; ++x) {
            EXPECT_EQ(alpha(x, y), 255) << "(" << x << ", " << y << ")";
        }
    }
}

// A big glyph is drawn 2 units left of its pen and the pen advances 12: a
// pixel outside columns 2 to 13 of the cell would run into its neighbours.
TEST_F(Atlas, BigGlyphsKeepInsideTheirAdvance) {
    for (int n = 0; n <= 10; ++n) {
        const SpriteId id = frostrun::nthSprite(SpriteId::BigX, n);
        const Box b = shownBox(id);
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) {
                const int column = x - b.x0;
                if (column >= 2 && column < 14) continue;
                EXPECT_EQ(alpha(x, y), 0) << name(id) << " at column " << column << ", row " << y - b.y0;
            }
        }
    }
}

// The hit counter and the panel's points stand on the see-through dark band
// of the score caption, so that they read over a blue roof as over grass:
// every texel of a big glyph's advance (columns 2 to 13) is ink or that
// band. As the band is exactly one advance wide, a number's bands join
// without a gap or a doubly dark overlap.
TEST_F(Atlas, BigGlyphsStandOnTheCaptionsBand) {
    const Box caption = shownBox(SpriteId::ScoreText);
    const auto band = rgba(caption.x0, caption.y0 + 7);  // its left edge, beside the S
    ASSERT_GT(band[3], 0);
    ASSERT_LT(band[3], 255);
    for (int n = 0; n <= 10; ++n) {
        const SpriteId id = frostrun::nthSprite(SpriteId::BigX, n);
        const Box b = shownBox(id);
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0 + 2; x < b.x0 + 14; ++x) {
                const auto texel = rgba(x, y);
                EXPECT_TRUE(texel[3] == 255 || texel == band)
                    << name(id) << " at column " << x - b.x0 << ", row " << y - b.y0 << " has alpha "
                    << int(texel[3]) << ", neither ink nor the band";
            }
        }
    }
}

// An obstacle's outline is closed along its foot: the lowest row that holds
// ink is ink from its first texel to its last (a see-through shadow there
// would open a gap in the outline).
TEST_F(Atlas, ObstaclesStandOnAClosedOutline) {
    for (SpriteId id : {SpriteId::Obstacle0, SpriteId::Obstacle1}) {
        const Box b = shownBox(id);
        int foot = -1;
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) foot = alpha(x, y) == 255 ? y : foot;
        }
        ASSERT_GE(foot, 0) << name(id);
        int first = b.x1, last = b.x0 - 1;
        for (int x = b.x0; x < b.x1; ++x) {
            if (alpha(x, foot) != 255) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
        for (int x = first; x <= last; ++x) {
            EXPECT_EQ(alpha(x, foot), 255) << name(id) << " has a gap in its foot at column " << x - b.x0;
        }
    }
}

// A lower target is drawn over its house: beside most houses the rows under
// the door's step fall on the sidewalk, but the brick house (its targets 32
// higher) has its stoop there, which must keep its own colours. Both door
// pictures therefore end with the step; the waiting door's light falls on
// the step itself.
TEST_F(Atlas, LowerTargetsPaintNothingBelowTheirStep) {
    const Box served = shownBox(SpriteId::LowerTargetInactive);
    int step = -1;  // the served door's last painted row: the step's outline
    for (int y = served.y0; y < served.y1; ++y) {
        for (int x = served.x0; x < served.x1; ++x) step = alpha(x, y) > 0 ? y - served.y0 : step;
    }
    ASSERT_GE(step, 0);
    for (SpriteId id : {SpriteId::LowerTargetInactive, SpriteId::LowerTargetActive}) {
        const Box b = shownBox(id);
        for (int y = b.y0 + step + 1; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) {
                EXPECT_EQ(alpha(x, y), 0) << name(id) << " paints below its step at column " << x - b.x0
                                          << ", row " << y - b.y0;
            }
        }
    }
}

// The sprite whose cell holds the pixel: the smallest cell around it (the
// small x's, not the caption's), or -1 outside every cell.
std::vector<int> cellOwners() {
    std::vector<int> owners(kAtlasSize * kAtlasSize, -1);
    std::vector<int> areas(owners.size(), 0);
    for (std::size_t i = 0; i < frostrun::kSpriteCount; ++i) {
        const Box b = cellBox(frostrun::spriteTable[i]);
        const int area = (b.x1 - b.x0) * (b.y1 - b.y0);
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * kAtlasSize + x);
                if (owners[at] < 0 || area < areas[at]) {
                    owners[at] = static_cast<int>(i);
                    areas[at] = area;
                }
            }
        }
    }
    return owners;
}

// Smooth scaling mixes the texels on both sides of a sprite's edge, colour
// and alpha alike: a transparent texel beside a picture must carry the colour
// of its nearest painted neighbour in the same cell (outside every cell: of
// any sprite), not black and not the colour of a sprite next door.
TEST_F(Atlas, TransparentTexelsBesideAPictureCarryItsColour) {
    const std::vector<int> owners = cellOwners();
    auto owner = [&](int x, int y) { return owners[static_cast<std::size_t>(y * kAtlasSize + x)]; };
    int checked = 0, wrong = 0;
    std::string first;
    for (int y = 0; y < kAtlasSize; ++y) {
        for (int x = 0; x < kAtlasSize; ++x) {
            const auto texel = rgba(x, y);
            if (texel[3] != 0) continue;
            const int home = owner(x, y);
            int nearest = 3;  // squared distance; the 8 neighbours are at 1 or 2
            std::vector<std::array<std::uint8_t, 4>> colours;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= kAtlasSize || ny >= kAtlasSize) continue;
                    if (alpha(nx, ny) == 0 || (home >= 0 && owner(nx, ny) != home)) continue;
                    const int d = dx * dx + dy * dy;
                    if (d < nearest) {
                        nearest = d;
                        colours.clear();
                    }
                    if (d == nearest) colours.push_back(rgba(nx, ny));
                }
            }
            if (colours.empty()) continue;
            ++checked;
            const bool found = std::any_of(colours.begin(), colours.end(), [&](const auto& c) {
                return c[0] == texel[0] && c[1] == texel[1] && c[2] == texel[2];
            });
            if (!found && wrong++ == 0) {
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") in the cell of " +
                        (home >= 0 ? name(static_cast<std::size_t>(home)) : std::string("no sprite")) +
                        " has colour " + std::to_string(texel[0]) + ", " + std::to_string(texel[1]) + ", " +
                        std::to_string(texel[2]);
            }
        }
    }
    EXPECT_GT(checked, 1000) << "hardly any transparent texel lies beside a picture";
    EXPECT_EQ(wrong, 0) << wrong << " of " << checked << " transparent texels beside a picture "
                        << "do not carry its colour; the first: " << first;
}

TEST_F(Atlas, DigitsOfEachFontDifferFromOneAnother) {
    for (SpriteId zero : {SpriteId::BigDigit0, SpriteId::SmallDigit0}) {
        for (int i = 0; i < 10; ++i) {
            for (int j = i + 1; j < 10; ++j) {
                const SpriteId a = frostrun::nthSprite(zero, i), b = frostrun::nthSprite(zero, j);
                EXPECT_NE(block(shownBox(a)), block(shownBox(b)))
                    << name(a) << " and " << name(b) << " look the same";
            }
        }
    }
}

}  // namespace
