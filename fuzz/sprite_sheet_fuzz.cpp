// Sprite sheets: the input is written to "sheets/fuzz.plist" and added through
// SpriteFrameCache::addSpriteFramesWithFile, which reads only files. The content root holds the
// textures the seed sheets name ("heroes.png", "icons.png", "mapPic.png") at their real sizes,
// so frames can both fit and overflow, and "fuzz.png", the default for a sheet naming none.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ContentRoot.h"
#include "InputScope.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

const fuzzsupport::ContentRoot& contentRoot() {
    return fuzzsupport::preparedContentRoot([](const fuzzsupport::ContentRoot& root) {
        root.writePicture("sheets/heroes.png", 64, 32);
        root.writePicture("sheets/icons.png", 32, 32);
        root.writePicture("sheets/mapPic.png", 1024, 1024);
        root.writePicture("sheets/fuzz.png", 256, 256);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    contentRoot().write("sheets/fuzz.plist", std::string(reinterpret_cast<const char*>(data), size));
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithFile("sheets/fuzz.plist")) {
        // Dropping the sheet's frames goes by the names it gave them.
        cache->removeUnusedSpriteFrames();
        cache->addSpriteFramesWithFile("sheets/fuzz.plist");
        cache->removeSpriteFramesFromFile("sheets/fuzz.plist");
    }
    return 0;
}
