// A canvas that records every sprite drawn with the transform it was drawn
// at, and checks that pushes and pops balance. For tests of the game's rules
// and drawing without a graphics context.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "game/canvas.hpp"

namespace frostrun::testing {

/// A 2D transform: p ↦ (sx·p.x + tx, sy·p.y + ty).
struct Affine {
    float sx = 1, sy = 1, tx = 0, ty = 0;
};

struct DrawnSprite {
    SpriteId sprite;
    Affine at;
};

class RecordingCanvas : public Canvas {
public:
    std::vector<DrawnSprite> drawn;
    int depth = 0;
    int maxDepth = 0;

    void push() override {
        _saved.push_back(_top);
        ++depth;
        maxDepth = depth > maxDepth ? depth : maxDepth;
    }
    void pop() override {
        ASSERT_FALSE(_saved.empty()) << "popped more often than pushed";
        _top = _saved.back();
        _saved.pop_back();
        --depth;
    }
    void translate(float x, float y) override {
        _top.tx = _top.sx * x + _top.tx;
        _top.ty = _top.sy * y + _top.ty;
    }
    void scale(float x, float y) override {
        _top.sx *= x;
        _top.sy *= y;
    }
    void draw(SpriteId sprite) override { drawn.push_back({sprite, _top}); }

    /// The current transform (identity when every push was popped).
    const Affine& top() const { return _top; }

    void reset() { drawn.clear(); }

    std::vector<DrawnSprite> of(SpriteId sprite) const {
        std::vector<DrawnSprite> found;
        for (const DrawnSprite& d : drawn) {
            if (d.sprite == sprite) found.push_back(d);
        }
        return found;
    }
    std::vector<DrawnSprite> inRange(SpriteId first, SpriteId last) const {
        std::vector<DrawnSprite> found;
        for (const DrawnSprite& d : drawn) {
            if (d.sprite >= first && d.sprite <= last) found.push_back(d);
        }
        return found;
    }

private:
    Affine _top;
    std::vector<Affine> _saved;
};

}  // namespace frostrun::testing
