/*
 * Builds a level's scene node from a tile map file and answers the level logic's questions about
 * it. Loading runs in a fixed order: the tile map first, then the sizes and the collision grid,
 * and only then the pictures, colliders, animations and hero heights that rely on them. Later
 * readers look up object groups by name in the stored tile map and pass what they find to the
 * event, enemy and prop managers or back to the caller. The camera methods move this whole node,
 * so its position is the negated map point at the screen's lower left corner, and the coordinate
 * conversions rest on that.
 */
#include "map/HTMXTiledMap.h"

#include <algorithm>
#include <utility>

#include "actors/DropGood.h"
#include "enemies/EnemyManager.h"
#include "enemies/GameEventManager.h"
#include "shell/GameWorld.h"
#include "actors/Hero.h"
#include "actors/Prop.h"
#include "actors/PropManager.h"
#include "level/RunningStage.h"
#include "shell/SoundCue.h"
#include "level/StageScene.h"
#include "shell/Tools.h"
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

// These four are static: one set serves all maps, and a newly loaded map overwrites the values of
// the one before.
float HTMXTiledMap::m_FMapWidth = 0.f;
float HTMXTiledMap::m_FMapHeight = 0.f;
float HTMXTiledMap::HERO_Y = 0.f;
float HTMXTiledMap::HERO_Y1 = 0.f;

namespace {

constexpr const char* kMapSheet = "map/mapPic.plist";
constexpr const char* kMapSheetTexture = "map/mapPic.png";
constexpr int kBatchCapacity = 29;
// The far background moves a tenth as far as the map sideways, but the full way up and down, where
// the ratio passed is 1.
constexpr float kParallaxRatioX = 0.1f;
// The pans and the move-back take (squared distance / this) seconds.
constexpr float kPanDistanceSquaredPerSecond = 4000000.f;
// Lower limit for the distance-based pans; the way back from a camera pan takes a fixed time
// instead.
constexpr float kShortestPanSeconds = 0.5f;
constexpr float kPanBackSeconds = 0.5f;
// The middle of the 854 × 480 design screen; spawns are placed from it whatever the window.
const Vec2 kDesignScreenMiddle(427.f, 240.f);

// Tells a missing key apart from one whose value is zero or empty, which the two readers below
// cannot do.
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

std::string numbered(const std::string& prefix, int n) { return MapObjectReader::numbered(prefix, n); }

std::vector<Rect> rectsOf(const std::vector<ValueMap>& objects) {
    std::vector<Rect> rects;
    for (const ValueMap& object : objects) rects.push_back(Tools::getRectInValueMap(object));
    return rects;
}

constexpr const char* kRescueMarkerLayout = "animation/cyhh.csb";
constexpr const char* kMissileLayout = "animation/daodan.csb";
constexpr int kMissileLastFrame = 60;
constexpr const char* kBlastLayout = "animation/baozha.csb";
constexpr int kBlastLastFrame = 27;
// Gun gifts 1-6, their pick-up kinds from 56 and the guns they give.
constexpr int kGunGiftCount = 6;
// Gift ids start at 1, so the kind is this − 1 + id: gift 3 is kind 56 − 1 + 3 = 58.
constexpr int kFirstGunGiftKind = 56;
// Indexed by gift id − 1, in the order of the ids and not of the gun numbers: gift 3 gives gun
// 1013, gift 4 gun 1011.
constexpr GunType kGunOfGiftId[kGunGiftCount] = {static_cast<GunType>(1001), static_cast<GunType>(1002),
                                                 static_cast<GunType>(1013), static_cast<GunType>(1011),
                                                 static_cast<GunType>(1016), static_cast<GunType>(1015)};

// A path the map file names; refused with a log line unless it stays under the resource root.
bool acceptContentPath(const std::string& path, const char* key, const std::string& where) {
    // Callers drop just the picture, animation or background concerned, so a refused path does not
    // make the map fail to load.
    if (engine::FileUtils::isSafeRelativePath(path)) return true;
    engine::log("HTMXTiledMap: %s: refused %s \"%s\" (only relative paths under the resource root)", where.c_str(), key,
                path.c_str());
    return false;
}

}  // namespace

// ------------------------------------------------------------------ construction and loading

HTMXTiledMap* HTMXTiledMap::create(const char* path) {
    auto* map = new HTMXTiledMap();
    if (map->init(path)) {
        // The first reference goes to the autorelease pool, so a caller that keeps the map has to
        // retain it or give it a parent.
        map->autorelease();
        return map;
    }
    // A map that failed is not in the pool yet, so it is deleted directly.
    delete map;
    return nullptr;
}

// Gives back the references the four setters took. They are held on top of those of the scene
// tree, so these objects outlive a removal from their parent until the map itself goes.
HTMXTiledMap::~HTMXTiledMap() {
    engine::safeRelease(m_pTileMap);
    engine::safeRelease(m_pBackground);
    engine::safeRelease(m_pHero);
    engine::safeRelease(m_pMapObjBatchNode);
}

// Returns false just for a missing path or a tile map that does not load, before any member is
// set. After that a missing picture sheet or object group leaves out its own part, and the map
// still counts as loaded.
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
    // Counted in tiles, while m_FMapWidth and m_FMapHeight hold the extent in points. Loops over
    // cells need this pair, tests on map points the other.
    m_nMapWidth = static_cast<int>(tileMap->getMapSize().width);
    m_nMapHeight = static_cast<int>(tileMap->getMapSize().height);

    // The frames have to be cached before addObjLayer runs, because createPicture finds its
    // pictures by frame name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kMapSheet, kMapSheetTexture);
    if (engine::Texture* sheet = engine::TextureCache::getInstance()->addImage(kMapSheetTexture)) {
        engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(sheet, kBatchCapacity);
        setm_pMapObjBatchNode(batch);
        addChild(batch, kZBatch);
    }

    m_FMapWidth = tileMap->getContentSize().width;
    m_FMapHeight = tileMap->getContentSize().height;
    setm_pBackground(tileMap->getLayer("ground"));
    // With its lower left corner on this node's origin, a point in the tile map is the same point
    // in this node, so pictures and effects can be added to either without conversion.
    tileMap->setAnchorPoint(Vec2(0.f, 0.f));
    addChild(tileMap, kZTileMap);
    setContentSize(Size(m_FMapWidth, m_FMapHeight));

    // The order from here matters: addCollides fills the flat lists, and addCollidesToCell then
    // sorts what it finds there into cells of this grid.
    m_Collisions.setGrid(m_nMapWidth, m_nMapHeight, tileMap->getTileSize(), m_FMapHeight);
    addObjLayer(tileMap);
    addCollides(tileMap);
    addCollidesToCell();
    addMapAnimations();
    initHeroPosition();
    return true;
}

// Setting the object already held changes nothing, so the count stays matched with the single
// release in the destructor. The three setters below follow the same rule.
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

// The name is a frame of the cached sheet, not a file to open. A null result tells the caller to
// skip this object and go on; a picture comes back without position or parent.
engine::Node* HTMXTiledMap::createPicture(const ValueMap& object, const std::string& group) {
    if (!has(object, "filename")) {
        engine::log("HTMXTiledMap: %s/%s has no \"filename\"; left out", group.c_str(), text(object, "name").c_str());
        return nullptr;
    }
    const std::string frame = text(object, "filename");
    if (!acceptContentPath(frame, "filename", group)) return nullptr;
    return engine::Sprite::createWithSpriteFrameName(frame);
}

void HTMXTiledMap::addObjLayer(engine::TMXTiledMap* tileMap) {
    static constexpr struct {
        const char* prefix;
        int z;
    } kSeries[] = {{"build_front", kZInFrontOfActors}, {"build_mid", kZBehindActors}, {"build_back", kZBuildBack}};
    for (const auto& series : kSeries) {
        // Groups are read by number from 1 until one is missing, so a gap in a series hides the
        // groups after it.
        for (int n = 1; tileMap->getObjectGroup(numbered(series.prefix, n)); ++n)
            addObject(numbered(series.prefix, n), series.z);
    }
}

// A missing number ends the reading, while a picture that cannot be made skips just its own
// number. With objects 1, 2 and 4 in the group, 4 is not reached.
void HTMXTiledMap::addObject(const std::string& groupName, int z) {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup(groupName);
    if (!group) return;
    for (int n = 1;; ++n) {
        ValueMap object = group->getObject(numbered("build", n));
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

// Goes through the group's objects whatever their names, so unlike addObject it needs no unbroken
// numbering.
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

// The animation loops from frame 0 for as long as its node runs it. The caller gives the node its
// place and parent; null means that the object is to be skipped.
engine::Node* HTMXTiledMap::createLoopingAnimation(const ValueMap& object, const std::string& group) {
    if (!has(object, "aniname")) {
        engine::log("HTMXTiledMap: %s/%s has no \"aniname\"; left out", group.c_str(), text(object, "name").c_str());
        return nullptr;
    }
    const std::string file = text(object, "aniname");
    if (!acceptContentPath(file, "aniname", group)) return nullptr;
    engine::Node* node = engine::LayoutReader::createNode(file);
    // No timeline is asked for when the node failed, so the one test below covers both failures.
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
        const Rect rect = Tools::getRectInValueMap(object);
        // Placed by the middle of the object's rect: a rect at (100, 50) of 40 × 20 points puts
        // the node at (120, 60).
        animation->setPosition(Vec2(rect.getMidX(), rect.getMidY()));
        if (!has(object, "layer"))
            engine::log("HTMXTiledMap: animations/%s has no \"layer\"; drawn behind the actors",
                        text(object, "name").c_str());
        // A number other than 0 draws in front of the actors; a missing "layer" reads as 0.
        addChild(animation, engine::valueForKey(object, "layer").asInt() != 0 ? kZInFrontOfActors : kZBehindActors);
    }
}

// Differs from addMapAnimations in two ways: the node stands at the object's own truncated x and y
// instead of the rect's middle, and "layer" is not read.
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

// Adds one picture before truncating, so the row reaches the map's right edge: a map of 2000 and a
// picture of 800 give 3.5, so 3 pictures covering 2400. An exact fit gets one to spare: 1600 / 800
// + 1 = 3.
int HTMXTiledMap::parallaxCount(float mapWidth, float pictureWidth) {
    // Written as a negated comparison so that a NaN width gives 0 too, like zero and negative
    // ones.
    if (!(pictureWidth > 0.f)) return 0;
    return static_cast<int>(mapWidth / pictureWidth + 1.0f);
}

void HTMXTiledMap::addParallaxNode() {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup("Parallax");
    if (!group) return;
    const std::string pic = group->getProperty("pic").asString();
    if (!acceptContentPath(pic, "pic", "Parallax")) return;
    const std::string file = "map/" + pic;
    // Made just to learn the width, on which the number of copies depends; this sprite gets no
    // parent.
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
        picture->setAnchorPoint(Vec2(0.f, 1.f));
        // Each copy hangs by its top left corner from the map's top edge, so a picture lower than
        // the map leaves the gap at the bottom. At a width of 800 the copies start at x 0, 800 and
        // 1600.
        parallax->addChild(picture, 1, Vec2(kParallaxRatioX, 1.f), Vec2(i * width, m_FMapHeight));
    }
    addChild(parallax, kZParallax);
}

void HTMXTiledMap::addCollides(engine::TMXTiledMap* tileMap) {
    // A missing group leaves its list as it was.
    if (engine::TMXObjectGroup* people = tileMap->getObjectGroup("collide_people"))
        setCollidesPeople(rectsOf(MapObjectReader::everyObject(people, {})));
    if (engine::TMXObjectGroup* bullet = tileMap->getObjectGroup("collide_bullet"))
        setCollidesBullet(rectsOf(MapObjectReader::everyObject(bullet, {})));
}

// Both heights are rect middles: a rect from y 100 that is 40 high gives 120. Object "y1" sets
// HERO_Y and "y2" sets HERO_Y1; without the group both become 0.
void HTMXTiledMap::initHeroPosition() {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup("y");
    Rect ground = group ? Tools::getRectInValueMap(group->getObject("y1")) : Rect();
    Rect air = group ? Tools::getRectInValueMap(group->getObject("y2")) : Rect();
    HERO_Y = ground.getMinY() + ground.size.height / 2.f;
    HERO_Y1 = air.getMinY() + air.size.height / 2.f;
}

// Reads the single object "out", not the numbered ones that getHeroPos collects. Without a tile
// map or a "hero" group the result is (0, 0).
Vec2 HTMXTiledMap::GetHeroEntry() {
    engine::TMXObjectGroup* group = m_pTileMap ? m_pTileMap->getObjectGroup("hero") : nullptr;
    if (!group) return Vec2();
    ValueMap out = group->getObject("out");
    return Vec2(number(out, "x"), number(out, "y"));
}

// The argument is ignored: the entry comes from the stored tile map, so passing another one makes
// no difference.
void HTMXTiledMap::addEntrys(engine::TMXTiledMap* /*tileMap*/) { setm_pHeroPos(GetHeroEntry()); }

// The group's presence alone decides; its objects are not read. The flag is set here but not
// cleared when the group is missing.
void HTMXTiledMap::initDarkMode() {
    if (m_pTileMap && m_pTileMap->getObjectGroup("dark")) m_bDarkMode = true;
}

void HTMXTiledMap::addDropPoints(engine::TMXTiledMap* /*tileMap*/) {}

void HTMXTiledMap::createMachineBossSkillNode() {}

// ------------------------------------------------------------------ map objects for the level logic

void HTMXTiledMap::appendAreas(const char* groupName, int kind) {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup(groupName);
    if (!group) return;
    // Areas are appended to the list the event manager already has, so reading the same group
    // twice enters its areas twice.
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

// Takes the one object named "teach", where the two methods above take each object of their group.
void HTMXTiledMap::InitTeachArea() {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup("teach");
    if (!group) return;
    GameAreaInfo area;
    area.props = group->getObject("teach");
    // A group without its object would give a zero rect that fires in the map's corner cell.
    if (area.props.empty()) return;
    area.rect = Tools::getRectInValueMap(area.props);
    area.kind = GameAreaInfo::kFireLessonArea;
    GameEventManager::getInstance()->getAreaInfos().push_back(area);
}

// Copies an area into the list of each cell it touches, so that an event check can look at one
// cell instead of the whole list. It works on the list as it stands, so the areas have to be read
// before this runs; one appended later is in no cell yet.
void HTMXTiledMap::bindingEventrectToTile() {
    GameEventManager* manager = GameEventManager::getInstance();
    const std::vector<GameAreaInfo>& areas = manager->getAreaInfos();
    auto& cells = manager->getAreaCells();
    for (int i = 0; i < m_nMapWidth; ++i) {
        for (int j = 0; j < m_nMapHeight; ++j) {
            const Rect cell = m_Collisions.cellRect(i, j);
            std::vector<GameAreaInfo> touching;
            for (const GameAreaInfo& area : areas)
                if (area.rect.intersectsRect(cell)) touching.push_back(area);
            // Cells without an area get no entry. The list is moved into the table, and a fresh
            // one is made for the next cell.
            if (!touching.empty()) cells.emplace(ENPoint(static_cast<float>(i), static_cast<float>(j)), std::move(touching));
        }
    }
}

// Each point is stored under its object's number, starting at 1, and the first missing number ends
// the reading.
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

// Waves are read from numbered groups until one is missing, and a group gives a list even if all
// its spawns were left out. Wave n is therefore at index n − 1.
std::vector<std::vector<Entry_info>> HTMXTiledMap::getEventWaveInfo(const std::string& entryName) {
    std::vector<std::vector<Entry_info>> waves;
    if (!m_pTileMap) return waves;
    for (int n = 1;; ++n) {
        const std::string groupName = numbered(entryName, n);
        engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup(groupName);
        if (!group) break;
        std::vector<Entry_info> wave;
        // Caps the numbers tried: a group of 5 objects can hold entries 1 to 5 at most without a
        // gap.
        const int count = static_cast<int>(group->getObjects().size());
        for (int i = 1; i <= count; ++i) {
            const std::string objectName = numbered("entry_time", i);
            ValueMap object = group->getObject(objectName);
            // A missing number ends this wave, whereas an object lacking one of its keys is logged
            // and the next number is still read.
            if (object.empty()) break;
            if (!has(object, "monster") || !has(object, "point") || !has(object, "delay")) {
                engine::log("HTMXTiledMap: %s/%s lacks \"monster\", \"point\" or \"delay\"; left out",
                            groupName.c_str(), objectName.c_str());
                continue;
            }
            wave.push_back(MapObjectReader::waveEntry(object));
        }
        waves.push_back(wave);
    }
    return waves;
}

// Built from getEventWaveInfo, so both results leave out the same spawns and match index by index.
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

// The group and the object in it carry the same name, so one argument serves for both.
Rect HTMXTiledMap::getLevelMissionRect(const std::string& name) { return Tools::getRectInValueMap(getValueMapByName(name, name)); }

// An empty map stands for a missing tile map or group as well as for an unknown object, so callers
// test empty() or look for the key they need.
ValueMap HTMXTiledMap::getValueMapByName(const std::string& groupName, const std::string& name) {
    engine::TMXObjectGroup* group = m_pTileMap ? m_pTileMap->getObjectGroup(groupName) : nullptr;
    return group ? group->getObject(name) : ValueMap();
}

// The keys are asked for by number, so the lines come out in spoken order whatever order the map
// keeps them in. The first missing number ends the dialog.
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

// ------------------------------------------------------------------ collision cells

void HTMXTiledMap::addPolygonsInTile() {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup("polygon");
    if (!group) return;
    for (const Value& value : group->getObjects()) {
        const ValueMap& object = value.asValueMap();
        const engine::ValueVector& points = engine::valueForKey(object, "points").asValueVector();
        // Fewer than four corners cannot fill the fixed array, so the object is skipped. Corners
        // after the fourth are not read.
        if (points.size() < 4) {
            engine::log("HTMXTiledMap: polygon \"%s\" has %zu points, needs 4; left out", text(object, "name").c_str(),
                        points.size());
            continue;
        }
        const float x = number(object, "x"), y = number(object, "y");
        MyPolygon polygon;
        for (int k = 0; k < 4; ++k) {
            // An object at (100, 200) with a corner offset of (10, 30) gives the map point (110,
            // 170).
            const ValueMap& corner = points[k].asValueMap();
            // Offsets in the file run downward; the map's y runs upward.
            polygon.points[k] = Vec2(x + number(corner, "x"), y - number(corner, "y"));
        }
        polygon.rect = computePolygonRect(polygon.points);
        // The index stores a copy, so corners and rect have to be complete by now. This fills the
        // flat polygon list; the cells are built from it by addCollidesToCell.
        m_Collisions.addPolygon(polygon);
    }
}

void HTMXTiledMap::addOrRemoveCollidersInMap(const std::string& groupName, bool remove) {
    engine::TMXObjectGroup* group = m_pTileMap->getObjectGroup(groupName);
    if (!group) {
        engine::log("HTMXTiledMap: no collider group \"%s\"", groupName.c_str());
        return;
    }
    // Adding and taking back read the same objects, so the rects compare equal and a call with
    // remove undoes one earlier call without it.
    for (const Value& object : group->getObjects()) addOrRemoveColliderToMap(Tools::getRectInValueMap(object.asValueMap()), remove);
}

// ------------------------------------------------------------------ camera and coordinate transforms

void HTMXTiledMap::setViewpointCenter(const Vec2& point) {
    // While locked, neither the stored view point nor the position changes, so the camera stays
    // where it was left.
    if (m_bScrennLocked) return;
    // The shift is added before the clamping inside heroPosToMapPos, so near an edge of the map
    // the limit still wins over the shift.
    setm_pViewPoint(heroPosToMapPos(Vec2(point.x + m_fDisToScreenBridge, point.y)));
    setPosition(m_pViewPoint);
}

// Returns the layer position that brings the point to the middle of the window, as near as the
// limits allow. In a window of 800 × 480 on a map of 4000 × 480, the point (1000, 100) is first
// raised to y 240, and the result is (400 − 1000, 240 − 240) = (−600, 0).
Vec2 HTMXTiledMap::heroPosToMapPos(const Vec2& point) const {
    const Size& win = StageScene::winSize;
    const Size& tile = m_pTileMap->getTileSize();
    const float halfW = win.width / 2.f, halfH = win.height / 2.f;
    float x = std::max(point.x, halfW);
    float y = std::max(point.y, halfH);
    // The upper clamp comes second: on a map narrower than the window it wins.
    x = std::min(x, m_nMapWidth * tile.width - halfW);
    y = std::min(y, m_nMapHeight * tile.height - halfH);
    // Applied last, so a locked sight outranks the limits of the map. With a window 800 wide and a
    // rect from x 1000 to 3000, the middle of the view is held between 1400 and 2600.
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

float HTMXTiledMap::cameraPanDuration(const Vec2& from, const Vec2& target) {
    float seconds = from.distanceSquared(target) / kPanDistanceSquaredPerSecond;
    if (seconds < kShortestPanSeconds) return kShortestPanSeconds;
    // Reached from exactly 0.5 s upward, so the shortest pans do not get the extra hundredth.
    return static_cast<float>(static_cast<double>(seconds) + 0.01);
}

void HTMXTiledMap::doCameraAction(const std::string& name) {
    ValueMap object = getValueMapByName("camera", name);
    // Returning here also skips the callback at the end of the pan, so CameraActionOver is not
    // reached from this call.
    if (object.empty() || !has(object, "delay")) {
        engine::log("HTMXTiledMap: no camera object \"%s\" with \"delay\"; no pan", name.c_str());
        return;
    }
    const float delay = number(object, "delay");
    const Vec2 target(number(object, "x"), number(object, "y"));
    const Size& win = StageScene::winSize;
    const Size& tile = m_pTileMap->getTileSize();
    const float halfW = win.width / 2.f;
    // The same sideways limits as in heroPosToMapPos, but without the sight lock, so a pan may
    // show what lies outside the locked rect. The pan is horizontal: the target's y counts for the
    // duration alone.
    const float centreX = std::min(std::max(target.x, halfW), m_nMapWidth * tile.width - halfW);
    const float layerX = halfW - centreX;
    // Measured from the layer position the previous pan saved (zero before the first), to the
    // object's own point: as the level files were tuned.
    const float seconds = cameraPanDuration(m_pCameraBackPos, target);
    // Saved after the duration was taken from the old value and before the move starts, since it
    // is both the start of this pan and the place to return to.
    m_pCameraBackPos = getPosition();
    // The move is relative: from layer x −200 to a layerX of −600 it is −400. The callback reads
    // m_pCameraBackPos when the pan ends, so another pan started meanwhile changes where this one
    // returns to.
    runAction(engine::Sequence::create(
        engine::MoveBy::create(seconds, Vec2(layerX - m_pCameraBackPos.x, 0.f)),
        engine::CallFunc::create([this, delay] { doCameraActionCallBack(m_pCameraBackPos, delay); })));
}

// The second half of a pan: stay for the delay, go back, and only then report the end to the event
// manager. The return point is fixed from here on, whatever later happens to m_pCameraBackPos.
void HTMXTiledMap::doCameraActionCallBack(Vec2 back, float delay) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(kPanBackSeconds, back),
                                       engine::CallFunc::create([] { GameEventManager::getInstance()->CameraActionOver(); })));
}

// Stores the limits without moving the map; they show at the next setViewpointCenter that is not
// locked out.
void HTMXTiledMap::setBindingLockSight(const Rect& rect) {
    m_rBindingLockSight = rect;
    m_bIsBindingLockSight = true;
}

void HTMXTiledMap::releaseBindingSight() {
    m_rBindingLockSight = Rect();
    m_bIsBindingLockSight = false;
}

// The first rect that holds the point wins, so order matters where rects overlap. The lock flag is
// not touched: the new rect limits the camera only while a sight is already locked. With no match
// the old rect stays.
void HTMXTiledMap::checkSightArea(const Vec2& point) {
    for (const Rect& rect : m_vSightRects) {
        if (rect.containsPoint(point)) {
            m_rBindingLockSight = rect;
            return;
        }
    }
}

// The target is a layer position, not a map point, and the duration is measured from where the
// layer is now, unlike in doCameraAction.
void HTMXTiledMap::moveBack(const Vec2& target) {
    const float seconds = cameraPanDuration(getPosition(), target);
    runAction(engine::Sequence::create(engine::MoveTo::create(seconds, target),
                                       engine::CallFuncN::create([this](engine::Node* node) { moveBackCallBack(node); })));
}

void HTMXTiledMap::moveBackCallBack(engine::Node* /*node*/) {
    // The hold ends when the move has finished. The stage is looked up at that moment, and there
    // may be none.
    if (StageScene* stage = RunningStage::stage()) stage->setm_bHoldFrame(false);
}

void HTMXTiledMap::ScaleMapByPointInMap(float /*unusedA*/, float /*unusedB*/, const Vec2& point,
                                        const std::function<void()>& done) {
    setAnchorPoint(Vec2(point.x / m_nMapWidth, point.y / m_nMapHeight));
    // Swells to 1.1 times the size in one second and shrinks back in the next.
    runAction(engine::Sequence::create(engine::ScaleTo::create(1.f, 1.1f), engine::ScaleTo::create(1.f, 1.f),
                                       engine::CallFunc::create([this, done] {
                                           // The view point and the coordinate conversions reckon
                                           // from the lower left corner, so the anchor goes back
                                           // there before the caller's function runs.
                                           setAnchorPoint(Vec2(0.f, 0.f));
                                           // Held by copy in the callback, because the caller's
                                           // reference need not last the two seconds; an empty
                                           // function is allowed.
                                           if (done) done();
                                       })));
}

// A plain shift, which holds at scale 1: with the layer at (−600, 0), the map point (1000, 240) is
// at (400, 240) on the screen. The method below is its inverse.
Vec2 HTMXTiledMap::getScreenPosFromMapPos(const Vec2& point) const { return point + getPosition(); }

Vec2 HTMXTiledMap::getMapPosFromScreenPos(const Vec2& point) const { return point - getPosition(); }

// With the layer at (−600, 0) this gives (1027, 240).
Vec2 HTMXTiledMap::getScreenMidInMap() const { return getMapPosFromScreenPos(kDesignScreenMiddle); }

// Points on the border count as outside, unlike in the collision index, where edges count.
bool HTMXTiledMap::isPointInMap(const Vec2& point) const {
    return point.x > 0.f && point.x < m_FMapWidth && point.y > 0.f && point.y < m_FMapHeight;
}

// In tiles; getContentSize gives the size in points.
Size HTMXTiledMap::getMapSize() const { return Size(float(m_nMapWidth), float(m_nMapHeight)); }

// ------------------------------------------------------------------ further map readers
//
// Nothing in play calls these. The pure readers live in MapObjectReader; these read through it
// and change the map.

namespace {

Vec2 rectCentre(const Rect& rect) { return Vec2(rect.getMidX(), rect.getMidY()); }

}  // namespace

// Fills the list that checkSightArea searches. It appends, so a second call enters the rects
// again.
void HTMXTiledMap::initSightRect() {
    const MapObjectReader objects = reader();
    for (const Rect& rect : rectsOf(MapObjectReader::everyObject(objects.group("sightarea", true), {})))
        m_vSightRects.push_back(rect);
}

void HTMXTiledMap::initMbox() {
    const MapObjectReader objects = reader();
    for (const auto& [where, object] :
         MapObjectReader::numberedObjects(objects.group("collect", false), "collect", {"objectname", "bindcolide"})) {
        const Rect rect = Tools::getRectInValueMap(object);
        const bool bound = engine::valueForKey(object, "bindcolide").asInt() == 1;
        // Goes into the people cells alone, so shots are not stopped by it. The flat list does not
        // get it either, and a later rebuild of the people cells, as LockArea causes, drops it.
        if (bound) addThisRect(rect, false);
        createNomoveEnemy(text(object, "objectname"), rectCentre(rect), bound ? rect : Rect());
    }
}

void HTMXTiledMap::createNomoveEnemy(const std::string& /*name*/, const Vec2& /*point*/, const Rect& /*rect*/) {}

void HTMXTiledMap::LockArea(const std::string& groupName) {
    engine::TMXObjectGroup* group = reader().group(groupName, true);
    if (!group) return;
    // The rects join the flat list, so they outlast later rebuilds, unlike the colliders that
    // addOrRemoveCollidersInMap puts into the cells.
    m_Collisions.appendCollidesPeople(rectsOf(MapObjectReader::everyObject(group, {})));
}

void HTMXTiledMap::eraseEntryBindArea(const std::string& groupName) {
    engine::TMXObjectGroup* group = reader().group(groupName, true);
    if (!group) return;
    // Gathered first and erased in one call, so the people cells are rebuilt once and not once per
    // rect. Each rect takes away one equal entry; a second copy would stay.
    std::vector<Rect> rects;
    for (const MapObjectReader::NamedObject& entry : MapObjectReader::numberedObjects(group, groupName, {}))
        rects.push_back(Tools::getRectInValueMap(entry.second));
    m_Collisions.eraseCollidesPeople(rects);
}

std::vector<Rect> HTMXTiledMap::getNPCSave() {
    std::vector<Rect> rects = reader().plainRects("npcsave");
    // The rects come from this map, but the markers go onto the map of the running stage. Without
    // one no marker is made, and the rects are returned all the same.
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
    engine::TMXObjectGroup* group = reader().group("enemyinmap", true);
    EnemyManager* enemies = RunningStage::enemies();
    // Without a running stage there is no enemy manager, and the group's objects are left unread.
    if (!group || !enemies) return;
    for (const ValueMap& object : MapObjectReader::everyObject(group, {"monster"})) {
        enemies->putEnemyToPool(text(object, "monster"), 1, true);
        enemies->createAEnemyInMap(object);
    }
}

void HTMXTiledMap::initMapDrops() {
    PropManager* props = RunningStage::props();
    engine::TMXObjectGroup* group = reader().group("drops", false);
    if (!group || !props) return;
    for (const ValueMap& object : MapObjectReader::everyObject(group, {"dropid"})) {
        const int kind = engine::valueForKey(object, "dropid").asInt();
        // The kinds form one unbroken range, so two comparisons sort out each id that is not a
        // drop box before it reaches the prop manager.
        if (kind < DropGoods_AddHurt || kind > DropGoods_DropCoins) {
            engine::log("HTMXTiledMap: drops/%s has dropid %d, not a drop box 0-6; left out", text(object, "name").c_str(),
                        kind);
            continue;
        }
        props->initDropsInMap(kind, rectCentre(Tools::getRectInValueMap(object)));
    }
}

void HTMXTiledMap::addGunGift(engine::TMXTiledMap* tileMap) {
    // Reads the tile map passed in, not the stored one.
    engine::TMXObjectGroup* group = MapObjectReader(tileMap).group("gift_point", false);
    if (!group) return;
    for (const Value& value : group->getObjects()) {
        const ValueMap& object = value.asValueMap();
        const int giftId = engine::valueForKey(object, "giftid").asInt();
        // Has to come before the table lookup below, where the id − 1 is used as an index.
        if (giftId < 1 || giftId > kGunGiftCount) {
            engine::log("HTMXTiledMap: gift_point/%s has giftid %d, not a gift 1-%d; left out",
                        text(object, "name").c_str(), giftId, kGunGiftCount);
            continue;
        }
        // The reading used to stop at the first gun already owned, losing every later gift.
        if (GameWorld::shared()->isGunHasBuy(kGunOfGiftId[giftId - 1])) continue;
        const Rect rect = Tools::getRectInValueMap(object);
        // The top left corner of the rect, as y runs upward: a rect at (300, 100) that is 50 high
        // places the gift at (300, 150).
        createGunGift(Vec2(rect.origin.x, rect.origin.y + rect.size.height), giftId);
        GameWorld::shared()->setGunGiftPlaced(giftId);
    }
}

// Returns null, with nothing registered or drawn, when there is no prop manager or the prop cannot
// be made.
Prop* HTMXTiledMap::createGunGift(const Vec2& point, int giftId) {
    PropManager* props = RunningStage::props();
    if (!props) return nullptr;
    Prop* gift = Prop::create(kFirstGunGiftKind - 1 + giftId, point, Vec2(), 0);
    if (!gift) return nullptr;
    // The gift goes both into the manager's list and into the scene; one without the other would
    // give a prop that is not drawn or one the manager does not know.
    props->getm_pProps()->addObject(gift);
    addChild(gift, PropManager::depthOrder(point.y));
    return gift;
}

namespace {

// Plays `file` once over frames first to last at a map point, its events going to the map.
void playMapEffect(HTMXTiledMap* map, const char* file, const Vec2& point, int z, int firstFrame, int lastFrame) {
    engine::Node* node = engine::LayoutReader::createNode(file);
    engine::TimelineAction* timeline = node ? engine::LayoutReader::createTimeline(file) : nullptr;
    // Both parts are needed before anything joins the map, so a failed load leaves no motionless
    // node behind.
    if (!node || !timeline) {
        engine::log("HTMXTiledMap: effect %s did not load", file);
        return;
    }
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(point);
    map->addChild(node, z);
    // Set before play, so that an event on the first frame is not missed. Reaching the last frame
    // does not take the node away; the "remove" event handled in onFrameEvent does.
    timeline->setFrameEventCallback([map](const engine::FrameEvent& frame) { map->onFrameEvent(frame); });
    node->runAction(timeline);
    timeline->play(firstFrame, lastFrame, false);
}

}  // namespace

void HTMXTiledMap::do_heroSkillAnimation(const Vec2& point) {
    // Takes the depth that a gun gift at the same y gets, so it sorts among things on the ground,
    // while the blast of do_boomAnimation is topmost.
    playMapEffect(this, kMissileLayout, point, PropManager::depthOrder(point.y), 0, kMissileLastFrame);
    // Runs even if the effect did not load; without a running stage it is left out.
    if (StageScene* stage = RunningStage::stage()) stage->doZhengPing();
}

void HTMXTiledMap::do_boomAnimation(const Vec2& point) {
    playMapEffect(this, kBlastLayout, point, kZTopmost, 0, kBlastLastFrame);
    if (StageScene* stage = RunningStage::stage()) stage->doZhengPingLittle();
}

void HTMXTiledMap::do_boomAnimationWithoutEffect(const Vec2& point) {
    // "Without effect" as it stands: the same blast with the same small shake.
    do_boomAnimation(point);
}

// Receives the events of each effect playMapEffect starts: "remove" ends the effect, sound cue
// names are played, and other names are ignored.
void HTMXTiledMap::onFrameEvent(const engine::FrameEvent& frame) {
    if (frame.name == "remove") {
        // The event sits on a node inside the effect, whose parent is the effect's root. An
        // event on the root itself (a layout whose event names no node) would make that parent
        // the map: the root is what goes then, never the map.
        engine::Node* effect = frame.node->getParent();
        if (!effect || effect == this) effect = frame.node;
        // An effect that an earlier event has already taken out has no parent, and a second
        // "remove" then does nothing.
        if (effect->getParent()) effect->removeFromParentAndCleanup(true);
    } else if (SoundCue::isSoundCue(frame.name)) {
        SoundCue::play(frame.name);
    }
}
