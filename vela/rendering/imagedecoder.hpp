// Decoding an image file through SDL2_image, quietly and with a reason.
//
// The decoders under SDL2_image write to standard error themselves: libpng
// its warnings and errors, libtiff a line for every strip it cannot read. The
// console belongs to the help and the error report, so each decode runs
// inside a capture of standard error (platform/stderrcapture.hpp): what a
// decoder writes is dropped when the image loads and, shortened, joins the
// message when it does not. SDL's error is cleared before the decode, so that
// an older text is not taken for the reason of this failure; some decoders
// (GIF of size 0 × 0, TIFF) fail without setting any, and the message then
// still says what failed. The decode runs under the memory bound
// (decodememory.hpp): a request beyond it stops the decode, and the message
// says so.
#pragma once

#include <SDL_rwops.h>
#include <SDL_surface.h>

#include <string>

namespace vela {

/// The surface decoded from `source`, never null; `type` is the file's
/// extension without the dot (SDL2_image's hint for formats without a
/// signature), or null. A failure raises `platform::Exception`: SDL's text as
/// it stands, followed, when the decoder wrote something, by
/// ` (the decoder wrote "<its first line>" and <n> more lines)`, that line's
/// control characters escaped (platform/controlescape.hpp); when SDL
/// gives no text, "<file>: couldn't decode the image: " and what the decoder
/// wrote, or "the library gave no reason". A decode that asked for more than
/// `kImageDecodeBound` allows fails with `decodeStoppedText`'s message, even
/// where the decoder went on and gave a surface.
SDL_Surface* decodeImage(SDL_RWops* source, const char* type, const std::string& file);

}  // namespace vela
