// XPM: the first quoted string of the file holds the image's values, read
// by the C library's sscanf as SDL2_image's decoder reads them; and the
// work of the decoder's colour look-ups, which walk a chain of the colours
// sharing a hash bucket for every pixel: colours made to share one make a
// file of 1 MB take minutes; and the files the decoder crashes on or never
// finishes.
#pragma once

#include <SDL_rwops.h>

#include <optional>

#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

std::optional<ImageSize> xpmSize(SDL_RWops* source);
/// What the decoder's colour look-ups come to over the file at the current
/// position, read as the decoder reads it: their work, or the fault the
/// decoder meets instead (it crashes, or never finishes sizing its table);
/// neither when the decoder refuses the values.
struct XpmLookUps {
    std::optional<DecodeWork> work = std::nullopt;
    std::optional<DecodeFault> fault = std::nullopt;
};
XpmLookUps xpmLookUps(SDL_RWops* source);

}  // namespace vela::imageformats
