// Binding a library at run time: the first file name that loads wins, and a
// failure names every file tried with the system's reason.
#include "vela/window/sharedlibrary.hpp"

#include "platform/exception.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using vela::SharedLibrary;

// The list puts a name that cannot load ahead of two that can, so the file chosen shows that open
// tries the names in order and keeps the first that loads rather than a later one.
TEST(SharedLibrary, TheFirstFileThatLoadsIsOpenedAndGivesItsEntryPoints) {
    const std::array<const char*, 3> names{"libfrostrun-no-such-library.so.0", "libSDL2_ttf-2.0.so.0",
                                           "libSDL2_mixer-2.0.so.0"};
    const SharedLibrary library = SharedLibrary::open(names);
    EXPECT_EQ(library.fileName(), "libSDL2_ttf-2.0.so.0");
    // entryPoint takes the function's type as its template argument and returns a pointer of that
    // type; TTF_WasInit gives zero while TrueType text has not been initialised.
    int (*wasInit)() = library.entryPoint<int()>("TTF_WasInit");
    ASSERT_NE(wasInit, nullptr);
    EXPECT_EQ(wasInit(), 0) << "nothing initialised TrueType text in this program";
}

TEST(SharedLibrary, NoFileThatLoadsNamesEveryFileTriedWithTheSystemsReason) {
    // Both names fail for want of a file: the first is looked up on the loader's search path, the
    // second is absolute under a folder that does not exist.
    const std::array<const char*, 2> names{"libfrostrun-no-such-library.so.0", "/nonexistent/libSDL2_ttf.so"};
    try {
        SharedLibrary::open(names);
        FAIL() << "a library that does not exist was opened";
    } catch (const platform::Exception& error) {
        const std::string message(error.message());
        const std::string header = "Failed to load one or more shared libraries:";
        // rfind from position 0 can only match at the start, so this checks that the message
        // begins with the header.
        ASSERT_EQ(message.rfind(header, 0), 0u) << message;
        // One line per name, in the order tried: "\t<name> - <reason>".
        std::size_t at = header.size();
        for (const char* name : names) {
            SCOPED_TRACE(name);
            const std::string lead = std::string("\n\t") + name + " - ";
            ASSERT_EQ(message.compare(at, lead.size(), lead), 0) << message;
            // For the last name find gives npos, so the length passed to substr wraps to a huge
            // count, which substr cuts down to the rest of the message.
            const std::size_t end = message.find('\n', at + lead.size());
            const std::string reason = message.substr(at + lead.size(), end - at - lead.size());
            EXPECT_NE(reason.find("No such file or directory"), std::string::npos) << reason;
            // Moving to the message's end after the last line lets the check after the loop prove
            // that nothing follows the names tried.
            at = end == std::string::npos ? message.size() : end;
        }
        EXPECT_EQ(at, message.size()) << "more than the names tried: " << message;
    }
}

// failureMessage is called on Attempts directly, so a reason left empty can be tested without a
// real failing load; "b.so" with "" comes out as "b.so - Unknown".
TEST(SharedLibrary, FailureMessageGivesUnknownWhereTheSystemGaveNoReason) {
    const std::array<SharedLibrary::Attempt, 2> attempts{SharedLibrary::Attempt{"a.so", "it is not there"},
                                                         SharedLibrary::Attempt{"b.so", ""}};
    EXPECT_EQ(SharedLibrary::failureMessage(attempts),
              "Failed to load one or more shared libraries:\n\ta.so - it is not there\n\tb.so - Unknown");
}

// The library itself opens; only the symbol lookup fails, and its message gives the symbol and the
// file name that open chose.
TEST(SharedLibrary, AMissingEntryPointNamesItAndTheLibrary) {
    const std::array<const char*, 1> names{"libSDL2_ttf-2.0.so.0"};
    const SharedLibrary library = SharedLibrary::open(names);
    try {
        library.entryPoint<int()>("TTF_NoSuchEntryPoint");
        FAIL() << "a missing entry point was found";
    } catch (const platform::Exception& error) {
        EXPECT_EQ(error.message(), "Failed to load symbol TTF_NoSuchEntryPoint from shared library libSDL2_ttf-2.0.so.0");
    }
}

}  // namespace
