#pragma once

#include <vector>

#include "GameDefine.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class TextAtlas;
}  // namespace engine

// The level's HUD. So far the part of it the heroes, the pick-ups and the enemies work with: the
// class-wide stick and fire flags, the last horizontal choice of the stick, switching input off
// and on, the diamond's fly-in, the gun counters, and the calls of the enemies and the map areas
// (kills, the boss bar, the boss warning, the lessons), which it keeps for what it shows. The
// stick, the buttons, the keys, the banners' pictures and the lessons' screens come with the
// HUD's own work.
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
    // Input off; the stick and the fire button count as released.
    void HoldTouch();

    // An enemy left the map after its death: one more kill.
    void NotifyEnemyDie() { ++m_nKillCount; }
    // The boss bar: shown or hidden; when shown, ShowBossHP with the values.
    void ShowBossHPNode(bool show, float hp, float maxHp, int kind);
    // The boss bar shows hp of maxHp for the boss of `kind`.
    void ShowBossHP(float hp, float maxHp, int kind);
    // A wave area with "boss" fired.
    void ShowBossWarning() { ++m_nBossWarnings; }
    // A lesson of the tutorial step.
    void ShowTeachLayer(TeachIndex step) { m_vTeachLayers.push_back(step); }
    // The end of the fire lesson after the first kill.
    void ShowFireTeachOverDialog() { ++m_nFireTeachOver; }

    int getKillCount() const { return m_nKillCount; }
    bool isBossHPShown() const { return m_bBossHPShown; }
    float getBossHP() const { return m_fBossHP; }
    float getBossMaxHP() const { return m_fBossMaxHP; }
    int getBossKind() const { return m_nBossKind; }
    int getBossWarnings() const { return m_nBossWarnings; }
    const std::vector<TeachIndex>& getTeachLayers() const { return m_vTeachLayers; }
    int getFireTeachOver() const { return m_nFireTeachOver; }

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

    // The gun counters: the bullets left and the total (entries 12 and 13 of the gun's
    // attribute cache) as "%d" in the two atlas labels. A label not set is skipped.
    void updateGunCapacityValue(GunType gun);
    // The two atlas labels of the gun counters; weak: the HUD's layout owns them. Null until
    // the layout that holds them is loaded.
    virtual engine::TextAtlas* getm_pGunBulletNum() const { return m_pGunBulletNum; }
    virtual void setm_pGunBulletNum(engine::TextAtlas* v) { m_pGunBulletNum = v; }
    virtual engine::TextAtlas* getm_pGunBulletTotal() const { return m_pGunBulletTotal; }
    virtual void setm_pGunBulletTotal(engine::TextAtlas* v) { m_pGunBulletTotal = v; }

private:
    int m_nMoveRight = 1;
    int m_nKillCount = 0;
    bool m_bBossHPShown = false;
    float m_fBossHP = 0.f;
    float m_fBossMaxHP = 0.f;
    int m_nBossKind = 0;
    int m_nBossWarnings = 0;
    std::vector<TeachIndex> m_vTeachLayers;
    int m_nFireTeachOver = 0;
    engine::TextAtlas* m_pGunBulletNum = nullptr;    // weak: see getm_pGunBulletNum
    engine::TextAtlas* m_pGunBulletTotal = nullptr;  // weak: see getm_pGunBulletNum
};
