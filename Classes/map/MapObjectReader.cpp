/*
 * Turns the object groups of a tile map into plain records that no longer depend on the map. A
 * typical read finds its group, walks the numbered names in it, drops the objects that lack a
 * needed key, and copies the remaining values into a record or rect. Readers of a single named
 * object skip the walk and ask the group directly. The only state is the map pointer, so the calls
 * need no order and each one reads the map afresh.
 */
#include "map/MapObjectReader.h"

#include "shell/Tools.h"
#include "engine/base/Log.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTiledMap.h"

using engine::Rect;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;

namespace {

// Tests presence only: a key stored with an empty value still counts as there.
bool has(const ValueMap& object, const char* key) { return object.find(key) != object.end(); }

float number(const ValueMap& object, const char* key) { return engine::valueForKey(object, key).asFloat(); }

std::string text(const ValueMap& object, const char* key) { return engine::valueForKey(object, key).asString(); }

}  // namespace

// ------------------------------------------------------------------ reading helpers

std::string MapObjectReader::numbered(const std::string& prefix, int n) { return prefix + std::to_string(n); }

engine::TMXObjectGroup* MapObjectReader::group(const std::string& name, bool required) const {
    engine::TMXObjectGroup* found = m_pTileMap ? m_pTileMap->getObjectGroup(name) : nullptr;
    if (!found && required) engine::log("HTMXTiledMap: no group \"%s\"", name.c_str());
    return found;
}

// Stops at the first missing key, so an object lacking two keys logs only the earlier one in the
// list. An empty key list passes any object, which is how readers without required values use it.
bool MapObjectReader::hasValues(const ValueMap& object, std::initializer_list<const char*> keys,
                                const std::string& where) {
    for (const char* key : keys) {
        if (has(object, key)) continue;
        engine::log("HTMXTiledMap: %s lacks \"%s\"; left out", where.c_str(), key);
        return false;
    }
    return true;
}

// The object count only bounds the numbers tried. With task1, task2 and task4 in a group the count
// is 3, so task1 and task2 are returned, task3 is logged as missing and task4 is not reached. A
// gap therefore cuts off the end of the series.
std::vector<MapObjectReader::NamedObject> MapObjectReader::numberedObjects(const engine::TMXObjectGroup* group,
                                                                           const std::string& prefix,
                                                                           std::initializer_list<const char*> keys) {
    std::vector<NamedObject> objects;
    if (!group) return objects;
    const int count = static_cast<int>(group->getObjects().size());
    for (int n = 1; n <= count; ++n) {
        std::string name = numbered(prefix, n);
        ValueMap object = group->getObject(name);
        const std::string where = group->getGroupName() + "/" + name;
        // An empty map is taken as "no such object", so this check has to come before the key
        // check, which would report a missing key instead.
        if (object.empty()) {
            engine::log("HTMXTiledMap: %s is missing; skipped", where.c_str());
            continue;
        }
        if (!hasValues(object, keys, where)) continue;
        objects.emplace_back(where, std::move(object));
    }
    return objects;
}

// Object names play no part here, so gaps in the numbering lose nothing, unlike in
// numberedObjects.
std::vector<ValueMap> MapObjectReader::everyObject(const engine::TMXObjectGroup* group,
                                                   std::initializer_list<const char*> keys) {
    std::vector<ValueMap> objects;
    if (!group) return objects;
    int index = 0;
    for (const Value& value : group->getObjects()) {
        // Counted before the key check, so the log line gives the object's 1-based position in the
        // group even when earlier ones were left out.
        ++index;
        const ValueMap& object = value.asValueMap();
        const std::string where = group->getGroupName() + " object " + std::to_string(index);
        if (hasValues(object, keys, where)) objects.push_back(object);
    }
    return objects;
}

// "x" and "y" are read without being among the keys getCurEntryInfo checks, so an object lacking
// them still yields an entry.
Entry_info MapObjectReader::waveEntry(const ValueMap& object) {
    Entry_info entry;
    entry.name = text(object, "monster");
    entry.position = Vec2(number(object, "x"), number(object, "y"));
    entry.point = number(object, "point");
    entry.delay = number(object, "delay");
    return entry;
}

std::vector<Rect> MapObjectReader::plainRects(const std::string& groupName) const {
    std::vector<Rect> rects;
    // The group name doubles as the object prefix: group "waterarea" holds "waterarea1",
    // "waterarea2" and so on.
    for (const NamedObject& entry : numberedObjects(group(groupName, false), groupName, {}))
        rects.push_back(Tools::getRectInValueMap(entry.second));
    return rects;
}

std::vector<StringRect> MapObjectReader::namedRects(const std::string& groupName, const char* nameKey) const {
    std::vector<StringRect> areas;
    for (const auto& [where, object] : numberedObjects(group(groupName, false), groupName, {nameKey})) {
        StringRect area;
        area.name = text(object, nameKey);
        area.rect = Tools::getRectInValueMap(object);
        areas.push_back(area);
    }
    return areas;
}

// A missing object gives an empty list rather than a zero rect, so a caller can tell "no area"
// from an area at the origin.
std::vector<Rect> MapObjectReader::teachGateRect(const char* name) const {
    std::vector<Rect> rects;
    engine::TMXObjectGroup* teach = group("teachgatearea", false);
    if (!teach) return rects;
    ValueMap object = teach->getObject(name);
    if (object.empty())
        engine::log("HTMXTiledMap: teachgatearea/%s is missing", name);
    else
        rects.push_back(Tools::getRectInValueMap(object));
    return rects;
}

// ------------------------------------------------------------------ the readers

std::vector<Event_create_area> MapObjectReader::getCreateEnemy() const {
    std::vector<Event_create_area> areas;
    // All five links must be present as keys, or the whole area is dropped. An event without a
    // gate, for example, still needs a "bindgate" key, which may be empty.
    for (const auto& [where, object] : numberedObjects(group("event_enemy", false), "event_enemy",
                                                       {"entryname", "bindcolide", "bindgate", "bindcamera", "binddirection"})) {
        Event_create_area area;
        // Each read starts the areas as not fired. Reading the map again therefore forgets which
        // events have already happened; the caller has to hold on to its list.
        area.fired = false;
        area.entryname = text(object, "entryname");
        area.bindcolide = text(object, "bindcolide");
        area.bindgate = text(object, "bindgate");
        area.bindcamera = text(object, "bindcamera");
        area.binddirection = text(object, "binddirection");
        area.rect = Tools::getRectInValueMap(object);
        areas.push_back(area);
    }
    return areas;
}

std::vector<StringRect> MapObjectReader::getNpcGot() const { return namedRects("npcget", "npcname"); }

std::vector<StringRect> MapObjectReader::getBoomArea() const { return namedRects("boomarea", "myname"); }

std::vector<StringRect> MapObjectReader::getTipArea() const { return namedRects("arrowshow", "direction"); }

std::vector<StringRect> MapObjectReader::getTrapArea() const { return namedRects("trapkey", "trapname"); }

std::vector<Rect> MapObjectReader::getWaterArea() const { return plainRects("waterarea"); }

std::vector<Rect> MapObjectReader::getTeachArea() const { return teachGateRect("teachgatearea1"); }

std::vector<Rect> MapObjectReader::getMoveTarget() const { return teachGateRect("teachmovetarget"); }

std::vector<Gateswitch_area> MapObjectReader::getGateSwitchArea() const {
    std::vector<Gateswitch_area> areas;
    // "need" is a required key, so an object without it is left out instead of becoming a switch
    // that needs 0.
    for (const auto& [where, object] :
         numberedObjects(group("gateswitch", false), "gateswitch", {"gatename", "need"})) {
        Gateswitch_area area;
        area.gatename = text(object, "gatename");
        area.rect = Tools::getRectInValueMap(object);
        area.need = engine::valueForKey(object, "need").asInt();
        areas.push_back(area);
    }
    return areas;
}

std::string MapObjectReader::getCurGateName(const std::string& name) const {
    engine::TMXObjectGroup* gates = group("colidegate", true);
    if (!gates) return std::string();
    // An absent object comes back as an empty map and fails the key check below, so it gives the
    // same log line and the same empty name as an object without "gatename".
    ValueMap object = gates->getObject(name);
    if (!hasValues(object, {"gatename"}, "colidegate/" + name)) return std::string();
    return text(object, "gatename");
}

std::vector<Lockkey_area> MapObjectReader::getLockArea() const {
    std::vector<Lockkey_area> areas;
    for (const auto& [where, object] : numberedObjects(group("lockkey", false), "lockkey", {"colidename"})) {
        Lockkey_area area;
        area.colidename = text(object, "colidename");
        area.rect = Tools::getRectInValueMap(object);
        areas.push_back(area);
    }
    return areas;
}

std::vector<StringRect> MapObjectReader::getCameraEventArea() const { return namedRects("cameraevent", "linkevent"); }

std::vector<Rect> MapObjectReader::getBindingSightArea() const { return plainRects("bindinglocksight"); }

// Only a missing group is logged. An unknown object name quietly gives an empty map, so callers
// must test for that.
ValueMap MapObjectReader::getCurCameraEvent(const std::string& name) const {
    engine::TMXObjectGroup* events = group("camerachild", true);
    return events ? events->getObject(name) : ValueMap();
}

std::vector<Vec2> MapObjectReader::getEndLessPos() const {
    std::vector<Vec2> points;
    // No keys are required, so an existing object always gives a point; this keeps the list in
    // step with the objects found.
    for (const NamedObject& entry : numberedObjects(group("endless", true), "endless", {}))
        points.emplace_back(number(entry.second, "x"), number(entry.second, "y"));
    return points;
}

std::vector<ValueMap> MapObjectReader::getLevelMission() const {
    std::vector<ValueMap> tasks;
    // The temporary list lives until the loop ends and its entries are not const, so each map can
    // be moved out instead of copied.
    for (NamedObject& entry : numberedObjects(group("task", true), "task", {})) tasks.push_back(std::move(entry.second));
    return tasks;
}

// There is no fallback between the two: asking for the second award on a map with only "award1"
// gives an empty map.
ValueMap MapObjectReader::getAwardValueMap(bool second) const {
    engine::TMXObjectGroup* awards = group("award", true);
    return awards ? awards->getObject(second ? "award2" : "award1") : ValueMap();
}

// A missing group and an unknown name both end in a zero rect, but only the group is logged.
Rect MapObjectReader::getTouchHeroPosition(const std::string& name) const {
    engine::TMXObjectGroup* areas = group("touchEnableArea", true);
    return areas ? Tools::getRectInValueMap(areas->getObject(name)) : Rect();
}

// Counts up to the first gap: with entry_enemy1, entry_enemy2 and entry_enemy4 the result is 2.
// The map is asked directly, not through group() as required, because running past the last wave
// is the normal end and must not log.
int MapObjectReader::getTotalWaves() const {
    int waves = 0;
    while (m_pTileMap && m_pTileMap->getObjectGroup(numbered("entry_enemy", waves + 1))) ++waves;
    return waves;
}

// Counts every object in the group, including ones getCurEntryInfo would reject, so some indexes
// within this count may still give a default entry.
int MapObjectReader::getCurWaveNum(int wave) const {
    engine::TMXObjectGroup* entries = group(numbered("entry_enemy", wave), true);
    return entries ? static_cast<int>(entries->getObjects().size()) : 0;
}

// Both numbers go into the names unchanged: wave 2 and index 3 read "entry_time3" in
// "entry_enemy2". A caller counting from 0 has to add 1 first.
Entry_info MapObjectReader::getCurEntryInfo(int wave, int index) const {
    const std::string groupName = numbered("entry_enemy", wave);
    engine::TMXObjectGroup* entries = group(groupName, true);
    if (!entries) return Entry_info();
    const std::string objectName = numbered("entry_time", index);
    ValueMap object = entries->getObject(objectName);
    if (object.empty()) {
        engine::log("HTMXTiledMap: %s/%s is missing", groupName.c_str(), objectName.c_str());
        return Entry_info();
    }
    if (!hasValues(object, {"monster", "point", "delay"}, groupName + "/" + objectName)) return Entry_info();
    return waveEntry(object);
}
