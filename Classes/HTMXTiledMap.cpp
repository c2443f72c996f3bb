/*
 * Loads a level's tile map and acts as its scene layer: object groups in the map become scenery,
 * looping animations, wall rects and event areas. init loads the map and the picture sheet, places
 * the scenery and files the walls into per-cell tables, so that a point query looks at the rects
 * of one cell only. The camera works by moving this node, and the transforms between map and
 * screen use its position. The area readers append to GameEventManager's list, which must be
 * filled before bindingEventrectToTile runs. Most other readers look up numbered objects and leave
 * out incomplete ones.
 */
#include "HTMXTiledMap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "DropGood.h"
#include "EnemyManager.h"
#include "GameEventManager.h"
#include "GameWorld.h"
#include "Hero.h"
#include "Prop.h"
#include "PropManager.h"
#include "RunningStage.h"
#include "SoundCue.h"
#include "StageScene.h"
#include "Tools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/FrameEvent.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TimelineAction.h"

using engine::Rect;
using engine::Size;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;

// Static, so they describe the map loaded last: init overwrites all four. The sizes are in points,
// unlike m_nMapWidth and m_nMapHeight, which count tiles.
float HTMXTiledMap::m_FMapWidth = 0.f;
float HTMXTiledMap::m_FMapHeight = 0.f;
float HTMXTiledMap::HERO_Y = 0.f;
float HTMXTiledMap::HERO_Y1 = 0.f;

namespace {

constexpr const char* kMapSheet = "map/mapPic.plist";
constexpr const char* kMapSheetTexture = "map/mapPic.png";
constexpr int kBatchCapacity = 29;
constexpr float kParallaxRatioX = 0.1f;
// The pans and the move-back take (squared distance / this) seconds.
constexpr float kPanDistanceSquaredPerSecond = 4000000.f;
constexpr float kShortestPanSeconds = 0.5f;
constexpr float kPanBackSeconds = 0.5f;
// The middle of the 854 × 480 design screen; spawns are placed from it whatever the window.
const Vec2 kDesignScreenMiddle(427.f, 240.f);

bool has(const ValueMap& object, const char* key) { return object.find(key) != object.end(); }

float number(const ValueMap& object, const char* key) { return engine::valueForKey(object, key).asFloat(); }

std::string text(const ValueMap& object, const char* key) { return engine::valueForKey(object, key).asString(); }

// Whole-numbered ("x", "y"), truncated as the map's pictures are placed. Value::asInt clamps:
// a plain cast of a coordinate beyond int (the file may say x="3e9") is undefined and, on
// this hardware, throws the picture to the far left.
Vec2 wholePointOf(const ValueMap& object) {
    return Vec2(static_cast<float>(engine::valueForKey(object, "x").asInt()),
                static_cast<float>(engine::valueForKey(object, "y").asInt()));
}

// Groups and objects in the map file are numbered from 1 without padding: "build" and 3 give
// "build3". The loops that use this count up until a name is missing.
std::string numbered(const std::string& prefix, int n) { return prefix + std::to_string(n); }

constexpr const char* kRescueMarkerLayout = "animation/cyhh.csb";
constexpr const char* kMissileLayout = "animation/daodan.csb";
constexpr int kMissileLastFrame = 60;
constexpr const char* kBlastLayout = "animation/baozha.csb";
constexpr int kBlastLastFrame = 27;
// Gun gifts 1-6, their pick-up kinds from 56 and the guns they give.
constexpr int kGunGiftCount = 6;
constexpr int kFirstGunGiftKind = 56;
// The order matters, because gift N reads entry N - 1: gift 4 gives gun 1011 and has pick-up kind
// 59.
constexpr GunType kGunOfGiftId[kGunGiftCount] = {static_cast<GunType>(1001), static_cast<GunType>(1002),
                                                 static_cast<GunType>(1013), static_cast<GunType>(1011),
                                                 static_cast<GunType>(1016), static_cast<GunType>(1015)};

// A path the map file names; refused with a log line unless it stays under the resource root.
bool acceptContentPath(const std::string& path, const char* key, const std::string& where) {
    if (engine::FileUtils::isSafeRelativePath(path)) return true;
    engine::log("HTMXTiledMap: %s: refused %s \"%s\" (only relative paths under the resource root)", where.c_str(), key,
                path.c_str());
    return false;
}

// One spawn of a wave group's object; the caller has checked "monster", "point" and "delay".
Entry_info waveEntry(const ValueMap& object) {
    Entry_info entry;
    entry.name = text(object, "monster");
    entry.position = Vec2(number(object, "x"), number(object, "y"));
    entry.point = number(object, "point");
    entry.delay = number(object, "delay");
    return entry;
}

template <class T>
const std::vector<T>& cellOf(const std::map<ENPoint, std::vector<T>>& cells, const ENPoint& cell) {
    // One shared empty list per element type, so a cell without an entry can still be answered by
    // reference. Looking up with find rather than operator[] also keeps a query from adding empty
    // cells to the table.
    static const std::vector<T> empty;
    auto it = cells.find(cell);
    return it == cells.end() ? empty : it->second;
}

}  // namespace

// ------------------------------------------------------------------ construction and loading

HTMXTiledMap* HTMXTiledMap::create(const char* path) {
    // On failure the object was never autoreleased, so it is deleted here; the destructor copes
    // with members that are still null.
    auto* map = new HTMXTiledMap();
    if (map->init(path)) {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

// Gives back the references taken by the four setters. The tile map and the batch node are held a
// second time as children of this node, which the node itself lets go.
HTMXTiledMap::~HTMXTiledMap() {
    engine::safeRelease(m_pTileMap);
    engine::safeRelease(m_pBackground);
    engine::safeRelease(m_pHero);
    engine::safeRelease(m_pMapObjBatchNode);
}

// The order of steps counts. The tile map must be stored first because the later steps read it
// through m_pTileMap, the picture sheet must be in the frame cache before addObjLayer asks for
// frames by name, and the wall lists must be read before addCollidesToCell files them. Only a
// missing path or a map that does not load makes init fail.
bool HTMXTiledMap::init(const char* path) {
    if (!path) {
        engine::log("HTMXTiledMap: no map path");
        return false;
    }
    engine::TMXTiledMap* tileMap = engine::TMXTiledMap::create(path);
    if (!tileMap) {
        engine::log("HTMXTiledMap: the map %s does not load", path);
        return false;
    }
    setm_pTileMap(tileMap);
    m_nMapWidth = static_cast<int>(tileMap->getMapSize().width);
    m_nMapHeight = static_cast<int>(tileMap->getMapSize().height);

    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kMapSheet, kMapSheetTexture);
    // When the sheet's texture does not load, no batch node is made, m_pMapObjBatchNode stays null
    // and loading goes on.
    if (engine::Texture* sheet = engine::TextureCache::getInstance()->addImage(kMapSheetTexture)) {
        engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(sheet, kBatchCapacity);
        setm_pMapObjBatchNode(batch);
        addChild(batch, kZBatch);
    }

    m_FMapWidth = tileMap->getContentSize().width;
    m_FMapHeight = tileMap->getContentSize().height;
    setm_pBackground(tileMap->getLayer("ground"));
    // With the anchor in the corner, the tile map's lower left lies on this node's origin, so
    // object coordinates from the file can be used as child positions unchanged.
    tileMap->setAnchorPoint(Vec2(0.f, 0.f));
    addChild(tileMap, kZTileMap);
    setContentSize(Size(m_FMapWidth, m_FMapHeight));

    addObjLayer(tileMap);
    addCollides(tileMap);
    addCollidesToCell();
    addMapAnimations();
    initHeroPosition();
    return true;
}

// Like the three setters after it, this keeps a reference to the new object and lets go of the old
// one. Setting the same pointer again changes nothing.
void HTMXTiledMap::setm_pTileMap(engine::TMXTiledMap* tileMap) {
    if (tileMap != m_pTileMap) engine::assignRetained(m_pTileMap, tileMap);
}

void HTMXTiledMap::setm_pHero(Hero* hero) {
    if (hero != m_pHero) engine::assignRetained(m_pHero, hero);
}

void HTMXTiledMap::setm_pBackground(engine::TMXLayer* layer) {
    if (layer != m_pBackground) engine::assignRetained(m_pBackground, layer);
}

void HTMXTiledMap::setm_pMapObjBatchNode(engine::SpriteBatchNode* batch) {
    if (batch != m_pMapObjBatchNode) engine::assignRetained(m_pMapObjBatchNode, batch);
}

// Null when the object names no picture, when the name is refused as a path, or when the sprite
// cannot be made. The callers skip such an object and go on with the next. The name is looked up
// as a sprite frame, not opened as a file of its own.
engine::Node* HTMXTiledMap::createPicture(const ValueMap& object, const std::string& group) {
    if (!has(object, "filename")) {
        engine::log("HTMXTiledMap: %s/%s has no \"filename\"; left out", group.c_str(), text(object, "name").c_str());
        return nullptr;
    }
    const std::string frame = text(object, "filename");
    if (!acceptContentPath(frame, "filename", group)) return nullptr;
    return engine::Sprite::createWithSpriteFrameName(frame);
}

// Reads each series from number 1 up to the first missing group: with build_mid1, build_mid2 and
// build_mid4 in the file, the fourth is not reached. The table ties each series to its depth, and
// addObject uses that depth to choose the parent too.
void HTMXTiledMap::addObjLayer(engine::TMXTiledMap* tileMap) {
    static constexpr struct {
        const char* prefix;
        int z;
    } kSeries[] = {{"build_front", kZInFrontOfActors}, {"build_mid", kZBehindActors}, {"build_back", kZBuildBack}};
    for (const auto& series : kSeries) {
        for (int n = 1; tileMap->getObjectGroup(numbered(series.prefix, n)); ++n)
            addObject(numbered(series.prefix, n), series.z);
    }
}

void HTMXTiledMap::addObject(const std::string& groupName, int z) {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup(groupName);
    if (!group) return;
    for (int n = 1;; ++n) {
        ValueMap object = group->getObject(numbered("build", n));
        // A missing number ends the group, while an object whose picture cannot be made is only
        // skipped: build3 is still placed when build2 has no usable frame.
        if (object.empty()) break;
        engine::Node* picture = createPicture(object, groupName);
        if (!picture) continue;
        picture->setAnchorPoint(Vec2(0.f, 0.f));
        picture->setPosition(wholePointOf(object));
        // Pictures at z 0 or below go inside the tile map, where its tile layers cover them.
        if (z <= 0)
            m_pTileMap->addChild(picture, z);
        else
            addChild(picture, z);
    }
}

// Unlike addObject, this takes each object of the group whatever its name, so gaps in numbering do
// not matter, and hangs the pictures on this node behind the actors, not inside the tile map.
void HTMXTiledMap::addPNGInMap(const std::string& groupName) {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup(groupName);
    if (!group) return;
    for (const Value& value : group->getObjects()) {
        const ValueMap& object = value.asValueMap();
        engine::Node* picture = createPicture(object, groupName);
        if (!picture) continue;
        picture->setAnchorPoint(Vec2(0.f, 0.f));
        picture->setPosition(wholePointOf(object));
        addChild(picture, kZBehindActors);
    }
}

// Returns a node whose timeline is already running in a loop from frame 0; the caller only has to
// place it and add it. Null when the object has no "aniname", when the path is refused, or when
// the node or its timeline does not load.
engine::Node* HTMXTiledMap::createLoopingAnimation(const ValueMap& object, const std::string& group) {
    if (!has(object, "aniname")) {
        engine::log("HTMXTiledMap: %s/%s has no \"aniname\"; left out", group.c_str(), text(object, "name").c_str());
        return nullptr;
    }
    const std::string file = text(object, "aniname");
    if (!acceptContentPath(file, "aniname", group)) return nullptr;
    engine::Node* node = engine::LayoutReader::createNode(file);
    // The timeline is asked for only when the node exists, so the one null test below covers both
    // failures.
    engine::TimelineAction* timeline = node ? engine::LayoutReader::createTimeline(file) : nullptr;
    if (!timeline) return nullptr;  // the reader has said why
    node->runAction(timeline);
    timeline->play(0, true);
    return node;
}

void HTMXTiledMap::addMapAnimations() {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup("animations");
    if (!group) return;
    for (const Value& value : group->getObjects()) {
        const ValueMap& object = value.asValueMap();
        engine::Node* animation = createLoopingAnimation(object, "animations");
        if (!animation) continue;
        // The animation is centred on the object's rect: an object at (100, 50) sized 40 by 20
        // puts it at (120, 60).
        const Rect rect = Tools::getRectInValueMap(object);
        animation->setPosition(Vec2(rect.getMidX(), rect.getMidY()));
        if (!has(object, "layer"))
            engine::log("HTMXTiledMap: animations/%s has no \"layer\"; drawn behind the actors",
                        text(object, "name").c_str());
        // Any number other than 0 means in front of the actors.
        addChild(animation, engine::valueForKey(object, "layer").asInt() != 0 ? kZInFrontOfActors : kZBehindActors);
    }
}

// Differs from addMapAnimations in two ways: the animation stands on the object's truncated x and
// y instead of the centre of its rect, and it goes behind the actors without reading a "layer"
// value.
void HTMXTiledMap::addAni(const std::string& groupName) {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup(groupName);
    if (!group) return;
    for (const Value& value : group->getObjects()) {
        const ValueMap& object = value.asValueMap();
        engine::Node* animation = createLoopingAnimation(object, groupName);
        if (!animation) continue;
        animation->setPosition(wholePointOf(object));
        addChild(animation, kZBehindActors);
    }
}

// Enough pictures side by side to span the map: 3200 / 854 is about 3.75, plus 1 and truncated
// gives 4. An exact fit gets one spare: 1708 / 854 gives 3. The negated test also turns away a NaN
// width, not just zero and negative ones.
int HTMXTiledMap::parallaxCount(float mapWidth, float pictureWidth) {
    if (!(pictureWidth > 0.f)) return 0;
    return static_cast<int>(mapWidth / pictureWidth + 1.0f);
}

void HTMXTiledMap::addParallaxNode() {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup("Parallax");
    if (!group) return;
    const std::string pic = group->getProperty("pic").asString();
    if (!acceptContentPath(pic, "pic", "Parallax")) return;
    const std::string file = "map/" + pic;
    // Made only to learn the picture's width; the pictures that are shown are created in the loop
    // below.
    engine::Sprite* probe = engine::Sprite::create(file);
    const float width = probe ? probe->getContentSize().width : 0.f;
    const int count = parallaxCount(m_FMapWidth, width);
    if (count == 0) {
        // The count divides by the width: a missing or empty picture leaves the far background out.
        engine::log("HTMXTiledMap: far background %s is missing or 0 wide; left out", file.c_str());
        return;
    }
    engine::ParallaxNode* parallax = engine::ParallaxNode::create();
    for (int i = 0; i < count; ++i) {
        engine::Sprite* picture = engine::Sprite::create(file);
        // The anchor is the top left corner and the offset's y is the map height, so the pictures
        // hang from the map's upper edge. Each one starts where the one before it ends: at 0,
        // width, 2 × width and so on.
        picture->setAnchorPoint(Vec2(0.f, 1.f));
        // The ratio sets how far the picture follows the map: for a camera move of 300 points
        // sideways it shifts by 30, which makes it look far away, while up and down it moves with
        // the map.
        parallax->addChild(picture, 1, Vec2(kParallaxRatioX, 1.f), Vec2(i * width, m_FMapHeight));
    }
    addChild(parallax, kZParallax);
}

// Walls for walkers and walls for shots come from separate groups, so a rect can stop one and let
// the other through. A group that exists replaces its list; a missing one leaves the list as it
// was.
void HTMXTiledMap::addCollides(engine::TMXTiledMap* tileMap) {
    auto read = [tileMap](const char* name, std::vector<Rect>& into) {
        engine::TMXObjectGroup* group = tileMap->getObjectGroup(name);
        if (!group) return;
        std::vector<Rect> rects;
        for (const Value& object : group->getObjects()) rects.push_back(Tools::getRectInValueMap(object.asValueMap()));
        into = rects;
    };
    read("collide_people", m_vCollidesPeople);
    read("collide_bullet", m_vCollidesBullet);
}

// Takes the two height lines from the middles of the rects "y1" and "y2": a rect at y 90 with
// height 20 gives 100. Without the group "y" both lines are 0. Enemy::createProp lands its coins
// on HERO_Y, so this must have run before enemies can drop anything.
void HTMXTiledMap::initHeroPosition() {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup("y");
    Rect ground = group ? Tools::getRectInValueMap(group->getObject("y1")) : Rect();
    Rect air = group ? Tools::getRectInValueMap(group->getObject("y2")) : Rect();
    HERO_Y = ground.getMinY() + ground.size.height / 2.f;
    HERO_Y1 = air.getMinY() + air.size.height / 2.f;
}

// Reads the object named "out" without a number; the numbered entry points "out1", "out2" and so
// on are collected by getHeroPos. Without a tile map or the group the result is (0, 0).
Vec2 HTMXTiledMap::GetHeroEntry() {
    engine::TMXObjectGroup* group = m_pTileMap ? m_pTileMap->getObjectGroup("hero") : nullptr;
    if (!group) return Vec2();
    ValueMap out = group->getObject("out");
    return Vec2(number(out, "x"), number(out, "y"));
}

void HTMXTiledMap::addEntrys(engine::TMXTiledMap* /*tileMap*/) { setm_pHeroPos(GetHeroEntry()); }

// Only ever turns the mode on. The group's presence alone decides; its objects are not read.
void HTMXTiledMap::initDarkMode() {
    if (m_pTileMap && m_pTileMap->getObjectGroup("dark")) m_bDarkMode = true;
}

void HTMXTiledMap::addDropPoints(engine::TMXTiledMap* /*tileMap*/) {}

void HTMXTiledMap::createMachineBossSkillNode() {}

// ------------------------------------------------------------------ map objects for the level logic

void HTMXTiledMap::appendAreas(const char* groupName, int kind) {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup(groupName);
    if (!group) return;
    // A reference to the manager's own list, so the areas are appended to what other readers have
    // put there. Each keeps a copy of the object's values in props beside its rect, and its kind
    // tells updateHeroPosition how to treat it. Areas take effect only once bindingEventrectToTile
    // has filed them by cell.
    std::vector<GameAreaInfo>& areas = GameEventManager::getInstance()->getAreaInfos();
    for (const Value& object : group->getObjects()) {
        GameAreaInfo area;
        area.props = object.asValueMap();
        area.rect = Tools::getRectInValueMap(area.props);
        area.kind = kind;
        areas.push_back(area);
    }
}

void HTMXTiledMap::InitSingleEnemyArea() { appendAreas("single_enemy", GameAreaInfo::kSingleEnemyArea); }

void HTMXTiledMap::InitWaveEnemyArea() { appendAreas("event_enemy", GameAreaInfo::kWaveArea); }

void HTMXTiledMap::InitTeachArea() {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup("teach");
    if (!group) return;
    GameAreaInfo area;
    // One object of a fixed name is read here, unlike the other two area readers, which take the
    // whole group.
    area.props = group->getObject("teach");
    // A group without its object would give a zero rect that fires in the map's corner cell.
    if (area.props.empty()) return;
    area.rect = Tools::getRectInValueMap(area.props);
    area.kind = GameAreaInfo::kFireLessonArea;
    GameEventManager::getInstance()->getAreaInfos().push_back(area);
}

// Copies each area into the cells its rect intersects, so that a hero step needs to look at a
// single cell. Run it after the area readers, since it sees only what is in the list by then.
// emplace leaves an existing cell entry as it is, so a second run adds cells that had no entry but
// does not refresh the others.
void HTMXTiledMap::bindingEventrectToTile() {
    GameEventManager* manager = GameEventManager::getInstance();
    const std::vector<GameAreaInfo>& areas = manager->getAreaInfos();
    auto& cells = manager->getAreaCells();
    for (int i = 0; i < m_nMapWidth; ++i) {
        for (int j = 0; j < m_nMapHeight; ++j) {
            const Rect cell = cellRect(i, j);
            std::vector<GameAreaInfo> touching;
            for (const GameAreaInfo& area : areas)
                if (area.rect.intersectsRect(cell)) touching.push_back(area);
            if (!touching.empty()) cells.emplace(ENPoint(static_cast<float>(i), static_cast<float>(j)), std::move(touching));
        }
    }
}

// Collects the numbered entry points "out1", "out2" and so on up to the first missing number,
// keyed by that number. A number already recorded keeps its first point, because emplace does not
// overwrite.
void HTMXTiledMap::getHeroPos() {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup("hero");
    if (!group) return;
    auto& points = GameEventManager::getInstance()->getHeroEntryPoints();
    for (int n = 1;; ++n) {
        ValueMap out = group->getObject(numbered("out", n));
        if (out.empty()) break;
        points.emplace(n, Vec2(number(out, "x"), number(out, "y")));
    }
}

// Reads the groups entryName1, entryName2 and so on, one wave each, until a number is missing;
// wave N is at index N - 1. An incomplete spawn is left out, but its wave is still added, even
// when it ends up empty, so the wave indexes stay in step with the group numbers.
std::vector<std::vector<Entry_info>> HTMXTiledMap::getEventWaveInfo(const std::string& entryName) {
    std::vector<std::vector<Entry_info>> waves;
    if (!m_pTileMap) return waves;
    for (int n = 1;; ++n) {
        const std::string groupName = numbered(entryName, n);
        engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup(groupName);
        if (!group) break;
        std::vector<Entry_info> wave;
        const int count = static_cast<int>(group->getObjects().size());
        for (int i = 1; i <= count; ++i) {
            const std::string objectName = numbered("entry_time", i);
            ValueMap object = group->getObject(objectName);
            // A gap in the numbering ends the wave: with entry_time1, entry_time2 and entry_time4
            // in the group, two spawns are read.
            if (object.empty()) break;
            if (!has(object, "monster") || !has(object, "point") || !has(object, "delay")) {
                engine::log("HTMXTiledMap: %s/%s lacks \"monster\", \"point\" or \"delay\"; left out",
                            groupName.c_str(), objectName.c_str());
                continue;
            }
            wave.push_back(waveEntry(object));
        }
        waves.push_back(wave);
    }
    return waves;
}

// Built from getEventWaveInfo, so both results have the same shape: the position at [w][i] belongs
// to the spawn at [w][i] there. Spawns that method leaves out are missing here as well.
std::vector<std::vector<Vec2>> HTMXTiledMap::getEventWavePos(const std::string& entryName) {
    std::vector<std::vector<Vec2>> positions;
    for (const std::vector<Entry_info>& wave : getEventWaveInfo(entryName)) {
        std::vector<Vec2> points;
        for (const Entry_info& entry : wave) points.push_back(entry.position);
        positions.push_back(points);
    }
    return positions;
}

Rect HTMXTiledMap::getSightAreaRect(const std::string& name) {
    return Tools::getRectInValueMap(getValueMapByName("sightarea", name));
}

// The group and the object in it bear the same name, hence the argument given twice.
Rect HTMXTiledMap::getLevelMissionRect(const std::string& name) { return Tools::getRectInValueMap(getValueMapByName(name, name)); }

// An empty map stands for both a missing group and a missing object. Callers that must tell
// whether the object exists test empty().
ValueMap HTMXTiledMap::getValueMapByName(const std::string& groupName, const std::string& name) {
    engine::TMXObjectGroup* group = m_pTileMap ? m_pTileMap->getObjectGroup(groupName) : nullptr;
    return group ? group->getObject(name) : ValueMap();
}

// The object's values "d1", "d2" and so on are text keys in reading order, the form
// DialogLayer::create takes. Reading stops at the first gap: d1, d2 and d4 give two keys. A
// missing dialogue gives an empty list.
std::vector<std::string> HTMXTiledMap::getDialogKeys(const std::string& name) {
    std::vector<std::string> keys;
    ValueMap dialog = getValueMapByName("dialog", name);
    for (int n = 1;; ++n) {
        auto it = dialog.find(numbered("d", n));
        if (it == dialog.end()) break;
        keys.push_back(it->second.asString());
    }
    return keys;
}

// ------------------------------------------------------------------ collision cells and queries

Rect HTMXTiledMap::cellRect(int column, int row) const {
    const Size& tile = m_pTileMap->getTileSize();
    const float contentHeight = m_pTileMap->getContentSize().height;
    // Row 0 is the top row of the map, while y grows upward, hence the subtraction from the
    // height. With 32-point tiles and a height of 480, column 2 and row 3 give the rect at (64,
    // 352), 32 by 32.
    return Rect(column * tile.width, contentHeight - (row + 1) * tile.height, tile.width, tile.height);
}

// The reverse of cellRect: with 15 rows of 32-point tiles, the point (70, 360) is in column 2, and
// (480 - 360) / 32 = 3.75 is cut to row 3. The casts cut toward zero, so a point up to one tile
// left of the map still gets column 0. Nothing is clamped: a point farther out gets an index that
// normally has no entry in the tables.
Vec2 HTMXTiledMap::tileCoordForPosition(const Vec2& point) const {
    const Size& tile = m_pTileMap->getTileSize();
    const int column = static_cast<int>(point.x / tile.width);
    const int row = static_cast<int>((m_nMapHeight * tile.height - point.y) / tile.height);
    return Vec2(static_cast<float>(column), static_cast<float>(row));
}

const std::vector<Rect>& HTMXTiledMap::getPeopleCell(const ENPoint& cell) const { return cellOf(m_mPeopleCells, cell); }

const std::vector<Rect>& HTMXTiledMap::getBulletCell(const ENPoint& cell) const { return cellOf(m_mBulletCells, cell); }

const std::vector<MyPolygon>& HTMXTiledMap::getPolygonCell(const ENPoint& cell) const {
    return cellOf(m_mPolygonCells, cell);
}

// The two modes look at different data. Without cells only the level's list of rects is walked.
// With cells the point is also tested against polygons, and against colliders put into the cells
// later by addOrRemoveColliderToMap or addThisRect, which do not touch the list.
bool HTMXTiledMap::isPointInCollides_People(const Vec2& point, bool useCells) const {
    if (!useCells) {
        for (const Rect& rect : m_vCollidesPeople)
            if (rect.containsPoint(point)) return true;
        return false;
    }
    const ENPoint cell(tileCoordForPosition(point));
    for (const Rect& rect : getPeopleCell(cell))
        if (rect.containsPoint(point)) return true;
    for (const MyPolygon& polygon : getPolygonCell(cell))
        if (detectPointAndPolygon(point, polygon)) return true;
    return false;
}

bool HTMXTiledMap::isPointInCollides_Bullet(const Vec2& point, bool useCells) const {
    // Bound by reference in both cases, so no list is copied per query.
    const std::vector<Rect>& rects = useCells ? getBulletCell(ENPoint(tileCoordForPosition(point))) : m_vCollidesBullet;
    for (const Rect& rect : rects)
        if (rect.containsPoint(point)) return true;
    return false;
}

// Stands or falls with the one map point that Tools gives for the tile: a wall that covers some
// other part of the tile does not count.
bool HTMXTiledMap::isTileInCollides_People(int column, int row) const {
    return isPointInCollides_People(Tools::TiledMapPos_to_FixPos(column, row, m_pTileMap), true);
}

bool HTMXTiledMap::isTileInCollides_Bullet(int column, int row) const {
    return isPointInCollides_Bullet(Tools::TiledMapPos_to_FixPos(column, row, m_pTileMap), true);
}

// The rect half of the cell test in isPointInCollides_People; isPointInColidePolygon is the other
// half. Use the pair when the caller must know which sort of wall it met.
bool HTMXTiledMap::isPointInColideRect(const Vec2& point) const {
    for (const Rect& rect : getPeopleCell(ENPoint(tileCoordForPosition(point))))
        if (rect.containsPoint(point)) return true;
    return false;
}

bool HTMXTiledMap::isPointInColidePolygon(const Vec2& point) const {
    for (const MyPolygon& polygon : getPolygonCell(ENPoint(tileCoordForPosition(point))))
        if (detectPointAndPolygon(point, polygon)) return true;
    return false;
}

// Returns a copy of the first polygon in the cell that holds the point, or a default-made one when
// there is none. Ask isPointInColidePolygon first when the difference matters.
MyPolygon HTMXTiledMap::getPointAndPolygon(const Vec2& point) const {
    for (const MyPolygon& polygon : getPolygonCell(ENPoint(tileCoordForPosition(point))))
        if (detectPointAndPolygon(point, polygon)) return polygon;
    return MyPolygon();
}

// Walks the level's whole list instead of the cells, because a rect may span many cells. Colliders
// added only to the cells are therefore not seen here.
bool HTMXTiledMap::isRectInCollides_People(const Rect& rect) const {
    return std::any_of(m_vCollidesPeople.begin(), m_vCollidesPeople.end(),
                       [&rect](const Rect& r) { return r.intersectsRect(rect); });
}

bool HTMXTiledMap::isRectInCollides_Bullet(const Rect& rect) const {
    return std::any_of(m_vCollidesBullet.begin(), m_vCollidesBullet.end(),
                       [&rect](const Rect& r) { return r.intersectsRect(rect); });
}

// Gathers the rects of each cell in the box spanned by the two points, not just those on the line
// between them: from cell (2, 3) to cell (4, 5) that is nine cells. The order of the points does
// not matter. The result is a set of candidates; the caller still has to test the line against
// them.
std::vector<Rect> HTMXTiledMap::collidesAlongBox(const RectCells& cells, const Vec2& a, const Vec2& b) const {
    const Vec2 ca = tileCoordForPosition(a), cb = tileCoordForPosition(b);
    std::vector<Rect> found;
    // The coordinates are whole numbers held as floats, so stepping by 1 meets the last column and
    // row exactly.
    for (float column = std::min(ca.x, cb.x); column <= std::max(ca.x, cb.x); column += 1.f) {
        for (float row = std::min(ca.y, cb.y); row <= std::max(ca.y, cb.y); row += 1.f) {
            for (const Rect& rect : cellOf(cells, ENPoint(column, row)))
                if (std::find(found.begin(), found.end(), rect) == found.end()) found.push_back(rect);
        }
    }
    return found;
}

std::vector<Rect> HTMXTiledMap::getFromPointToPointCollides_People(const Vec2& a, const Vec2& b) const {
    return collidesAlongBox(m_mPeopleCells, a, b);
}

std::vector<Rect> HTMXTiledMap::getFromPointToPointCollides_Bullet(const Vec2& a, const Vec2& b) const {
    return collidesAlongBox(m_mBulletCells, a, b);
}

// Adds up the angles under which the point sees the four edges. From inside a convex shape they
// make a full turn: the centre of a square sees 4 × 90 = 360 degrees. From outside they come to
// twice the angle the shape fills, so a shape seen under 60 degrees gives 120. The corners must be
// listed in order around the shape.
bool HTMXTiledMap::detectPointAndPolygon(const Vec2& point, const MyPolygon& polygon) {
    Vec2 d[4];
    for (int k = 0; k < 4; ++k) d[k] = (polygon.points[k] - point).getNormalized();
    auto angle = [](const Vec2& a, const Vec2& b) {
        float radians = a.getAngle(b);
        return std::fabs(radians) < FLT_EPSILON ? 0.f : radians;
    };
    constexpr float kDegreesPerRadian = 57.29578f;
    const float sum = (std::fabs(angle(d[0], d[1])) + std::fabs(angle(d[1], d[2])) + std::fabs(angle(d[2], d[3])) +
                       std::fabs(angle(d[0], d[3]))) *
                      kDegreesPerRadian;
    const double wide = sum;
    // A tenth of a degree of slack on either side takes up the rounding in the four angles.
    return wide > 359.9 && wide < 360.1;
}

// Gives the part of the move from a to b that runs along the first edge it crosses, so a walker
// can slide along a slope. For the move (10, 0) and an edge (10, 10) the factor is 100 / 200 and
// the result (5, 5). The edge's direction drops out, since it enters twice. The result is (0, 0)
// when no edge is crossed, and also when the move meets the edge at a right angle.
Vec2 HTMXTiledMap::detectLineAndPolygon(const Vec2& a, const Vec2& b, const MyPolygon& polygon) {
    const Vec2 v = b - a;
    for (int k = 0; k < 4; ++k) {
        const Vec2& first = polygon.points[k];
        const Vec2& second = polygon.points[(k + 1) % 4];
        if (!Vec2::isSegmentIntersect(first, second, a, b)) continue;
        const Vec2 e = first - second;
        return e * (v.dot(e) / e.dot(e));
    }
    return Vec2();
}

// The upright box around the four corners. It serves only to file the polygon under cells; a cell
// can lie in the box without touching the shape, so queries still run detectPointAndPolygon.
Rect HTMXTiledMap::computePolygonRect(const std::array<Vec2, 4>& points) {
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Files people rects, polygons and bullet rects under each cell they intersect. Cells with nothing
// in them get no entry, which cellOf answers with an empty list. An entry that exists already is
// left alone by emplace; rebuildPeopleCells relies on that to refill one table without doubling
// the others.
void HTMXTiledMap::addCollidesToCell() {
    for (int i = 0; i < m_nMapWidth; ++i) {
        for (int j = 0; j < m_nMapHeight; ++j) {
            const Rect cell = cellRect(i, j);
            const ENPoint key(static_cast<float>(i), static_cast<float>(j));
            std::vector<Rect> people;
            for (const Rect& rect : m_vCollidesPeople)
                if (rect.intersectsRect(cell)) people.push_back(rect);
            if (!people.empty()) m_mPeopleCells.emplace(key, std::move(people));
            std::vector<MyPolygon> polygons;
            for (const MyPolygon& polygon : m_vPolygons)
                if (polygon.rect.intersectsRect(cell)) polygons.push_back(polygon);
            if (!polygons.empty()) m_mPolygonCells.emplace(key, std::move(polygons));
            std::vector<Rect> bullet;
            for (const Rect& rect : m_vCollidesBullet)
                if (rect.intersectsRect(cell)) bullet.push_back(rect);
            if (!bullet.empty()) m_mBulletCells.emplace(key, std::move(bullet));
        }
    }
}

// Only appends to m_vPolygons; the cell table gets the shapes when addCollidesToCell runs after
// this, and only in cells that have no polygon entry yet. Points past the fourth are ignored.
void HTMXTiledMap::addPolygonsInTile() {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup("polygon");
    if (!group) return;
    for (const Value& value : group->getObjects()) {
        const ValueMap& object = value.asValueMap();
        const engine::ValueVector& points = engine::valueForKey(object, "points").asValueVector();
        if (points.size() < 4) {
            engine::log("HTMXTiledMap: polygon \"%s\" has %zu points, needs 4; left out", text(object, "name").c_str(),
                        points.size());
            continue;
        }
        const float x = number(object, "x"), y = number(object, "y");
        MyPolygon polygon;
        for (int k = 0; k < 4; ++k) {
            const ValueMap& corner = points[k].asValueMap();
            // Offsets in the file run downward; the map's y runs upward.
            polygon.points[k] = Vec2(x + number(corner, "x"), y - number(corner, "y"));
        }
        polygon.rect = computePolygonRect(polygon.points);
        m_vPolygons.push_back(polygon);
    }
}

// Adding and removing read the same group, so the rects found on removal equal those added before.
// That equality is what addOrRemoveColliderToMap searches by.
void HTMXTiledMap::addOrRemoveCollidersInMap(const std::string& groupName, bool remove) {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup(groupName);
    if (!group) {
        engine::log("HTMXTiledMap: no collider group \"%s\"", groupName.c_str());
        return;
    }
    for (const Value& object : group->getObjects()) addOrRemoveColliderToMap(Tools::getRectInValueMap(object.asValueMap()), remove);
}

void HTMXTiledMap::addOrRemoveColliderToMap(const Rect& rect, bool remove) {
    if (remove) {
        // Only what a collider group added goes again, one copy for one removal: emptying the
        // covered cells would also take the level's own walls out of them.
        auto added = std::find(m_vAddedColliders.begin(), m_vAddedColliders.end(), rect);
        if (added == m_vAddedColliders.end()) return;
        m_vAddedColliders.erase(added);
    } else {
        m_vAddedColliders.push_back(rect);
    }
    const Size& tile = m_pTileMap->getTileSize();
    const float height = m_pTileMap->getContentSize().height;
    // Truncated toward zero and kept to the cells a point on the map can fall in (column W and
    // row H included): a huge or NaN rect from the file must not walk millions of cells.
    auto cellIndex = [](float v, int last) {
        if (!(v > 0.f)) return 0;
        return v >= static_cast<float>(last) ? last : static_cast<int>(v);
    };
    // With 32-point tiles and a height of 480, a rect from (64, 32) to (96, 64) covers columns 2
    // to 3 and rows 13 to 14. The largest y gives the first row, because rows count from the top.
    // Adding and removing share this range, so a removal visits the same cells as the addition
    // did.
    const int firstColumn = cellIndex(rect.getMinX() / tile.width, m_nMapWidth);
    const int lastColumn = cellIndex(rect.getMaxX() / tile.width, m_nMapWidth);
    const int firstRow = cellIndex((height - rect.getMaxY()) / tile.height, m_nMapHeight);
    const int lastRow = cellIndex((height - rect.getMinY()) / tile.height, m_nMapHeight);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            const ENPoint cell(static_cast<float>(column), static_cast<float>(row));
            if (!remove) {
                m_mPeopleCells[cell].push_back(rect);
                continue;
            }
            auto it = m_mPeopleCells.find(cell);
            if (it == m_mPeopleCells.end()) continue;
            // The copy added last is the collider's: the level's own equal rect came first.
            auto& rects = it->second;
            auto last = std::find(rects.rbegin(), rects.rend(), rect);
            // A reverse iterator's base() is one place further on: for the element at index 2 it
            // points to index 3. Stepping on once before taking base() gives index 2, the element
            // to erase.
            if (last != rects.rend()) rects.erase(std::next(last).base());
        }
    }
}

// Blocks a rect by filing it in the cells it intersects, for walkers and, if asked, for shots. It
// is not noted in m_vAddedColliders, so addOrRemoveColliderToMap will not remove it; eraseThisRect
// is the counterpart.
void HTMXTiledMap::addThisRect(const Rect& rect, bool alsoBullet) {
    for (int i = 0; i < m_nMapWidth; ++i) {
        for (int j = 0; j < m_nMapHeight; ++j) {
            if (!rect.intersectsRect(cellRect(i, j))) continue;
            const ENPoint cell(static_cast<float>(i), static_cast<float>(j));
            m_mPeopleCells[cell].push_back(rect);
            if (alsoBullet) m_mBulletCells[cell].push_back(rect);
        }
    }
}

// Goes through the whole table and takes the first equal rect out of each cell, so one call undoes
// one addThisRect. Pass the same alsoBullet as when adding, or the copy for shots stays behind.
// Cells that become empty keep their entry, which reads the same as none.
void HTMXTiledMap::eraseThisRect(const Rect& rect, bool alsoBullet) {
    auto eraseFirst = [&rect](RectCells& cells) {
        for (auto& entry : cells) {
            auto it = std::find(entry.second.begin(), entry.second.end(), rect);
            if (it != entry.second.end()) entry.second.erase(it);
        }
    };
    eraseFirst(m_mPeopleCells);
    if (alsoBullet) eraseFirst(m_mBulletCells);
}

// ------------------------------------------------------------------ camera and coordinate transforms

void HTMXTiledMap::setViewpointCenter(const Vec2& point) {
    // While the screen is locked the view stays where it is, and m_pViewPoint keeps its last value
    // too.
    if (m_bScrennLocked) return;
    setm_pViewPoint(heroPosToMapPos(Vec2(point.x + m_fDisToScreenBridge, point.y)));
    setPosition(m_pViewPoint);
}

// Turns the map point to be centred into a position for this node, keeping the window inside the
// map. With an 854 by 480 window and a map of 100 by 20 tiles of 32 points, the point (1000, 100)
// has its y raised to 240 and gives (427 - 1000, 240 - 240) = (-573, 0).
Vec2 HTMXTiledMap::heroPosToMapPos(const Vec2& point) const {
    const Size& win = StageScene::winSize;
    const Size& tile = m_pTileMap->getTileSize();
    const float halfW = win.width / 2.f, halfH = win.height / 2.f;
    float x = std::max(point.x, halfW);
    float y = std::max(point.y, halfH);
    // The upper clamp comes second: on a map narrower than the window it wins.
    x = std::min(x, m_nMapWidth * tile.width - halfW);
    y = std::min(y, m_nMapHeight * tile.height - halfH);
    // Comes after the map's own limits, so the locked area has the last word. For an area from x
    // 1200 to 2400 and a half window of 427, the centre stays between 1627 and 1973: a point at
    // 1000 moves to 1627 and the layer to -1200.
    if (m_bIsBindingLockSight) {
        const Rect& r = m_rBindingLockSight;
        if (x < r.getMinX() + halfW)
            x = r.getMinX() + halfW;
        else if (x > r.getMaxX() - halfW)
            x = r.getMaxX() - halfW;
        if (y < r.getMinY() + halfH)
            y = r.getMinY() + halfH;
        else if (y > r.getMaxY() - halfH)
            y = r.getMaxY() - halfH;
    }
    return Vec2(halfW - x, halfH - y);
}

// The time grows with the square of the distance. 1000 points give 0.25, raised to the shortest
// time of 0.5 seconds; 2000 points give 1.01 and 3000 points 2.26. The small extra is added only
// above the shortest time.
float HTMXTiledMap::cameraPanDuration(const Vec2& from, const Vec2& target) {
    float seconds = from.distanceSquared(target) / kPanDistanceSquaredPerSecond;
    if (seconds < kShortestPanSeconds) return kShortestPanSeconds;
    return static_cast<float>(static_cast<double>(seconds) + 0.01);
}

void HTMXTiledMap::doCameraAction(const std::string& name) {
    ValueMap object = getValueMapByName("camera", name);
    if (object.empty() || !has(object, "delay")) {
        engine::log("HTMXTiledMap: no camera object \"%s\" with \"delay\"; no pan", name.c_str());
        return;
    }
    const float delay = number(object, "delay");
    const Vec2 target(number(object, "x"), number(object, "y"));
    const Size& win = StageScene::winSize;
    const Size& tile = m_pTileMap->getTileSize();
    const float halfW = win.width / 2.f;
    // The same sideways limits as in heroPosToMapPos, so the pan does not show anything beyond the
    // map's ends. The locked sight area is not applied here.
    const float centreX = std::min(std::max(target.x, halfW), m_nMapWidth * tile.width - halfW);
    const float layerX = halfW - centreX;
    // Measured from the layer position the previous pan saved (zero before the first), to the
    // object's own point: as the level files were tuned.
    const float seconds = cameraPanDuration(m_pCameraBackPos, target);
    // Must follow the duration, which still needs the old value. From here on it is both the start
    // of this pan and the place the camera returns to. MoveBy takes the difference: from layer x
    // -100 to -573 it moves by -473, and y does not change.
    m_pCameraBackPos = getPosition();
    runAction(engine::Sequence::create(
        engine::MoveBy::create(seconds, Vec2(layerX - m_pCameraBackPos.x, 0.f)),
        engine::CallFunc::create([this, delay] { doCameraActionCallBack(m_pCameraBackPos, delay); })));
}

// Second half of the pan: hold the view for delay seconds, glide back in half a second, then tell
// the event manager. The return point comes by value, so it does not follow later changes to
// m_pCameraBackPos.
void HTMXTiledMap::doCameraActionCallBack(Vec2 back, float delay) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(kPanBackSeconds, back),
                                       engine::CallFunc::create([] { GameEventManager::getInstance()->CameraActionOver(); })));
}

// Only stores the limits. The view itself follows at the next setViewpointCenter.
void HTMXTiledMap::setBindingLockSight(const Rect& rect) {
    m_rBindingLockSight = rect;
    m_bIsBindingLockSight = true;
}

void HTMXTiledMap::releaseBindingSight() {
    m_rBindingLockSight = Rect();
    m_bIsBindingLockSight = false;
}

// The first sight rect in list order that holds the point becomes the limit, so order decides
// where rects overlap; with no match the old one stays. The lock flag is not touched, and
// heroPosToMapPos uses the rect only while that flag is set.
void HTMXTiledMap::checkSightArea(const Vec2& point) {
    for (const Rect& rect : m_vSightRects) {
        if (rect.containsPoint(point)) {
            m_rBindingLockSight = rect;
            return;
        }
    }
}

// The target is a position for this node, not a point on the map. The stage's hold-frame flag is
// cleared in the callback, once the glide has ended.
void HTMXTiledMap::moveBack(const Vec2& target) {
    const float seconds = cameraPanDuration(getPosition(), target);
    runAction(engine::Sequence::create(engine::MoveTo::create(seconds, target),
                                       engine::CallFuncN::create([this](engine::Node* node) { moveBackCallBack(node); })));
}

void HTMXTiledMap::moveBackCallBack(engine::Node* /*node*/) {
    if (StageScene::stageScene) StageScene::stageScene->setm_bHoldFrame(false);
}

void HTMXTiledMap::ScaleMapByPointInMap(float /*unusedA*/, float /*unusedB*/, const Vec2& point,
                                        const std::function<void()>& done) {
    setAnchorPoint(Vec2(point.x / m_nMapWidth, point.y / m_nMapHeight));
    runAction(engine::Sequence::create(engine::ScaleTo::create(1.f, 1.1f), engine::ScaleTo::create(1.f, 1.f),
                                       engine::CallFunc::create([this, done] {
                                           // Back to the corner before done runs: the coordinate
                                           // transforms work from the position alone and expect
                                           // the node's origin at the map's lower left.
                                           setAnchorPoint(Vec2(0.f, 0.f));
                                           if (done) done();
                                       })));
}

// Plain addition is enough because the map is drawn at scale 1 with its origin in the corner. With
// the layer at (-573, 0), the map point (1000, 100) is at (427, 100) on the screen.
// getMapPosFromScreenPos undoes it.
Vec2 HTMXTiledMap::getScreenPosFromMapPos(const Vec2& point) const { return point + getPosition(); }

Vec2 HTMXTiledMap::getMapPosFromScreenPos(const Vec2& point) const { return point - getPosition(); }

Vec2 HTMXTiledMap::getScreenMidInMap() const { return getMapPosFromScreenPos(kDesignScreenMiddle); }

// Points exactly on an edge of the map count as outside.
bool HTMXTiledMap::isPointInMap(const Vec2& point) const {
    return point.x > 0.f && point.x < m_FMapWidth && point.y > 0.f && point.y < m_FMapHeight;
}

// In tiles; m_FMapWidth and m_FMapHeight hold the size in points.
Size HTMXTiledMap::getMapSize() const { return Size(float(m_nMapWidth), float(m_nMapHeight)); }

// ------------------------------------------------------------------ further map readers
//
// Nothing in play calls these. The numbered readers trust no object count: a number the group
// lacks is skipped (not read as an empty object), and so is an object without a value that the
// reader needs, each with a log line.

namespace {

// Every key in `keys` is in the object; otherwise a log line naming the first one missing.
bool hasValues(const ValueMap& object, std::initializer_list<const char*> keys, const std::string& where) {
    for (const char* key : keys) {
        if (has(object, key)) continue;
        engine::log("HTMXTiledMap: %s lacks \"%s\"; left out", where.c_str(), key);
        return false;
    }
    return true;
}

// The group, or null; a required group that is missing is logged.
engine::TMXObjectGroup* readerGroup(engine::TMXTiledMap* tileMap, const std::string& name, bool required) {
    engine::TMXObjectGroup* group = tileMap ? tileMap->getObjectGroup(name) : nullptr;
    if (!group && required) engine::log("HTMXTiledMap: no group \"%s\"", name.c_str());
    return group;
}

// Objects <prefix>1 up to <prefix><count> of the group that exist and hold `keys`, in number
// order, each with its name for log lines.
std::vector<std::pair<std::string, ValueMap>> numberedObjects(engine::TMXObjectGroup* group, const std::string& prefix,
                                                              std::initializer_list<const char*> keys) {
    std::vector<std::pair<std::string, ValueMap>> objects;
    if (!group) return objects;
    // The number of objects is also the highest number tried. In a group of three named with 1, 2
    // and 4, number 3 is logged as missing and number 4 is not reached.
    const int count = static_cast<int>(group->getObjects().size());
    for (int n = 1; n <= count; ++n) {
        std::string name = numbered(prefix, n);
        ValueMap object = group->getObject(name);
        const std::string where = group->getGroupName() + "/" + name;
        if (object.empty()) {
            engine::log("HTMXTiledMap: %s is missing; skipped", where.c_str());
            continue;
        }
        if (!hasValues(object, keys, where)) continue;
        objects.emplace_back(where, std::move(object));
    }
    return objects;
}

// Every object of the group that holds `keys`, in group order.
std::vector<ValueMap> everyObject(engine::TMXObjectGroup* group, std::initializer_list<const char*> keys) {
    std::vector<ValueMap> objects;
    if (!group) return objects;
    int index = 0;
    for (const Value& value : group->getObjects()) {
        ++index;
        const ValueMap& object = value.asValueMap();
        const std::string where = group->getGroupName() + " object " + std::to_string(index);
        if (hasValues(object, keys, where)) objects.push_back(object);
    }
    return objects;
}

// The group's name doubles as the prefix of its objects: group "trapkey" holds "trapkey1",
// "trapkey2" and so on. The value under nameKey becomes the area's name, and an object without it
// is left out.
std::vector<StringRect> namedRects(engine::TMXTiledMap* tileMap, const char* groupName, const char* nameKey) {
    std::vector<StringRect> areas;
    for (const auto& [where, object] : numberedObjects(readerGroup(tileMap, groupName, false), groupName, {nameKey})) {
        StringRect area;
        area.name = text(object, nameKey);
        area.rect = Tools::getRectInValueMap(object);
        areas.push_back(area);
    }
    return areas;
}

// As namedRects, but for objects that carry no name value: the empty key list lets every numbered
// object through.
std::vector<Rect> plainRects(engine::TMXTiledMap* tileMap, const char* groupName) {
    std::vector<Rect> rects;
    for (const auto& entry : numberedObjects(readerGroup(tileMap, groupName, false), groupName, {}))
        rects.push_back(Tools::getRectInValueMap(entry.second));
    return rects;
}

// The rect of one named object of "teachgatearea", as a list of one (none when it is missing).
std::vector<Rect> teachGateRect(engine::TMXTiledMap* tileMap, const char* name) {
    std::vector<Rect> rects;
    engine::TMXObjectGroup* group = readerGroup(tileMap, "teachgatearea", false);
    if (!group) return rects;
    ValueMap object = group->getObject(name);
    if (object.empty())
        engine::log("HTMXTiledMap: teachgatearea/%s is missing", name);
    else
        rects.push_back(Tools::getRectInValueMap(object));
    return rects;
}

Vec2 rectCentre(const Rect& rect) { return Vec2(rect.getMidX(), rect.getMidY()); }

}  // namespace

// Reads the group that InitWaveEnemyArea also uses, but as typed fields instead of raw values. All
// five keys must be present, though their values may be empty. Each area starts as not fired.
std::vector<Event_create_area> HTMXTiledMap::getCreateEnemy() {
    std::vector<Event_create_area> areas;
    for (const auto& [where, object] : numberedObjects(readerGroup(m_pTileMap, "event_enemy", false), "event_enemy",
                                                       {"entryname", "bindcolide", "bindgate", "bindcamera", "binddirection"})) {
        Event_create_area area;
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

std::vector<StringRect> HTMXTiledMap::getNpcGot() { return namedRects(m_pTileMap, "npcget", "npcname"); }

std::vector<StringRect> HTMXTiledMap::getBoomArea() { return namedRects(m_pTileMap, "boomarea", "myname"); }

std::vector<StringRect> HTMXTiledMap::getTipArea() { return namedRects(m_pTileMap, "arrowshow", "direction"); }

std::vector<StringRect> HTMXTiledMap::getTrapArea() { return namedRects(m_pTileMap, "trapkey", "trapname"); }

std::vector<Rect> HTMXTiledMap::getWaterArea() { return plainRects(m_pTileMap, "waterarea"); }

std::vector<Rect> HTMXTiledMap::getTeachArea() { return teachGateRect(m_pTileMap, "teachgatearea1"); }

std::vector<Rect> HTMXTiledMap::getMoveTarget() { return teachGateRect(m_pTileMap, "teachmovetarget"); }

std::vector<Gateswitch_area> HTMXTiledMap::getGateSwitchArea() {
    std::vector<Gateswitch_area> areas;
    for (const auto& [where, object] :
         numberedObjects(readerGroup(m_pTileMap, "gateswitch", false), "gateswitch", {"gatename", "need"})) {
        Gateswitch_area area;
        area.gatename = text(object, "gatename");
        area.rect = Tools::getRectInValueMap(object);
        area.need = engine::valueForKey(object, "need").asInt();
        areas.push_back(area);
    }
    return areas;
}

// An empty string means that the group, the object or its "gatename" is missing; each case has
// been logged by then.
std::string HTMXTiledMap::getCurGateName(const std::string& name) {
    engine::TMXObjectGroup* group = readerGroup(m_pTileMap, "colidegate", true);
    if (!group) return std::string();
    ValueMap object = group->getObject(name);
    if (!hasValues(object, {"gatename"}, "colidegate/" + name)) return std::string();
    return text(object, "gatename");
}

std::vector<Lockkey_area> HTMXTiledMap::getLockArea() {
    std::vector<Lockkey_area> areas;
    for (const auto& [where, object] : numberedObjects(readerGroup(m_pTileMap, "lockkey", false), "lockkey", {"colidename"})) {
        Lockkey_area area;
        area.colidename = text(object, "colidename");
        area.rect = Tools::getRectInValueMap(object);
        areas.push_back(area);
    }
    return areas;
}

std::vector<StringRect> HTMXTiledMap::getCameraEventArea() { return namedRects(m_pTileMap, "cameraevent", "linkevent"); }

std::vector<Rect> HTMXTiledMap::getBindingSightArea() { return plainRects(m_pTileMap, "bindinglocksight"); }

ValueMap HTMXTiledMap::getCurCameraEvent(const std::string& name) {
    engine::TMXObjectGroup* group = readerGroup(m_pTileMap, "camerachild", true);
    return group ? group->getObject(name) : ValueMap();
}

std::vector<Vec2> HTMXTiledMap::getEndLessPos() {
    std::vector<Vec2> points;
    for (const auto& entry : numberedObjects(readerGroup(m_pTileMap, "endless", true), "endless", {}))
        points.emplace_back(number(entry.second, "x"), number(entry.second, "y"));
    return points;
}

std::vector<ValueMap> HTMXTiledMap::getLevelMission() {
    std::vector<ValueMap> tasks;
    // The loop variable is a plain reference, so the maps can be moved out of the temporary list
    // instead of copied.
    for (auto& entry : numberedObjects(readerGroup(m_pTileMap, "task", true), "task", {})) tasks.push_back(std::move(entry.second));
    return tasks;
}

ValueMap HTMXTiledMap::getAwardValueMap(bool second) {
    engine::TMXObjectGroup* group = readerGroup(m_pTileMap, "award", true);
    return group ? group->getObject(second ? "award2" : "award1") : ValueMap();
}

Rect HTMXTiledMap::getTouchHeroPosition(const std::string& name) {
    engine::TMXObjectGroup* group = readerGroup(m_pTileMap, "touchEnableArea", true);
    return group ? Tools::getRectInValueMap(group->getObject(name)) : Rect();
}

// Counts entry_enemy1, entry_enemy2 and so on up to the first gap, so 1, 2 and 4 give two waves.
// Without a tile map the count is 0.
int HTMXTiledMap::getTotalWaves() {
    int waves = 0;
    while (m_pTileMap && m_pTileMap->getObjectGroup(numbered("entry_enemy", waves + 1))) ++waves;
    return waves;
}

// The number of objects in the wave's group, complete or not. It can be higher than the number of
// spawns getEventWaveInfo returns, since that leaves out incomplete ones.
int HTMXTiledMap::getCurWaveNum(int wave) {
    engine::TMXObjectGroup* group = readerGroup(m_pTileMap, numbered("entry_enemy", wave), true);
    return group ? static_cast<int>(group->getObjects().size()) : 0;
}

// Both numbers start at 1, as in the map file. A default Entry_info comes back when the group or
// object is missing or a needed value is absent.
Entry_info HTMXTiledMap::getCurEntryInfo(int wave, int index) {
    const std::string groupName = numbered("entry_enemy", wave);
    engine::TMXObjectGroup* group = readerGroup(m_pTileMap, groupName, true);
    if (!group) return Entry_info();
    const std::string objectName = numbered("entry_time", index);
    ValueMap object = group->getObject(objectName);
    if (object.empty()) {
        engine::log("HTMXTiledMap: %s/%s is missing", groupName.c_str(), objectName.c_str());
        return Entry_info();
    }
    if (!hasValues(object, {"monster", "point", "delay"}, groupName + "/" + objectName)) return Entry_info();
    return waveEntry(object);
}

// Fills the list that checkSightArea searches. It appends, so a second call would store each rect
// twice.
void HTMXTiledMap::initSightRect() {
    for (const ValueMap& object : everyObject(readerGroup(m_pTileMap, "sightarea", true), {}))
        m_vSightRects.push_back(Tools::getRectInValueMap(object));
}

void HTMXTiledMap::initMbox() {
    for (const auto& [where, object] :
         numberedObjects(readerGroup(m_pTileMap, "collect", false), "collect", {"objectname", "bindcolide"})) {
        const Rect rect = Tools::getRectInValueMap(object);
        const bool bound = engine::valueForKey(object, "bindcolide").asInt() == 1;
        // Blocks walkers only; shots still pass, because the second argument is false. A rect
        // added this way can be taken out again with eraseThisRect.
        if (bound) addThisRect(rect, false);
        createNomoveEnemy(text(object, "objectname"), rectCentre(rect), bound ? rect : Rect());
    }
}

void HTMXTiledMap::createNomoveEnemy(const std::string& /*name*/, const Vec2& /*point*/, const Rect& /*rect*/) {}

// The cells hold copies of the rects, so a change to m_vCollidesPeople has no effect on cell
// queries until this has run.
void HTMXTiledMap::rebuildPeopleCells() {
    m_mPeopleCells.clear();
    // Only the emptied people cells are refilled: the polygon and bullet cells keep every entry.
    addCollidesToCell();
}

// Makes each object of the group a wall for walkers. The rects go into the level's list before the
// rebuild, so both the list queries and the cell queries see them. A missing group changes
// nothing.
void HTMXTiledMap::LockArea(const std::string& groupName) {
    engine::TMXObjectGroup* group = readerGroup(m_pTileMap, groupName, true);
    if (!group) return;
    for (const ValueMap& object : everyObject(group, {})) m_vCollidesPeople.push_back(Tools::getRectInValueMap(object));
    rebuildPeopleCells();
}

// Takes walls out of the level's list by comparing rects, one copy for each object, so a rect
// stored twice stays once. Only objects numbered after the group's own name are read, whereas
// LockArea adds each object of its group. The rebuild runs even when no rect matched.
void HTMXTiledMap::eraseEntryBindArea(const std::string& groupName) {
    engine::TMXObjectGroup* group = readerGroup(m_pTileMap, groupName, true);
    if (!group) return;
    for (const auto& entry : numberedObjects(group, groupName, {})) {
        auto it = std::find(m_vCollidesPeople.begin(), m_vCollidesPeople.end(), Tools::getRectInValueMap(entry.second));
        if (it != m_vCollidesPeople.end()) m_vCollidesPeople.erase(it);
    }
    rebuildPeopleCells();
}

// Besides returning the rects it puts a marker in the middle of each, on the running stage's map.
// The rects come back complete even when there is no such map or a marker does not load. Each call
// adds a fresh set of markers.
std::vector<Rect> HTMXTiledMap::getNPCSave() {
    std::vector<Rect> rects = plainRects(m_pTileMap, "npcsave");
    HTMXTiledMap* map = RunningStage::map();
    for (const Rect& rect : rects) {
        engine::Node* marker = map ? engine::LayoutReader::createNode(kRescueMarkerLayout) : nullptr;
        if (!marker) continue;
        marker->setAnchorPoint(Vec2(0.5f, 0.5f));
        marker->setPosition(rectCentre(rect));
        map->addChild(marker, kZRescueMarker);
    }
    return rects;
}

void HTMXTiledMap::initEnemysInMap() {
    engine::TMXObjectGroup* group = readerGroup(m_pTileMap, "enemyinmap", true);
    EnemyManager* enemies = RunningStage::enemies();
    if (!group || !enemies) return;
    for (const ValueMap& object : everyObject(group, {"monster"})) {
        // Each object adds one built enemy to the pool of its kind, so three objects of one kind
        // enlarge that pool by three. A name that is no enemy kind is logged by the manager and
        // builds nothing.
        enemies->putEnemyToPool(text(object, "monster"), 1, true);
        enemies->createAEnemyInMap(object);
    }
}

void HTMXTiledMap::initMapDrops() {
    PropManager* props = RunningStage::props();
    engine::TMXObjectGroup* group = readerGroup(m_pTileMap, "drops", false);
    if (!group || !props) return;
    for (const ValueMap& object : everyObject(group, {"dropid"})) {
        const int kind = engine::valueForKey(object, "dropid").asInt();
        // The two enum values are used as the ends of the allowed range, so the drop kinds must
        // stay consecutive between them. The box is placed at the centre of the object's rect.
        if (kind < DropGoods_AddHurt || kind > DropGoods_DropCoins) {
            engine::log("HTMXTiledMap: drops/%s has dropid %d, not a drop box 0-6; left out", text(object, "name").c_str(),
                        kind);
            continue;
        }
        props->initDropsInMap(kind, rectCentre(Tools::getRectInValueMap(object)));
    }
}

void HTMXTiledMap::addGunGift(engine::TMXTiledMap* tileMap) {
    engine::TMXObjectGroup* group = readerGroup(tileMap, "gift_point", false);
    if (!group) return;
    for (const Value& value : group->getObjects()) {
        const ValueMap& object = value.asValueMap();
        const int giftId = engine::valueForKey(object, "giftid").asInt();
        // Must come before the table is read, since giftId - 1 is used as its index: only 1 to 6
        // give an index from 0 to 5.
        if (giftId < 1 || giftId > kGunGiftCount) {
            engine::log("HTMXTiledMap: gift_point/%s has giftid %d, not a gift 1-%d; left out",
                        text(object, "name").c_str(), giftId, kGunGiftCount);
            continue;
        }
        // The reading used to stop at the first gun already owned, losing every later gift.
        if (GameWorld::shared()->isGunHasBuy(kGunOfGiftId[giftId - 1])) continue;
        const Rect rect = Tools::getRectInValueMap(object);
        // The gift is placed at the top left corner of the object: a rect at (100, 50) with height
        // 20 gives (100, 70).
        createGunGift(Vec2(rect.origin.x, rect.origin.y + rect.size.height), giftId);
        GameWorld::shared()->setGunGiftPlaced(giftId);
    }
}

Prop* HTMXTiledMap::createGunGift(const Vec2& point, int giftId) {
    PropManager* props = RunningStage::props();
    if (!props) return nullptr;
    // Gift ids start at 1 and the kinds at 56, hence the - 1: gift 1 becomes kind 56 and gift 6
    // kind 61.
    Prop* gift = Prop::create(kFirstGunGiftKind - 1 + giftId, point, Vec2(), 0);
    if (!gift) return nullptr;
    // The gift goes into two places: the manager's list of pick-ups and this node, which draws it
    // at a depth taken from its y. Without a PropManager the method has already returned null and
    // nothing is made.
    props->getm_pProps()->addObject(gift);
    addChild(gift, PropManager::depthOrder(point.y));
    return gift;
}

namespace {

// Plays `file` once over frames first to last at a map point, its events going to the map.
void playMapEffect(HTMXTiledMap* map, const char* file, const Vec2& point, int z, int firstFrame, int lastFrame) {
    engine::Node* node = engine::LayoutReader::createNode(file);
    engine::TimelineAction* timeline = node ? engine::LayoutReader::createTimeline(file) : nullptr;
    if (!node || !timeline) {
        engine::log("HTMXTiledMap: effect %s did not load", file);
        return;
    }
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(point);
    map->addChild(node, z);
    // Set before the timeline plays, so events from the first frame on reach onFrameEvent. The
    // effect plays once and is taken off the map by its own "remove" event; a layout without that
    // event would stay on its last frame.
    timeline->setFrameEventCallback([map](const engine::FrameEvent& frame) { map->onFrameEvent(frame); });
    node->runAction(timeline);
    timeline->play(firstFrame, lastFrame, false);
}

}  // namespace

// The missile's depth follows its y like that of a pick-up, whereas do_boomAnimation draws the
// blast on top of everything. The stage shakes even when the effect did not load.
void HTMXTiledMap::do_heroSkillAnimation(const Vec2& point) {
    playMapEffect(this, kMissileLayout, point, PropManager::depthOrder(point.y), 0, kMissileLastFrame);
    if (StageScene::stageScene) StageScene::stageScene->doZhengPing();
}

void HTMXTiledMap::do_boomAnimation(const Vec2& point) {
    playMapEffect(this, kBlastLayout, point, kZTopmost, 0, kBlastLastFrame);
    if (StageScene::stageScene) StageScene::stageScene->doZhengPingLittle();
}

void HTMXTiledMap::do_boomAnimationWithoutEffect(const Vec2& point) {
    // "Without effect" as it stands: the same blast with the same small shake.
    do_boomAnimation(point);
}

// Receives the events of the effects started by playMapEffect: "remove" ends the effect, a name
// known to SoundCue plays its sound, and other names are ignored.
void HTMXTiledMap::onFrameEvent(const engine::FrameEvent& frame) {
    if (frame.name == "remove") {
        // The event sits on a node inside the effect, whose parent is the effect's root. An
        // event on the root itself (a layout whose event names no node) would make that parent
        // the map: the root is what goes then, never the map.
        engine::Node* effect = frame.node->getParent();
        if (!effect || effect == this) effect = frame.node;
        // A repeated "remove" can find the effect already off the map; without a parent there is
        // nothing left to do.
        if (effect->getParent()) effect->removeFromParentAndCleanup(true);
    } else if (SoundCue::isSoundCue(frame.name)) {
        SoundCue::play(frame.name);
    }
}
