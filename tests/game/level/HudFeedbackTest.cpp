/*
 * Exercises what the HUD shows and plays in answer to events: kill combos, the two skills, the
 * boss bar and warning, and the way from the intro over the mission banner to player input.
 * begin() builds a level with a hero and a wingman, and the tests then call the HUD directly and
 * step frames until its timelines are done. Results are read from the nodes on the HUD and the map
 * and from the log of audio calls. Tests that go through several cases tear the fixture down and
 * set it up again after each one, so that no state is carried over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "game/support/HeroFixture.h"
#include "level/HudLayer.h"
#include "game/support/HudProbe.h"
#include "level/MissionManager.h"
#include "actors/SecHero.h"
#include "level/StageScene.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TimelineAction.h"
#include "ui/TryoutRole.h"
#include "profile/uiData.h"

using engine::Vec2;
using TouchType = engine::Widget::TouchEventType;

namespace {

class HudFeedbackTest : public herotest::HeroFixture {
protected:
    void begin(TeachIndex step = Teach_Over, const std::string& heroKey = "qn_pikache") {
        GameWorld::shared()->setm_CurTeachIndex(step);
        ASSERT_TRUE(startLevel(80));
        hero = addHero(heroKey, Vec2(600, kGroundY));
        wingman = addWingman(engine::Rect(580, 280, 40, 30));
        stage->setm_nGameState(StageScene::kStateRunning);
        hud->TouchEnable(true);
        // Starting the level may play sounds of its own; they are cleared so that the counts in
        // the tests start at zero.
        engine::AudioEngine::getInstance()->clearCalls();
    }
    // Gives the numbers of all the praise words in view, so two shown at once would read "12" and
    // fail a comparison with either.
    std::string word() const {
        std::string shown;
        for (int i = 1; i <= 4; ++i) {
            engine::Node* w = engine::findChildByName(hud->getm_pEffectNode(), "boci_zi_" + std::to_string(i));
            if (w && w->isVisible()) shown += std::to_string(i);
        }
        return shown;
    }
    // The pointers are not owned: a strike removes itself when it is done, so they are good only
    // until the next frame is stepped.
    std::vector<engine::Node*> strikesOnMap(const std::string& name) const {
        std::vector<engine::Node*> out;
        for (engine::Node* child : map->getChildren())
            if (child->getName() == name) out.push_back(child);
        return out;
    }
    // Null means that no trial is on offer.
    TryoutRole* offer() const {
        for (engine::Node* child : hud->getChildren())
            if (auto* o = dynamic_cast<TryoutRole*>(child)) return o;
        return nullptr;
    }

    Hero* hero = nullptr;
    SecHero* wingman = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- combo

TEST_F(HudFeedbackTest, KillsWithinFiveSecondsCountUpAndThresholdsPraiseThem) {
    begin();
    struct Praise {
        int n;
        const char* word;
        const char* voice;
    };
    // The counts must rise, since the loop looks at one entry at a time and moves on when it is
    // met. From 16 on there is a praise at every fourth kill.
    const Praise praises[] = {{5, "1", "wo.mp3"},     {8, "2", "haha.mp3"},  {12, "3", "again.mp3"},
                              {16, "4", "cool.mp3"},  {20, "4", "cool.mp3"}, {24, "3", "again.mp3"}};
    std::size_t next = 0;
    for (int n = 1; n <= 24; ++n) {
        SCOPED_TRACE(n);
        // Cleared for each kill, because the same voice belongs to more than one count.
        engine::AudioEngine::getInstance()->clearCalls();
        hud->NotifyEnemyDie();
        EXPECT_EQ(hudprobe::combo(hud), std::to_string(n));
        // Every kill opens the full five seconds anew.
        EXPECT_FLOAT_EQ(hud->getm_fTimeCount(), 5.f);
        const bool praised = next < std::size(praises) && praises[next].n == n;
        EXPECT_EQ(hud->getm_pEffectAction()->isPlaying(), praised);
        if (praised) {
            EXPECT_EQ(word(), praises[next].word);
            EXPECT_EQ(hudprobe::played(praises[next].voice), 1);
            ++next;
        } else {
            EXPECT_EQ(word(), "") << "a kill past the praise's animation clears its word";
        }
        // These 50 frames are also far below the 300 of the window, so the combo goes on.
        stepFrames(50);  // the praise (45 frames) is over before the next kill
    }
    EXPECT_EQ(HudLayer::praiseLevel(28), 4);
    for (int quiet : {17, 18, 19, 21, 22, 23, 4, 6}) EXPECT_EQ(HudLayer::praiseLevel(quiet), 0) << quiet;
}

TEST_F(HudFeedbackTest, AKillAfterFiveSecondsRestartsAtOneAndAPraiseInPlayKeepsItsWord) {
    begin();
    for (int i = 0; i < 4; ++i) hud->NotifyEnemyDie();
    hud->NotifyEnemyDie();  // 5: word 1 plays
    EXPECT_EQ(word(), "1");
    // The eighth kill would earn word 2, but the praise in play is not interrupted. The count
    // still rises, and the second praise is dropped, not kept for later.
    for (int i = 0; i < 3; ++i) hud->NotifyEnemyDie();  // 8 while word 1 still plays
    EXPECT_EQ(hudprobe::combo(hud), "8");
    EXPECT_EQ(word(), "1");
    EXPECT_EQ(hudprobe::played("haha.mp3"), 0);
    // Five seconds and two frames to spare.
    stepFrames(5 * 60 + 2);
    EXPECT_EQ(hudprobe::combo(hud), "") << "the window closed";
    hud->NotifyEnemyDie();
    EXPECT_EQ(hudprobe::combo(hud), "1");
}

// ---------------------------------------------------------------- skills

TEST_F(HudFeedbackTest, QuarnsSkillStrikesFiveTimesAcrossTheScreen) {
    begin();
    // 21.3 × 5 is 106.5, so the result shows that the fraction is cut off and not rounded.
    hero->setm_fBaseDamage(21.3f);
    // Starting 20 to the left with a width of 40 centres the enemy on screen x 213, where the
    // second strike lands. The first and third strikes are 213 away, just out of reach.
    Enemy* near = addEnemy(engine::Rect(map->getMapPosFromScreenPos(Vec2(213, 0)).x - 20, kGroundY, 40, 40), 1000);
    hud->OnQNSkillPressed(nullptr, TouchType::BEGAN);
    // The timer stands at 0 while the skill is ready and jumps to 100 when it is used.
    EXPECT_FLOAT_EQ(hud->getQNSkillTimer()->getPercentage(), 0.f) << "only touch-ended acts";
    hud->TouchEnable(false);
    hud->OnQNSkillPressed(nullptr, TouchType::ENDED);
    EXPECT_FLOAT_EQ(hud->getQNSkillTimer()->getPercentage(), 0.f) << "input off";
    hud->TouchEnable(true);
    hud->OnQNSkillPressed(nullptr, TouchType::ENDED);
    EXPECT_FLOAT_EQ(hud->getQNSkillTimer()->getPercentage(), 100.f);
    EXPECT_EQ(hudprobe::played("qn_skill_word.mp3"), 1);
    std::vector<float> xs;  // where each strike stands on the screen as it lands
    std::vector<engine::RefPtr<engine::Node>> seen;  // held: a freed strike's address comes again
    // Looks after every frame, since the strikes come one after another and each position has to
    // be taken when the strike first appears.
    for (int frame = 0; frame < 62; ++frame) {
        stepFrames(1);
        for (engine::Node* s : strikesOnMap("skill_qn_jiguang")) {
            // A strike stays on the map for several frames and must be counted once.
            if (std::any_of(seen.begin(), seen.end(), [s](const auto& held) { return held.get() == s; })) continue;
            seen.emplace_back(s);
            xs.push_back(map->getScreenPosFromMapPos(s->getPosition()).x);
            EXPECT_EQ(s->getLocalZOrder(), 400);
        }
    }
    ASSERT_EQ(xs.size(), 5u);
    // The expected places are 0, 213, 426, 639 and 852.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(xs[i], i * 213.f, 0.5f);
    stepFrames(60);
    EXPECT_TRUE(strikesOnMap("skill_qn_jiguang").empty()) << "each strike removes itself";
    // The references held in the list keep the removed strikes alive for this check.
    for (const auto& held : seen) EXPECT_EQ(held->getParent(), nullptr);
    seen.clear();
    EXPECT_EQ(near->getm_nHP(), 1000 - 106) << "21.3 × 5 truncated, once: only the second strike is within 200";
}

TEST_F(HudFeedbackTest, TheMechUsesItsOwnSkillUnlessHurtOrInItsSpecial) {
    struct Case {
        ActionState_Hero before;
        ActionState_Hero after;
    };
    // Standing gives way to the skill, while hurt and special go on. In all three cases the
    // cooldown starts.
    for (const Case& c : {Case{HeroState_Stand, HeroState_Skill}, Case{HeroState_Hurt, HeroState_Hurt},
                          Case{HeroState_Special, HeroState_Special}}) {
        SCOPED_TRACE(int(c.before));
        begin(Teach_Over, "qn_jijia");
        hero->changeAction(c.before, hero->getm_eDirection(), true);
        hud->OnQNSkillPressed(nullptr, TouchType::ENDED);
        EXPECT_EQ(hero->getm_eCurActionState(), c.after);
        EXPECT_FLOAT_EQ(hud->getQNSkillTimer()->getPercentage(), 100.f);
        // The mech has neither the voice nor the strikes of the ordinary skill.
        EXPECT_EQ(hudprobe::played("qn_skill_word.mp3"), 0);
        stepFrames(30);
        EXPECT_TRUE(strikesOnMap("skill_qn_jiguang").empty());
        // A fresh level for the next case. The last round ends with a set-up fixture too, which
        // the framework's own TearDown() then takes down.
        HeroFixture::TearDown();
        HeroFixture::SetUp();
    }
}

TEST_F(HudFeedbackTest, VelbosSkillHitsEveryEnemyOnTheScreenAndTheMarkerMoves) {
    begin();
    wingman->setm_fBaseDamage(21.7f);
    // Screen x 700 is in view, while 1400 lies beyond the right edge.
    Enemy* seen = addEnemy(engine::Rect(map->getMapPosFromScreenPos(Vec2(700, 0)).x, kGroundY, 40, 40), 1000);
    Enemy* far = addEnemy(engine::Rect(map->getMapPosFromScreenPos(Vec2(1400, 0)).x, kGroundY, 40, 40), 1000);
    // One skill is part way through its cooldown and the marker is shown by hand, so its vanishing
    // must come from the press.
    hud->getQNSkillTimer()->setPercentage(40.f);
    hud->getm_pSkillCD()->setVisible(true);
    hud->OnVBSkillPressed(nullptr, TouchType::ENDED);
    EXPECT_FALSE(hud->getm_pSkillCD()->isVisible()) << "neither skill is ready";
    auto strikes = strikesOnMap("skill_vb_bing");
    ASSERT_EQ(strikes.size(), 1u);
    // A single strike in the middle of the screen stands for the whole attack.
    EXPECT_NEAR(map->getScreenPosFromMapPos(strikes[0]->getPosition()).x, 427.f, 0.5f);
    stepFrames(60);
    // 21.7 × 5 is 108.5, cut to 108.
    EXPECT_EQ(seen->getm_nHP(), 1000 - 108);
    EXPECT_EQ(far->getm_nHP(), 1000);
    // With both timers at 0, using one skill leaves the other ready, and the marker goes to that
    // one's button.
    hud->getQNSkillTimer()->setPercentage(0.f);
    hud->getVBSkillTimer()->setPercentage(0.f);
    hud->OnVBSkillPressed(nullptr, TouchType::ENDED);
    EXPECT_EQ(hud->getm_pSkillCD()->getPosition(), hud->getm_pQNSkill()->getPosition());
}

// ---------------------------------------------------------------- boss bar and warning

TEST_F(HudFeedbackTest, TheBossBarStacksLayersOfFourThousand) {
    begin();
    struct Case {
        float hp, maxHp;
        int current;   // bar 1-6 partly filled
        int percent;   // its percent
        int full;      // the full bar under it, 0 none
        const char* layers;
        const char* num2;
    };
    // Each layer holds 4000. For 23999 five layers are full and 3999 remain, so bar 6 shows 99.975
    // cut to 99 over the full bar 5, and six layers are counted. At 24000 six are full and the
    // count wraps round: bar 1 at 0 lies over bar 6 and the label says 7. 1500 gives 37.5 cut to
    // 37, and a maximum of 0 reads as 0 percent instead of being divided by.
    const Case cases[] = {{4000, 8000, 2, 0, 1, "2", "50"},    {23999, 24000, 6, 99, 5, "6", "99"},
                          {24000, 24000, 1, 0, 6, "7", "100"}, {0, 5000, 1, 0, 0, "1", "0"},
                          {1500, 0, 1, 37, 0, "1", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        hud->ShowBossHPNode(true, c.hp, c.maxHp, 15);
        const auto& bars = hud->getBossHpBars();
        for (int b = 1; b <= 6; ++b) {
            // The HUD is reused from case to case, so the other bars must be set back to 0.
            const float expect = b == c.current ? float(c.percent) : b == c.full ? 100.f : 0.f;
            EXPECT_FLOAT_EQ(bars[b - 1]->getPercent(), expect) << "bar " << b;
        }
        // The partly filled bar has to lie in front, or the full one would hide it.
        if (c.full) { EXPECT_GT(bars[c.current - 1]->getLocalZOrder(), bars[c.full - 1]->getLocalZOrder()); }
        EXPECT_EQ(hudprobe::bossLabel(hud, 0), c.layers);
        EXPECT_EQ(hudprobe::bossLabel(hud, 1), c.num2);
        EXPECT_FALSE(hud->getBossHpLabels()[2]->isVisible());
        // The last argument picks the label: 15 shows label 3 and hides label 2, and 14 below does
        // the reverse.
        EXPECT_TRUE(hud->getBossHpLabels()[3]->isVisible());
    }
    hud->ShowBossHP(100, 100, 14);
    EXPECT_TRUE(hud->getBossHpLabels()[2]->isVisible());
    EXPECT_FALSE(hud->getBossHpLabels()[3]->isVisible());
    hud->ShowBossHPNode(false, 0, 0, 0);
    EXPECT_FALSE(hudprobe::bossBarShown(hud));
}

TEST_F(HudFeedbackTest, TheBossWarningHoldsInputAndThenLoopsTheBossMusic) {
    begin();
    hud->ShowBossWarning();
    // The stop may be logged with no file or with the level's music as its file; the sum accepts
    // either, but just one of them.
    EXPECT_EQ(hudprobe::played("", "stopBackgroundMusic") + hudprobe::played("audio/level_bgm.mp3", "stopBackgroundMusic"),
              1);
    EXPECT_FALSE(hud->isTouchEnable());
    // The warning lasts about 90 frames: input is still off just before that and back just after.
    stepFrames(89);
    EXPECT_FALSE(hud->isTouchEnable());
    EXPECT_EQ(hudprobe::played("flagMonster_out.mp3"), 1) << "the banner's sound event";
    stepFrames(3);
    EXPECT_TRUE(hud->isTouchEnable());
    // Stays false if the boss music was not played at all, so one check covers both the call and
    // its loop flag.
    bool looped = false;
    for (const auto& call : engine::AudioEngine::getInstance()->calls())
        if (call.op == "playBackgroundMusic" && call.file == "audio/bgm_boss.mp3") looped = call.loop;
    EXPECT_TRUE(looped);
}

// ---------------------------------------------------------------- intro, banner, trials

TEST_F(HudFeedbackTest, TheIntroPresentsTheWingmanThenTheHeroThenTheBannerGivesInput) {
    struct Case {
        int chapter;
        int offerBear;  // -1 none
        const char* panel;
    };
    // Chapter 1 offers no trial, chapter 3 offers a vehicle to the hero (0) and chapter 5 one to
    // the wingman (1).
    for (const Case& c : {Case{1, -1, ""}, Case{3, 0, "tuituji_shiyong"}, Case{5, 1, "weilai_shiyong"}}) {
        SCOPED_TRACE(c.chapter);
        uiData::getInstance()->m_nCurChapterId = c.chapter;
        begin();
        MissionManager::getInstance()->set_curMissionType(Mission_HoldOut);
        // begin() leaves the level running with input on, so the state at the start of an intro is
        // put back by hand.
        stage->setm_nGameState(StageScene::kStateIntro);
        hud->TouchEnable(false);
        hud->HeroIntroduce();
        EXPECT_EQ(hudprobe::played("start_vb_time.mp3"), 1);
        EXPECT_EQ(hudprobe::played("start_qn_time.mp3"), 0);
        EXPECT_TRUE(hud->getm_pVBconversion()->isPlaying());
        // Long enough for the wingman's timeline to end and the hero's to start; the second 92
        // frames finish that one.
        stepFrames(92);
        EXPECT_EQ(hudprobe::played("start_qn_time.mp3"), 1);
        EXPECT_TRUE(hud->getm_pQNconversion()->isPlaying());
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateIntro);
        stepFrames(92);
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
        EXPECT_FALSE(hud->isTouchEnable()) << "the banner plays";
        engine::Node* task = engine::findChildAs<engine::Node>(hud->get_rootNode(), "mission/ui_goal_di_s1_1/task_name/defend");
        ASSERT_NE(task, nullptr);
        EXPECT_TRUE(task->isVisible());
        stepFrames(122);
        // The banner is over. Input comes back now unless an offer is up, which keeps it off until
        // the trial is settled.
        EXPECT_EQ(hud->isTouchEnable(), c.offerBear < 0);
        if (c.offerBear >= 0) {
            ASSERT_NE(offer(), nullptr);
            engine::Node* panel = engine::findChildByName(offer()->getm_pRootNode(), c.panel);
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(panel->isVisible()) << "the offered vehicle's panel";
            // The largest int, so nothing on the HUD can be drawn over the offer.
            EXPECT_EQ(offer()->getLocalZOrder(), 2147483647);
            offer()->onBackKeyPressed();  // takes the trial
            EXPECT_EQ(c.offerBear == 0 ? hero->getm_sKey() : wingman->getm_sKey(),
                      c.offerBear == 0 ? "qn_tuituche" : "vb_weilai");
            EXPECT_FALSE(hud->isTouchEnable()) << "input comes with the swap's end";
            // Enough frames for the vehicle swap to finish, which is what hands the input back.
            stepFrames(70);
            EXPECT_TRUE(hud->isTouchEnable());
        } else {
            EXPECT_EQ(offer(), nullptr);
        }
        HeroFixture::TearDown();
        HeroFixture::SetUp();
    }
}

TEST_F(HudFeedbackTest, EachMissionsIntroVoicesWingmanFirstThenHero) {
    struct Case {
        MissionType mission;
        const char* wingmanVoice;
        const char* heroVoice;
    };
    // The first two missions share their voices, and so do the two boss missions.
    const Case cases[] = {
        {Mission_SurviveWaves, "start_vb_save.mp3", "start_qn_save.mp3"},
        {Mission_KillCount, "start_vb_save.mp3", "start_qn_save.mp3"},
        {Mission_HoldOut, "start_vb_time.mp3", "start_qn_time.mp3"},
        {Mission_ReachEnd, "start_vb_end.mp3", "start_qn_end.mp3"},
        {Mission_KillBoss14, "start_vb_boss.mp3", "UI_qn4.mp3"},
        {Mission_KillBoss15, "start_vb_boss.mp3", "UI_qn4.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mission));
        begin();
        // Set after begin(), so that starting the level cannot replace the mission under test.
        MissionManager::getInstance()->set_curMissionType(c.mission);
        stage->setm_nGameState(StageScene::kStateIntro);
        hud->HeroIntroduce();
        EXPECT_EQ(hudprobe::played(c.wingmanVoice), 1);
        EXPECT_EQ(hudprobe::played(c.heroVoice), 0) << "the hero speaks after the wingman's timeline";
        stepFrames(92);
        EXPECT_EQ(hudprobe::played(c.heroVoice), 1);
        EXPECT_EQ(hudprobe::played(c.wingmanVoice), 1) << "once";
        HeroFixture::TearDown();
        HeroFixture::SetUp();
    }
    // No mission: no voice, the intro still ends.
    begin();
    MissionManager::getInstance()->set_curMissionType(Mission_None);
    stage->setm_nGameState(StageScene::kStateIntro);
    hud->HeroIntroduce();
    // Both timelines still run their full length without a voice.
    stepFrames(2 * 92);
    for (const Case& c : cases) {
        EXPECT_EQ(hudprobe::played(c.wingmanVoice), 0);
        EXPECT_EQ(hudprobe::played(c.heroVoice), 0);
    }
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
}

TEST_F(HudFeedbackTest, AtTheTutorialsStepsTheIntroEndsInTheMoveLessonAndAfterTheFirstKillTheBanner) {
    // At this step the move lesson takes the place of the banner, so input is on as soon as the
    // intro ends.
    begin(Teach_Move);
    stage->setm_nGameState(StageScene::kStateIntro);
    hud->TouchEnable(false);
    hud->HeroIntroduce();
    stepFrames(2 * 92);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
    EXPECT_TRUE(hud->getm_pTeachMoveNode()->isVisible());
    EXPECT_TRUE(hud->isTouchEnable());
    // The first kill at step 2: the map has no "try" dialogue, so after 1 s step 3 and the
    // banner follow at once.
    GameWorld::shared()->setm_CurTeachIndex(Teach_FireTaught);
    hud->ShowFireTeachOverDialog();
    // One frame short of the second; the next three go past it.
    stepFrames(59);
    EXPECT_EQ(GameWorld::shared()->getm_CurTeachIndex(), Teach_FireTaught);
    stepFrames(3);
    EXPECT_EQ(GameWorld::shared()->getm_CurTeachIndex(), Teach_FirstKill);
    engine::Node* banner = engine::findChildByName(hud->get_rootNode(), "mission");
    ASSERT_NE(banner, nullptr);
    // A running action on the mission node is the sign that the banner has started.
    EXPECT_GT(banner->getNumberOfRunningActions(), 0u);
}
