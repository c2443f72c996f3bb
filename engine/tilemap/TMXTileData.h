#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Decoding of a tile layer's <data> text into global tile IDs (GIDs). A layer of w × h tiles
// must decode to exactly w × h GIDs, row by row from the top-left tile; flip bits are kept
// (the layer masks them when asked). The XML form (<tile gid=...> elements) is read by the map
// reader, which owns the XML.
namespace engine {

enum class TMXDataCompression { None, Zlib, Gzip };

// High bits of a GID that carry the tile's flips; the rest is the tile's id.
constexpr uint32_t kTMXFlippedHorizontally = 0x80000000u;
constexpr uint32_t kTMXFlippedVertically = 0x40000000u;
constexpr uint32_t kTMXFlippedDiagonally = 0x20000000u;
constexpr uint32_t kTMXRotatedHexagonal120 = 0x10000000u;
constexpr uint32_t kTMXFlipMask =
    kTMXFlippedHorizontally | kTMXFlippedVertically | kTMXFlippedDiagonally | kTMXRotatedHexagonal120;

// Comma-separated decimal GIDs; whitespace around them is ignored. False, with `error` set
// and `gids` emptied, for a value that is no number in 0 .. 2^32 − 1 or a count other than
// `tileCount`.
bool decodeCsvTileData(const std::string& text, std::size_t tileCount, std::vector<uint32_t>* gids,
                       std::string* error);

// Base64 of little-endian 32-bit GIDs, optionally zlib- or gzip-compressed. False, with `error`
// set and `gids` emptied, for bad Base64, a damaged or truncated stream, or a decoded size other
// than 4 × `tileCount` bytes. Inflation stops past that size, so a hostile stream cannot make
// it allocate more.
bool decodeBase64TileData(const std::string& text, TMXDataCompression compression,
                          std::size_t tileCount, std::vector<uint32_t>* gids, std::string* error);

}  // namespace engine
