// Canvas: what the game's drawers draw into.
//
// A drawer saves the current model transform (`push`), multiplies it on the
// right by translations or scalings, draws sprites by id at that transform
// and restores it (`pop`). The game's canvas (atlascanvas.hpp) does this on
// the engine's `matrixStack` and draws the atlas sprites into the window;
// tests put a recording canvas in its place, so the rules can be stepped and
// their drawing checked without a graphics context.
#pragma once

#include "game/atlas.hpp"

namespace frostrun {

class Canvas {
public:
    virtual ~Canvas() = default;

    /// Saves a copy of the current transform.
    virtual void push() = 0;
    /// Restores the most recently saved transform.
    virtual void pop() = 0;
    /// Current transform = current transform × translation (x, y, 0).
    virtual void translate(float x, float y) = 0;
    /// Current transform = current transform × scaling (x, y, 1).
    virtual void scale(float x, float y) = 0;
    /// Draws `sprite` at the current transform (its own anchor offset added),
    /// with the default shader program.
    virtual void draw(SpriteId sprite) = 0;
};

/// Places `sprite` with its anchor at (a, b): push, translate, draw, pop.
inline void place(Canvas& canvas, SpriteId sprite, float a, float b) {
    canvas.push();
    canvas.translate(a, b);
    canvas.draw(sprite);
    canvas.pop();
}

}  // namespace frostrun
