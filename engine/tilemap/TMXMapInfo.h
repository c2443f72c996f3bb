#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

// The reader of TMX tile maps and what it read. The format is documented in TMX_NOTES.md next
// to this file: what is read, the limits, and what is ignored.
//
// Files are found through the file utilities. Paths that the content names (external tileset
// sources, tileset pictures) are taken relative to the folder of the file that names them and
// must be safe relative paths (no absolute path, no ".."), so content never reaches outside
// the resource root.
//
// Units: map and layer sizes in tiles; tile sizes, picture sizes, spacing and margins in
// points (one TMX pixel is one point).
namespace engine {

class TMXObjectGroup;

enum class TMXOrientation { Orthogonal, Isometric };

struct TMXTilesetInfo {
    std::string name;
    uint32_t firstGid = 1;   // GID of the tileset's tile 0
    uint32_t tileCount = 0;  // 0 when the file does not say
    int columns = 0;
    Size tileSize;
    int spacing = 0;
    int margin = 0;
    // The picture's resource name ("map/tiles.png"); "" for a tileset without one.
    std::string imageSource;
    // As the file states it; the picture itself is not opened.
    Size imageSize;
    ValueMap properties;

    // Whether `gid` (flip bits masked) falls in this tileset's range of tiles.
    bool containsGid(uint32_t gid) const;
};

struct TMXLayerInfo {
    std::string name;
    Size layerSize;  // tiles
    // Row by row from the top-left tile; flip bits kept. Exactly width × height entries.
    std::vector<uint32_t> gids;
    ValueMap properties;
    float opacity = 1.f;  // 0 .. 1
    bool visible = true;
    Vec2 offset;  // points, as the file has it (y down), including enclosing group layers
};

class TMXMapInfo : public Ref {
public:
    // Largest map side, in tiles: bigger maps are refused.
    static constexpr int kMaxMapSideTiles = 4096;

    // Reads `tmxFile`, a name the file utilities resolve ("map/level1.tmx"). Null after a log
    // line when the file is missing or unusable.
    static TMXMapInfo* create(const std::string& tmxFile);
    // Reads a map held in memory. `tmxFile` names it in log lines and gives the folder that
    // its external tilesets and pictures are looked up in.
    static TMXMapInfo* createWithXML(const std::string& xml, const std::string& tmxFile);

    TMXMapInfo();
    ~TMXMapInfo() override;
    bool init(const std::string& tmxFile);
    bool init(const std::string& xml, const std::string& tmxFile);

    const std::string& getTMXFileName() const { return m_tmxFile; }
    TMXOrientation getOrientation() const { return m_orientation; }
    const Size& getMapSize() const { return m_mapSize; }
    const Size& getTileSize() const { return m_tileSize; }
    const ValueMap& getProperties() const { return m_properties; }
    // In file order (the format keeps them in ascending first GID).
    const std::vector<TMXTilesetInfo>& getTilesets() const { return m_tilesets; }
    // Tile layers in file order, those inside group layers in place.
    const std::vector<TMXLayerInfo>& getLayers() const { return m_layers; }
    // Object groups in file order; each retained, released in the destructor.
    const std::vector<TMXObjectGroup*>& getObjectGroups() const { return m_objectGroups; }

    // The tileset a GID belongs to (flip bits ignored): the one with the highest first GID not
    // above it. Null for GID 0 or below every tileset.
    const TMXTilesetInfo* getTilesetForGid(uint32_t gid) const;
    // The properties of a tile (a ValueMap), flip bits ignored; Value::Null when it has none.
    const Value& getPropertiesForGID(uint32_t gid) const;

private:
    friend class TMXMapReader;

    void clear();

    std::string m_tmxFile;
    TMXOrientation m_orientation = TMXOrientation::Orthogonal;
    Size m_mapSize;
    Size m_tileSize;
    ValueMap m_properties;
    std::vector<TMXTilesetInfo> m_tilesets;
    std::vector<TMXLayerInfo> m_layers;
    std::vector<TMXObjectGroup*> m_objectGroups;  // retained
    std::map<uint32_t, Value> m_tileProperties;   // by GID
};

}  // namespace engine
