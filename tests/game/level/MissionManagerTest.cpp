/*
 * Drives the mission singleton through a running test level and checks what it counts, when it
 * completes or fails, and which screen follows. A test writes a level table row, begin() builds
 * the level and lets the mission read that row, and the test then reports kills, waves or
 * positions by hand, or steps frames. Results are read from the manager, the stage's game state,
 * the HUD's task number and the screens hanging on the scene. Tests that loop over cases call
 * restart() at the end of a pass, so the next begin() works on a new fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "enemies/EnemyManager.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "game/support/HeroFixture.h"
#include "level/HudLayer.h"
#include "game/support/HudProbe.h"
#include "level/MissionManager.h"
#include "level/Resurrection.h"
#include "actors/SecHero.h"
#include "level/StageScene.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/ui/ChildLookup.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextAtlas.h"
#include "ui/FailGame.h"
#include "ui/Settlement.h"
#include "profile/uiData.h"

using engine::Vec2;
using maptest::Group;
using maptest::Object;

namespace {

using Row = std::map<std::string, std::string>;

// A level of the test map with the level table's row for it; the mission is set up as the
// HUD's entry does it, from that row.
class MissionTest : public herotest::HeroFixture {
protected:
    // The level id and its row must be in place before initLevelMission(), which picks the mission
    // from them; the id 7 and the key "level7" belong together. ASSERT_TRUE only compiles in a
    // function returning void, so the results go into hero and wingman instead of being returned.
    void begin(const Row& row, const std::vector<Group>& extra = {}) {
        GameWorld::shared()->setm_nCurLevelID(7);
        GameWorld::shared()->m_LevelInfo["level7"] = row;
        ASSERT_TRUE(startLevel(200, extra));
        hero = addHero("qn_pikache", Vec2(600, kGroundY));
        wingman = addWingman(engine::Rect(580, 280, 40, 30));
        stage->setm_pMissionManager(mission());
        mission()->initLevelMission();
        // The state is set by hand, since no intro is played here. Without it the time limit would
        // stand still, because it counts in running frames only.
        stage->setm_nGameState(StageScene::kStateRunning);
    }
    // Asked for again on each call instead of being kept, so that after restart() no test holds a
    // pointer to the mission of the level before.
    static MissionManager* mission() { return MissionManager::getInstance(); }
    // A fresh fixture for the next case of a table.
    void restart() {
        // Runs gtest's hooks by hand in the middle of a test body. SetUp has to follow, because
        // gtest calls TearDown once more when the body ends. Until the next begin(), hero and
        // wingman still point into the level that was torn down.
        HeroFixture::TearDown();
        HeroFixture::SetUp();
    }
    // The task display's number, "" when the mission has none.
    std::string shown() const { return hud->get_atlas() ? hud->get_atlas()->getString() : ""; }
    // Finds the first direct child of the scene that is a T, by its dynamic type and not by its
    // node name. A T nested deeper is not found, and null means that no such screen is open.
    template <class T>
    T* screen() const {
        for (engine::Node* child : scene->getChildren())
            if (auto* s = dynamic_cast<T*>(child)) return s;
        return nullptr;
    }
    // Plays the completion banner (and an "end" dialogue) out.
    void finishBanner() {
        // Stops as soon as the result screen is there, or after 600 frames, ten seconds, so a
        // result that never opens fails the caller's check instead of hanging the run. The HUD's
        // children are searched again in each frame because the dialogue box only appears once the
        // banner is through.
        for (int i = 0; i < 600 && !screen<Settlement>(); ++i) {
            for (engine::Node* child : hud->getChildren())
                if (auto* box = dynamic_cast<DialogLayer*>(child)) box->ShowTotalDialog();
            stepFrames(1);
        }
    }

    Hero* hero = nullptr;
    SecHero* wingman = nullptr;
};

}  // namespace

// A row's "Type" also names the column that holds the mission's parameter: "Limit_Time" leads to
// the column "Limit_Time" with 60, which becomes the counter 60 and the shown text "60". The same
// row decides the task node, the direction lock and the camera's look-ahead.
TEST_F(MissionTest, TheRowGivesTheMissionItsCounterAndItsCamera) {
    struct Case {
        const char* name;
        Row row;
        MissionType mission;
        int counter;
        const char* task;  // null: no task node
        bool lock;
        float lookAhead;
        int level;
    };
    // Only the wave and time missions expect a free direction and a look-ahead of 0; the other
    // six, the unknown type and the empty row among them, expect the lock and 150. A "Lv" that is
    // absent or not a number gives level 0.
    const Case cases[] = {
        {"waves", {{"Type", "Rescue_Animal_Mode"}, {"Rescue_Animal_Mode", "3"}, {"Lv", "4"}}, Mission_SurviveWaves, 3,
         "save_wave", false, 0.f, 4},
        {"kills", {{"Type", "Rescue_Animal"}, {"Rescue_Animal", "15"}}, Mission_KillCount, 15, "save_num", true, 150.f, 0},
        {"time", {{"Type", "Limit_Time"}, {"Limit_Time", "60"}}, Mission_HoldOut, 60, "defend", false, 0.f, 0},
        {"reach", {{"Type", "Reach_End"}}, Mission_ReachEnd, 0, "attach_end", true, 150.f, 0},
        {"boss 0", {{"Type", "Rescue_Boss"}, {"Rescue_Boss", "boss_0"}}, Mission_KillBoss14, 0, "beat_robot", true, 150.f, 0},
        {"boss 2", {{"Type", "Rescue_Boss"}, {"Rescue_Boss", "boss_2"}}, Mission_KillBoss15, 0, "beat_pig", true, 150.f, 0},
        {"unknown", {{"Type", "Rescue_Cats"}, {"Lv", "x"}}, Mission_None, 0, nullptr, true, 150.f, 0},
        {"missing row", {}, Mission_None, 0, nullptr, true, 150.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the last case this stores an empty row, so "level7" exists but has no "Type".
        begin(c.row);
        EXPECT_EQ(mission()->get_curMissionType(), c.mission);
        // The counter is a float because the time limit takes fractions of a second off it; the
        // cast compares its whole part.
        EXPECT_EQ(int(mission()->getm_fNumAboutMission()), c.counter);
        EXPECT_EQ(mission()->getm_nCurLevel(), c.level);
        EXPECT_EQ(map->getm_bIsDirectionLock(), c.lock);
        EXPECT_FLOAT_EQ(map->getm_fDisToScreenBridge(), c.lookAhead);
        if (c.task) {
            ASSERT_NE(hud->get_taskNode(), nullptr);
            EXPECT_EQ(hud->get_taskNode()->getName(), c.task);
            EXPECT_TRUE(hud->get_taskNode()->isVisible());
            // Reach and boss missions have a task node but no number, so a counter of 0 must show
            // as an empty text and not as "0".
            EXPECT_EQ(shown(), c.counter > 0 ? std::to_string(c.counter) : "");
        } else {
            EXPECT_EQ(hud->get_taskNode(), nullptr) << "no task node, no counter";
            EXPECT_FALSE(mission()->getm_tSetMissionNum());
        }
        restart();
    }
}

// Counts 3, 2, 1 over kills of kinds 0 and 14, then the third kill completes the mission. Kind 14
// finishes a boss mission in other tests, but here it takes off one like any other enemy.
TEST_F(MissionTest, KillsCountDownToOneAndTheLastCompletesBossesCounting) {
    begin({{"Type", "Rescue_Animal"}, {"Rescue_Animal", "3"}});
    EXPECT_EQ(shown(), "3");
    mission()->SendKillOneEnemy(0);
    EXPECT_EQ(shown(), "2");
    mission()->SendKillOneEnemy(14);
    EXPECT_EQ(shown(), "1");
    EXPECT_FALSE(mission()->getm_bMissonComplete());
    mission()->SendKillOneEnemy(3);
    EXPECT_TRUE(mission()->getm_bMissonComplete());
    EXPECT_EQ(shown(), "1") << "the display never shows 0";
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateComplete);
}

// Announcing a wave and clearing it are separate reports with separate counts. Three announcements
// use up the wave numbers while the display stays at 3, and only the three clears that follow
// bring it down and complete the mission.
TEST_F(MissionTest, WavesAreAnnouncedAndTheThirdClearedWaveCompletes) {
    begin({{"Type", "Rescue_Animal_Mode"}, {"Rescue_Animal_Mode", "3"}});
    // Returns the name of the wave banner on the HUD, with the wave's number after it for "boci1",
    // or "" when there is none. The last wave's "boci7" is returned without a number.
    auto banner = [this]() -> std::string {
        std::string out;
        for (engine::Node* child : hud->getChildren())
            if (child->getName() == "boci1" || child->getName() == "boci7") {
                out = child->getName();
                if (auto* n = engine::findChildAs<engine::TextAtlas>(child, "boci_zi_1_1/AtlasLabel_4"); n && out == "boci1")
                    out += " " + n->getString();
            }
        return out;
    };
    for (const char* expected : {"boci1 1", "boci1 2", "boci7"}) {
        mission()->NotifyStartCreateWaveEnemy();
        EXPECT_EQ(banner(), expected);
        // About one and a half seconds at 60 frames a second. The banner has to be gone by then,
        // or the next announcement would be read together with the old one.
        stepFrames(92);
        EXPECT_EQ(banner(), "") << "the banner removes itself";
    }
    // Once the last wave has been announced the current wave number is -1, not 3.
    EXPECT_EQ(mission()->get_curWaveNum(), -1);
    for (const char* expected : {"2", "1"}) {
        mission()->SendKillWaveEnemy();
        EXPECT_EQ(shown(), expected);
    }
    mission()->SendKillWaveEnemy();
    EXPECT_TRUE(mission()->getm_bMissonComplete());
}

// The smallest wave count: the first announcement is already the last one, so the wave number goes
// to -1 at once, and a single clear completes the mission.
TEST_F(MissionTest, OneWaveIsTheFinalWave) {
    begin({{"Type", "Rescue_Animal_Mode"}, {"Rescue_Animal_Mode", "1"}});
    mission()->NotifyStartCreateWaveEnemy();
    EXPECT_EQ(mission()->get_curWaveNum(), -1);
    mission()->SendKillWaveEnemy();
    EXPECT_TRUE(mission()->getm_bMissonComplete());
}

TEST_F(MissionTest, TheClockRunsInRunningFramesOnlyAndShowsZeroAsItCompletes) {
    begin({{"Type", "Limit_Time"}, {"Limit_Time", "60"}});
    // Thirty frames in each of three states are one and a half seconds altogether. If any of them
    // counted, the display would have left 60.
    for (int state : {StageScene::kStateIntro, StageScene::kStatePaused, StageScene::kStateFailed}) {
        stage->setm_nGameState(state);
        stepFrames(30);
    }
    EXPECT_EQ(shown(), "60");
    stage->setm_nGameState(StageScene::kStateRunning);
    // One frame leaves 60 - 1/60, about 59.98, and the display shows 59: it cuts the fraction off
    // and does not round.
    stepFrames(1);
    EXPECT_EQ(shown(), "59");
    // 0.01 s is less than one frame of about 0.0167 s, so the next frame uses the time up. Unlike
    // the kill counter, which stops at 1, the clock does show its 0.
    mission()->setm_fNumAboutMission(0.01f);
    stepFrames(1);
    EXPECT_EQ(shown(), "0");
    EXPECT_TRUE(mission()->getm_bMissonComplete());
}

// "boss_2" waits for kind 15. The kill of kind 14 must neither complete the mission nor be counted
// towards it.
TEST_F(MissionTest, TheSecondBossMissionIgnoresTheFirstBoss) {
    begin({{"Type", "Rescue_Boss"}, {"Rescue_Boss", "boss_2"}});
    mission()->SendKillOneEnemy(14);
    EXPECT_FALSE(mission()->getm_bMissonComplete());
    mission()->SendKillOneEnemy(15);
    EXPECT_TRUE(mission()->getm_bMissonComplete());
}

TEST_F(MissionTest, AReachMissionCompletesOnTheTargetsEdge) {
    begin({{"Type", "Reach_End"}}, {Group("missiontarget", {Object("missiontarget", 3000, 100, 200, 100)})});
    // The rectangle is taken from the mission, as the one it compares with, and not rebuilt from
    // the map object's numbers. One point left of its edge is outside; a position exactly on the
    // lower left corner already counts as inside.
    const engine::Rect target = mission()->getm_rMissionRect();
    mission()->sendHeroPosition(Vec2(target.getMinX() - 1.f, target.getMinY()));
    EXPECT_FALSE(mission()->getm_bMissonComplete());
    mission()->sendHeroPosition(Vec2(target.getMinX(), target.getMinY()));
    EXPECT_TRUE(mission()->getm_bMissonComplete());
}

// Sends the reports that complete the other missions, then lets one second pass for the clock.
// With no known type, none of them may have an effect.
TEST_F(MissionTest, ANamelessMissionNeverCompletesByItself) {
    begin({{"Type", "nothing"}});
    for (int kind : {0, 14, 15}) mission()->SendKillOneEnemy(kind);
    mission()->SendKillWaveEnemy();
    mission()->sendHeroPosition(hero->getPosition());
    stepFrames(60);
    EXPECT_FALSE(mission()->getm_bMissonComplete());
}

TEST_F(MissionTest, CompletionStopsTheFightPlaysTheBannerAndOpensTheResult) {
    struct Case {
        int chapter;
        const char* voice;
    };
    // The chapter alone chooses the voice, so it is set before the level is built and the rest of
    // both passes is the same.
    for (const Case& c : {Case{6, "congratulation_word2.mp3"}, Case{7, "congratulation_word1.mp3"}}) {
        SCOPED_TRACE(c.chapter);
        uiData::getInstance()->m_nCurChapterId = c.chapter;
        begin({{"Type", "Rescue_Animal"}, {"Rescue_Animal", "1"}},
              {Group("dialog", {Object("end", 0, 0, 10, 10, {{"name", "end"}, {"d1", "e1"}})})});
        (*GameWorld::shared()->m_pTextDictionary)["e1"] = engine::Value("vb/Done.");
        // This enemy is still alive when the kill is reported. It is there so that the empty list
        // below shows the completion clearing the field.
        addEnemy(engine::Rect(900, kGroundY, 40, 40));
        // 59.9 s must be reported as 59: the seconds are cut, not rounded.
        stage->setm_fGameTime(59.9f);
        stage->setm_fLevelCoins(37);
        hero->setm_fHP(500.f);
        // Empties the audio log, so the voice is counted from the completion on.
        engine::AudioEngine::getInstance()->clearCalls();
        mission()->SendKillOneEnemy(0);
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateComplete);
        EXPECT_TRUE(enemies->getm_pEnemys()->empty());
        EXPECT_FALSE(hud->get_taskNode()->isVisible());
        EXPECT_FALSE(hud->isTouchEnable());
        engine::Node* banner = engine::findChildByName(hud, "gongxiguoguan");
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->getPosition(), Vec2(427, 240));
        // The largest 32-bit int, so no other child of the HUD can have a higher order.
        EXPECT_EQ(banner->getLocalZOrder(), 2147483647);
        EXPECT_EQ(hudprobe::played(c.voice), 1);
        mission()->SendKillOneEnemy(0);  // nothing twice
        EXPECT_EQ(screen<Settlement>(), nullptr) << "the banner and the dialogue first";
        finishBanner();
        Settlement* result = screen<Settlement>();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(mission()->getm_Report().clearSeconds, 59);
        EXPECT_FLOAT_EQ(mission()->getm_Report().heroHP, 500.f);
        EXPECT_FLOAT_EQ(mission()->getm_Report().wingmanHP, 100.f);
        EXPECT_EQ(mission()->getm_Report().levelCoins, 37);
        result->removeFromParent();
        restart();
    }
}

// The hero is looked at first: with both at 0 the prompt is for Role_QN, and Role_VB comes up only
// while the hero still has HP, as in the case of 10 and 0.
TEST_F(MissionTest, AFailureOpensTheRevivalForTheDestroyedVehicleAndTheHeroFirst) {
    struct Case {
        float heroHp, wingmanHp;
        RoleType bear;
    };
    for (const Case& c : {Case{0.f, 0.f, Role_QN}, Case{0.f, 50.f, Role_QN}, Case{10.f, 0.f, Role_VB}}) {
        SCOPED_TRACE(int(c.bear));
        begin({{"Type", "Limit_Time"}, {"Limit_Time", "60"}});
        hero->setm_fHP(c.heroHp);
        wingman->setm_fHP(c.wingmanHp);
        mission()->missionfail();
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateFailed);
        Resurrection* prompt = screen<Resurrection>();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->getm_eRoleType(), c.bear);
        prompt->removeFromParent();
        restart();
    }
}

// The repair costs 3000 coins. With 2999 it is refused and the same prompt stays; with 3000 it
// goes through and leaves 0. One of the five kills was made before the loss, so the display must
// still read 4 after the revival.
TEST_F(MissionTest, ARepairRevivesWithTheCountersAsTheyWereAndTooFewCoinsChangeNothing) {
    begin({{"Type", "Rescue_Animal"}, {"Rescue_Animal", "5"}});
    mission()->SendKillOneEnemy(0);
    hero->setm_fHP(0.f);
    mission()->missionfail();
    Resurrection* prompt = screen<Resurrection>();
    ASSERT_NE(prompt, nullptr);
    uiData* profile = uiData::getInstance();
    profile->m_nCoins = 2999;
    prompt->RepairBtnEvent();
    EXPECT_EQ(profile->m_nCoins, 2999);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateFailed);
    EXPECT_EQ(screen<Resurrection>(), prompt);
    profile->m_nCoins = 3000;
    prompt->RepairBtnEvent();
    EXPECT_EQ(profile->m_nCoins, 0);
    EXPECT_EQ(screen<Resurrection>(), nullptr);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
    EXPECT_GT(hero->getm_fHP(), 0.f);
    EXPECT_EQ(shown(), "4") << "the counter as it was";
    EXPECT_FALSE(mission()->isFailurePending());
}

// In one running frame a shot destroyed a vehicle and a later report completed the mission: the
// result screen must not open over the revival prompt, and the win must not be lost either
// (its boss, wave or kill is gone for good): it comes after the revival has resumed the level.
namespace {

// One way to win after the vehicle is already lost: the row for begin() and the reports that
// finish that mission. The manager is passed in, so an entry works with whichever instance its
// pass has.
struct WinInTheFrameOfALoss {
    const char* name;
    Row row;
    std::function<void(MissionManager*)> win;
};

std::vector<WinInTheFrameOfALoss> winsInTheFrameOfALoss() {
    return {
        {"the first boss", {{"Type", "Rescue_Boss"}, {"Rescue_Boss", "boss_0"}},
         [](MissionManager* m) { m->SendKillOneEnemy(14); }},
        {"the second boss", {{"Type", "Rescue_Boss"}, {"Rescue_Boss", "boss_2"}},
         [](MissionManager* m) { m->SendKillOneEnemy(15); }},
        {"the last wave", {{"Type", "Rescue_Animal_Mode"}, {"Rescue_Animal_Mode", "2"}},
         [](MissionManager* m) {
             m->SendKillWaveEnemy();  // the first, before the loss in a real run
             m->SendKillWaveEnemy();
         }},
        {"the last kill", {{"Type", "Rescue_Animal"}, {"Rescue_Animal", "1"}},
         [](MissionManager* m) { m->SendKillOneEnemy(0); }},
    };
}

}  // namespace

// The loss is reported first, so the win is only kept. It must stay kept as long as the prompt is
// open, survive the repair, and complete the level in the next frame.
TEST_F(MissionTest, WinAndLossExcludeEachOther) {
    for (const WinInTheFrameOfALoss& c : winsInTheFrameOfALoss()) {
        SCOPED_TRACE(c.name);
        begin(c.row);
        hero->setm_fHP(0.f);
        mission()->missionfail();
        c.win(mission());
        EXPECT_FALSE(mission()->getm_bMissonComplete()) << "no completion while the revival waits";
        EXPECT_TRUE(mission()->isWinWaiting());
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateFailed);
        stepFrames(120);  // the prompt waits
        EXPECT_EQ(screen<Settlement>(), nullptr);
        EXPECT_FALSE(mission()->getm_bMissonComplete()) << "never during the revival prompt";
        ASSERT_NE(screen<Resurrection>(), nullptr);

        uiData::getInstance()->m_nCoins = 3000;
        screen<Resurrection>()->RepairBtnEvent();
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning) << "the revival resumes first";
        EXPECT_FALSE(mission()->getm_bMissonComplete());
        // The repair itself only sets the level running; the kept win is taken up by a frame step,
        // which is why one frame is needed between the two checks.
        stepFrames(1);
        EXPECT_TRUE(mission()->getm_bMissonComplete()) << "the kept win, in the first running frame";
        EXPECT_FALSE(mission()->isWinWaiting());
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateComplete);
        finishBanner();
        ASSERT_NE(screen<Settlement>(), nullptr);
        // A loss after that does nothing.
        wingman->setm_fHP(0.f);
        mission()->missionfail();
        EXPECT_EQ(screen<Resurrection>(), nullptr);
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateComplete);
        screen<Settlement>()->removeFromParent();
        restart();
    }
}

// Giving up makes the loss final. The 300 frames, five seconds, leave a kept win ample time to
// open the result screen if it had not been dropped.
TEST_F(MissionTest, AWinKeptWithALossThatIsGivenUpEndsFailed) {
    for (const WinInTheFrameOfALoss& c : winsInTheFrameOfALoss()) {
        SCOPED_TRACE(c.name);
        begin(c.row);
        hero->setm_fHP(0.f);
        mission()->missionfail();
        c.win(mission());
        ASSERT_NE(screen<Resurrection>(), nullptr);
        screen<Resurrection>()->BackBtnEvent();
        stepFrames(300);
        EXPECT_NE(screen<FailGame>(), nullptr);
        EXPECT_EQ(screen<Settlement>(), nullptr);
        EXPECT_FALSE(mission()->getm_bMissonComplete());
        // The check above does not end the test, so the pointer is tested before use and restart()
        // is reached either way.
        if (FailGame* failed = screen<FailGame>()) failed->removeFromParent();
        restart();
    }
}

// A pause does not hold a win back as a failure does: the kill completes the level straight from
// the paused state. The resume that belongs to that pause still comes later, and must not set the
// level running again.
TEST_F(MissionTest, AKillInTheFrameALessonPausedTheLevelStillCompletesIt) {
    begin({{"Type", "Rescue_Animal"}, {"Rescue_Animal", "1"}});
    stage->onPause();  // a lesson or a trial offer earlier in the frame
    mission()->SendKillOneEnemy(0);
    EXPECT_TRUE(mission()->getm_bMissonComplete());
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateComplete);
    stage->onResume();  // the lesson's end
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateComplete) << "a won level does not run again";
    finishBanner();
    EXPECT_NE(screen<Settlement>(), nullptr);
}
