#pragma once

#include "engine/scene/Layer.h"

// The level's HUD. So far the part of it the hero works with: the class-wide stick and fire
// flags, the last horizontal choice of the stick, and switching input off and on. The stick,
// the buttons, the keys, banners and the tutorial come with the HUD's own work.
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

private:
    int m_nMoveRight = 1;
};
