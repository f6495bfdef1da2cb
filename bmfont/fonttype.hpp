// FontType: the form a descriptor was read from, stored in `Font::type`.
#pragma once

#include <cstdint>

namespace bmfont {

enum class FontType : std::uint8_t {
    none = 0,    ///< nothing has been read (a default Font)
    binary = 1,  ///< read from the binary form (version 3)
    xml = 2,     ///< the data began with "<?xm"; such a read always fails
    text = 3,    ///< read from the text form
};

}  // namespace bmfont
