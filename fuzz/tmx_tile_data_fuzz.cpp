// The tile-data decoders of TMX layers, driven directly so that the fuzzer need not build a map
// around each stream. Input: byte 0 picks the form (0 CSV, 1 Base64, 2 Base64 zlib, 3 Base64
// gzip; taken modulo 4), bytes 1 and 2 the layer's tile count (little-endian, 0 to 65535), the
// rest is the <data> text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "InputScope.h"
#include "engine/tilemap/TMXTileData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    if (size < 3) return 0;
    const int form = data[0] % 4;
    const std::size_t tileCount = static_cast<std::size_t>(data[1]) | static_cast<std::size_t>(data[2]) << 8;
    const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);

    std::vector<uint32_t> gids;
    std::string error;
    bool ok = false;
    if (form == 0) {
        ok = engine::decodeCsvTileData(text, tileCount, &gids, &error);
    } else {
        const engine::TMXDataCompression compression = form == 1   ? engine::TMXDataCompression::None
                                                       : form == 2 ? engine::TMXDataCompression::Zlib
                                                                   : engine::TMXDataCompression::Gzip;
        ok = engine::decodeBase64TileData(text, compression, tileCount, &gids, &error);
    }
    // The decoders' contract: exactly the layer's tiles, or nothing and a reason.
    if (ok ? gids.size() != tileCount : (!gids.empty() || error.empty())) {
        std::fprintf(stderr, "fuzz: decoder broke its contract (ok=%d, %zu gids for %zu tiles)\n", int(ok),
                     gids.size(), tileCount);
        std::abort();
    }
    return 0;
}
