/*
 * Parses declared options out of the argument vector in place. Each declaration's pattern is split
 * into short and long names, then scanDeclaration removes the matching arguments before "--" and
 * writes their values through the declaration's receiver. A final pass in getopt removes "--" and
 * the help flags, and throws on any other argument left that starts with a dash. formatHelp lays
 * out the collected descriptions as aligned columns.
 */
#include "platform/getopt.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/decimal.hpp"

namespace platform {

namespace {

// Only ASCII letters are folded; every other byte must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

struct Names {
    std::string shortName;
    std::string longName;
};

// For example, "scale|s" gives short "s" and long "scale". A single name of one character is short
// and a longer one is long. With equal sizes, the first name is the short one.
Names splitPattern(const std::string& pattern) {
    auto bar = pattern.find('|');
    std::string first = pattern.substr(0, bar);
    std::string second = bar == std::string::npos ? std::string() : pattern.substr(bar + 1);
    if (second.empty()) {
        return first.size() == 1 ? Names{first, ""} : Names{"", first};
    }
    return first.size() <= second.size() ? Names{first, second} : Names{second, first};
}

struct Candidate {
    std::string_view name;
    std::optional<std::string_view> value;
};

// Splits an option candidate (at least two characters, starting with '-').
Candidate splitArgument(std::string_view arg) {
    // Double dash: the name runs up to '='. "--scale=2" gives "scale" and "2", while "--scale="
    // gives no value.
    if (arg.size() >= 2 && arg[1] == '-') {
        std::string_view rest = arg.substr(2);
        auto eq = rest.find('=');
        if (eq == std::string_view::npos) {
            return {rest, std::nullopt};
        }
        std::string_view value = rest.substr(eq + 1);
        return {rest.substr(0, eq), value.empty() ? std::nullopt : std::optional(value)};
    }
    // Single dash: the name is one character. "-s=2" and "-s2" both give "2", and "-s" gives none.
    std::string_view name = arg.substr(1, 1);
    std::string_view value = arg.size() >= 3 && arg[2] == '=' ? arg.substr(3) : arg.substr(2);
    return {name, value.empty() ? std::nullopt : std::optional(value)};
}

bool isCandidate(std::string_view arg) { return arg.size() >= 2 && arg[0] == '-'; }

void scanDeclaration(std::vector<std::string>& args, const OptionDeclaration& declaration, const Names& names) {
    // Index 0 is the program name. After an erase, i is not advanced, so the argument that moved
    // into place is checked next. Arguments past "--" are never matched.
    for (std::size_t i = 1; i < args.size() && args[i] != "--";) {
        const std::string arg = args[i];
        if (!isCandidate(arg)) {
            ++i;
            continue;
        }
        Candidate candidate = splitArgument(arg);
        bool matches = (!names.shortName.empty() && equalsIgnoringCase(candidate.name, names.shortName)) ||
                       (!names.longName.empty() && equalsIgnoringCase(candidate.name, names.longName));
        if (!matches) {
            ++i;
            continue;
        }
        // The number of arguments to remove: 2 when the value is taken from the following
        // argument.
        std::size_t consumed = 1;
        if (auto* flag = std::get_if<bool*>(&declaration.receiver)) {
            **flag = candidate.value ? parseBool(*candidate.value) : true;
        } else {
            std::string value;
            if (candidate.value) {
                value = std::string(*candidate.value);
            } else if (i + 1 < args.size()) {
                value = args[i + 1];
                consumed = 2;
            } else {
                throw GetOptException("Missing value for argument " + arg + ".", FR_HERE);
            }
            if (auto* integer = std::get_if<std::int32_t*>(&declaration.receiver)) {
                **integer = parseNumber<std::int32_t>(value);
            } else {
                *std::get<float*>(declaration.receiver) = parseNumber<float>(value);
            }
        }
        // Because the matched option is erased, a later declaration in getopt never sees it or its
        // value argument.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + consumed));
    }
}

}  // namespace

GetoptResult getopt(std::vector<std::string>& args, const std::vector<OptionDeclaration>& declarations) {
    GetoptResult result;
    for (const OptionDeclaration& declaration : declarations) {
        Names names = splitPattern(declaration.pattern);
        // Descriptions are added before scanning, in declaration order, with a dash prefix only on
        // names that exist.
        result.options.push_back({names.shortName.empty() ? "" : "-" + names.shortName,
                                  names.longName.empty() ? "" : "--" + names.longName, declaration.help, false});
        scanDeclaration(args, declaration, names);
    }
    result.options.push_back({"-h", "--help", "This help information.", false});

    for (std::size_t i = 1; i < args.size();) {
        const std::string& arg = args[i];
        if (arg == "--") {
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        if (arg.empty() || arg[0] != '-') {
            ++i;
            continue;
        }
        // Exact case here, unlike declared names.
        if (arg == "--help" || arg == "-h") {
            result.helpWanted = true;
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Reached for any dash argument left after all declarations have scanned, including a lone
        // "-".
        throw GetOptException("Unrecognized option " + arg, FR_HERE);
    }
    return result;
}

std::string formatHelp(std::string_view heading, const std::vector<OptionDescription>& options) {
    int shortWidth = 0;
    int longWidth = 0;
    bool anyRequired = false;
    for (const auto& option : options) {
        shortWidth = std::max(shortWidth, static_cast<int>(option.optShort.size()));
        longWidth = std::max(longWidth, static_cast<int>(option.optLong.size()));
        anyRequired = anyRequired || option.required;
    }
    static constexpr const char* kRequired = " Required: ";
    // Without any required option the marker column is one blank.
    const int requiredWidth = anyRequired ? static_cast<int>(std::char_traits<char>::length(kRequired)) : 1;

    std::string out(heading);
    out += '\n';
    for (const auto& option : options) {
        const char* marker = option.required ? kRequired : " ";
        // The lambda is called twice: with a null buffer to measure the line, then into the string
        // sized to fit. Passing size + 1 lets snprintf's terminator land in the slot std::string
        // keeps after its data. With "-s"/"--scale" and "-h"/"--help", the widths are 2 and 7, and
        // the help line is "-h  --help This help information.".
        auto format = [&](char* buffer, std::size_t size) {
            return std::snprintf(buffer, size, "%*s %*s%*s%s\n", shortWidth, option.optShort.c_str(), longWidth,
                                 option.optLong.c_str(), requiredWidth, marker, option.help.c_str());
        };
        std::string line(static_cast<std::size_t>(format(nullptr, 0)), '\0');
        format(line.data(), line.size() + 1);  // writes the terminating zero into the string's own slot
        out += line;
    }
    return out;
}

}  // namespace platform
