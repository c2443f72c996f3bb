#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class HTMXTiledMap;

// The root layer of one level. So far the part of it the level map works with: the class-wide
// pointer every in-level object reaches the level through, the window and map sizes, the map
// itself and the frame-hold flag. The state machine, the frame driver, the managers and the
// heroes come with the stage's own work.
class StageScene : public engine::Layer {
public:
    // The running level's stage; set by init, cleared when that stage is destroyed.
    static StageScene* stageScene;
    // The window in points (854 × 480 with the design resolution); set by init.
    static engine::Size winSize;
    // The level map's content size in points; set by the level loader once the map exists.
    static float m_FMapWidth;
    static float m_FMapHeight;

    static StageScene* create();
    StageScene() = default;
    // Releases the map and ends the level's event manager.
    ~StageScene() override;
    // The layer's own initialisation, then winSize from the director and stageScene = this.
    bool init() override;

    // The level map, a child of the stage at z -1. The setter takes a reference on the new map
    // and drops the old one; the same map again changes nothing.
    virtual HTMXTiledMap* getm_pHTMXTiledMap() const { return m_pHTMXTiledMap; }
    virtual void setm_pHTMXTiledMap(HTMXTiledMap* map);

    // While set the stage's frame step does nothing; false from construction, cleared by the
    // map's move-back call-back.
    virtual bool getm_bHoldFrame() const { return m_bHoldFrame; }
    virtual void setm_bHoldFrame(bool hold) { m_bHoldFrame = hold; }

private:
    HTMXTiledMap* m_pHTMXTiledMap = nullptr;  // retained: released in the destructor
    bool m_bHoldFrame = false;
};
