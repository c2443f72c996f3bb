// Picture headers: readImageHeader, which every texture load runs on the file's first bytes
// (PNG, JPEG, PVR, and PVR in a zlib-compressed CCZ container).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "InputScope.h"
#include "engine/scene/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    engine::ImageHeader header;
    std::string error;
    const bool ok = engine::readImageHeader(data, size, &header, &error);
    if (ok != (header.width > 0 && header.height > 0)) {
        std::fprintf(stderr, "fuzz: header read as %s with a %dx%d size\n", ok ? "good" : "bad", header.width,
                     header.height);
        std::abort();
    }
    return 0;
}
