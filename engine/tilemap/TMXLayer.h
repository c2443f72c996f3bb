#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"

// One tile layer of a TMX map, as a child node of the map (TMXTiledMap). It keeps what a
// renderer would read: the GIDs, the layer's opacity and visibility, its offset as the
// node's position. Content size: layer size × tile size on orthogonal maps; the diamond's
// bounding box ((w + h) / 2 tiles across and down) on isometric ones.
namespace engine {

class TMXMapInfo;
struct TMXLayerInfo;

class TMXLayer : public Node {
public:
    // The layer `layerIndex` of `mapInfo`; null when there is no such layer.
    static TMXLayer* create(TMXMapInfo* mapInfo, std::size_t layerIndex);
    TMXLayer();
    ~TMXLayer() override;
    bool initWithMapInfo(TMXMapInfo* mapInfo, std::size_t layerIndex);

    const std::string& getLayerName() const;
    // In tiles.
    const Size& getLayerSize() const;
    // In points: the map's tile size.
    const Size& getMapTileSize() const;
    const ValueMap& getProperties() const;
    // Value::Null when the layer has no such property.
    const Value& getProperty(const std::string& name) const;

    // The GID at (column, row), rows counted from the top, with the flip bits masked off (they
    // go to `flags` when given). 0 for an empty cell. A cell outside the layer (or a NaN
    // coordinate) logs and gives 0.
    uint32_t getTileGIDAt(const Vec2& tileCoordinate, uint32_t* flags = nullptr) const;
    // The properties of a tile of this map (a ValueMap), flip bits ignored; Value::Null when
    // it has none.
    const Value& getPropertiesForGID(uint32_t gid) const;

private:
    TMXMapInfo* m_mapInfo = nullptr;         // retained: released in the destructor
    const TMXLayerInfo* m_info = nullptr;    // weak: lives in m_mapInfo
};

}  // namespace engine
