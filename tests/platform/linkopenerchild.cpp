// A program that opens a link as the game's share button does
// (platform::openUrl, through ChildStart) and ends as soon as the opener
// has: the opener named first on PATH is a script of the test's that leaves
// a helper behind (tests/platform/linkopenerchild_test.sh), which must hold
// no descriptor of the program's but those of a program started from a
// shell.
//
// Usage: linkopenerchild <link>
#include "platform/openurl.hpp"
#include "platform/process.hpp"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    platform::setUpProcess();
    platform::openUrl(argv[1]);
    return 0;
}
