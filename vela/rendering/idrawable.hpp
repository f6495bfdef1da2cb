// IDrawable: something that draws itself into a render target.
//
// It is inherited virtually, as IDisposable is: a TrueType text is drawable
// both as a shape and as a text, and is still one drawable, passed straight
// to IRenderTarget::draw.
#pragma once

namespace vela {

class IRenderTarget;
class ShaderProgram;

class IDrawable {
public:
    /// Draws into `target` with `shader`; a null `shader` selects the
    /// thread's default program when the mesh is drawn.
    virtual void draw(IRenderTarget& target, ShaderProgram* shader) = 0;

protected:
    IDrawable() = default;
    IDrawable(const IDrawable&) = default;
    IDrawable& operator=(const IDrawable&) = default;
    ~IDrawable() = default;
};

}  // namespace vela
