// The zero-image PNG writer: CRC-32, Adler-32 of zeros, and the deflate block.
#include "tests/vela/rendering/zeropng.hpp"

#include <array>
#include <cstddef>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {

std::uint32_t crc32(const std::string& bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) c = table[(c ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Deflate's bit order: values least significant bit first, Huffman codes
// most significant bit first.
class BitWriter {
public:
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bit((value >> i) & 1);
    }
    void code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) bit((code >> i) & 1);
    }
    // `count` zero bits, whole bytes at once.
    void zeros(std::uint64_t count) {
        while (count > 0 && _used != 0) {
            bit(0);
            --count;
        }
        _out.append(static_cast<std::size_t>(count / 8), '\0');
        for (std::uint64_t i = 0; i < count % 8; ++i) bit(0);
    }
    std::string finish() {
        if (_used != 0)
            _out.push_back(static_cast<char>(_byte));
        return _out;
    }

private:
    void bit(std::uint32_t b) {
        _byte |= b << _used;
        if (++_used == 8) {
            _out.push_back(static_cast<char>(_byte));
            _byte = 0;
            _used = 0;
        }
    }
    std::string _out;
    std::uint32_t _byte = 0;
    int _used = 0;
};

// Canonical Huffman codes of the code lengths (0 = symbol unused).
std::vector<std::uint32_t> canonicalCodes(const std::vector<int>& lengths) {
    std::array<std::uint32_t, 16> count{};
    for (const int l : lengths) count[static_cast<std::size_t>(l)] += l > 0 ? 1 : 0;
    std::array<std::uint32_t, 16> next{};
    std::uint32_t code = 0;
    for (std::size_t bits = 1; bits < 16; ++bits) {
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<std::uint32_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] > 0)
            codes[s] = next[static_cast<std::size_t>(lengths[s])]++;
    }
    return codes;
}

struct LengthCode {
    int symbol;
    int extraBits;
    std::uint32_t extra;
};

// Deflate's length symbols 257 to 284 for a copy of 3 to 257 bytes.
LengthCode lengthCode(std::uint32_t length) {
    static constexpr std::array<std::uint32_t, 28> kBase = {
        3,  4,  5,  6,  7,  8,  9,  10, 11, 13,  15,  17,  19,  23,
        27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227};
    std::size_t i = kBase.size() - 1;
    while (kBase[i] > length) --i;
    const int extraBits = i < 8 ? 0 : static_cast<int>((i - 4) / 4);
    return {static_cast<int>(257 + i), extraBits, length - kBase[i]};
}

// A zlib stream of `total` zero bytes (total >= 1): one literal 0, then
// copies at distance 1 — as many of 258 bytes as fit, then the rest as one
// shorter copy or one or two more literals.
std::string zlibZeros(std::uint64_t total) {
    const std::uint64_t after = total - 1;
    const std::uint64_t fullCopies = after / 258;
    const auto rest = static_cast<std::uint32_t>(after % 258);
    const bool restCopy = rest >= 3;
    const LengthCode last = lengthCode(restCopy ? rest : 3);

    // Literal/length code: 285 (copy of 258) 1 bit, literal 0 2 bits, end of
    // block (and the shorter copy) 2 or 3 bits. One distance code, 1 bit.
    std::vector<int> litLengths(286, 0);
    litLengths[285] = 1;
    litLengths[0] = 2;
    litLengths[256] = restCopy ? 3 : 2;
    if (restCopy)
        litLengths[static_cast<std::size_t>(last.symbol)] = 3;
    std::vector<int> allLengths = litLengths;
    allLengths.push_back(1);  // distance code 0: distance 1

    // The code-length code: 0 to 3 and the zero runs 17 and 18.
    std::vector<int> clLengths(19, 0);
    for (const int s : {0, 1, 2, 3}) clLengths[static_cast<std::size_t>(s)] = 3;
    clLengths[17] = 2;
    clLengths[18] = 2;
    const std::vector<std::uint32_t> clCodes = canonicalCodes(clLengths);
    static constexpr std::array<int, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                   11, 4,  12, 3, 13, 2, 14, 1, 15};

    BitWriter out;
    out.bits(1, 1);       // last block
    out.bits(2, 2);       // dynamic Huffman codes
    out.bits(29, 5);      // 286 literal/length codes
    out.bits(0, 5);       // 1 distance code
    out.bits(18 - 4, 4);  // code-length code lengths up to symbol 1 in kOrder
    for (std::size_t i = 0; i < 18; ++i)
        out.bits(static_cast<std::uint32_t>(clLengths[static_cast<std::size_t>(kOrder[i])]), 3);
    const auto put = [&](int symbol) {
        out.code(clCodes[static_cast<std::size_t>(symbol)],
                 clLengths[static_cast<std::size_t>(symbol)]);
    };
    for (std::size_t i = 0; i < allLengths.size();) {
        std::size_t run = 0;
        while (i + run < allLengths.size() && allLengths[i + run] == 0 && run < 138) ++run;
        if (run >= 11) {
            put(18);
            out.bits(static_cast<std::uint32_t>(run - 11), 7);
        } else if (run >= 3) {
            put(17);
            out.bits(static_cast<std::uint32_t>(run - 3), 3);
        } else {
            run = 1;
            put(allLengths[i]);
        }
        i += run;
    }

    const std::vector<std::uint32_t> litCodes = canonicalCodes(litLengths);
    const auto literal = [&](int symbol) {
        out.code(litCodes[static_cast<std::size_t>(symbol)],
                 litLengths[static_cast<std::size_t>(symbol)]);
    };
    literal(0);
    // Copy symbol 285 and distance code 0 are both the code "0": each full
    // copy is two zero bits.
    if (litCodes[285] != 0)
        throw std::logic_error("the copy of 258 bytes lost its one-bit code");
    out.zeros(2 * fullCopies);
    if (restCopy) {
        literal(last.symbol);
        out.bits(last.extra, last.extraBits);
        out.code(0, 1);
    } else {
        for (std::uint32_t i = 0; i < rest; ++i) literal(0);
    }
    literal(256);

    std::string stream = "\x78\x01";  // deflate, 32 KiB window, check bits
    stream += out.finish();
    // Adler-32 of zeros: the first sum stays 1, the second adds 1 a byte.
    putBigEndian(stream, static_cast<std::uint32_t>((total % 65521) << 16 | 1));
    return stream;
}

}  // namespace

std::string pngChunk(const char* type, const std::string& data) {
    std::string out;
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    putBigEndian(out, crc32(body));
    return out;
}

std::string zeroPng(std::uint32_t width, std::uint32_t height, const std::string& extraChunks) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header += std::string("\x08\x06\x00\x00\x00",
                          5);  // 8 bits, RGBA, deflate, no filter change, no interlace
    png += pngChunk("IHDR", header);
    png += extraChunks;
    png += pngChunk("IDAT", zlibZeros(std::uint64_t{height} * (1 + std::uint64_t{width} * 4)));
    png += pngChunk("IEND", "");
    return png;
}

bool writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file.flush());
}

}  // namespace testsupport
