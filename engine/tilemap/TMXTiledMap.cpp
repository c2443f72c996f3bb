/*
 * Builds a node from a parsed TMX map: it retains the map info, derives the content size from it
 * and adds one child per tile layer. Map-wide queries are forwarded to that info, with neutral
 * fallbacks while there is none. Layer lookups search the live children instead, so they follow
 * later changes to the node tree.
 */
#include "engine/tilemap/TMXTiledMap.h"

#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXObjectGroup.h"

namespace engine {

namespace {
// Answers of a map that has not loaded (a subclass may ask before its init ran).
const Size kNoSize;
const ValueMap kNoProperties;
// These have static lifetime because the getters return references, which would dangle if bound to
// a temporary.
const std::vector<TMXObjectGroup*> kNoGroups;
}  // namespace

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    auto* map = new TMXTiledMap();
    if (map->initWithTMXFile(tmxFile)) {
        map->autorelease();
        return map;
    }
    // autorelease has not been called on this path, so deleting directly leaves no pending release
    // behind.
    delete map;
    return nullptr;
}

TMXTiledMap::TMXTiledMap() = default;

TMXTiledMap::~TMXTiledMap() { safeRelease(m_mapInfo); }

bool TMXTiledMap::initWithTMXFile(const std::string& tmxFile) {
    // A failed read passes null on, which initWithMapInfo turns into false.
    return initWithMapInfo(TMXMapInfo::create(tmxFile));
}

bool TMXTiledMap::initWithMapInfo(TMXMapInfo* mapInfo) {
    if (!mapInfo) return false;
    assignRetained(m_mapInfo, mapInfo);
    const Size& mapSize = mapInfo->getMapSize();
    const Size& tile = mapInfo->getTileSize();
    if (mapInfo->getOrientation() == TMXOrientation::Isometric) {
        // Each tile step along either map axis moves half a tile across and half a tile down. A 10
        // × 6 map of 64 × 32 tiles has diagonal 8, hence 512 × 256 points.
        const float diagonal = (mapSize.width + mapSize.height) / 2.f;
        setContentSize(Size(diagonal * tile.width, diagonal * tile.height));
    } else {
        setContentSize(Size(mapSize.width * tile.width, mapSize.height * tile.height));
    }
    const std::size_t count = mapInfo->getLayers().size();
    for (std::size_t i = 0; i < count; ++i) {
        TMXLayer* layer = TMXLayer::create(mapInfo, i);
        // The index serves as both layer number and z, so a layer that could not be created leaves
        // a gap in z and the rest keep their places; the load still succeeds.
        if (layer) addChild(layer, static_cast<int>(i), layer->getLayerName());
    }
    return true;
}

const Size& TMXTiledMap::getMapSize() const { return m_mapInfo ? m_mapInfo->getMapSize() : kNoSize; }

const Size& TMXTiledMap::getTileSize() const { return m_mapInfo ? m_mapInfo->getTileSize() : kNoSize; }

TMXOrientation TMXTiledMap::getMapOrientation() const {
    return m_mapInfo ? m_mapInfo->getOrientation() : TMXOrientation::Orthogonal;
}

const ValueMap& TMXTiledMap::getProperties() const {
    return m_mapInfo ? m_mapInfo->getProperties() : kNoProperties;
}

const Value& TMXTiledMap::getProperty(const std::string& name) const {
    return valueForKey(getProperties(), name);
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (Node* child : getChildren()) {
        // Children may be nodes of other kinds, even with a matching name; the cast skips them.
        auto* layer = dynamic_cast<TMXLayer*>(child);
        if (layer && layer->getLayerName() == name) return layer;
    }
    return nullptr;
}

TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& name) const {
    for (TMXObjectGroup* group : getObjectGroups()) {
        if (group->getGroupName() == name) return group;
    }
    return nullptr;
}

const std::vector<TMXObjectGroup*>& TMXTiledMap::getObjectGroups() const {
    return m_mapInfo ? m_mapInfo->getObjectGroups() : kNoGroups;
}

const Value& TMXTiledMap::getPropertiesForGID(uint32_t gid) const {
    return m_mapInfo ? m_mapInfo->getPropertiesForGID(gid) : Value::Null;
}

}  // namespace engine
