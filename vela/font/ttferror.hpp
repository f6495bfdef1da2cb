// The message of a failed SDL2_ttf call.
//
// It is the platform's own error text, whole. Some of the library's failures
// set no text at all (a wrapped text whose lines all have no width); the
// message then says what failed, so that no report ends in an empty message.
// Clear SDL's error (SDL_ClearError) before the call, so that an older text
// is not taken for its reason.
#pragma once

#include <SDL_error.h>

#include <string>
#include <string_view>

namespace vela {

/// SDL's current error text, or `what` and a note that the library gave no
/// reason when that text is empty (SDL2_ttf's and SDL's own calls alike).
inline std::string ttfError(std::string_view what) {
    const char* const reason = SDL_GetError();
    if (reason != nullptr && reason[0] != '\0') return reason;
    return std::string(what) + " (the library gave no reason)";
}

}  // namespace vela
