// The sprite atlas: how "textures.png" is divided into cells, how a rectangle
// of cells becomes texture coordinates, and the table of every sprite the
// game draws (anchor offset, size and cells).
//
// The game's rules never touch graphics objects: they name sprites by
// `SpriteId` and read sizes from `spriteTable`. Start-up cuts one
// `vela::RectangleShape` per entry from the atlas texture (see canvas.hpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "math/vector.hpp"

namespace frostrun {

/// Every sprite, in the order start-up cuts them from the atlas.
enum class SpriteId : std::uint8_t {
    BigX,
    BigDigit0, BigDigit1, BigDigit2, BigDigit3, BigDigit4,
    BigDigit5, BigDigit6, BigDigit7, BigDigit8, BigDigit9,
    SmallX,
    SmallDigit0, SmallDigit1, SmallDigit2, SmallDigit3, SmallDigit4,
    SmallDigit5, SmallDigit6, SmallDigit7, SmallDigit8, SmallDigit9,
    RoadTile,
    LowerTargetInactive, LowerTargetActive, UpperTargetInactive, UpperTargetActive,
    House0, House1, House2, House3,
    Obstacle0, Obstacle1,
    PelkoHead, PelkoArms,
    Legs0, Legs1, Legs2, Legs3, Legs4, Legs5,
    FailedLegs, FailedArms,
    GameOverText, ScoreText, TweetButton, RetryButton, Present,
    Aim0, Aim1, Aim2, Aim3, Aim4,
};

inline constexpr std::size_t kSpriteCount = static_cast<std::size_t>(SpriteId::Aim4) + 1;

/// The two grids of the atlas: 16 × 16 cells for nearly everything, 32 × 32
/// cells for the small digit font.
enum class Grid : std::uint8_t { Cells16, Cells32 };

/// Cell edges of a rectangle on its grid (not x, y, width, height: a single
/// cell at column c, row r is {c, r, c + 1, r + 1}).
struct CellRect {
    std::int32_t left, top, right, bottom;
};

/// One entry of the sprite table. `position` is the offset of the sprite's
/// top-left corner from the anchor it is placed at; `size` is in logical units.
struct SpriteInfo {
    float positionX, positionY;
    float width, height;
    Grid grid;
    CellRect cells;
};

/// Texture coordinates (left, top, right, bottom) of a cell rectangle on the
/// 16-grid, each kept a hundredth of a texel (of a 256-pixel atlas) inside
/// its edge so that nearest filtering never picks the neighbouring cell.
math::vec4 uv16(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

/// The same on the 32-grid, inset by one whole texel of a 256-pixel atlas.
math::vec4 uv32(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

/// `uv16` or `uv32` for the grid of a table entry.
math::vec4 uv(const SpriteInfo& sprite);

/// The sprite table, indexed by `SpriteId`.
extern const std::array<SpriteInfo, kSpriteCount> spriteTable;

inline const SpriteInfo& spriteInfo(SpriteId id) {
    return spriteTable[static_cast<std::size_t>(id)];
}

/// The id `count` places after `first` (the digits, legs and aim frames are consecutive).
constexpr SpriteId nthSprite(SpriteId first, std::int32_t count) {
    return static_cast<SpriteId>(static_cast<std::int32_t>(first) + count);
}

}  // namespace frostrun
