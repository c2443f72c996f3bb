#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class LoadingBar;
class TextAtlas;
}  // namespace engine
class HudLayer;
class StageScene;

// The level loader: the layer that builds a level over 100 frames, the bar and the label of
// "scene_loading.csb" advancing one percent a frame whatever the work. Frame by frame (update):
//    1  the menu music ends
//    9  the menu sprite sheets give way to the level's
//   10  the stage, the damage-number pool, the pick-up manager
//   20  the map "map/level%d.tmx" with its sky, the weapon manager, the hero (400 points left of
//       the map's hero entry, on HERO_Y) and the wingman (same x, on HERO_Y1), both on the map
//       at z 400
//   40  the enemy manager with its pools; 45 and 71 to 79 more pooled enemies
//   50  a fresh map-area manager
//   60  the map's size for the actors' bounds
//   80  the HUD; 95 the HUD and the stage meet
//   99  the retained menu screens go, the map's areas are read, a fresh mission
//  100  the stage (z -1) and the HUD (z 0) go into a GameScene that replaces the loading
//       scene at once; the stage enters state 13. The replacement ends the loader.
// A creation that fails (stage, map, hero, wingman, HUD) is logged, the rest of the level is
// not built, and frame 100 leaves for the hub instead: no level runs with a part missing.
class Test : public engine::Layer {
public:
    static constexpr int kLastFrame = 100;
    static constexpr int kVehicleCount = 5;

    // The first bear's five vehicle keys and the second bear's five aircraft keys, in vehicle
    // order (hero-table rows and skeleton names): the one table every part of the game reads.
    static const char* const QN[kVehicleCount];
    static const char* const VB[kVehicleCount];
    // The key of a bear's vehicle (bear 0 Quarn, 1 Velbo), null outside 0 to 4.
    static const char* vehicleKey(int bear, int vehicle);

    // Autoreleased; null when initialising fails.
    static Test* create();
    // Drops the stage and the HUD (by then the level's scene holds them).
    ~Test() override;
    // The layout, the bar at 0 and the label "0%", the per-frame step.
    bool init() override;
    // One frame of the load (table above).
    void update(float dt) override;
    // Frame 100: the level's scene replaces the loading scene.
    void changeToGaming();

    virtual StageScene* getm_pStageScene() const { return m_pStageScene; }
    virtual void setm_pStageScene(StageScene* stage);
    virtual HudLayer* getm_pHudLayer() const { return m_pHudLayer; }
    virtual void setm_pHudLayer(HudLayer* hud);
    // Frames counted so far, 0 before the first update.
    int getm_nLoadTick() const { return m_nLoadTick; }
    // Whether a creation failed (the load then ends in the hub).
    bool hasFailed() const { return m_bFailed; }
    engine::LoadingBar* getLoadingBar() const { return m_pLoadingBar; }
    engine::TextAtlas* getPercentLabel() const { return m_pPercentLabel; }

private:
    Test() = default;
    void showProgress();
    // Logs what failed; the level is not built further.
    void fail(const char* what);
    void buildMapAndHeroes();

    int m_nLoadTick = 0;
    StageScene* m_pStageScene = nullptr;   // retained: released in the destructor
    HudLayer* m_pHudLayer = nullptr;       // retained: released in the destructor
    engine::LoadingBar* m_pLoadingBar = nullptr;  // weak: the layout holds it
    engine::TextAtlas* m_pPercentLabel = nullptr;  // weak: the layout holds it
    bool m_bFailed = false;
};
