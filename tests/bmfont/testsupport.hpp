// Helpers of the descriptor tests: building binary descriptors byte by byte
// from the published layout (independently of the library's writer), and
// naming the outcome of a call that may raise.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exception.hpp"

namespace bmfont::test {

/// Little-endian bytes, appended field by field.
class Bytes {
public:
    Bytes() = default;
    Bytes(std::initializer_list<std::uint8_t> bytes) : _data(bytes) {}

    Bytes& u8(std::uint32_t v) {
        _data.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Bytes& u16(std::uint32_t v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& str(std::string_view s) {
        _data.insert(_data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& cstr(std::string_view s) { return str(s).u8(0); }
    Bytes& append(const Bytes& other) {
        _data.insert(_data.end(), other._data.begin(), other._data.end());
        return *this;
    }
    /// A block: type byte, the payload's size, the payload.
    Bytes& block(std::uint8_t type, const Bytes& payload) { return u8(type).u32(payload.size()).append(payload); }
    /// A block header whose size need not match what follows.
    Bytes& header(std::uint8_t type, std::uint32_t size) { return u8(type).u32(size); }
    /// The file header "BMF" and version 3.
    static Bytes file() { return Bytes{'B', 'M', 'F', 3}; }

    std::size_t size() const { return _data.size(); }
    const std::vector<std::uint8_t>& data() const { return _data; }
    Bytes truncated(std::size_t n) const {
        Bytes b;
        b._data.assign(_data.begin(), _data.begin() + static_cast<std::ptrdiff_t>(n));
        return b;
    }

private:
    std::vector<std::uint8_t> _data;
};

/// A 20-byte glyph record.
inline Bytes charRecord(std::uint32_t id, std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h,
                        std::int16_t xoff, std::int16_t yoff, std::int16_t xadv, std::uint8_t page,
                        std::uint8_t chnl) {
    Bytes b;
    b.u32(id).u16(x).u16(y).u16(w).u16(h);
    b.u16(static_cast<std::uint16_t>(xoff)).u16(static_cast<std::uint16_t>(yoff)).u16(static_cast<std::uint16_t>(xadv));
    return b.u8(page).u8(chnl);
}

/// A 10-byte kerning record.
inline Bytes kerningRecord(std::uint32_t first, std::uint32_t second, std::int16_t amount) {
    Bytes b;
    return b.u32(first).u32(second).u16(static_cast<std::uint16_t>(amount));
}

/// "ok" when `f` returns, else the raised type's name, ": " and its message.
inline std::string outcome(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Throwable& e) {
        return std::string(e.typeName()) + ": " + std::string(e.message());
    }
    return "ok";
}

}  // namespace bmfont::test
