// TMX maps: TMXMapInfo::createWithXML on the input as "map/fuzz.tmx", then, for a map that
// loads, the map node and its layers built from it and every GID looked up, as a level does.
// The content root holds the pictures and the external tileset that the seed maps name
// ("tiles.png", "iso.png", "tsx/terrain.tsx" with "tsx/terrain.png"), so the fuzzer gets past
// the file checks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ContentRoot.h"
#include "InputScope.h"
#include "engine/base/Value.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

constexpr const char* kTerrainTsx = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="terrain" tilewidth="32" tileheight="32" tilecount="4" columns="2">
 <properties><property name="biome" value="desert"/></properties>
 <image source="terrain.png" width="64" height="64"/>
 <tile id="1"><properties><property name="Collidable" value="true"/></properties></tile>
</tileset>
)";

// Larger layers are sampled: a 4096 × 4096 layer would make each input take seconds.
constexpr std::size_t kMaxGidsLookedUp = 1 << 14;

const fuzzsupport::ContentRoot& contentRoot() {
    return fuzzsupport::preparedContentRoot([](const fuzzsupport::ContentRoot& root) {
        root.writePicture("map/tiles.png", 96, 64);
        root.writePicture("map/iso.png", 128, 32);
        root.writePicture("map/tsx/terrain.png", 64, 64);
        root.write("map/tsx/terrain.tsx", kTerrainTsx);
    });
}

// The map node is built the way TMXTiledMap::create builds it, from the info already read.
class FuzzMap : public engine::TMXTiledMap {
public:
    bool build(engine::TMXMapInfo* info) { return initWithMapInfo(info); }
};

void useMap(engine::TMXMapInfo* info) {
    auto* map = new FuzzMap();
    map->build(info);
    for (engine::Node* child : map->getChildren()) {
        auto* layer = static_cast<engine::TMXLayer*>(child);
        const engine::Size& size = layer->getLayerSize();
        const std::size_t cells = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
        const std::size_t step = cells / kMaxGidsLookedUp + 1;
        for (std::size_t i = 0; i < cells; i += step) {
            const float column = static_cast<float>(i % static_cast<std::size_t>(size.width));
            const float row = static_cast<float>(i / static_cast<std::size_t>(size.width));
            uint32_t flags = 0;
            const uint32_t gid = layer->getTileGIDAt(engine::Vec2(column, row), &flags);
            (void)info->getTilesetForGid(gid);
            (void)layer->getPropertiesForGID(gid).asValueMap();
        }
        (void)layer->getTileGIDAt(engine::Vec2(-1.f, size.height));
    }
    for (engine::TMXObjectGroup* group : map->getObjectGroups()) {
        for (const engine::Value& object : group->getObjects()) {
            const engine::ValueMap& fields = object.asValueMap();
            (void)engine::valueForKey(fields, "x").asFloat();
            (void)engine::valueForKey(fields, "y").asFloat();
            for (const engine::Value& point : engine::valueForKey(fields, "points").asValueVector())
                (void)engine::valueForKey(point.asValueMap(), "x").asFloat();
        }
    }
    map->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    (void)contentRoot();
    const std::string xml(reinterpret_cast<const char*>(data), size);
    if (engine::TMXMapInfo* info = engine::TMXMapInfo::createWithXML(xml, "map/fuzz.tmx")) useMap(info);
    return 0;
}
