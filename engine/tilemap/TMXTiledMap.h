#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"

// A TMX tile map as a node. Its tile layers are its children, in file order at z 0, 1, 2 …
// and named after the layer, so that a user can put nodes beneath them at negative z or
// between them. Its object groups are read through getObjectGroup. Content size: map size ×
// tile size on orthogonal maps; the diamond's bounding box on isometric ones (as TMXLayer).
//
// Subclasses: construct, then call initWithTMXFile from their own init; it is virtual so that
// a subclass can load more after the map itself.
namespace engine {

class TMXLayer;
class TMXMapInfo;
class TMXObjectGroup;
enum class TMXOrientation;

class TMXTiledMap : public Node {
public:
    // Loads `tmxFile` (a name the file utilities resolve, "map/level1.tmx"). Null after a log
    // line when the file is missing, malformed or refused (see TMXMapInfo).
    static TMXTiledMap* create(const std::string& tmxFile);
    TMXTiledMap();
    ~TMXTiledMap() override;

    // In tiles.
    const Size& getMapSize() const;
    // In points.
    const Size& getTileSize() const;
    TMXOrientation getMapOrientation() const;
    const ValueMap& getProperties() const;
    // Value::Null when the map has no such property.
    const Value& getProperty(const std::string& name) const;

    // The first tile layer of that name among the children; null when there is none (also
    // after the user removed it).
    TMXLayer* getLayer(const std::string& name) const;
    // The first object group of that name; null when there is none.
    TMXObjectGroup* getObjectGroup(const std::string& name) const;
    // In file order.
    const std::vector<TMXObjectGroup*>& getObjectGroups() const;
    // The properties of a tile (a ValueMap), flip bits ignored; Value::Null when it has none.
    const Value& getPropertiesForGID(uint32_t gid) const;

    // What the reader read; null before a successful load.
    TMXMapInfo* getMapInfo() const { return m_mapInfo; }

protected:
    // Reads the map and adds its layers. False, after a log line, when the map cannot be
    // used; the node is then left without layers.
    virtual bool initWithTMXFile(const std::string& tmxFile);
    // The same with a map already read.
    bool initWithMapInfo(TMXMapInfo* mapInfo);

private:
    TMXMapInfo* m_mapInfo = nullptr;  // retained: released in the destructor
};

}  // namespace engine
