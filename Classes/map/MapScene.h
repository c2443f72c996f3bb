#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Array;
class Scene;
class Sprite;
class TMXTiledMap;
}  // namespace engine

class Astar;

// A stand-alone test layer: an isometric map with one character on it, scrolled so that the
// character stays in view, and the state for walking the character from tile to tile along a
// path of AstarItem cells (32 frames a tile step, half a 64 × 32 diamond).
// Dormant: no running path reaches it (no screen opens it). Its two files are test content,
// not game assets.
class MapScene : public engine::Layer {
public:
    static constexpr const char* kMapFile = "map/iso_walk.tmx";
    static constexpr const char* kWalkerFile = "map/walker.png";
    static constexpr int kFramesPerStep = 32;

    // The last initialised instance.
    static MapScene* mapScene;

    static MapScene* create();
    // A new scene holding a new MapScene.
    static engine::Scene* scene();
    MapScene() = default;
    ~MapScene() override;

    // The map at z 0, tag 1, centred across the window; the character on it above every layer
    // at (map width / 2, 112), anchor (0.5, 0); touches on; the frame step scheduled. False,
    // after a log line, when a file is missing.
    bool init() override;
    // One frame of walking: a step towards the next path cell, then the map follows.
    void update(float dt) override;
    // The tile of a map point, for the left half of the diamond (dx <= 0); the same formula is
    // used on the right.
    engine::Vec2 convertto2d(float x, float y) const;
    // Stops the frame loop.
    void menuCloseCallback(engine::Ref* sender);

    // Walks the cells of `path` (AstarItems) from the first to the last; a path of fewer than
    // two cells walks nothing.
    void walkPath(engine::Array* path);

    engine::TMXTiledMap* getMap() const { return m_pMap; }
    engine::Sprite* getWalker() const { return m_pWalker; }
    int getPathIndex() const { return m_nPathIndex; }
    int getDirection() const { return m_nDirection; }

private:
    engine::Vec2 mapOrigin() const;

    engine::Array* m_pPath = nullptr;        // retained: released when replaced and in the destructor
    int m_nPathIndex = -1;                   // the cell walked to; the walk runs while above 0
    int m_nStepCount = 0;                    // frames into the current tile step, 0 to 31
    int m_nDirection = -1;                   // -1: no movement
    Astar* m_pAstar = nullptr;               // owned: deleted in the destructor
    engine::Sprite* m_pWalker = nullptr;     // retained: released in the destructor
    engine::TMXTiledMap* m_pMap = nullptr;   // weak: a child of this layer
};
