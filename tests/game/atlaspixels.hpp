// Comparing drawn pixels with the atlas: an opaque texel of a sprite must
// show unchanged wherever the game draws that sprite (nearest filtering).
#pragma once

#include <SDL2/SDL_surface.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "game/atlas.hpp"
#include "vela/rendering/bitmap.hpp"

namespace frostrun::testing {

inline const std::string kAtlasFile = std::string(FROSTRUN_SOURCE_DIR) + "/assets/textures.png";

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool sameColour(const Rgba& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline constexpr Rgba kGrass{67, 164, 46, 255};

/// The atlas image as loaded from its file.
class AtlasImage {
public:
    AtlasImage() : _bitmap(vela::Bitmap::load(kAtlasFile)) {}
    int width() const { return _bitmap.surface()->w; }
    int height() const { return _bitmap.surface()->h; }
    Rgba texel(int x, int y) const {
        const SDL_Surface* s = _bitmap.surface();
        Uint32 value = 0;
        std::memcpy(&value,
                    static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                    s->format->BytesPerPixel);
        Rgba c;
        SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

private:
    vela::Bitmap _bitmap;
};

/// Share of the opaque texels of `id`, drawn with its top-left corner at
/// (left, top) logical units and `scale` pixels per unit, that `pixel(x, y)`
/// shows with the texel's colour. 0 when the sprite has no opaque texel there.
/// Only the columns from `fromX` to `toX` and the rows above `toY` (units
/// inside the sprite; 0 for its whole width or height) are compared, for
/// sprites that a later one partly covers.
inline double spriteShows(const std::function<Rgba(int, int)>& pixel, const AtlasImage& atlas, SpriteId id,
                          float left, float top, float scale, float fromX = 0, float toX = 0, float toY = 0) {
    const SpriteInfo& info = spriteInfo(id);
    const math::vec4 tc = uv(info);
    const float w = toX > 0 ? toX : info.width;
    const float h = toY > 0 ? toY : info.height;
    int seen = 0, matched = 0;
    for (int sy = static_cast<int>(top * scale); sy < static_cast<int>((top + h) * scale); ++sy) {
        for (int sx = static_cast<int>((left + fromX) * scale); sx < static_cast<int>((left + w) * scale); ++sx) {
            const float u = ((static_cast<float>(sx) + 0.5f) / scale - left) / info.width;
            const float v = ((static_cast<float>(sy) + 0.5f) / scale - top) / info.height;
            const int tx = static_cast<int>((tc.x() + u * (tc.z() - tc.x())) * static_cast<float>(atlas.width()));
            const int ty = static_cast<int>((tc.y() + v * (tc.w() - tc.y())) * static_cast<float>(atlas.height()));
            const Rgba t = atlas.texel(tx, ty);
            if (t.a != 255) continue;
            ++seen;
            matched += pixel(sx, sy).sameColour(t);
        }
    }
    return seen == 0 ? 0.0 : static_cast<double>(matched) / seen;
}

}  // namespace frostrun::testing
