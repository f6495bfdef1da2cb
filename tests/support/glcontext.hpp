// A real OpenGL 3.2 core context for tests, without the engine's window.
//
// SDL's offscreen video driver (EGL, no X server) with a hidden window gives
// a Mesa llvmpipe context; the test executables get SDL_VIDEODRIVER=offscreen
// from frostrun_test(... GL). The context is made once per process on first
// use and torn down after the last test. It never skips: a machine without a
// context fails the tests.
#pragma once

#include <gtest/gtest.h>

namespace testsupport {

/// Makes the process's context current, making it on the first call. Returns
/// false (with the reason in `why`) when no context can be made.
bool ensureGlContext(std::string& why);

/// A test that needs a current GL context. SetUp fails the test when there is
/// none; TearDown fails it when the test left a GL error behind.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testsupport
