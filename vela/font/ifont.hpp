// IFont: a font that can be loaded, measure text and make drawable texts.
//
// Every text argument is UTF-8. Sizes are in pixels times the given scale.
// The texts a font makes belong to the caller and must not outlive the font.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "math/vector.hpp"
#include "vela/core/idisposable.hpp"
#include "vela/core/iverifiable.hpp"
#include "vela/font/itext.hpp"

namespace vela {

class IFont : public virtual IDisposable, public virtual IVerifiable {
public:
    virtual ~IFont() = default;

    /// Opens the font file; `sizeInPt` is the point size where the font has one.
    virtual void load(const std::string& file, std::int32_t sizeInPt) = 0;
    /// A new single-line text of `text` at `scale`.
    virtual std::unique_ptr<IText> render(std::string_view text, float scale) = 0;
    /// A new text of `text` at `scale` in which line feeds start new lines.
    virtual std::unique_ptr<IText> renderMultiline(std::string_view text, float scale) = 0;
    /// (width, height) of `text` on one line, times `scale`.
    virtual math::vec2 measureText(std::string_view text, float scale) const = 0;
    /// (width, height) of `text` cut into lines at line feeds, times `scale`.
    virtual math::vec2 measureTextMultiline(std::string_view text, float scale) const = 0;

protected:
    IFont() = default;
    IFont(const IFont&) = default;
    IFont& operator=(const IFont&) = default;
};

}  // namespace vela
