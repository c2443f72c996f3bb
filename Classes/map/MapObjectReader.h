#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "map/Entry_info.h"
#include "map/Event_create_area.h"
#include "map/Gateswitch_area.h"
#include "map/Lockkey_area.h"
#include "map/StringRect.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace engine {
class TMXObjectGroup;
class TMXTiledMap;
}  // namespace engine

// The numbered-object readers of the level map: the object groups of further level content
// (rescue points, blast, hint, trap and water areas, tutorial gates, gate switches and locks,
// camera events, endless-mode points, entry waves, tasks, awards, touch areas) turned into
// records. HTMXTiledMap forwards its readers to one made over its tile map; the readers that
// change the map (colliders, markers, drops, gifts) read through it and act themselves.
//
// Unless said otherwise a reader takes the objects named <prefix>1 up to <prefix><object count>
// of its group, in number order, and gives an empty result for a missing group. The object
// count is not trusted: a numbered object the group lacks, or an object without a value the
// reader needs, is left out after a log line. A missing group a reader cannot do without
// ("required") logs and gives the empty result too. "rect" is ("x", "y", "width", "height"),
// absent values 0. Reads only; a null tile map reads as a map without groups.
class MapObjectReader {
public:
    // An object of a numbered series with its "group/name" for log lines.
    using NamedObject = std::pair<std::string, engine::ValueMap>;

    explicit MapObjectReader(const engine::TMXTiledMap* tileMap) : m_pTileMap(tileMap) {}

    // prefix + the decimal n ("build" and 3 give "build3").
    static std::string numbered(const std::string& prefix, int n);
    // The group, or null; a required group that is missing is logged.
    engine::TMXObjectGroup* group(const std::string& name, bool required) const;
    // Objects <prefix>1 up to <prefix><count> of the group that exist and hold `keys`, in number
    // order. A null group gives none.
    static std::vector<NamedObject> numberedObjects(const engine::TMXObjectGroup* group, const std::string& prefix,
                                                    std::initializer_list<const char*> keys);
    // Every object of the group that holds `keys`, in group order. A null group gives none.
    static std::vector<engine::ValueMap> everyObject(const engine::TMXObjectGroup* group,
                                                     std::initializer_list<const char*> keys);
    // Every key of `keys` is in the object; otherwise a log line naming `where` and the first
    // key missing.
    static bool hasValues(const engine::ValueMap& object, std::initializer_list<const char*> keys,
                          const std::string& where);
    // One spawn of a wave object: "monster", ("x", "y"), "point" and "delay"; the caller has
    // checked that "monster", "point" and "delay" are there.
    static Entry_info waveEntry(const engine::ValueMap& object);

    // The rects of the numbered objects of an optional group.
    std::vector<engine::Rect> plainRects(const std::string& groupName) const;
    // The rects of the numbered objects of an optional group, each named by its `nameKey`.
    std::vector<StringRect> namedRects(const std::string& groupName, const char* nameKey) const;

    // "event_enemy": entryname, bindcolide, bindgate, bindcamera, binddirection and the rect.
    std::vector<Event_create_area> getCreateEnemy() const;
    // "npcget": the rect named by "npcname".
    std::vector<StringRect> getNpcGot() const;
    // "boomarea" by "myname", "arrowshow" by "direction", "trapkey" by "trapname".
    std::vector<StringRect> getBoomArea() const;
    std::vector<StringRect> getTipArea() const;
    std::vector<StringRect> getTrapArea() const;
    // "waterarea": the rects.
    std::vector<engine::Rect> getWaterArea() const;
    // "teachgatearea": the rect of "teachgatearea1" only; of "teachmovetarget" only.
    std::vector<engine::Rect> getTeachArea() const;
    std::vector<engine::Rect> getMoveTarget() const;
    // "gateswitch": gatename, rect, need.
    std::vector<Gateswitch_area> getGateSwitchArea() const;
    // Required "colidegate": the "gatename" of object `name`; "" when absent.
    std::string getCurGateName(const std::string& name) const;
    // "lockkey": colidename and rect.
    std::vector<Lockkey_area> getLockArea() const;
    // "cameraevent": the rect named by "linkevent".
    std::vector<StringRect> getCameraEventArea() const;
    // "bindinglocksight": the rects.
    std::vector<engine::Rect> getBindingSightArea() const;
    // Required "camerachild": a copy of object `name`; empty when absent.
    engine::ValueMap getCurCameraEvent(const std::string& name) const;
    // Required "endless": the points ("x", "y") of "endless1", "endless2", ...
    std::vector<engine::Vec2> getEndLessPos() const;
    // Required "task": copies of "task1", "task2", ...
    std::vector<engine::ValueMap> getLevelMission() const;
    // Required "award": a copy of "award2" (second) or "award1"; empty when absent.
    engine::ValueMap getAwardValueMap(bool second) const;
    // Required "touchEnableArea": the rect of object `name`, absent values 0.
    engine::Rect getTouchHeroPosition(const std::string& name) const;
    // The number of groups "entry_enemy1", "entry_enemy2", ... while present.
    int getTotalWaves() const;
    // The object count of group "entry_enemy<wave>"; 0 when it is missing.
    int getCurWaveNum(int wave) const;
    // "entry_time<index>" of group "entry_enemy<wave>", read as the wave readers read an entry;
    // a default entry after a log line when the group, the object or one of its values is
    // missing.
    Entry_info getCurEntryInfo(int wave, int index) const;

private:
    // The rect of one named object of "teachgatearea", as a list of one (none when missing).
    std::vector<engine::Rect> teachGateRect(const char* name) const;

    const engine::TMXTiledMap* m_pTileMap;  // weak: the level map owns it
};
