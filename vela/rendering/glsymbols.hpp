// The check of the OpenGL entry points the engine calls.
//
// The loader (third_party/glad) fills one function pointer per entry point of
// the 3.2 core profile and leaves a pointer null when the driver does not
// offer it. The window calls `checkOpenGLSymbols()` right after loading, so
// that a missing entry point stops start-up with its name instead of a crash
// at the first draw.
#pragma once

#include <string_view>

namespace vela {

/// Raises `platform::Exception` "Failed to load OpenGL symbol [<name>]" for
/// the first entry point the engine uses that the loader left unset.
void checkOpenGLSymbols();

/// The name of the first entry point the engine uses that the loader left
/// unset, or an empty view when all are present.
std::string_view missingOpenGLSymbol() noexcept;

}  // namespace vela
