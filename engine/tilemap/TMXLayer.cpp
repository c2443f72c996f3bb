/*
 * Turns one layer record of a parsed map into a node and answers tile queries from it. The init
 * call retains the map info and keeps a pointer into its layer list, so the getters need an init
 * that succeeded, and the map info must not be read anew while the layer lives. GIDs stay in the
 * map info with their flip bits and are split at each query.
 */
#include "engine/tilemap/TMXLayer.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXTileData.h"

namespace engine {

TMXLayer* TMXLayer::create(TMXMapInfo* mapInfo, std::size_t layerIndex) {
    auto* layer = new TMXLayer();
    if (layer->initWithMapInfo(mapInfo, layerIndex)) {
        layer->autorelease();
        return layer;
    }
    // Not yet autoreleased, so a direct delete is the whole cleanup; the destructor then finds no
    // map info to release.
    delete layer;
    return nullptr;
}

TMXLayer::TMXLayer() = default;

TMXLayer::~TMXLayer() { safeRelease(m_mapInfo); }

bool TMXLayer::initWithMapInfo(TMXMapInfo* mapInfo, std::size_t layerIndex) {
    if (!mapInfo || layerIndex >= mapInfo->getLayers().size()) {
        log("TMXLayer: no layer %zu in the map", layerIndex);
        return false;
    }
    assignRetained(m_mapInfo, mapInfo);
    m_info = &mapInfo->getLayers()[layerIndex];
    setName(m_info->name);

    const Size& tile = mapInfo->getTileSize();
    const Size& size = m_info->layerSize;
    if (mapInfo->getOrientation() == TMXOrientation::Isometric) {
        // A 10 x 6 layer of 64 x 32 tiles has a diagonal of 8 and so a content size of 512 x 256.
        const float diagonal = (size.width + size.height) / 2.f;
        setContentSize(Size(diagonal * tile.width, diagonal * tile.height));
    } else {
        setContentSize(Size(size.width * tile.width, size.height * tile.height));
    }
    // The file's offsets run down; the node's y runs up.
    setPosition(m_info->offset.x, -m_info->offset.y);
    // The reader keeps opacity within 0 to 1, so the result fits a byte; 0.5 gives 127.5, rounded
    // to 128.
    setOpacity(static_cast<uint8_t>(std::lround(m_info->opacity * 255.f)));
    setVisible(m_info->visible);
    return true;
}

const std::string& TMXLayer::getLayerName() const { return m_info->name; }

const Size& TMXLayer::getLayerSize() const { return m_info->layerSize; }

const Size& TMXLayer::getMapTileSize() const { return m_mapInfo->getTileSize(); }

const ValueMap& TMXLayer::getProperties() const { return m_info->properties; }

const Value& TMXLayer::getProperty(const std::string& name) const {
    return valueForKey(m_info->properties, name);
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tileCoordinate, uint32_t* flags) const {
    if (flags) *flags = 0;
    // Floor, not truncation: -0.5 becomes -1 and is refused, where a cast would have made it
    // column 0.
    const float column = std::floor(tileCoordinate.x);
    const float row = std::floor(tileCoordinate.y);
    // Written so that NaN fails the test too.
    if (!(column >= 0.f && column < m_info->layerSize.width && row >= 0.f && row < m_info->layerSize.height)) {
        log("TMXLayer: %s: tile (%g, %g) is outside the layer's %g x %g tiles", m_info->name.c_str(),
            static_cast<double>(tileCoordinate.x), static_cast<double>(tileCoordinate.y),
            static_cast<double>(m_info->layerSize.width), static_cast<double>(m_info->layerSize.height));
        return 0;
    }
    // Cells lie row by row from the top: in a layer 10 wide, (3, 2) is index 23.
    const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(m_info->layerSize.width) +
                              static_cast<std::size_t>(column);
    const uint32_t raw = m_info->gids[index];
    if (flags) *flags = raw & kTMXFlipMask;
    return raw & ~kTMXFlipMask;
}

const Value& TMXLayer::getPropertiesForGID(uint32_t gid) const { return m_mapInfo->getPropertiesForGID(gid); }

}  // namespace engine
