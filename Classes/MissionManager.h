#pragma once

#include "engine/base/Geometry.h"

// The level's mission, one a level through getInstance(). So far what the heroes call on it:
// the reach-the-target test of the hero's position and the failure that opens the revive
// prompt. The mission's clock, kills, banners and result screens come with the missions' own
// work.
class MissionManager {
public:
    // Mission kind 4: reach the target area.
    static constexpr int kMissionReachTarget = 4;

    static MissionManager* getInstance();
    // Deletes the level's mission; the next getInstance() makes a fresh one.
    static void destroyInstance();

    // The level's mission kind from the level table ("Type" of "level%d" of the current
    // level) and, for kind 4, the target rect of the map's "missiontarget".
    void initMissionInfomation();
    int getm_nMissionType() const { return m_nMissionType; }
    void setm_nMissionType(int type) { m_nMissionType = type; }
    engine::Rect getm_rTargetRect() const { return m_rTargetRect; }
    void setm_rTargetRect(const engine::Rect& rect) { m_rTargetRect = rect; }
    bool getm_bMissonComplete() const { return m_bMissonComplete; }

    // Mission 4 only: the mission completes when the target rect holds the point (edges count).
    void sendHeroPosition(const engine::Vec2& point);
    // The mission is done: the level's state becomes 2.
    void missonComplete();
    // A hero reached 0 HP: the stage pauses, the state becomes 3 and the revive prompt opens
    // for the hero (HP at or below 0) or else the wingman, reviving it through its rebirth.
    void missionfail();

    // What a won level hands to the result screen: the clear time in whole seconds of running
    // play, both vehicles' remaining HP (the player's own HP after a trial swap) and the coins
    // picked up.
    struct MissionReport {
        int clearSeconds = 0;
        float heroHP = 0.f;
        float wingmanHP = 0.f;
        int levelCoins = 0;
    };
    // Once the mission is complete, fills the report from the stage and its heroes and returns
    // true; false (the report untouched) before. The result screen itself comes with its own
    // work.
    bool ShowMissionCmpDialog();
    const MissionReport& getm_Report() const { return m_Report; }

private:
    MissionManager() = default;
    static MissionManager* m_pInstance;  // owned: deleted by destroyInstance

    int m_nMissionType = 0;
    engine::Rect m_rTargetRect;
    bool m_bMissonComplete = false;
    MissionReport m_Report;
};
