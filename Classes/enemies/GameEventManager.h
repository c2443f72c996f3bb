#pragma once

#include <map>
#include <vector>

#include "map/ENPoint.h"
#include "map/GameAreaInfo.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

// The level's table of trigger areas: the level map's readers fill its stores once the level has
// loaded (initTotalEvent), and the hero's cell is then looked up in its cell index. An area that
// holds the hero fires once: a single-enemy area spawns one enemy, a wave area applies its map
// changes and starts a WaveManager, the fire-lesson area starts the tutorial's fire step. One
// manager a level, reached through getInstance(); a node that is never added to the scene.
class GameEventManager : public engine::Node {
public:
    // The level's manager, made (not initialised as a node) on first use.
    static GameEventManager* getInstance();
    // Deletes the current manager, if any; the next getInstance() makes a fresh one.
    static void destroyInstance();
    // destroyInstance, only when the manager is the one marked as `owner`'s (a stage ending
    // leaves a next level's manager alone).
    static void destroyInstanceOwnedBy(const void* owner);
    // The level stage whose manager this is; weak, only compared.
    void setm_pOwner(const void* owner) { m_pOwner = owner; }

    // On the stage's map, in this order: stores the map size in tiles and the tile size, then
    // getHeroPos, InitSingleEnemyArea, InitWaveEnemyArea, InitTeachArea and
    // bindingEventrectToTile. Without a stage or a map it logs and reads nothing.
    void initTotalEvent();
    // A scripted camera pan of the map has come back: a log line, nothing else (the screen lock
    // stays as it is).
    void CameraActionOver();
    // The hero's cell: every area of the cell's list (walked over a copy, in order) whose rect
    // holds the hero's position fires once, for kinds 4, 5 and 6, and is erased from every
    // cell, so it never fires again.
    void updateHeroPosition(const ENPoint& cell);
    // A single-enemy area: the camera pan it names, then its "monster" at the screen's middle
    // moved right by int("point") tenths of the screen, walking. Without "monster" or "point"
    // it logs and spawns nothing.
    void CreateSingleEnemy(GameAreaInfo area);
    // A wave area: sight lock, camera, colliders, pictures, animations, boss warning, screen
    // lock as its properties ask, then a WaveManager of its "entryname" in the enemy manager's
    // wave list. Without "entryname" it logs and starts no wave.
    void CreateWaveEnemy(GameAreaInfo area);
    // The fire lesson, unless the tutorial is over: step 1, input held, the lesson shown.
    void ChangeToTeachFire();
    // Erases the first area of equal rect and kind from each cell the area's rect covers.
    void eraserAGameAreaInfo(const GameAreaInfo& area);

    // The area list: every trigger area in reading order. The map's readers append to it.
    std::vector<GameAreaInfo>& getAreaInfos() { return m_vAreaInfos; }
    // The cell index: copies of the areas that touch each tile cell, in area-list order.
    std::map<ENPoint, std::vector<GameAreaInfo>>& getAreaCells() { return m_mAreaCells; }
    // The hero's numbered entry points ("out1", "out2", ...); nothing reads them in play.
    std::map<int, engine::Vec2>& getHeroEntryPoints() { return m_mHeroEntryPoints; }

    int getMapWidth() const { return m_nMapWidth; }
    int getMapHeight() const { return m_nMapHeight; }
    const engine::Size& getTileSize() const { return m_tileSize; }

private:
    GameEventManager() = default;
    ~GameEventManager() override = default;

    static GameEventManager* m_pCurManager;  // owned: deleted by destroyInstance
    const void* m_pOwner = nullptr;          // weak: only compared

    std::map<int, engine::Vec2> m_mHeroEntryPoints;
    std::map<ENPoint, std::vector<GameAreaInfo>> m_mAreaCells;
    std::vector<GameAreaInfo> m_vAreaInfos;
    int m_nMapWidth = 0;   // tiles
    int m_nMapHeight = 0;  // tiles
    engine::Size m_tileSize;  // points
};
