#include "platform/report.hpp"

#include <SDL.h>

#include <boost/core/demangle.hpp>
#include <boost/stacktrace.hpp>
#include <cstdio>
#include <sstream>
#include <typeinfo>

#include "platform/console.hpp"
#include "platform/exception.hpp"
#include "platform/messageboxtext.hpp"
#include "platform/process.hpp"

namespace platform {

namespace {

constexpr const char* kDashes = "----------------";

void writeReport(const std::string& text, bool hasStandardError) {
    if (!hasStandardError || !writeToStandardError(text)) {
        // No console to write to, or the report did not get there whole (a
        // reader gone after a part, a full disk): the player still gets to
        // see all of it, in a box that fits the screen. SDL shows the box
        // from a process it forks here, which must not outlive the game.
        const ChildrenEndWithThread box;
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Frostrun", fitToMessageBox(text).c_str(), nullptr);
    }
}

}  // namespace

std::string formatReport(const std::exception& error) {
    std::ostringstream out;
    if (const auto* own = dynamic_cast<const Throwable*>(&error)) {
        out << own->typeName() << '@' << own->file() << '(' << own->line() << "): " << own->message()
            << '\n'
            << kDashes << '\n'
            << own->stackTrace();
    } else {
        // A library's exception: it knows no place of its own, so the trace is
        // taken here, where it arrived.
        out << boost::core::demangle(typeid(error).name()) << "@?(0): " << error.what() << '\n'
            << kDashes << '\n'
            << boost::stacktrace::stacktrace();
    }
    return out.str();
}

std::string formatUnknownReport() {
    std::ostringstream out;
    out << "unknown@?(0): an exception of unknown type\n" << kDashes << '\n' << boost::stacktrace::stacktrace();
    return out.str();
}

int runMain(int argc, char** argv, const std::function<int(std::vector<std::string>&)>& body) {
    const bool hasStandardError = setUpProcess();
    try {
        std::vector<std::string> args = commandLineArguments(argc, argv);
        return body(args);
    } catch (const std::exception& error) {
        writeReport(formatReport(error), hasStandardError);
    } catch (...) {
        writeReport(formatUnknownReport(), hasStandardError);
    }
    return 1;
}

}  // namespace platform
