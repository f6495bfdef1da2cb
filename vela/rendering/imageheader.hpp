// The size an image file declares in its header, read before decoding it.
//
// Decoding allocates the whole image at once: a few bytes of file can declare
// gigabytes of pixels. SDL2_image tells the format by content (TGA alone by
// the name's extension) and each of its decoders allocates from a field of
// its own header; this reader picks the decoder the same way, in the same
// order, and reads that field, so the loader can refuse an image before any
// large allocation. SVG is the exception: it is drawn at the size its
// elements work out to, known only once the whole file is parsed.
//
// Some decoders also allocate or work outside the image itself, in amounts
// the header declares (libtiff's tile and strip buffers, libpng's text
// chunks, the XCF colour map, PCX's scan lines): the reader works out that
// cost as well, with the most it may be, so that the loader refuses those
// too before decoding. What a reader fills in, and the limits, are in
// vela/rendering/imageformats/header.hpp.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/header.hpp"

namespace vela {

/// Reads the header of the image at the current position of `source`: the
/// decoder SDL2_image picks for it when given `type` (the file's extension,
/// or null) and the size it allocates. Reads header bytes only (and the
/// segments, chunks or directory entries standing before the size) and puts
/// the position back. For GIF the size is that of the frame the decoder
/// allocates (the first it does not pass over), not the screen's; for LBM
/// the width is rounded up to 16 pixels, as the decoder allocates it.
/// For PNG it also walks the chunks before the image data (their lengths and
/// types, a few bytes of iTXt) and for XCF the image's properties, seeking
/// over the rest.
ImageHeader readImageHeader(SDL_RWops* source, const char* type = nullptr);

/// The size of `readImageHeader`.
std::optional<ImageSize> readImageSize(SDL_RWops* source, const char* type = nullptr);

}  // namespace vela
