// PNG files of any size made in memory: RGBA, every pixel transparent black.
//
// The image data (rows of a filter byte and zero pixels) is compressed as one
// dynamic-Huffman deflate block whose copy of 258 bytes costs 2 bits, so the
// file stays about 1/1000 of the decoded image: a 30000 x 30000 image (3.6 GB
// decoded) is a 3.5 MB file, made in a few milliseconds. The files are
// complete and valid (checksums included), so a decoder that is given one
// really decodes it.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

/// The bytes of a PNG file of `width` x `height` zero RGBA pixels; the
/// `extraChunks` (made with `pngChunk`) come right after the header chunk.
std::string zeroPng(std::uint32_t width, std::uint32_t height, const std::string& extraChunks = "");

/// One PNG chunk: length, `type` (four letters), `data` and checksum.
std::string pngChunk(const char* type, const std::string& data);

/// Writes `bytes` to the file `path` (replacing it); false on failure.
bool writeBytes(const std::string& path, const std::string& bytes);

}  // namespace testsupport
