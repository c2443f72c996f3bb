#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

// One object group ("object layer") of a TMX map: its name, its own properties and its
// objects in file order. Each object is a ValueMap:
//   "name"            string ("" when the file has none)
//   "x", "y"          float, points: the object's bottom-left corner with the map's origin at
//                     its bottom left and y up (TMX_NOTES.md gives the conversion)
//   "width", "height" float, points (0 for points, polygons and polylines)
//   "points"          polygon corners, "polylinePoints" polyline points: ValueVectors of
//                     ValueMaps {"x", "y"} (floats), offsets from the object's position as the
//                     file has them (y down)
//   every custom property, as the string the file holds
// The map reader fills a group once; afterwards it is read only.
namespace engine {

class TMXObjectGroup : public Ref {
public:
    static TMXObjectGroup* create();
    bool init() { return true; }

    const std::string& getGroupName() const { return m_groupName; }
    void setGroupName(const std::string& name) { m_groupName = name; }

    const ValueMap& getProperties() const { return m_properties; }
    void setProperties(ValueMap properties) { m_properties = std::move(properties); }
    // Value::Null when the group has no such property.
    const Value& getProperty(const std::string& name) const;

    // The objects in file order.
    const ValueVector& getObjects() const { return m_objects; }
    ValueVector& getObjects() { return m_objects; }
    // A copy of the first object whose "name" is `name`; an empty map when there is none.
    ValueMap getObject(const std::string& name) const;

private:
    std::string m_groupName;
    ValueMap m_properties;
    ValueVector m_objects;
};

}  // namespace engine
