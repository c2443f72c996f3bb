#pragma once

#include <cstddef>
#include <string>

// Reads a picture's pixel size from the first bytes of its file. Nothing is decoded: the
// headless renderer only needs to know how big a texture would be.
namespace engine {

struct ImageHeader {
    enum class Format { Unknown, Png, Jpeg, Pvr };
    Format format = Format::Unknown;
    int width = 0;   // pixels
    int height = 0;  // pixels
};

// PNG: the IHDR chunk that must follow the signature. JPEG: the first start-of-frame segment
// (baseline, progressive or lossless). PVR: the texture header, in its current form (version
// 3) or the legacy one (version 2, a 52-byte header tagged "PVR!"), as it is or inside a CCZ
// container (".pvr.ccz": "CCZ!", a 12-byte big-endian header, then zlib data), of which only
// as much is inflated as the PVR header takes. False, with `error` saying why, for anything
// else, for a truncated header or container, for a container that is not zlib or does not
// inflate, and for a zero or out-of-range size.
bool readImageHeader(const unsigned char* data, std::size_t size, ImageHeader* out, std::string* error);

}  // namespace engine
