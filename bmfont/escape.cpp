// escape: see escape.hpp.
#include "bmfont/escape.hpp"

namespace bmfont {

std::string escape(std::string_view s) {
    // Doubling backslashes first and escaping quotes second is the same as
    // one pass that puts a backslash before either character.
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

}  // namespace bmfont
