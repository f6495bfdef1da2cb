// getArguments: the tokenizer of a text-descriptor line's key=value pairs.
//
// Arguments are separated by ASCII white space; a value may hold quoted
// pieces ("..."), inside which white space and equals signs are kept and a
// backslash takes the next byte literally. Keys and values lose their
// leading and trailing White_Space characters.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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

/// One pair as views into the line, or into the caller's scratch text for a
/// value whose quotes or backslashes were dropped from its middle.
struct ArgumentView {
    std::string_view key;
    std::string_view value;
};

/// What `forEachArgument` calls with each pair: a reference to any callable
/// taking an `ArgumentView`, which must outlive the call it is passed to.
class ArgumentVisitor {
public:
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, ArgumentVisitor>)
    ArgumentVisitor(F&& visit) noexcept  // implicit: it stands in for the callable
        : _target(const_cast<void*>(static_cast<const void*>(std::addressof(visit)))),
          _call([](void* target, const ArgumentView& argument) {
              (*static_cast<std::remove_reference_t<F>*>(target))(argument);
          }) {}

    void operator()(const ArgumentView& argument) const { _call(_target, argument); }

private:
    void* _target;  // not owned: the callable
    void (*_call)(void*, const ArgumentView&);
};

/// As `getArguments`, handing each pair to `visit` as soon as it is complete,
/// so that a line costs no more memory than its longest value, however many
/// pairs it holds. The views are valid only during the call that receives
/// them; `scratch` is reused for the values that are no piece of `line`
/// (reusing it across lines keeps the tokenizer from allocating at all).
/// What `visit` raises ends the tokenizing.
void forEachArgument(std::string_view line, std::string& scratch, ArgumentVisitor visit);

}  // namespace bmfont
