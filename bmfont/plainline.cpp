// readPlainLine: see plainline.hpp.
//
// Keys and numbers are taken eight bytes at a time, as one 64-bit word whose
// lowest byte is the first: a key is found by the place of its equals sign
// and matched as a whole word; the digits of a number are counted and
// converted in the word.
#include "bmfont/plainline.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include "platform/textlines.hpp"

namespace bmfont {

namespace {

// [SECTION] Bytes in a word

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;
constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;

// Up to eight bytes of `text` from `pos`; past its end, zero bytes.
std::uint64_t wordAt(std::string_view text, std::size_t pos) noexcept {
    const std::size_t count = std::min<std::size_t>(8, text.size() - pos);
    std::uint64_t word = 0;
    if (count == 8 && std::endian::native == std::endian::little) {
        std::memcpy(&word, text.data() + pos, 8);
        return word;
    }
    for (std::size_t i = 0; i < count; ++i) {
        word |= std::uint64_t{static_cast<unsigned char>(text[pos + i])} << (8 * i);
    }
    return word;
}

// The high bit of every byte of `word` that is not zero. Exact for each byte:
// the sum of its low seven bits and 0x7F does not carry into the next.
constexpr std::uint64_t nonZeroBytes(std::uint64_t word) noexcept {
    return (((word & ~kHighBits) + ~kHighBits) | word) & kHighBits;
}

// The index of the first byte marked in `marks` (high bits), 8 when none is.
constexpr std::size_t firstMarked(std::uint64_t marks) noexcept {
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;  // countr_zero(0) is 64
}

// How many bytes at the start of `word` are decimal digits. A byte is one
// when its high nibble is 3, and still is with 6 added. The addition may
// carry out of a byte of 0xFA or more, but such a byte is no digit itself,
// so the carry changes nothing before it.
constexpr std::size_t leadingDigits(std::uint64_t word) noexcept {
    const std::uint64_t threes = kOnes * 0x30;
    const std::uint64_t off = ((word & kHighNibbles) ^ threes) | (((word + kOnes * 6) & kHighNibbles) ^ threes);
    return firstMarked(nonZeroBytes(off));
}

// The number written by the first `count` (1 to 8) bytes of `word`, all
// digits: their values moved to the top of the word (zeros below act as
// leading zeros), then joined pairwise, in fours, and in eights.
constexpr std::uint64_t digitsValue(std::uint64_t word, std::size_t count) noexcept {
    // Subtracting borrows only from bytes above a byte below '0', none of which is kept.
    word = (word - kOnes * '0') << (8 * (8 - count));
    word = word * 10 + (word >> 8);  // each byte pair: tens * 10 + ones (in its low byte)
    constexpr std::uint64_t pairs = 0x000000FF000000FF;
    constexpr std::uint64_t fours = 100 + (1000000ULL << 32);
    constexpr std::uint64_t eights = 1 + (10000ULL << 32);
    return (((word & pairs) * fours) + (((word >> 16) & pairs) * eights)) >> 32;
}

constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// [SECTION] Fields

struct Number {
    bool negative = false;
    std::uint64_t magnitude = 0;
};



template <typename T>
bool storeUnsigned(T& field, Number n) noexcept {
    if (n.negative || n.magnitude > std::numeric_limits<T>::max()) {
        return false;
    }
    field = static_cast<T>(n.magnitude);
    return true;
}
bool storeSigned(std::int16_t& field, Number n) noexcept {
    if (n.magnitude > (n.negative ? 32768u : 32767u)) {
        return false;
    }
    const auto magnitude = static_cast<std::int32_t>(n.magnitude);
    field = static_cast<std::int16_t>(n.negative ? -magnitude : magnitude);
    return true;
}
// A byte is read as an unsigned 32-bit number and keeps its low 8 bits.
bool storeByte(std::uint8_t& field, Number n) noexcept {
    std::uint32_t wide = 0;
    if (!storeUnsigned(wide, n)) {
        return false;
    }
    field = static_cast<std::uint8_t>(wide & 0xFF);
    return true;
}

// A key as the words `wordAt` reads: its bytes, masked to their length.
struct Key {
    std::uint64_t word = 0;        // the key alone (at most eight bytes)
    std::uint64_t withEquals = 0;  // the key and its equals sign, when they fit a word
    std::uint64_t mask = 0;        // the bytes of `withEquals`
    std::size_t length = 0;

    constexpr explicit Key(std::string_view key) : length(key.size()) {
        for (std::size_t i = 0; i < key.size(); ++i) {
            word |= std::uint64_t{static_cast<unsigned char>(key[i])} << (8 * i);
        }
        if (length < 8) {
            withEquals = word | (std::uint64_t{'='} << (8 * length));
            mask = length + 1 < 8 ? (std::uint64_t{1} << (8 * (length + 1))) - 1 : ~std::uint64_t{0};
        }
    }
    // Whether the word `read` at `pos` of `text` starts with this key and its equals sign.
    bool startsWord(std::uint64_t read, std::string_view text, std::size_t pos) const noexcept {
        if (length < 8) {
            return (read & mask) == withEquals;
        }
        return read == word && text.size() - pos > 8 && text[pos + 8] == '=';
    }
};

// The keys of each line type, in the order writers give them, which is the
// order the reader tries them in.
template <typename Record>
struct Keys;
template <>
struct Keys<Font::Char> {
    static constexpr Key all[] = {Key("id"),      Key("x"),       Key("y"),        Key("width"), Key("height"),
                                  Key("xoffset"), Key("yoffset"), Key("xadvance"), Key("page"),  Key("chnl")};
};
template <>
struct Keys<Font::Kerning> {
    static constexpr Key all[] = {Key("first"), Key("second"), Key("amount")};
};

// The char fields by their key's index, with their kinds.
bool storeField(Font::Char& c, std::size_t field, Number n) noexcept {
    switch (field) {
        case 0:
            return storeUnsigned(c.id, n);
        case 1:
            return storeUnsigned(c.x, n);
        case 2:
            return storeUnsigned(c.y, n);
        case 3:
            return storeUnsigned(c.width, n);
        case 4:
            return storeUnsigned(c.height, n);
        case 5:
            return storeSigned(c.xoffset, n);
        case 6:
            return storeSigned(c.yoffset, n);
        case 7:
            return storeSigned(c.xadvance, n);
        case 8:
            return storeByte(c.page, n);
        default:
            return storeByte(c.chnl, n);
    }
}

// The kerning fields by their key's index.
bool storeField(Font::Kerning& k, std::size_t field, Number n) noexcept {
    switch (field) {
        case 0:
            return storeUnsigned(k.first, n);
        case 1:
            return storeUnsigned(k.second, n);
        default:
            return storeSigned(k.amount, n);
    }
}

// [SECTION] The line

// The index of the key that starts at `pos` (with its equals sign), trying
// `expected` first; the number of keys when it is none of them.
template <typename Record>
std::size_t findKey(std::string_view text, std::size_t pos, std::size_t expected) noexcept {
    constexpr auto& keys = Keys<Record>::all;
    constexpr std::size_t count = std::size(keys);
    const std::uint64_t word = wordAt(text, pos);
    if (expected < count && keys[expected].startsWord(word, text, pos)) {
        return expected;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (keys[i].startsWord(word, text, pos)) {
            return i;
        }
    }
    return count;
}

template <typename Record>
std::size_t readLine(std::string_view text, std::size_t pos, Record& record) noexcept {
    constexpr std::size_t keyCount = std::size(Keys<Record>::all);
    const std::size_t size = text.size();
    std::size_t expected = 0;  // the key that follows the last one in the writers' order
    while (pos < size) {
        const char c = text[pos];
        if (c == ' ' || c == '\t') {
            ++pos;
            continue;
        }
        if (c == '\n' || c == '\v' || c == '\f') {
            return pos + 1;
        }
        if (c == '\r') {
            return pos + 1 < size && text[pos + 1] == '\n' ? pos + 2 : pos + 1;
        }
        const std::size_t field = findKey<Record>(text, pos, expected);
        if (field == keyCount) {
            return kNotPlain;
        }
        pos += Keys<Record>::all[field].length + 1;
        expected = field + 1;

        // The number: an optional minus sign and 1 to 15 digits, read as two
        // words at the most.
        Number number;
        if (pos < size && text[pos] == '-') {
            number.negative = true;
            ++pos;
        }
        std::size_t digits = 0;
        std::uint64_t word = wordAt(text, pos);
        std::size_t count = leadingDigits(word);
        if (count == 8) {
            number.magnitude = digitsValue(word, 8);
            digits = 8;
            pos += 8;
            word = wordAt(text, pos);
            count = leadingDigits(word);
        }
        if (count == 8) {
            return kNotPlain;  // 16 digits or more
        }
        if (count > 0) {
            number.magnitude = number.magnitude * kPowersOfTen[count] + digitsValue(word, count);
            digits += count;
            pos += count;
        }
        // The value ends at a blank, a tab, an ASCII line end or the end of
        // the text: the byte after the digits, still in the word (where it is
        // 0 past the end).
        const auto after = static_cast<char>((word >> (8 * count)) & 0xFF);
        if (digits == 0 || (pos < size && !platform::isAsciiWhiteSpace(after)) || !storeField(record, field, number)) {
            return kNotPlain;
        }
    }
    return size;
}

}  // namespace

std::size_t readPlainLine(std::string_view text, std::size_t pos, Font::Char& record) noexcept {
    return readLine(text, pos, record);
}

std::size_t readPlainLine(std::string_view text, std::size_t pos, Font::Kerning& record) noexcept {
    return readLine(text, pos, record);
}

}  // namespace bmfont
