#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "map/CollisionCells.h"
#include "map/ENPoint.h"
#include "map/Entry_info.h"
#include "map/MapObjectReader.h"
#include "map/MyPolygon.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/scene/Layer.h"

namespace engine {
struct FrameEvent;
class Node;
class SpriteBatchNode;
class TMXLayer;
class TMXTiledMap;
}  // namespace engine

class Hero;
class Prop;

// The level's map: one layer that owns the TMX tile map of "map/level%d.tmx", decorates it with
// pictures of the sheet "map/mapPic.plist" and looping layout animations from its object groups,
// lays a far background behind it, indexes its collision rects per tile cell, reads the trigger
// areas, waves, dialogues and targets the level logic asks for, and is moved under the window as
// the camera. It is the parent of every actor of the level; the z-orders among its children:
//
//   kZParallax (INT_MIN)   far background                      addParallaxNode
//   kZTileMap (INT_MIN+1)  the tile map; "build_back%d" pictures inside it at -1
//   0                      the empty sprite batch
//   160                    "build_mid%d", animations of "layer" 0, area pictures and animations
//   240 / 320 / 400        enemies / shots / hero, wingman and coins (added by their owners)
//   480                    "build_front%d", animations of another "layer"
//
// Map coordinates: points of this layer, origin at the map's bottom left, y up. Tile cells are
// (column, row) with rows counted from the top. A map point is shown on screen at point + layer
// position; the window is StageScene::winSize.
//
// Two of its jobs have helpers of their own, to which its operations forward: the per-cell
// collision index (CollisionCells) and the numbered-object readers of further level content
// (MapObjectReader).
//
// Missing optional groups and objects leave their part out quietly. What the map file names as a
// path ("pic", "filename", "aniname") must be a relative path under the resource root: others
// are refused with a log line. Numbers in properties read as 0 when they are no numbers.
class HTMXTiledMap : public engine::Layer {
public:
    static constexpr int kZParallax = -2147483647 - 1;
    static constexpr int kZTileMap = -2147483647;
    static constexpr int kZBatch = 0;
    static constexpr int kZBehindActors = 160;
    static constexpr int kZInFrontOfActors = 480;
    static constexpr int kZBuildBack = -1;  // inside the tile map, beneath its tile layers
    static constexpr int kZRescueMarker = -2147483644;
    static constexpr int kZTopmost = 2147483647;

    // Content size of the last loaded tile map in points (0 before the first load).
    static float m_FMapWidth;
    static float m_FMapHeight;
    // The ground line and the air line of the last loaded map: the vertical middles of the
    // objects "y1" and "y2" of group "y" (0 when absent).
    static float HERO_Y;
    static float HERO_Y1;

    // Loads the map at `path` (a resource name such as "map/level3.tmx"). Null, after a log line,
    // when the path is null or the map does not load.
    static HTMXTiledMap* create(const char* path);
    HTMXTiledMap() = default;
    // Drops the tile map, the ground layer, the hero and the batch, in this order.
    ~HTMXTiledMap() override;
    // Loading, in order: the tile map, its size in tiles, the map sheet into the frame cache, the
    // batch, the content-size statics, the "ground" layer, the tile map added at kZTileMap, this
    // layer's size; then the decoration, the collision rects and their cell index, the map
    // animations and the move lines. The engine layer's own initialisation is not run. False,
    // after a log line, when the tile map does not load.
    bool init(const char* path);

    // --- accessor pairs, getter first, in this order ---
    virtual engine::TMXTiledMap* getm_pTileMap() const { return m_pTileMap; }
    virtual void setm_pTileMap(engine::TMXTiledMap* tileMap);
    virtual Hero* getm_pHero() const { return m_pHero; }
    virtual void setm_pHero(Hero* hero);
    // The tile layer "ground"; null when the map has none.
    virtual engine::TMXLayer* getm_pBackground() const { return m_pBackground; }
    virtual void setm_pBackground(engine::TMXLayer* layer);
    // The layer position last set by the follow camera.
    virtual engine::Vec2 getm_pViewPoint() const { return m_pViewPoint; }
    virtual void setm_pViewPoint(engine::Vec2 point) { m_pViewPoint = point; }
    // The stored hero entry point; only addEntrys sets it.
    virtual engine::Vec2 getm_pHeroPos() const { return m_pHeroPos; }
    virtual void setm_pHeroPos(engine::Vec2 point) { m_pHeroPos = point; }
    virtual bool getm_bDarkMode() const { return m_bDarkMode; }
    virtual void setm_bDarkMode(bool dark) { m_bDarkMode = dark; }
    // A batch on "map/mapPic.png" (capacity 29) that nothing puts sprites into; null when the
    // picture is missing.
    virtual engine::SpriteBatchNode* getm_pMapObjBatchNode() const { return m_pMapObjBatchNode; }
    virtual void setm_pMapObjBatchNode(engine::SpriteBatchNode* batch);
    // Map size in tiles.
    virtual int getm_nMapWidth() const { return m_nMapWidth; }
    virtual void setm_nMapWidth(int tiles) { m_nMapWidth = tiles; }
    virtual int getm_nMapHeight() const { return m_nMapHeight; }
    virtual void setm_nMapHeight(int tiles) { m_nMapHeight = tiles; }
    // While true the follow camera does nothing.
    virtual bool getm_bScrennLocked() const { return m_bScrennLocked; }
    virtual void setm_bScrennLocked(bool locked) { m_bScrennLocked = locked; }
    // While true the hero and the wingman keep their facing (moving left walks backwards).
    virtual bool getm_bIsDirectionLock() const { return m_bIsDirectionLock; }
    virtual void setm_bIsDirectionLock(bool locked) { m_bIsDirectionLock = locked; }
    // Look-ahead of the follow camera in x, points.
    virtual float getm_fDisToScreenBridge() const { return m_fDisToScreenBridge; }
    virtual void setm_fDisToScreenBridge(float points) { m_fDisToScreenBridge = points; }
    // Whether the camera is bound to the lock rect, and the rect (map coordinates).
    virtual bool get_isBindingLockSight() const { return m_bIsBindingLockSight; }
    virtual void set_isBindingLockSight(bool bound) { m_bIsBindingLockSight = bound; }
    virtual engine::Rect get_bindingLockSight() const { return m_rBindingLockSight; }
    virtual void set_bindingLockSight(engine::Rect rect) { m_rBindingLockSight = rect; }

    // --- loading and decoration ---
    // The far background: copies of "map/" + the "pic" property of group "Parallax", side by
    // side from the map's top edge, scrolling at a tenth of the map's speed. Left out, after a
    // log line, when the picture is refused, missing or 0 wide.
    void addParallaxNode();
    // How many far pictures `pictureWidth` points wide cover the map: int(map width / width + 1).
    // 0 for a width of 0 or below.
    static int parallaxCount(float mapWidth, float pictureWidth);
    // The point ("x", "y") of object "out" of group "hero"; (0, 0) when absent.
    engine::Vec2 GetHeroEntry();
    // For each object of `group`: its "filename" frame, anchor (0, 0), at its whole-numbered
    // ("x", "y"), at z 160. A missing group adds nothing.
    void addPNGInMap(const std::string& group);
    // For each object of `group`: its "aniname" layout with its timeline looping from frame 0,
    // at its whole-numbered ("x", "y"), at z 160. A missing group adds nothing.
    void addAni(const std::string& group);
    void addObjLayer(engine::TMXTiledMap* tileMap);
    void addObject(const std::string& group, int z);
    void addCollides(engine::TMXTiledMap* tileMap);
    void addMapAnimations();
    void initHeroPosition();
    // Not called in play.
    void addEntrys(engine::TMXTiledMap* tileMap);
    void initDarkMode();

    // --- map objects for the level logic (filling the level's GameEventManager) ---
    void InitSingleEnemyArea();
    void InitWaveEnemyArea();
    void InitTeachArea();
    // Copies every area of the event manager's list into the list of each tile cell its rect
    // touches (edges count), in list order.
    void bindingEventrectToTile();
    // The entry points "out1", "out2", ... of group "hero" into the event manager.
    void getHeroPos();
    // The waves of a wave area: groups entryName + "1", "2", ... while present; in each, the
    // objects "entry_time1", "entry_time2", ... up to the group's object count, stopping at the
    // first number missing. An entry without "monster", "point" or "delay" is left out after a
    // log line.
    std::vector<std::vector<Entry_info>> getEventWaveInfo(const std::string& entryName);
    // The positions of the same entries, in the same order.
    std::vector<std::vector<engine::Vec2>> getEventWavePos(const std::string& entryName);
    // The rect of object `name` of group "sightarea"; zero when absent.
    engine::Rect getSightAreaRect(const std::string& name);
    // The rect of object `name` of the group also called `name`; zero when absent.
    engine::Rect getLevelMissionRect(const std::string& name);
    // A copy of object `name` of `group`; empty when absent.
    engine::ValueMap getValueMapByName(const std::string& group, const std::string& name);
    // The text keys "d1", "d2", ... of dialogue `name`, while present.
    std::vector<std::string> getDialogKeys(const std::string& name);

    // --- collision cells and queries (the index is CollisionCells; see there) ---
    engine::Vec2 tileCoordForPosition(const engine::Vec2& point) const {
        return m_Collisions.tileCoordForPosition(point);
    }
    bool isPointInCollides_People(const engine::Vec2& point, bool useCells) const {
        return m_Collisions.isPointInCollides_People(point, useCells);
    }
    bool isPointInCollides_Bullet(const engine::Vec2& point, bool useCells) const {
        return m_Collisions.isPointInCollides_Bullet(point, useCells);
    }
    bool isTileInCollides_People(int column, int row) const { return m_Collisions.isTileInCollides_People(column, row); }
    bool isTileInCollides_Bullet(int column, int row) const { return m_Collisions.isTileInCollides_Bullet(column, row); }
    bool isPointInColideRect(const engine::Vec2& point) const { return m_Collisions.isPointInColideRect(point); }
    bool isPointInColidePolygon(const engine::Vec2& point) const { return m_Collisions.isPointInColidePolygon(point); }
    MyPolygon getPointAndPolygon(const engine::Vec2& point) const { return m_Collisions.getPointAndPolygon(point); }
    bool isRectInCollides_People(const engine::Rect& rect) const { return m_Collisions.isRectInCollides_People(rect); }
    bool isRectInCollides_Bullet(const engine::Rect& rect) const { return m_Collisions.isRectInCollides_Bullet(rect); }
    std::vector<engine::Rect> getFromPointToPointCollides_People(const engine::Vec2& a, const engine::Vec2& b) const {
        return m_Collisions.getFromPointToPointCollides_People(a, b);
    }
    std::vector<engine::Rect> getFromPointToPointCollides_Bullet(const engine::Vec2& a, const engine::Vec2& b) const {
        return m_Collisions.getFromPointToPointCollides_Bullet(a, b);
    }
    static bool detectPointAndPolygon(const engine::Vec2& point, const MyPolygon& polygon) {
        return CollisionCells::detectPointAndPolygon(point, polygon);
    }
    static engine::Vec2 detectLineAndPolygon(const engine::Vec2& a, const engine::Vec2& b, const MyPolygon& polygon) {
        return CollisionCells::detectLineAndPolygon(a, b, polygon);
    }
    static engine::Rect computePolygonRect(const std::array<engine::Vec2, 4>& points) {
        return CollisionCells::computePolygonRect(points);
    }
    void addCollidesToCell() { m_Collisions.addCollidesToCell(); }
    // Reads group "polygon" into the polygon list; objects with fewer than four points are left
    // out after a log line. Not called in play.
    void addPolygonsInTile();
    // Adds (remove false) or takes back (remove true) the rects of a collider group in the
    // people cells they cover. Taking back removes one copy of each rect the group added, and
    // only those: the level's own rects stay. A missing group logs and changes nothing.
    void addOrRemoveCollidersInMap(const std::string& group, bool remove);
    void addOrRemoveColliderToMap(const engine::Rect& rect, bool remove) {
        m_Collisions.addOrRemoveColliderToMap(rect, remove);
    }
    void addThisRect(const engine::Rect& rect, bool alsoBullet) { m_Collisions.addThisRect(rect, alsoBullet); }
    void eraseThisRect(const engine::Rect& rect, bool alsoBullet) { m_Collisions.eraseThisRect(rect, alsoBullet); }
    void setCollidesPeople(const std::vector<engine::Rect>& rects) { m_Collisions.setCollidesPeople(rects); }
    const std::vector<engine::Rect>& getCollidesPeople() const { return m_Collisions.getCollidesPeople(); }
    void setCollidesBullet(const std::vector<engine::Rect>& rects) { m_Collisions.setCollidesBullet(rects); }
    const std::vector<engine::Rect>& getCollidesBullet() const { return m_Collisions.getCollidesBullet(); }
    void setEntrys(const std::vector<engine::Vec2>& points) { m_vEntrys = points; }
    const std::vector<engine::Vec2>& getEntrys() const { return m_vEntrys; }
    const std::vector<MyPolygon>& getPolygons() const { return m_Collisions.getPolygons(); }
    const std::vector<engine::Rect>& getPeopleCell(const ENPoint& cell) const { return m_Collisions.getPeopleCell(cell); }
    const std::vector<engine::Rect>& getBulletCell(const ENPoint& cell) const { return m_Collisions.getBulletCell(cell); }
    const std::vector<MyPolygon>& getPolygonCell(const ENPoint& cell) const { return m_Collisions.getPolygonCell(cell); }

    // --- camera and coordinate transforms ---
    // Follow camera: unless the screen is locked, centres the window on (p.x + look-ahead, p.y),
    // clamped to the map (the upper clamp last, so a map narrower than the window hugs its right
    // edge) and, while bound, to the lock rect; the layer moves there at once.
    void setViewpointCenter(const engine::Vec2& point);
    engine::Vec2 getViewpointCenter() const { return m_pViewPoint; }
    // Pans along x to the object `name` of group "camera", waits its "delay" and comes back in
    // 0.5 s, then tells the event manager. The screen lock is the caller's business. A missing
    // object, or one without "delay", logs and pans nothing.
    void doCameraAction(const std::string& name);
    void doCameraActionCallBack(engine::Vec2 back, float delay);
    // The pan's duration to the map point `target` from the saved layer position `from`:
    // squared distance / 4,000,000 s, at least 0.5 s, otherwise plus 0.01 s.
    static float cameraPanDuration(const engine::Vec2& from, const engine::Vec2& target);
    void setBindingLockSight(const engine::Rect& rect);
    void releaseBindingSight();
    // The first sight rect holding the point becomes the lock rect (the binding flag is left).
    void checkSightArea(const engine::Vec2& point);
    // The layer position that would centre the point, without look-ahead or lock test.
    engine::Vec2 heroPosToMapPos(const engine::Vec2& point) const;
    // Not called in play.
    void moveBack(const engine::Vec2& target);
    void moveBackCallBack(engine::Node* node);
    void ScaleMapByPointInMap(float unusedA, float unusedB, const engine::Vec2& point,
                              const std::function<void()>& done);
    engine::Vec2 getScreenPosFromMapPos(const engine::Vec2& point) const;
    engine::Vec2 getMapPosFromScreenPos(const engine::Vec2& point) const;
    // The map point under (427, 240), the middle of the design screen, whatever the window.
    engine::Vec2 getScreenMidInMap() const;
    // Strictly inside the content size: the map's own edges are outside.
    bool isPointInMap(const engine::Vec2& point) const;
    // In tiles.
    engine::Size getMapSize() const;
    const std::vector<engine::Rect>& getSightRects() const { return m_vSightRects; }

    // Not called in play; they do nothing.
    void addDropPoints(engine::TMXTiledMap* tileMap);
    void createMachineBossSkillNode();

    // --- further map readers (nothing in play calls them; see MapObjectReader) ---
    // A reader over this map's tile map.
    MapObjectReader reader() const { return MapObjectReader(m_pTileMap); }
    std::vector<Event_create_area> getCreateEnemy() { return reader().getCreateEnemy(); }
    std::vector<StringRect> getNpcGot() { return reader().getNpcGot(); }
    std::vector<StringRect> getBoomArea() { return reader().getBoomArea(); }
    std::vector<StringRect> getTipArea() { return reader().getTipArea(); }
    std::vector<StringRect> getTrapArea() { return reader().getTrapArea(); }
    std::vector<engine::Rect> getWaterArea() { return reader().getWaterArea(); }
    std::vector<engine::Rect> getTeachArea() { return reader().getTeachArea(); }
    std::vector<engine::Rect> getMoveTarget() { return reader().getMoveTarget(); }
    std::vector<Gateswitch_area> getGateSwitchArea() { return reader().getGateSwitchArea(); }
    std::string getCurGateName(const std::string& name) { return reader().getCurGateName(name); }
    std::vector<Lockkey_area> getLockArea() { return reader().getLockArea(); }
    std::vector<StringRect> getCameraEventArea() { return reader().getCameraEventArea(); }
    std::vector<engine::Rect> getBindingSightArea() { return reader().getBindingSightArea(); }
    engine::ValueMap getCurCameraEvent(const std::string& name) { return reader().getCurCameraEvent(name); }
    std::vector<engine::Vec2> getEndLessPos() { return reader().getEndLessPos(); }
    std::vector<engine::ValueMap> getLevelMission() { return reader().getLevelMission(); }
    engine::ValueMap getAwardValueMap(bool second) { return reader().getAwardValueMap(second); }
    engine::Rect getTouchHeroPosition(const std::string& name) { return reader().getTouchHeroPosition(name); }
    int getTotalWaves() { return reader().getTotalWaves(); }
    int getCurWaveNum(int wave) { return reader().getCurWaveNum(wave); }
    Entry_info getCurEntryInfo(int wave, int index) { return reader().getCurEntryInfo(wave, index); }

    // The readers that change the map: they read through reader() and act themselves.
    // Required "sightarea": every object's rect (absent values 0) appended to the sight rects.
    void initSightRect();
    // "collect": objectname, rect, bindcolide; a bindcolide of 1 puts the rect into the people
    // cells it touches. Each object then goes to createNomoveEnemy.
    void initMbox();
    // Required `group`: every object's rect appended to the people list, then the people cells
    // emptied and rebuilt from the flat lists.
    void LockArea(const std::string& group);
    // Required `group`: for <group>1 up to <group><count>, the first equal rect of the people
    // list is removed; then the people cells are emptied and rebuilt.
    void eraseEntryBindArea(const std::string& group);
    // Does nothing.
    void createNomoveEnemy(const std::string& name, const engine::Vec2& point, const engine::Rect& rect);
    // "npcsave": the rects; for each, the layout "animation/cyhh.csb" at its centre on the
    // stage's map at z kZRescueMarker.
    std::vector<engine::Rect> getNPCSave();
    // Required "enemyinmap": for every object with a "monster", one more enemy of that kind built
    // into the enemy manager's pool, then a copy of the object handed to createAEnemyInMap.
    void initEnemysInMap();
    // "drops": for every object with a "dropid", a drop box of that kind at the rect's centre
    // through the stage's pick-up manager.
    void initMapDrops();
    // "gift_point", every object (rect and "giftid", absent values 0): unless its gun is
    // already bought, a gun gift at (x, y + height) and the gift id's placed mark. An owned gun
    // skips only its own gift.
    void addGunGift(engine::TMXTiledMap* tileMap);
    // A gun-gift pick-up of `giftId` at `point`, in the stage's pick-up list, on the map in
    // depth order. Null without a stage or a pick-up manager.
    Prop* createGunGift(const engine::Vec2& point, int giftId);

    // --- map effects: a layout played once at a map point, shaking the stage ---
    // "animation/daodan.csb" frames 0-60 in depth order, with the big shake.
    void do_heroSkillAnimation(const engine::Vec2& point);
    // "animation/baozha.csb" frames 0-27 above everything, with the small shake.
    void do_boomAnimation(const engine::Vec2& point);
    void do_boomAnimationWithoutEffect(const engine::Vec2& point);
    // An effect's event frame: "remove" takes the effect (the parent of the event's node) away;
    // a name holding ".mp3" plays once; anything else does nothing.
    void onFrameEvent(const engine::FrameEvent& frame);

private:
    // The frame-cache picture of an object's "filename", or null after a log line.
    engine::Node* createPicture(const engine::ValueMap& object, const std::string& group);
    // The layout of an object's "aniname" with its timeline looping, or null after a log line.
    engine::Node* createLoopingAnimation(const engine::ValueMap& object, const std::string& group);
    void appendAreas(const char* group, int kind);

    engine::TMXTiledMap* m_pTileMap = nullptr;    // retained: released in the destructor
    Hero* m_pHero = nullptr;                      // retained: released in the destructor
    engine::TMXLayer* m_pBackground = nullptr;    // retained: released in the destructor
    // The collision rects, flat and per cell; the grid is set in init.
    CollisionCells m_Collisions;
    std::vector<engine::Vec2> m_vEntrys;
    engine::Vec2 m_pViewPoint;
    engine::Vec2 m_pHeroPos;
    bool m_bDarkMode = false;
    engine::SpriteBatchNode* m_pMapObjBatchNode = nullptr;  // retained: released in the destructor
    int m_nMapWidth = 0;
    int m_nMapHeight = 0;
    bool m_bScrennLocked = false;
    bool m_bIsDirectionLock = false;
    float m_fDisToScreenBridge = 150.f;
    bool m_bIsBindingLockSight = false;
    engine::Rect m_rBindingLockSight;
    engine::Vec2 m_pCameraBackPos;
    std::vector<engine::Rect> m_vSightRects;
    // Kept from the map's first form so that its members keep their order; nothing reads them.
    float m_fSpare1 = 1000.f;
    float m_fSpare2 = 1000.f;
    bool m_bSpare = true;
    std::uint32_t m_nSpareWords[4] = {};
};
