#pragma once

#include <cstddef>
#include <string>

// Reads a picture's pixel size from the first bytes of its file. Nothing is decoded: the
// headless renderer only needs to know how big a texture would be.
namespace engine {

struct ImageHeader {
    enum class Format { Unknown, Png, Jpeg };
    Format format = Format::Unknown;
    int width = 0;   // pixels
    int height = 0;  // pixels
};

// PNG: the IHDR chunk that must follow the signature. JPEG: the first start-of-frame segment
// (baseline, progressive or lossless). False, with `error` saying why, for anything else,
// for a truncated header and for a zero or out-of-range size.
bool readImageHeader(const unsigned char* data, std::size_t size, ImageHeader* out, std::string* error);

}  // namespace engine
