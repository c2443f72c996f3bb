#pragma once

#include <functional>
#include <map>
#include <string>

#include "shell/GameDefine.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

// The level's objective, one a level through getInstance(). It reads the level's mission from
// the level table, keeps the mission counter (waves left, kills left or seconds left), sets
// the mission's camera, turns the reports of the enemy manager, the waves, the hero and the
// clock into progress, and ends the level: completion (state 2, enemies removed, the HUD's
// banner, then the map's "end" dialogue and the result screen) or failure (paused, state 3,
// the revival prompt of the destroyed vehicle).
//
// A node that is never added to the scene graph nor scheduled: the stage calls update in each
// running frame, after the enemy manager and before the pick-ups. Owned by the class
// (getInstance makes it, destroyInstance releases it); the stage's destructor ends it.
//
// Win and loss exclude each other: completion acts once and not while a failure waits for its
// revival; a failure does not act after a completion. A completion refused because a failure
// waits is kept (its boss, wave or kill is gone for good) and runs in the first running frame
// after the revival; given up, the level ends failed. Neither is gated on the running state,
// so a kill made in the frame in which a lesson paused the level still completes it.
class MissionManager : public engine::Node {
public:
    // The camera's look-ahead of the missions that lock the direction, points.
    static constexpr float kLookAhead = 150.f;
    // Mission kind 4: reach the target area (kept for the hero's callers).
    static constexpr int kMissionReachTarget = Mission_ReachEnd;

    static MissionManager* getInstance();
    // The instance when there is one, else null (readers that must not make one).
    static MissionManager* peekInstance() { return m_pCurInstance; }
    // Ends the level's mission; the next getInstance() makes a fresh one.
    static void destroyInstance();
    // destroyInstance, only when the mission is the one marked as `owner`'s (a stage ending
    // leaves a next level's mission alone).
    static void destroyInstanceOwnedBy(const void* owner);
    // The level stage whose mission this is; weak, only compared.
    void setm_pOwner(const void* owner) { m_pOwner = owner; }

    // --- accessors, in member order ---
    // The counter: waves left (1), kills left (2), seconds left (3); 0 for the others.
    virtual float getm_fNumAboutMission() const { return m_fNumAboutMission; }
    virtual void setm_fNumAboutMission(float v) { m_fNumAboutMission = v; }
    // The HUD's counter display; empty until HudLayer::ShowMission sets it.
    virtual std::function<void(int)> getm_tSetMissionNum() const { return m_tSetMissionNum; }
    virtual void setm_tSetMissionNum(std::function<void(int)> v) { m_tSetMissionNum = std::move(v); }
    virtual MissionType get_curMissionType() const { return m_eCurMissionType; }
    virtual void set_curMissionType(MissionType v) { m_eCurMissionType = v; }
    // The last announced wave: 0 before the first, -1 once the last one is announced.
    virtual int get_curWaveNum() const { return m_nCurWaveNum; }
    virtual void set_curWaveNum(int v) { m_nCurWaveNum = v; }
    // The row's "Lv": the enemies' strength level.
    virtual int getm_nCurLevel() const { return m_nCurLevel; }
    virtual void setm_nCurLevel(int v) { m_nCurLevel = v; }
    // True once the mission is complete; the enemy manager stops stepping from then on.
    virtual bool getm_bMissonComplete() const { return m_bMissonComplete; }
    virtual void setm_bMissonComplete(bool v) { m_bMissonComplete = v; }

    // The mission kind as an int (tests and the actor fixtures).
    int getm_nMissionType() const { return int(m_eCurMissionType); }
    void setm_nMissionType(int type) { m_eCurMissionType = MissionType(type); }
    // The target of a reach mission, map node coordinates.
    const engine::Rect& getm_rMissionRect() const { return m_rMissionRect; }
    void setm_rTargetRect(const engine::Rect& rect) { m_rMissionRect = rect; }
    engine::Rect getm_rTargetRect() const { return m_rMissionRect; }
    int getm_nWaveCount() const { return m_nWaveCount; }
    const std::map<std::string, std::string>& getm_LevelRow() const { return m_LevelRow; }
    // A failure waits for its revival (the prompt is open, or the player gave up).
    bool isFailurePending() const { return m_bMissionFailed; }
    // A completion came while a failure waited; it runs once the level runs again.
    bool isWinWaiting() const { return m_bWinWaiting; }

    // The set-up when the HUD enters the scene: the row "level%d" of the current level, the
    // strength level, the mission, its counter or target, the HUD's task display, the camera
    // and the view on the hero's entry.
    void initLevelMission();
    // The counter or target of the mission from the row.
    void initMissionInfomation();
    // A kept completion (see the class comment), else mission 3's clock; the stage calls it
    // in running frames only.
    void update(float dt) override;

    // An enemy of this kind died and left the map.
    void SendKillOneEnemy(int kind);
    // A wave starts (mission 1: the wave banner); a wave was cleared (mission 1: a step).
    void NotifyStartCreateWaveEnemy();
    void SendKillWaveEnemy();
    // Mission 4: the hero's position, map node coordinates; the target's edges count.
    void sendHeroPosition(const engine::Vec2& point);
    // One step of the counter; at 1 or less the mission completes instead.
    void reduceMissionNum();
    // Ends the level as won (see the class comment). Only the first call acts.
    void missonComplete();
    // The end of the completion banner: the map's "end" dialogue, then the result screen with
    // the clear time in whole seconds, both vehicles' own HP and the level's coins.
    void ShowMissionCmpDialog();
    // The hero or the wingman has been destroyed: pause, state 3, the revival prompt for the
    // hero (its HP at 0) or else the wingman.
    void missionfail();

    // What the mission handed to the result screen (set as it opens it).
    struct MissionReport {
        bool handed = false;
        int clearSeconds = 0;
        float heroHP = 0.f;
        float wingmanHP = 0.f;
        int levelCoins = 0;
    };
    const MissionReport& getm_Report() const { return m_Report; }

    // How many kills and waves have been reported; the enemies' rule that nothing is reported
    // twice is checked against these.
    int getKillReports() const { return m_nKillReports; }
    int getKillReportsOfKind(int kind) const;
    int getWaveStarts() const { return m_nWaveStarts; }
    int getWavesCleared() const { return m_nWavesCleared; }

private:
    MissionManager() = default;
    void showNumber(int n) const;
    // The result screen of a won level (the end of the "end" dialogue, or at once).
    static void showResult();

    static MissionManager* m_pCurInstance;  // owned: released by destroyInstance
    const void* m_pOwner = nullptr;         // weak: only compared

    float m_fNumAboutMission = 0.f;
    std::function<void(int)> m_tSetMissionNum;
    MissionType m_eCurMissionType = Mission_None;
    int m_nCurWaveNum = 0;
    int m_nCurLevel = 0;
    bool m_bMissonComplete = false;

    std::map<std::string, std::string> m_LevelRow;
    engine::Rect m_rMissionRect;
    int m_nWaveCount = 0;
    bool m_bMissionFailed = false;
    bool m_bWinWaiting = false;  // a completion refused while m_bMissionFailed was set

    MissionReport m_Report;
    int m_nKillReports = 0;
    std::map<int, int> m_nKillReportsByKind;
    int m_nWaveStarts = 0;
    int m_nWavesCleared = 0;
};
