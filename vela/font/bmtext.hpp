// BMText: a bitmap-font text, laid out afresh and drawn glyph by glyph on
// every draw.
//
// Each glyph is one draw of a unit rectangle (owned by the text) that the
// caller's shader program stretches over the glyph's place and fills from
// the glyph's part of its page. The program must have registered "tex",
// "texRect", "sizeRect", "transform" and "projection"; take positions at
// attribute 0 and texture coordinates at attribute 1 (the unit square's
// corners); place corner (u, v) at (x + u·w, y + v·h) of "sizeRect" (the
// glyph in the text's pixels) under projection × transform; and sample
// (x + u·w, y + v·h) of "texRect" (normalised) from the unit "tex". The
// engine's default program lacks these, so a program must be given.
//
// The text refers to its font without owning it; the page reciprocals are
// taken when the text is made, so make texts after their font is loaded.
#pragma once

#include <string>
#include <string_view>

#include "vela/core/transformable.hpp"
#include "vela/font/itext.hpp"
#include "vela/rendering/rectangleshape.hpp"

namespace vela {

class BMFont;

class BMText : public Transformable, public IText {
public:
    explicit BMText(BMFont& font);
    BMText(const BMText&) = delete;
    BMText& operator=(const BMText&) = delete;
    BMText(BMText&&) noexcept = default;
    BMText& operator=(BMText&&) noexcept = default;
    ~BMText() override = default;

    /// Transformable's `scale(amount)` adds to the transform's factors; the
    /// text's own `scale` below is the uniform drawing scale.
    using Transformable::scale;
    float scale() const override { return _scale; }
    void scale(float value) override { _scale = value; }
    const std::string& text() const override { return _text; }
    void text(std::string_view value) override { _text = value; }
    virtual bool multiline() const { return _multiline; }
    virtual void multiline(bool value) { _multiline = value; }

    /// Lays the text out and draws every glyph with `shader` under
    /// parent × scaling(scale) × transform(). Without a program it raises
    /// platform::Exception before anything is drawn; a program missing one
    /// of the uniforms raises ShaderProgram::set's exception at the first
    /// glyph. The matrix stack is left as found either way.
    void draw(IRenderTarget& target, ShaderProgram* shader) override;
    /// Always true.
    bool valid() const override { return true; }
    /// Releases nothing: the unit rectangle lives as long as the text.
    void dispose() override {}

protected:
    float _scale = 1.0f;
    std::string _text;
    BMFont* _font;  // not owned; see the banner
    bool _multiline = false;
    RectangleShape unitRect;
    float iWidth;
    float iHeight;
};

}  // namespace vela
