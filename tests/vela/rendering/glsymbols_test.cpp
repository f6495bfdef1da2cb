// The check of the OpenGL entry points after loading.
#include "vela/rendering/glsymbols.hpp"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/exception.hpp"
#include "tests/support/glcontext.hpp"

namespace {

using testsupport::GlTest;

class GlSymbolsTest : public GlTest {};

TEST_F(GlSymbolsTest, AllPresentAfterLoading) {
    EXPECT_EQ(vela::missingOpenGLSymbol(), "");
    EXPECT_NO_THROW(vela::checkOpenGLSymbols());
}

// Unsets one loader pointer for the scope.
template <typename Fn>
class Unset {
public:
    // Takes the loaded pointer and nulls the global in one step, so the saved value is the one the
    // destructor puts back.
    explicit Unset(Fn& pointer) : _pointer(pointer), _saved(std::exchange(pointer, nullptr)) {}
    Unset(const Unset&) = delete;
    Unset& operator=(const Unset&) = delete;
    // Restores on leaving the scope even when an expectation fails, so later tests in the process
    // see the entry point loaded again.
    ~Unset() { _pointer = _saved; }

private:
    Fn& _pointer;
    Fn _saved;
};

// Both the name query and the exception's text must name the same symbol; a check that returns
// normally is itself a failure.
void expectMissing(const std::string& name) {
    EXPECT_EQ(vela::missingOpenGLSymbol(), name);
    try {
        vela::checkOpenGLSymbols();
        ADD_FAILURE() << "no exception for " << name;
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), "Failed to load OpenGL symbol [" + name + "]");
    }
}

TEST_F(GlSymbolsTest, MissingEntryPointIsNamed) {
    {
        // Fn is deduced from the loader pointer's own type.
        const Unset unset(glad_glGenVertexArrays);
        expectMissing("glGenVertexArrays");
    }
    {
        const Unset unset(glad_glUniformMatrix4fv);
        expectMissing("glUniformMatrix4fv");
    }
    {
        const Unset unset(glad_glCheckFramebufferStatus);
        expectMissing("glCheckFramebufferStatus");
    }
    {
        // The first missing one in the table's order is reported.
        const Unset later(glad_glDeleteRenderbuffers);
        // Declared after the later one, so the report depends on the table's order, not the order
        // of unsetting.
        const Unset earlier(glad_glClear);
        expectMissing("glClear");
    }
    // Every Unset has been destroyed by now, so all pointers are restored and the check passes
    // again.
    EXPECT_NO_THROW(vela::checkOpenGLSymbols());
}

}  // namespace
