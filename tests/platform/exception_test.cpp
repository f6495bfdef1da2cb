/*
 * Checks that FatalError and AssertError are not derived from platform::Exception, so a failed
 * FR_ASSERT passes through a catch of Exception and reaches its own handler, carrying its message
 * and the asserting file's path.
 */
#include "platform/exception.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

TEST(Exception, FatalErrorsAreNotRecoverableExceptions) {
    static_assert(!std::is_base_of_v<platform::Exception, platform::FatalError>);
    static_assert(!std::is_base_of_v<platform::Exception, platform::AssertError>);
    bool caughtAsException = false;
    try {
        try {
            FR_ASSERT(1 + 1 == 3);
        } catch (const platform::Exception&) {
            caughtAsException = true;
        }
    } catch (const platform::AssertError& error) {
        EXPECT_EQ(error.message(), "Assertion failure");
        EXPECT_STREQ(error.file(), "tests/platform/exception_test.cpp");
    }
    EXPECT_FALSE(caughtAsException);
}

}  // namespace
