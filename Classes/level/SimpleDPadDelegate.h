#pragma once

#include "shell/GameDefine.h"
#include "engine/base/Geometry.h"

class HudLayer;

// What the HUD's stick, fire button and keys ask of the level: the stage implements it by
// changing the hero's action. Calls arrive from the HUD's touch and key handlers, between
// frames; the HUD sets and clears its held and shooting flags around them (HudLayer.cpp).
// The HUD calls only the direction calls, simpleDPadTouchEnded, stopShooting and
// didTouchShooting; the aimed forms are there for an aiming pad.
class SimpleDPadDelegate {
public:
    // The stick was touched, or a move key pressed; radians is the stick's angle.
    virtual void didChangeDirectionTo(HudLayer* hud, EightDirection dir, float radians) = 0;
    // The stick moved while held.
    virtual void isHoldingDirection(HudLayer* hud, EightDirection dir, float radians) = 0;
    // The last stick touch or the move key was released (also HoldTouch).
    virtual void simpleDPadTouchEnded(HudLayer* hud) = 0;
    // Aiming at a point on the screen.
    virtual void didChangeShootingDir(HudLayer* hud, engine::Vec2 point) = 0;
    virtual void isHoldingShooting(HudLayer* hud, engine::Vec2 point) = 0;
    // The last fire touch or the fire key was released.
    virtual void stopShooting(HudLayer* hud) = 0;
    // Aiming along an angle, radians.
    virtual void didChangeShootingDir(HudLayer* hud, float radians) = 0;
    virtual void isHoldingShooting(HudLayer* hud, float radians) = 0;
    // The fire button was touched, or the fire key pressed.
    virtual void didTouchShooting() = 0;

protected:
    // Not deleted through this interface: the stage is reference counted.
    ~SimpleDPadDelegate() = default;
};
