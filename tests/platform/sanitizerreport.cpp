// A program that writes past a heap block inside a capture of standard
// error: AddressSanitizer's report must still reach the real standard error
// (tests/platform/sanitizerreport_test.sh), not vanish into the capture.
#include <cstdio>

#include "platform/stderrcapture.hpp"

int main(int argc, char**) {
    platform::StandardErrorCapture capture;
    char* block = new char[4];
    asm volatile("" : "+r"(block));  // its size unknown here: the address check, not the object-size check, finds it
    block[3 + argc] = 1;             // one past the end: argc is 1
    delete[] block;
    capture.finish();
    std::puts("not stopped");
    return 0;
}
