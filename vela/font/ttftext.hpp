// TTFText: a TrueType text rendered whole into one texture and drawn as one
// textured rectangle.
//
// The text renders (always in white) only when its string or its multi-line
// mode changes; moving, rotating or scaling it never renders it again. The
// rendered image lives in a texture the text owns, shown by the inherited
// rectangle at the image's size in pixels. The text refers to its font
// without owning it: its string or mode may change only while the font is
// valid, and the font must outlive the text.
#pragma once

#include <string>
#include <string_view>

#include "vela/font/itext.hpp"
#include "vela/rendering/rectangleshape.hpp"
#include "vela/rendering/texture.hpp"

namespace vela {

class TTFFont;

class TTFText : public RectangleShape, public IText {
public:
    /// An empty single-line text at scale 1 with an empty 0 × 0 image;
    /// nothing is rendered yet.
    explicit TTFText(TTFFont& font);
    TTFText(const TTFText&) = delete;
    TTFText& operator=(const TTFText&) = delete;
    TTFText(TTFText&& other) noexcept;
    TTFText& operator=(TTFText&& other) noexcept;
    ~TTFText() override = default;

    /// Draws the image under parent × scaling(scale) × transform(): the
    /// text's scale also scales its position and origin. `shader` may be
    /// null (the default program).
    void draw(IRenderTarget& target, ShaderProgram* shader) override;
    /// The rectangle's quad is uploaded.
    bool valid() const override { return RectangleShape::valid(); }
    /// Releases the quad; the image stays until the text is destroyed.
    void dispose() override { RectangleShape::dispose(); }

    /// Transformable's `scale(amount)` adds to the transform's factors; the
    /// text's own `scale` below is the uniform drawing scale.
    using Transformable::scale;
    float scale() const override { return _scale; }
    /// Stores the drawing scale; nothing is rendered.
    void scale(float value) override { _scale = value; }
    const std::string& text() const override { return _text; }
    /// Stores the string and renders it when it differs from the stored one.
    void text(std::string_view value) override;
    virtual bool multiline() const { return _multiline; }
    /// Stores the mode and renders when it changes.
    virtual void multiline(bool value);
    /// Renders the current string into the image and resizes the rectangle
    /// to it. In multi-line mode the image holds exactly the string's lines,
    /// each cut at line feeds only and placed one font height below the one
    /// before, so it is the size `measureTextMultiline` gives; empty lines
    /// are transparent rows. A text whose image would be wider or taller
    /// than the context's textures may be is refused before it is rendered
    /// (platform::Exception naming its size and the limit). A platform
    /// failure raises platform::Exception with SDL's error text (what
    /// failed, where SDL gives none). Both keep the previous image. The
    /// empty string renders an empty 0 × 0 image (the platform refuses to
    /// render it).
    virtual void redraw();

protected:
    float _scale = 1.0f;
    std::string _text;
    TTFFont* _font;  // not owned; see the banner
    bool _multiline = false;
    Texture _image;  // owned; the inherited texture slot points at it
};

}  // namespace vela
