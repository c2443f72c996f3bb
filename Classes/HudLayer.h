#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

// The level's HUD. So far the part of it the hero and the pick-ups work with: the class-wide
// stick and fire flags, the last horizontal choice of the stick, switching input off and on,
// and the diamond's fly-in. The stick, the buttons, the keys, the counters, banners and the
// tutorial come with the HUD's own work.
class HudLayer : public engine::Layer {
public:
    // The stick or a move key is held; the fire button or the fire key is held. False at
    // program start and not reset when a HUD is made.
    static bool m_bIsHeld;
    static bool m_bIsShooting;

    static HudLayer* create();
    HudLayer() = default;
    bool init() override;

    // +1 after the last move to the right, -1 after the last move to the left; +1 at creation.
    virtual int getm_nMoveRight() const { return m_nMoveRight; }
    virtual void setm_nMoveRight(int v) { m_nMoveRight = v; }

    // Whether the HUD takes touches (the layer's touch input).
    void TouchEnable(bool enabled) { setTouchEnabled(enabled); }
    // Input back on, then the hero's tile cell goes to the level's trigger areas.
    void ReleaseTouch();

    // Where the diamond icon flies to (the diamond counter's place, top right), screen
    // points; its flight, seconds; its z-order on the HUD.
    static constexpr float kDiamondCounterX = 760.f;
    static constexpr float kDiamondCounterY = 450.f;
    static constexpr float kDiamondFlySeconds = 0.6f;
    static constexpr int kDiamondIconZ = 100;
    // A diamond icon ("zuanshi01.png") flies from a map point, as the player sees it, to the
    // diamond counter and goes. Nothing shows, after the engine's log line, while the
    // diamond's frames are not in the sprite-frame cache.
    void showHasGotAZuanShi(engine::Vec2 mapPoint);

private:
    int m_nMoveRight = 1;
};
