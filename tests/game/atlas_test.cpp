// The cell mapping on both grids and the consistency of the sprite table.
#include "game/atlas.hpp"

#include <gtest/gtest.h>

namespace frostrun {
namespace {

TEST(Uv, SixteenGridKeepsAHundredthOfATexelInside) {
    const math::vec4 road = uv16(7, 0, 9, 4);
    // A 16-grid over 256 texels makes each cell 16 texels wide. Cells 7 to 9 span 7/16 = 0.4375 to
    // 9/16 = 0.5625, and each edge moves inwards by a hundredth of a texel.
    const double inset = 0.01 / 256.0;
    EXPECT_EQ(road.x(), static_cast<float>(0.4375 + inset));
    EXPECT_EQ(road.y(), static_cast<float>(inset));
    EXPECT_EQ(road.z(), static_cast<float>(0.5625 - inset));
    EXPECT_EQ(road.w(), static_cast<float>(0.25 - inset));
    EXPECT_GT(road.x(), 0.4375f);
    EXPECT_LT(road.z(), 0.5625f);
}

TEST(Uv, ThirtyTwoGridKeepsAWholeTexelInside) {
    const math::vec4 digit = uv32(8, 8, 9, 10);
    // On the 32-grid, 8/32 = 0.25 plus one texel (1/256) gives 0.25390625. The far edges 9/32 and
    // 10/32, less one texel, give 0.27734375 and 0.30859375.
    EXPECT_EQ(digit.x(), 0.25390625f);
    EXPECT_EQ(digit.y(), 0.25390625f);
    EXPECT_EQ(digit.z(), 0.27734375f);
    EXPECT_EQ(digit.w(), 0.30859375f);
}

TEST(Uv, TableEntriesUseTheirOwnGrid) {
    // SmallDigit0 shares the left edge of uv32's column 8.
    EXPECT_EQ(uv(spriteInfo(SpriteId::SmallDigit0)).x(), 0.25390625f);
    EXPECT_EQ(uv(spriteInfo(SpriteId::RoadTile)).x(), uv16(7, 0, 9, 4).x());
}

// The sizes are the cell rectangles at 16 units per 16-grid cell; a 32-grid
// sprite shows its cells less the one-texel inset on each side.
TEST(SpriteTable, SizesMatchTheCellsOnTheAtlas) {
    for (std::size_t i = 0; i < kSpriteCount; ++i) {
        const SpriteInfo& s = spriteTable[i];
        const CellRect& c = s.cells;
        SCOPED_TRACE(::testing::Message() << "sprite " << i);
        // The upper bound on cell coordinates depends on the sprite's grid.
        const int cells = s.grid == Grid::Cells16 ? 16 : 32;
        ASSERT_LT(c.left, c.right);
        ASSERT_LT(c.top, c.bottom);
        ASSERT_GE(c.left, 0);
        ASSERT_GE(c.top, 0);
        ASSERT_LE(c.right, cells);
        ASSERT_LE(c.bottom, cells);
        if (s.grid == Grid::Cells16) {
            EXPECT_EQ(s.width, 16.0f * static_cast<float>(c.right - c.left));
            EXPECT_EQ(s.height, 16.0f * static_cast<float>(c.bottom - c.top));
        } else {
            // A 32-grid cell is 8 units wide, less 2 for the texel inset on both sides, so a
            // one-cell sprite is 6 wide.
            EXPECT_EQ(s.width, 8.0f * static_cast<float>(c.right - c.left) - 2.0f);
            EXPECT_EQ(s.height, 8.0f * static_cast<float>(c.bottom - c.top) - 2.0f);
        }
    }
}

TEST(SpriteTable, ConsecutiveFamiliesWalkTheirCells) {
    struct Family {
        SpriteId first;
        int count;
        int dLeft, dTop;
    };
    // Member i of a family sits i·dLeft cells right of and i·dTop cells below the first member.
    const Family families[] = {
        {SpriteId::BigDigit0, 10, 0, 1}, {SpriteId::SmallDigit0, 10, 1, 0},
        {SpriteId::House0, 4, 0, 4},     {SpriteId::Legs0, 6, 1, 0},
        {SpriteId::Aim0, 5, 1, 0},
    };
    for (const Family& f : families) {
        const CellRect base = spriteInfo(f.first).cells;
        for (int i = 0; i < f.count; ++i) {
            const CellRect c = spriteInfo(nthSprite(f.first, i)).cells;
            EXPECT_EQ(c.left, base.left + i * f.dLeft);
            EXPECT_EQ(c.top, base.top + i * f.dTop);
        }
    }
    // Aim4 is the fifth aim sprite, one column each, so it ends at column 5.
    EXPECT_EQ(spriteInfo(SpriteId::Aim4).cells.right, 5);
    // BigDigit9 is nine rows below BigDigit0 and ends at row 15.
    EXPECT_EQ(spriteInfo(SpriteId::BigDigit9).cells.bottom, 15);
}

}  // namespace
}  // namespace frostrun
