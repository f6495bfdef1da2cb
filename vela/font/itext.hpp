// IText: a drawable text with a string and a uniform scale.
//
// A text is drawn like any other drawable, through IRenderTarget::draw. The
// texts that fonts make (`IFont::render`) belong to the caller and refer to
// their font without owning it: the font must outlive its texts.
#pragma once

#include <string>
#include <string_view>

#include "vela/core/idisposable.hpp"
#include "vela/core/iverifiable.hpp"
#include "vela/rendering/idrawable.hpp"

namespace vela {

class IText : public virtual IDrawable, public virtual IDisposable, public virtual IVerifiable {
public:
    virtual ~IText() = default;

    /// The uniform scale applied when drawing (it also scales the position).
    virtual float scale() const = 0;
    virtual void scale(float value) = 0;
    /// The string shown, UTF-8.
    virtual const std::string& text() const = 0;
    virtual void text(std::string_view value) = 0;

protected:
    IText() = default;
    IText(const IText&) = default;
    IText& operator=(const IText&) = default;
};

}  // namespace vela
