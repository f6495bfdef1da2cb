// Misuse of the math library ends the program through the top-level report,
// with the check's message and place.
#include "math/linalg.hpp"

#include "platform/report.hpp"
#include "tests/support/deathtest.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

/// Runs `misuse` as the body of the program's entry and exits with its status.
[[noreturn]] void runAsProgram(const std::function<void()>& misuse) {
    // argv is built from a writable char array: one program name followed by a null entry,
    // matching the argc of 1 passed below.
    char name[] = "frostrun";
    char* argv[] = {name, nullptr};
    // The misuse runs as runMain's body and the body returns 0 only if the misuse returns.
    // std::exit ends the child with the status runMain gives back, which the test expects to be 1
    // after a fatal report.
    std::exit(platform::runMain(1, argv, [&](std::vector<std::string>&) {
        misuse();
        return 0;
    }));
}

TEST(FatalReport, EveryMisuseEndsThroughTheReport) {
    struct Case {
        const char* what;
        std::function<void()> misuse;
        const char* report;  // a regular expression for the first report line
    };
    // Checks in matrix.hpp that carry no message of their own share this pattern: the file, a line
    // number matched by FR_LINE_RE, the generic text, then a line starting with a dash.
    const char* generic = "^AssertError@math/matrix\\.hpp\\(" FR_LINE_RE "\\): Assertion failure\n-";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"pop of an empty stack", [] { math::MatrixStack(16).pop(); },
         "^AssertError@math/matrixstack\\.hpp\\(" FR_LINE_RE "\\): popped too often from matrix stack\n-"},
        {"push without a growth step",
         [] {
             // With initial size 0 and a growth step of 0, the first push already needs to grow
             // the stack.
             math::MatrixStack stack(0);
             stack.realloc_interval = 0;
             stack.push();
         },
         "^AssertError@math/matrixstack\\.hpp\\(" FR_LINE_RE "\\): matrix stack cannot grow: realloc_interval is 0\n-"},
        {"orthographic with left = right", [] { math::mat4::orthographic(3, 3, 0, 1, -1, 1); }, generic},
        {"orthographic with a NaN", [nan] { math::mat4::orthographic(0, 1, nan, 1, -1, 1); }, generic},
        {"perspective with near = far", [] { math::mat4::perspective(0, 1, 0, 1, 2, 2); }, generic},
        {"cperspective with height 0", [] { math::mat4::cperspective(640, 0, 60, 1, 10); }, generic},
        {"perspective_inverse with far 0", [] { math::mat4::perspective_inverse(0, 1, 0, 1, 1, 0); }, generic},
        {"set_translation with two values",
         [] {
             math::mat4 m = math::mat4::identity();
             m.set_translation({1, 2});
         },
         generic},
        {"set_scale with one value",
         [] {
             math::mat3 m = math::mat3::identity();
             m.set_scale({1});
         },
         generic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs in its own death-test child. Its standard error must match the case's
        // pattern, and it must exit with code 1.
        EXPECT_EXIT(runAsProgram(c.misuse), testing::ExitedWithCode(1), c.report);
    }
}

}  // namespace
