#include "vela/rendering/imagedecoder.hpp"

#include <SDL_error.h>
#include <SDL_image.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/controlescape.hpp"
#include "platform/exception.hpp"
#include "platform/stderrcapture.hpp"
#include "vela/rendering/decodememory.hpp"

namespace vela {

namespace {

// Long enough for any one message of libpng or libtiff; a line longer than
// this is someone's data, not a reason.
constexpr std::size_t kLineBytes = 160;

// ` the decoder wrote "<first line>"` and how many lines followed it. The
// line quotes the file (a PNG's profile or text keyword, say), so its control
// characters are escaped: an escape byte there would drive the console.
std::string decoderWords(const platform::StandardErrorCapture::Result& written) {
    std::string words = "the decoder wrote \"" + platform::escapeControls(written.firstLine(kLineBytes)) + "\"";
    if (written.lines > 1) {
        const std::uint64_t more = written.lines - 1;
        words += " and " + std::to_string(more) + (more == 1 ? " more line" : " more lines");
    }
    return words;
}

// libtiff's words as it stops a JPEG-compressed tile or strip at its scan
// limit (platform/process.cpp sets it), the last thing it writes: "Scan
// number 20 exceeds maximum scans (20). This limit can be raised through
// ...". Its first line is a warning about progressive mode, which says
// nothing of why the image was refused.
constexpr std::string_view kTiffScanLimitWords = "exceeds maximum scans (";

// The scan limit libtiff stopped the decode at, when it did.
std::optional<std::string> tiffScanLimit(const platform::StandardErrorCapture::Result& written) {
    const std::string_view line = written.lastLine;
    const std::size_t at = line.find(kTiffScanLimitWords);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = line.substr(at + kTiffScanLimitWords.size());
    const std::size_t digits = rest.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos || rest[digits] != ')') return std::nullopt;
    return std::string(rest.substr(0, digits));
}

}  // namespace

SDL_Surface* decodeImage(SDL_RWops* source, const char* type, const std::string& file) {
    SDL_ClearError();
    platform::StandardErrorCapture capture;
    SDL_Surface* surface = nullptr;
    std::optional<DecodeMemoryRefusal> refusal;
    {
        const DecodeMemoryScope bound;
        surface = IMG_LoadTyped_RW(source, 0, type);
        refusal = bound.refusal();
    }
    const platform::StandardErrorCapture::Result written = capture.finish();
    // A decoder may go on past a refused request (GIF skips to the next
    // frame): what it gives then is not the image the file holds.
    if (refusal) {
        SDL_FreeSurface(surface);
        throw platform::Exception(decodeStoppedText(file, kImageDecodeBound, *refusal), FR_HERE);
    }
    if (surface != nullptr) return surface;
    if (const std::optional<std::string> scans = tiffScanLimit(written)) {
        const std::string limit = "libtiff's limit of " + *scans + " scans (LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER)";
        throw platform::Exception(
            file + ": couldn't decode the image: a JPEG-compressed tile or strip reached " + limit, FR_HERE);
    }

    const std::string reason = SDL_GetError();
    const bool wrote = written.lines > 0;
    if (!reason.empty()) {
        throw platform::Exception(wrote ? reason + " (" + decoderWords(written) + ")" : reason, FR_HERE);
    }
    throw platform::Exception(
        file + ": couldn't decode the image: " + (wrote ? decoderWords(written) : "the library gave no reason"),
        FR_HERE);
}

}  // namespace vela
