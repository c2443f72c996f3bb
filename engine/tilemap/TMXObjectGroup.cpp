/*
 * Looks up a group's properties by key and its objects by name, the latter by a linear scan in
 * stored order.
 */
#include "engine/tilemap/TMXObjectGroup.h"

namespace engine {

TMXObjectGroup* TMXObjectGroup::create() { return createAutoreleased<TMXObjectGroup>(); }

const Value& TMXObjectGroup::getProperty(const std::string& name) const {
    return valueForKey(m_properties, name);
}

ValueMap TMXObjectGroup::getObject(const std::string& name) const {
    for (const Value& object : m_objects) {
        const ValueMap& map = object.asValueMap();
        const Value& objectName = valueForKey(map, "name");
        // The type is tested first, so an object whose name is missing or not a string is skipped.
        if (objectName.getType() == Value::Type::String && objectName.asString() == name) return map;
    }
    return ValueMap();
}

}  // namespace engine
