// The sprite table and the cell-to-texture-coordinate mapping.
#include "game/atlas.hpp"

namespace frostrun {

namespace {

// One coordinate: the edge over the cell count plus or minus the inset, taken
// in extended precision and rounded to double; the vec4 constructor then
// rounds each double to float.
double edge(std::int32_t cell, long double cells, long double inset) {
    // For example, cell 15 on the 16-grid gives 0.9375390625 with the inset added and 0.9374609375
    // with it negated.
    return static_cast<double>(static_cast<long double>(cell) / cells + inset);
}

math::vec4 cellsToUv(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                     double cells, double inset) {
    const long double n = cells;
    const long double in = inset;
    // Right and bottom take the negated inset, so the rectangle shrinks inward on all sides: BigX
    // maps to about (0.000039, 0.937539, 0.062461, 0.999961).
    return math::vec4(edge(left, n, in), edge(top, n, in), edge(right, n, -in), edge(bottom, n, -in));
}

constexpr double kInset16 = 0.01 / 256.0;
// A 32-grid cell is 8 texels of the 256-pixel atlas, so this one-texel inset leaves 6 per cell:
// SmallX is 6 wide and the two-row digits are 14 tall.
constexpr double kInset32 = 1.0 / 256.0;

// On the 16-grid the sizes passed here are 16 units per cell, e.g. the road tile is 32 × 64 over 2
// × 4 cells.
constexpr SpriteInfo cell16(float px, float py, float w, float h, CellRect cells) {
    return SpriteInfo{px, py, w, h, Grid::Cells16, cells};
}
constexpr SpriteInfo cell32(float px, float py, float w, float h, CellRect cells) {
    return SpriteInfo{px, py, w, h, Grid::Cells32, cells};
}

constexpr std::array<SpriteInfo, kSpriteCount> makeTable() {
    std::array<SpriteInfo, kSpriteCount> t{};
    auto at = [&t](SpriteId id) -> SpriteInfo& { return t[static_cast<std::size_t>(id)]; };
    at(SpriteId::BigX) = cell16(-2, -16, 16, 16, {0, 15, 1, 16});
    for (std::int32_t n = 0; n < 10; ++n) {
        // Big digits stack down column 0: digit n spans rows n + 5 to n + 6, so 3 is {0, 8, 1, 9}
        // and BigX at row 15 sits just below 9.
        at(nthSprite(SpriteId::BigDigit0, n)) = cell16(-2, -16, 16, 16, {0, n + 5, 1, n + 6});
    }
    at(SpriteId::SmallX) = cell32(0, -6, 6, 6, {15, 10, 16, 11});
    for (std::int32_t n = 0; n < 10; ++n) {
        // Small digits on the 32-grid: digit n takes column n + 8 and rows 8 to 10, e.g. 9 is {17,
        // 8, 18, 10}.
        at(nthSprite(SpriteId::SmallDigit0, n)) = cell32(0, -10, 6, 14, {n + 8, 8, n + 9, 10});
    }
    at(SpriteId::RoadTile) = cell16(0, 64, 32, 64, {7, 0, 9, 4});
    at(SpriteId::LowerTargetInactive) = cell16(-8, -32, 16, 48, {14, 3, 15, 6});
    at(SpriteId::LowerTargetActive) = cell16(-8, -32, 32, 48, {14, 0, 16, 3});
    at(SpriteId::UpperTargetInactive) = cell16(-8, -8, 16, 16, {14, 6, 15, 7});
    at(SpriteId::UpperTargetActive) = cell16(-8, -8, 16, 16, {15, 6, 16, 7});
    for (std::int32_t k = 0; k < 4; ++k) {
        // Houses share columns 9 to 14, and each is four rows tall: House2 is {9, 8, 14, 12}.
        at(nthSprite(SpriteId::House0, k)) = cell16(0, 0, 80, 64, {9, 4 * k, 14, 4 * k + 4});
    }
    at(SpriteId::Obstacle0) = cell16(-24, -8, 32, 16, {5, 1, 7, 2});
    at(SpriteId::Obstacle1) = cell16(-8, -8, 16, 16, {6, 2, 7, 3});
    at(SpriteId::PelkoHead) = cell16(0, 0, 32, 32, {0, 0, 2, 2});
    at(SpriteId::PelkoArms) = cell16(0, 0, 48, 32, {2, 0, 5, 2});
    for (std::int32_t i = 0; i < 6; ++i) {
        // All six leg frames share one anchor offset, so swapping frames keeps the legs in place;
        // frame i is column i of row 2.
        at(nthSprite(SpriteId::Legs0, i)) = cell16(16, 31, 16, 16, {i, 2, i + 1, 3});
    }
    at(SpriteId::FailedLegs) = cell16(16, 31, 32, 16, {5, 3, 7, 4});
    at(SpriteId::FailedArms) = cell16(0, 16, 48, 16, {1, 4, 4, 5});
    at(SpriteId::GameOverText) = cell16(-56, -32, 112, 16, {1, 5, 8, 6});
    at(SpriteId::ScoreText) = cell16(-64, -8, 64, 16, {1, 6, 5, 7});
    at(SpriteId::TweetButton) = cell16(0, 0, 64, 16, {1, 7, 5, 8});
    at(SpriteId::RetryButton) = cell16(0, 0, 64, 16, {5, 7, 9, 8});
    at(SpriteId::Present) = cell16(-8, -16, 16, 16, {5, 0, 6, 1});
    for (std::int32_t i = 0; i < 5; ++i) {
        // Aim frames are columns 0 to 4 of row 3, each one 16 × 16 cell.
        at(nthSprite(SpriteId::Aim0, i)) = cell16(-8, -8, 16, 16, {i, 3, i + 1, 4});
    }
    return t;
}

}  // namespace

const std::array<SpriteInfo, kSpriteCount> spriteTable = makeTable();

math::vec4 uv16(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return cellsToUv(left, top, right, bottom, 16.0, kInset16);
}

math::vec4 uv32(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return cellsToUv(left, top, right, bottom, 32.0, kInset32);
}

math::vec4 uv(const SpriteInfo& sprite) {
    const CellRect& c = sprite.cells;
    return sprite.grid == Grid::Cells16 ? uv16(c.left, c.top, c.right, c.bottom)
                                        : uv32(c.left, c.top, c.right, c.bottom);
}

}  // namespace frostrun
