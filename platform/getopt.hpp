// A command-line option parser.
//
// Options are declared by a pattern of two names split at a bar ("scale|s"):
// the shorter is the short name (one dash), the longer the long name (two
// dashes). Names match case-insensitively, whichever number of dashes was
// written. Accepted forms: --name, --name=value, -n, -n=value, -nvalue; an
// empty value counts as none. A number option without a value takes the next
// argument, whatever it looks like. A flag without a value becomes true; with
// one it must be "true" or "false" (any case).
//
// Processing: every declaration in turn scans the arguments up to "--" and
// removes what it matched (with a consumed value argument), assigning at once;
// then a final scan removes "--" (ending the scan) and "--help"/"-h" (exact
// case), and refuses any other argument that starts with "-".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/exception.hpp"

namespace platform {

/// A malformed command line: an undeclared option or a missing value.
class GetOptException : public Exception {
public:
    using Exception::Exception;
    const char* typeName() const noexcept override { return "GetOptException"; }
};

/// One declaration: its pattern and where its value goes (not owned).
struct OptionDeclaration {
    std::string pattern;
    std::variant<bool*, std::int32_t*, float*> receiver;
    std::string help;
};

/// How one option is listed in the help text.
struct OptionDescription {
    std::string optShort;
    std::string optLong;
    std::string help;
    bool required = false;
};

struct GetoptResult {
    bool helpWanted = false;
    std::vector<OptionDescription> options;  // declaration order, the help option last
};

/// Parses `args` (the program name first), assigning the receivers and
/// removing what was consumed; what is left stays in `args`.
GetoptResult getopt(std::vector<std::string>& args, const std::vector<OptionDeclaration>& declarations);

/// The help text: `heading` on its own line, then one line per option.
std::string formatHelp(std::string_view heading, const std::vector<OptionDescription>& options);

}  // namespace platform
