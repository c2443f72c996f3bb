#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Array;
}
class DropGood;
class Prop;

// The pick-ups of one level: it makes them on request, puts them on the level map, steps them
// once a frame while the level runs and takes away the finished ones, at most one a frame.
// Made with new by the level loader and handed to the stage, which deletes it with the level.
//
// Ownership: m_pProps holds a reference on each live pick-up and the map holds it as a child;
// pick-ups still on the map when the manager goes leave with the map.
//
// In play only createCoins is called (an enemy's coin drop); the other factories, the reuse
// array and rebirth are a drop system (Dormant: no running path reaches it). Final: its
// destructor is not virtual.
class PropManager final {
public:
    PropManager();
    // Cleans up the reuse array's pick-ups and drops both arrays.
    ~PropManager();
    PropManager(const PropManager&) = delete;
    PropManager& operator=(const PropManager&) = delete;

    // The depth order of the factories: 2^31 - y worked out in single precision and clamped to
    // the largest int, so such pick-ups draw above every other map child, lower ones in front,
    // and y values within one 128-point band share a z-order.
    static int depthOrder(float y);

    // --- accessor pairs; the array setters take a reference on the new array and drop the old ---
    // The live pick-ups in creation order.
    virtual engine::Array* getm_pProps() const { return m_pProps; }
    virtual void setm_pProps(engine::Array* props);
    // Reuse array for finished drop boxes; nothing adds to it.
    virtual engine::Array* getm_pDropGoods() const { return m_pDropGoods; }
    virtual void setm_pDropGoods(engine::Array* goods);
    virtual int getm_pDropGoodsCount() const { return m_pDropGoodsCount; }
    virtual void setm_pDropGoodsCount(int count) { m_pDropGoodsCount = count; }

    // The frame's pass: steps the pick-ups in list order until one has its removal flag set
    // after its step (also one flagged earlier, by the end of a motion), and takes that one
    // away: its clean-up, its children, its actions, out of the list, off the map. The pick-ups
    // after it get no step this frame; several finished ones leave one a frame, in list order.
    void update(float dt);

    // One coin pick-up worth `value` (the whole drop), at pos, on the map at z 400.
    Prop* createCoins(engine::Vec2 pos, engine::Vec2 endPos, int value);

    // Factories of the other kinds: one pick-up of the kind with value 0, on the map in depth
    // order (the two largest-int ones above all). Dormant: no running path reaches them.
    Prop* createFullScreenBomb(engine::Vec2 pos, engine::Vec2 endPos);
    Prop* createSunShine(engine::Vec2 pos, engine::Vec2 endPos);
    Prop* createJiaTeLin(engine::Vec2 pos, engine::Vec2 endPos);
    Prop* createHuoJianTong(engine::Vec2 pos, engine::Vec2 endPos);
    Prop* createFullScreenBomb2(engine::Vec2 pos, engine::Vec2 endPos);
    // Gift n 1-6 is kind 55 + n; another n gives kind 0. End point (0, 0).
    Prop* createGunGift(engine::Vec2 pos, int n);
    Prop* CreateC4(engine::Vec2 pos, engine::Vec2 endPos);
    Prop* createGodMode(engine::Vec2 pos, engine::Vec2 endPos);
    Prop* createMaxSpeed(engine::Vec2 pos, engine::Vec2 endPos);
    Prop* createDoubleAttack(engine::Vec2 pos, engine::Vec2 endPos);
    Prop* createBleachMode(engine::Vec2 pos, engine::Vec2 endPos);
    Prop* createJiaHP(engine::Vec2 pos, engine::Vec2 endPos);
    Prop* createGunDrops(int kind, engine::Vec2 pos, engine::Vec2 endPos);
    Prop* createCollect(engine::Vec2 pos, engine::Vec2 endPos);
    Prop* createSpecialDrop(int kind, engine::Vec2 pos, engine::Vec2 endPos);
    // A drop box of `kind` (0-6) at pos; the map's "drops" reader.
    Prop* initDropsInMap(int kind, engine::Vec2 pos);
    // A drop box of the drop point's bonus kind: a finished one of the reuse array readied
    // again (n its delay), else a new one (n its value); coins then carry the bonus's amount.
    // Null when `good` is null.
    Prop* createDropPointGoods(DropGood* good, engine::Vec2 pos, engine::Vec2 endPos, int n);
    // Does nothing.
    void createFullScreenBoom(engine::Vec2 pos, engine::Vec2 endPos);

    // Takes every pick-up away, last to first: drop boxes leave the map without clean-up, the
    // others with it.
    void rebirth();

private:
    // The pick-up appended to the live list and added to the stage's map at z (not added to a
    // map when there is none).
    Prop* addProp(Prop* prop, int z);
    Prop* addInDepthOrder(int kind, engine::Vec2 pos, engine::Vec2 endPos);

    engine::Array* m_pProps = nullptr;      // retained: released in the destructor
    engine::Array* m_pDropGoods = nullptr;  // retained: released in the destructor
    int m_pDropGoodsCount = 0;
};
