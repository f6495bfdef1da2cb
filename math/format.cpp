// Texts of vectors and matrices: the number format shared by every
// `as_string`, and the column-aligned `as_pretty_string` of a matrix.
#include "math/matrix.hpp"
#include "math/vector.hpp"

#include <cstdio>
#include <string>

namespace math::detail {

void appendNumber(std::string& out, float value) {
    // "%g" of a float never needs more than "-1.17549e-38" (12 characters);
    // glibc writes "nan", "-nan", "inf" and "-inf" for the non-finite values.
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    out.append(buffer, static_cast<std::size_t>(length));
}

namespace {

/// Lexicographic order of two rows, element by element from the first;
/// equal and unordered (NaN) elements are passed over.
int compareRows(const float* a, const float* b, std::size_t cols) {
    for (std::size_t c = 0; c < cols; ++c) {
        if (a[c] < b[c]) return -1;
        if (a[c] > b[c]) return +1;
    }
    return 0;
}

std::string rowText(const float* row, std::size_t cols) {
    std::string out = "[";
    for (std::size_t c = 0; c < cols; ++c) {
        if (c != 0) out += ", ";
        appendNumber(out, row[c]);
    }
    out += ']';
    return out;
}

}  // namespace

std::string prettyMatrixString(const float* elements, std::size_t rows, std::size_t cols) {
    // The greatest and the least row (the first of equal ones); the width of
    // every element is the longer of their two row texts, minus one.
    const float* least = elements;
    const float* greatest = elements;
    for (std::size_t r = 1; r < rows; ++r) {
        const float* row = elements + r * cols;
        if (compareRows(row, least, cols) < 0) least = row;
        if (compareRows(row, greatest, cols) > 0) greatest = row;
    }
    const std::size_t width = std::max(rowText(least, cols).size(), rowText(greatest, cols).size()) - 1;

    std::string joined;
    for (std::size_t r = 0; r < rows; ++r) {
        if (r != 0) joined += '\n';
        joined += " [";
        for (std::size_t c = 0; c < cols; ++c) {
            if (c != 0) joined += ", ";
            std::string number;
            appendNumber(number, elements[r * cols + c]);
            if (number.size() < width) joined.append(width - number.size(), ' ');
            joined += number;
        }
        joined += ']';
    }
    // The leading blank of the first row is dropped.
    std::string out;
    out.reserve(joined.size() + 1);
    out += '[';
    out.append(joined, 1, std::string::npos);
    out += ']';
    return out;
}

}  // namespace math::detail
