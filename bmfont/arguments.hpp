// getArguments: the tokenizer of a text-descriptor line's key=value pairs.
//
// Arguments are separated by ASCII white space; a value may hold quoted
// pieces ("..."), inside which white space and equals signs are kept and a
// backslash takes the next byte literally. Keys and values lose their
// leading and trailing White_Space characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bmfont {

/// One key=value pair of a line; a word without an equals sign has an empty value.
struct Argument {
    std::string key;
    std::string value;

    bool operator==(const Argument&) const = default;
};

/// The pairs of `line` (the text after the line type), in their order.
/// Raises only the platform's `UTFException`, from trimming a key or value
/// that begins with a malformed UTF-8 sequence.
std::vector<Argument> getArguments(std::string_view line);

/// One pair as views: into the line, or into the scratch text of the call
/// that produced it for a value whose quotes or backslashes were dropped
/// from its middle.
struct ArgumentView {
    std::string_view key;
    std::string_view value;
};

/// As above, without a string per key and value: `out` receives the pairs
/// (replacing what it held) and `scratch` the values that are no piece of
/// `line`. The views stay valid while `line` and `scratch` are unchanged;
/// reusing both across lines keeps the tokenizer from allocating at all.
void getArguments(std::string_view line, std::vector<ArgumentView>& out, std::string& scratch);

}  // namespace bmfont
