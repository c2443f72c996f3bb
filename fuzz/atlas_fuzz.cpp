// Skeleton atlases: AtlasReader::readRegionNames.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "InputScope.h"
#include "engine/skeleton/AtlasReader.h"

// Reads the input as atlas text and drops whatever region names come back. A refusal must carry an
// error text; one without it aborts, which the fuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::set<std::string> regions;
    std::string error;
    if (!engine::skel::AtlasReader::readRegionNames(text, &regions, &error) && error.empty()) {
        std::fprintf(stderr, "fuzz: atlas refused without a reason\n");
        std::abort();
    }
    return 0;
}
