#pragma once

#include "GameDefine.h"
#include "engine/base/Geometry.h"

// The level's mission, one a level through getInstance(). So far what the heroes and the
// enemies call on it: the level row's strength level and mission, the reach-the-target test of
// the hero's position, the kill and wave reports (counted; a boss kill completes the boss
// missions) and the failure that opens the revive prompt. The mission's counter, clock, banners
// and result screens come with the missions' own work.
class MissionManager {
public:
    // Mission kind 4: reach the target area.
    static constexpr int kMissionReachTarget = 4;

    static MissionManager* getInstance();
    virtual ~MissionManager() = default;
    // Deletes the level's mission; the next getInstance() makes a fresh one.
    static void destroyInstance();
    // destroyInstance, only when the mission is the one marked as `owner`'s (a stage ending
    // leaves a next level's mission alone).
    static void destroyInstanceOwnedBy(const void* owner);
    // The level stage whose mission this is; weak, only compared.
    void setm_pOwner(const void* owner) { m_pOwner = owner; }
    // The camera of the mission (the missions' own set-up comes with the missions' work).
    static constexpr float kLookAhead = 150.f;
    // The mission clock, stepped by the running stage; nothing runs on it yet.
    void update(float dt) { (void)dt; }

    // The set-up's reading of the level row "level%d" of the current level: the strength level
    // "Lv" (atoi; a missing row or key gives 0), the mission ("Type", or the value of
    // "Rescue_Boss" when "Type" is "Rescue_Boss"), then initMissionInfomation.
    void initLevelMission();
    // The level's mission kind from the level table ("Type" of "level%d" of the current
    // level) and, for kind 4, the target rect of the map's "missiontarget".
    void initMissionInfomation();
    int getm_nMissionType() const { return m_nMissionType; }
    void setm_nMissionType(int type) { m_nMissionType = type; }
    virtual MissionType get_curMissionType() const { return MissionType(m_nMissionType); }
    virtual void set_curMissionType(MissionType type) { m_nMissionType = type; }
    // The enemies' strength level (the row's "Lv").
    virtual int getm_nCurLevel() const { return m_nCurLevel; }
    virtual void setm_nCurLevel(int level) { m_nCurLevel = level; }
    engine::Rect getm_rTargetRect() const { return m_rTargetRect; }
    void setm_rTargetRect(const engine::Rect& rect) { m_rTargetRect = rect; }
    bool getm_bMissonComplete() const { return m_bMissonComplete; }

    // Mission 4 only: the mission completes when the target rect holds the point (edges count).
    void sendHeroPosition(const engine::Vec2& point);
    // An enemy of this kind died and left the map: mission 5 with kind 14, or 6 with kind 15,
    // completes. Counted.
    void SendKillOneEnemy(int kind);
    // A wave starts; a wave was cleared. Counted.
    void NotifyStartCreateWaveEnemy();
    void SendKillWaveEnemy();
    int getKillReports() const { return m_nKillReports; }
    int getKillReportsOfKind(int kind) const;
    int getWaveStarts() const { return m_nWaveStarts; }
    int getWavesCleared() const { return m_nWavesCleared; }

    // The mission is done: the level's state becomes 2, the map is cleared of enemies and
    // waves, and the mission counts as complete. Only the first call acts.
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
    const void* m_pOwner = nullptr;      // weak: only compared

    int m_nMissionType = 0;
    int m_nCurLevel = 0;
    engine::Rect m_rTargetRect;
    int m_nKillReports = 0;
    int m_nKillReportsByKind[32] = {};
    int m_nWaveStarts = 0;
    int m_nWavesCleared = 0;
    bool m_bMissonComplete = false;
    MissionReport m_Report;
};
