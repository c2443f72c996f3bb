/*
 * Drives a HudLayer in a started level with simulated touches, keys and frames, then checks the
 * resulting pad calls, nodes, timers and stage state. A recording delegate logs the pad calls, and
 * a layer below the HUD counts touches that the HUD lets through. The tutorial step held by
 * GameWorld matters twice: when the HUD is built, it decides whether the lesson nodes exist, and
 * later it gates input. Tests therefore set the step through begin() for the first effect and
 * through setStep() for the second. The held and shooting flags are static, so they are shared by
 * every HUD that exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "game/support/HeroFixture.h"
#include "level/HudLayer.h"
#include "actors/SecHero.h"
#include "level/SimpleDPadDelegate.h"
#include "level/StageScene.h"
#include "engine/app/FrameDriver.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FrameEvent.h"
#include "engine/ui/TimelineAction.h"

using engine::Vec2;
using Key = engine::EventKeyboard::KeyCode;

namespace {

// Records the pad calls with the two flags as the stage sees them during each call.
class ProbePad : public SimpleDPadDelegate {
public:
    void didChangeDirectionTo(HudLayer*, EightDirection d, float) override { add("dir " + std::to_string(d)); }
    void isHoldingDirection(HudLayer*, EightDirection d, float) override { add("hold " + std::to_string(d)); }
    void simpleDPadTouchEnded(HudLayer*) override { add("end"); }
    void didChangeShootingDir(HudLayer*, Vec2) override { add("aim"); }
    void isHoldingShooting(HudLayer*, Vec2) override { add("aim"); }
    void stopShooting(HudLayer*) override { add("stop"); }
    void didChangeShootingDir(HudLayer*, float) override { add("aim"); }
    void isHoldingShooting(HudLayer*, float) override { add("aim"); }
    void didTouchShooting() override { add("fire"); }

    void add(const std::string& what) {
        // The flags are read while the HUD is still inside its call, so a suffix shows the order
        // of flag and call. "fire" without S means the shooting flag was still clear when the
        // delegate heard of the shot.
        calls.push_back(what + (HudLayer::m_bIsHeld ? " H" : "") + (HudLayer::m_bIsShooting ? " S" : ""));
    }
    // Swapping with an empty list also clears the log, so a check sees only the calls made since
    // the last take().
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
    std::vector<std::string> calls;
};

// Counts the touches that reach the nodes under the HUD.
class Floor : public engine::Layer {
public:
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        // Claiming the touch does not disturb the count, because only the begin is counted.
        return true;
    }
    int touches = 0;
};

class HudTest : public herotest::HeroFixture {
protected:
    // The step must be set before the level starts, since the HUD reads it while it is being
    // built. Setting it afterwards would leave the lesson nodes as the earlier step had them.
    void begin(TeachIndex step = Teach_Over) {
        GameWorld::shared()->setm_CurTeachIndex(step);
        ASSERT_TRUE(startLevel(80));
        hero = addHero("qn_pikache", Vec2(600, kGroundY));
        hud->setm_pDelegate(&pad);
        hud->TouchEnable(true);
        floor = engine::createAutoreleased<Floor>();
        floor->setTouchEnabled(true);
        scene->addChild(floor, 0);  // under the HUD (z 1)
    }
    void TearDown() override {
        driver.reset();
        // The HUD was given the address of pad, a member of this fixture. The link is cut while
        // hud is still valid, before the base class takes the level down.
        if (hud) hud->setm_pDelegate(nullptr);
        HeroFixture::TearDown();
    }
    void setStep(TeachIndex step) { GameWorld::shared()->setm_CurTeachIndex(step); }
    Vec2 knob() const { return hud->getm_pLeftTouchSprite()->getPosition(); }

    // Reset before the leak check: it holds the fingers still down.
    std::unique_ptr<engine::FrameDriver> driver = std::make_unique<engine::FrameDriver>();
    ProbePad pad;
    Floor* floor = nullptr;  // weak: the scene holds it
    Hero* hero = nullptr;
};

using Calls = std::vector<std::string>;

}  // namespace

// ---------------------------------------------------------------- layout and frame step

TEST_F(HudTest, TheCoolDownOverlaysSitReversedAndEmptyOnTheSkillButtons) {
    begin();
    for (auto [timer, button] : {std::pair{hud->getQNSkillTimer(), hud->getm_pQNSkill()},
                                 std::pair{hud->getVBSkillTimer(), hud->getm_pVBSkill()}}) {
        // A missing timer must stop the test here, because the following lines dereference it.
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->getParent(), button);
        EXPECT_EQ(timer->getPosition(), Vec2(34.5f, 36.5f));
        EXPECT_EQ(timer->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(timer->getType(), engine::ProgressTimer::Type::Radial);
        EXPECT_TRUE(timer->isReverseDirection());
        EXPECT_FLOAT_EQ(timer->getPercentage(), 0.f);
        EXPECT_EQ(timer->getLocalZOrder(), 100);
        // The overlay is a child of the button, so it shrinks with a pressed button only when
        // children are scaled too.
        EXPECT_TRUE(button->isScaleChildrenOnPress());
    }
    EXPECT_EQ(hud->getBossHpBars().size(), 6u);
    EXPECT_EQ(hud->getBossHpLabels().size(), 4u);
    EXPECT_FALSE(hud->getBossHpNode()->isVisible());
    EXPECT_FALSE(hud->getm_pComboNode()->isVisible());
    EXPECT_NE(hud->getm_pComboAtlas(), nullptr);
    EXPECT_NE(hud->getm_pQNconversion(), nullptr);
    EXPECT_NE(hud->getm_pEffectAction(), nullptr);
    EXPECT_EQ(hud->get_rootNode()->getName(), "scene_game");
}

TEST_F(HudTest, TheLessonsAreBoundOnlyUpToStepThree) {
    struct Case {
        TeachIndex step;
        bool lessons;
        // The step expected once the HUD has been made: creation itself moves Teach_FireTaught
        // back to Teach_Move, but leaves Teach_Skill and Teach_Over alone.
        TeachIndex after;
    };
    for (const Case& c : {Case{Teach_Move, true, Teach_Move}, Case{Teach_FireTaught, true, Teach_Move},
                          Case{Teach_Skill, false, Teach_Skill}, Case{Teach_Over, false, Teach_Over}}) {
        SCOPED_TRACE(int(c.step));
        setStep(c.step);
        // This HUD is never added to a scene, so the reference keeps it alive and whatever is
        // checked below was done by create() alone.
        engine::RefPtr<HudLayer> made(HudLayer::create());
        EXPECT_EQ(GameWorld::shared()->getm_CurTeachIndex(), c.after)
            << "a level begun mid-tutorial starts the tutorial again";
        EXPECT_EQ(made->getm_pTeachMoveNode() != nullptr, c.lessons);
        EXPECT_EQ(made->getm_pFingerSkill() != nullptr, c.lessons);
        // The casts give the braced list one element type. With lessons, these four nodes start
        // hidden; without them, they are visible at once.
        for (engine::Node* hidden : {static_cast<engine::Node*>(made->getm_pQNSkill()),
                                     static_cast<engine::Node*>(made->getm_pVBSkill()), made->getm_pSkillCD(),
                                     static_cast<engine::Node*>(made->getm_pRightTouchSprite())})
            EXPECT_EQ(hidden->isVisible(), !c.lessons);
    }
}

TEST_F(HudTest, TheIdleHintComesAfterEightSecondsOnlyPastTheMoveLesson) {
    struct Case {
        const char* name;
        // built is the step at which the HUD is made and decides whether the finger node exists.
        // now is the step during the wait and decides whether the hint may show. "fire taught"
        // needs the two to differ, because a HUD built at that step would reset it to the move
        // lesson.
        TeachIndex built, now;
        bool enemy, go, finger;
    };
    const Case cases[] = {
        {"move lesson", Teach_Move, Teach_Move, false, false, false},
        {"fire taught", Teach_Move, Teach_FireTaught, false, true, true},
        {"begun at the skill lesson", Teach_Skill, Teach_Skill, false, true, false},
        {"begun after the tutorial", Teach_Over, Teach_Over, false, true, false},
        {"an enemy lives", Teach_Over, Teach_Over, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a HUD built at its own step, so the old stage and HUD leave the scene
        // before begin() starts the level again.
        if (stage) stage->removeFromParent();
        stage = StageScene::create();
        scene->addChild(stage);
        if (hud) hud->removeFromParent();
        begin(c.built);
        setStep(c.now);
        if (c.enemy) addEnemy(engine::Rect(900, kGroundY, 40, 60));
        // At 60 frames a second, 470 frames are about 7.83 s and the 20 after them reach about
        // 8.17 s. The ten frames of slack on either side keep rounding in the summed frame times
        // from deciding the result.
        stepFrames(470);
        EXPECT_FALSE(hud->getm_pDHGO()->isVisible()) << "not before 8 s";
        stepFrames(20);
        EXPECT_EQ(hud->getm_pDHGO()->isVisible(), c.go);
        if (hud->getm_pFingerMove()) { EXPECT_EQ(hud->getm_pFingerMove()->isVisible(), c.finger); }
        // The finger node's existence follows the step at building, not the current one, which is
        // why the visibility check above is guarded against null.
        EXPECT_EQ(hud->getm_pFingerMove() != nullptr, c.built <= Teach_FirstKill);
        if (!c.go) continue;
        driver->pressKey(Key::KEY_J);  // the stick takes no touch in the skill lesson; the key always acts
        stepFrames(1);
        EXPECT_FALSE(hud->getm_pDHGO()->isVisible()) << "gone the first frame fire is held";
        // The driver outlives the case, so a key left down would still be held when the next case
        // waits for its hint.
        driver->releaseKey(Key::KEY_J);
    }
}

// A full cool-down of 100 percent takes 30 s, so one frame removes 100 / 1800, about 0.056. The
// 0.03 left here is less than that, and the timer must stop at exactly zero instead of going below
// it.
TEST_F(HudTest, AFrameLongerThanTheRestOfACoolDownEndsItAtZero) {
    begin();
    engine::Node* marker = hud->getm_pSkillCD();
    ASSERT_TRUE(marker->isVisible());
    // An arbitrary spot away from the buttons, so that any repositioning by the ending cool-down
    // would be noticed.
    marker->setPosition(Vec2(1, 1));
    hud->getQNSkillTimer()->setPercentage(0.03f);
    stepFrames(1);
    EXPECT_EQ(hud->getQNSkillTimer()->getPercentage(), 0.f);
    EXPECT_EQ(marker->getPosition(), Vec2(1, 1)) << "a shown marker stays where it is";

    marker->setVisible(false);
    hud->getVBSkillTimer()->setPercentage(50.f);
    stepFrames(900);  // 15 s: half of the 30 s
    // 900 frames of about 0.056 take off the 50 percent, but the float sum may leave a tiny rest.
    // That is why the exact zero is asked for only after one more frame.
    EXPECT_NEAR(hud->getVBSkillTimer()->getPercentage(), 0.f, 0.01f);
    stepFrames(1);
    EXPECT_EQ(hud->getVBSkillTimer()->getPercentage(), 0.f);
    // With the marker hidden, the end of a cool-down shows it and places it on the button whose
    // skill is ready. The first half of the test covers the other branch, where it is already
    // visible.
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->getPosition(), hud->getm_pVBSkill()->getPosition());
}

// The damage is 37.5 * 5 = 187.5, cut to 187, so the near enemy keeps 813 of its 1000 points.
// Rounding to nearest would take 188.
TEST_F(HudTest, TheStrikeEventHurtsByFiveTimesTheBaseDamageTruncated) {
    begin();
    hero->setm_fBaseDamage(37.5f);
    Enemy* near = addEnemy(engine::Rect(700, kGroundY, 40, 60));
    Enemy* far = addEnemy(engine::Rect(1400, kGroundY, 40, 60));
    engine::Node* strike = engine::Node::create();
    strike->setPosition(Vec2(720, kGroundY + 30));
    engine::Node* look = engine::Node::create();
    // The event names this child, whose own position is zero. The hit lands on the near enemy only
    // if the place of its parent is taken into account.
    strike->addChild(look);
    map->addChild(strike);
    engine::FrameEvent event;
    event.name = "qn_hurt_200";
    event.node = look;
    hud->onFrameEvent(event);
    EXPECT_EQ(near->getm_nHP(), 1000 - 187);
    EXPECT_EQ(far->getm_nHP(), 1000);

    engine::AudioEngine::getInstance()->clearCalls();
    // Of these names only the first may become a sound. A name without the extension, an empty one
    // and one with a path in front must all be ignored.
    for (const char* name : {"boom.mp3", "jump", "", "../boom.mp3"}) {
        event.name = name;
        hud->onFrameEvent(event);
    }
    int played = 0;
    // Any other effect adds 100, so a total of 1 proves both that the right file played once and
    // that nothing else did.
    for (const auto& call : engine::AudioEngine::getInstance()->calls())
        if (call.op == "playEffect") played += call.file == "audio/boom.mp3" ? 1 : 100;
    EXPECT_EQ(played, 1) << "only the bare sound name plays";
}

TEST_F(HudTest, HoldTouchRecentresTheKnobClearsTheFlagsAndEndsThePadOnly) {
    begin();
    // This point is 90 across and 40 up from the stick's centre at (110, 80), about 98.5 points
    // away and so just inside the 100 that the stick accepts.
    driver->touchDown(1, Vec2(200, 120));
    driver->touchDown(2, Vec2(770, 70));
    pad.take();
    ASSERT_TRUE(HudLayer::m_bIsHeld && HudLayer::m_bIsShooting);
    hud->HoldTouch();
    EXPECT_EQ(knob(), Vec2(110, 80));
    EXPECT_FALSE(HudLayer::m_bIsHeld);
    EXPECT_FALSE(HudLayer::m_bIsShooting);
    EXPECT_FALSE(hud->isTouchEnable());
    // The entry carries neither H nor S, so both flags were already clear when the delegate was
    // told.
    EXPECT_EQ(pad.take(), (Calls{"end"})) << "no stopShooting";
    EXPECT_EQ(hud->getm_pRightTouchSprite()->getColor(), engine::Color3B::GRAY) << "the tint stays";
    driver->touchUp(1, Vec2(200, 120));  // forgotten touches end quietly
    driver->touchUp(2, Vec2(770, 70));
    EXPECT_TRUE(pad.take().empty());
}

TEST_F(HudTest, TheHeldFlagsAreResetWhenAHudIsMadeAndWhenItLeaves) {
    begin();
    HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = true;
    // Held by a reference to the end of the test, so it is the making of the second HUD, not its
    // removal, that clears the flags here.
    engine::RefPtr<HudLayer> next(HudLayer::create());
    EXPECT_FALSE(HudLayer::m_bIsHeld || HudLayer::m_bIsShooting);
    HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = true;
    hud->removeFromParent();
    EXPECT_FALSE(HudLayer::m_bIsHeld || HudLayer::m_bIsShooting);
}

// ---------------------------------------------------------------- stick, fire button, keys

TEST_F(HudTest, TheStickStartsAtOneHundredPointsAndChoosesItsSide) {
    begin();
    // Exactly 100 points right of the centre, so the limit itself still counts. The knob moves
    // only 60 of them, from x = 110 to 170.
    driver->touchDown(1, Vec2(210, 80));
    EXPECT_EQ(pad.take(), (Calls{"dir 3 H"}));
    EXPECT_FLOAT_EQ(hud->getm_fMoveRadians(), 0.f);
    EXPECT_FLOAT_EQ(hero->getm_fRadians(), 0.f);
    EXPECT_EQ(hud->getm_nMoveRight(), 1);
    EXPECT_EQ(knob(), Vec2(170, 80)) << "60 points out along the angle";
    driver->touchUp(1, Vec2(210, 80));
    EXPECT_EQ(pad.take(), (Calls{"end"}));
    EXPECT_EQ(knob(), Vec2(110, 80));

    driver->touchDown(1, Vec2(110, 150));
    EXPECT_EQ(hud->getm_eDir(), Dir_Left) << "x = 110 is left";
    EXPECT_EQ(hud->getm_nMoveRight(), -1);
    EXPECT_EQ(hud->getm_ePreDir(), Dir_Right);
    // The offset is 20 left and 20 down, about 28 points, so the knob sits right under the finger.
    driver->touchMove(1, Vec2(90, 60));
    EXPECT_EQ(knob(), Vec2(90, 60)) << "within 60 points the knob follows";
    driver->touchMove(1, Vec2(400, 300));
    EXPECT_EQ(hud->getm_eDir(), Dir_Right) << "a claimed stick touch steers wherever it goes";
    // Only the touch's begin reports "dir". Crossing from left to right during a move arrives as
    // "hold 3", so a delegate must read the direction from the hold calls as well.
    EXPECT_EQ(pad.take(), (Calls{"dir 2 H", "hold 2 H", "hold 3 H"}));
    driver->touchUp(1, Vec2(400, 300));
    pad.take();
    driver->touchDown(1, Vec2(210.01f, 80));
    EXPECT_TRUE(pad.take().empty()) << "beyond 100 points: neither stick nor fire";
    // The earlier stick touches were claimed by the HUD, so the layer below has seen just this
    // one.
    EXPECT_EQ(floor->touches, 1);
}

TEST_F(HudTest, DuringTheMoveLessonTheStickOnlyWalksRight) {
    begin(Teach_Move);
    hud->ShowTeachLayer(Teach_Move);
    // The touch is 60 points left of the centre, yet the direction is right and the knob goes to x
    // = 111, one point right of the centre.
    driver->touchDown(1, Vec2(50, 80));
    EXPECT_EQ(hud->getm_eDir(), Dir_Right);
    EXPECT_EQ(knob(), Vec2(111, 80));
    EXPECT_FALSE(hud->getm_pTeachMoveNode()->isVisible());
    EXPECT_TRUE(hud->getm_pPause()->isTouchEnabled());
    driver->touchUp(1, Vec2(50, 80));
    EXPECT_TRUE(hud->getm_pTeachMoveNode()->isVisible()) << "the release brings the lesson back";
    EXPECT_FALSE(hud->getm_pPause()->isTouchEnabled());
    driver->touchDown(2, Vec2(770, 70));
    EXPECT_EQ(pad.take(), (Calls{"dir 3 H", "end"})) << "no fire in the move lesson";
}

// The fingers land 50 points to either side of the centre, so the second turns the stick left.
// Lifting the first reports nothing, and a cancel counts as a release, so the single "end" comes
// from finger 2.
TEST_F(HudTest, TwoFingersReleaseThePadOnlyWithTheSecond) {
    begin();
    driver->touchDown(1, Vec2(160, 80));
    driver->touchDown(2, Vec2(60, 80));
    driver->touchUp(1, Vec2(160, 80));
    EXPECT_TRUE(HudLayer::m_bIsHeld);
    driver->touchCancel(2);
    EXPECT_FALSE(HudLayer::m_bIsHeld);
    EXPECT_EQ(pad.take(), (Calls{"dir 3 H", "dir 2 H", "end"}));
}

// The first "fire" has no S because the flag is set after the call. The second finger finds it set
// and logs "fire S". "stop" comes only with the last finger up, when the flag is already clear.
TEST_F(HudTest, FireSetsItsFlagAfterTheCallAndClearsItBefore) {
    begin();
    driver->touchDown(2, Vec2(770, 70));
    EXPECT_EQ(hud->getm_pRightTouchSprite()->getColor(), engine::Color3B::GRAY);
    driver->touchDown(3, Vec2(800, 100));
    driver->touchUp(2, Vec2(770, 70));
    EXPECT_TRUE(HudLayer::m_bIsShooting);
    driver->touchUp(3, Vec2(800, 100));
    EXPECT_EQ(pad.take(), (Calls{"fire", "fire S", "stop"}));
    EXPECT_EQ(hud->getm_pRightTouchSprite()->getColor(), engine::Color3B::WHITE);
}

TEST_F(HudTest, TouchesCountOnlyInTheRunningAndPausedStatesWithInputOn) {
    begin();
    struct Case {
        int state;
        bool input, taken;
    };
    // Paused must be accepted because the fire lesson pauses the stage and is ended by a touch.
    for (const Case& c : {Case{StageScene::kStateRunning, true, true}, Case{StageScene::kStatePaused, true, true},
                          Case{StageScene::kStateIntro, true, false}, Case{StageScene::kStateComplete, true, false},
                          Case{StageScene::kStateRunning, false, false}}) {
        SCOPED_TRACE(c.state);
        stage->setm_nGameState(c.state);
        hud->TouchEnable(c.input);
        const int before = floor->touches;
        driver->touchDown(1, Vec2(160, 80));
        // The floor's count is compared as a difference, since it keeps growing from case to case.
        EXPECT_EQ(floor->touches - before, c.taken ? 0 : 1) << "a touch the HUD refuses reaches the nodes below";
        driver->touchUp(1, Vec2(160, 80));
    }
    stage->setm_nGameState(StageScene::kStateRunning);
    hud->TouchEnable(true);
    const int before = floor->touches;
    driver->touchDown(1, Vec2(427, 240));
    EXPECT_EQ(floor->touches - before, 1) << "neither area";
}

TEST_F(HudTest, TheLessonsGateTheStickAndTheFireButton) {
    begin(Teach_Move);
    struct Case {
        TeachIndex step;
        bool stick, fire;
    };
    for (const Case& c : {Case{Teach_Skill, false, false}, Case{Teach_FireTaught, true, true},
                          Case{Teach_FirstKill, true, true}, Case{Teach_Over, true, true}}) {
        SCOPED_TRACE(int(c.step));
        setStep(c.step);
        // Drops the "end" and "stop" left by the previous case's releases.
        pad.take();
        driver->touchDown(1, Vec2(160, 80));
        driver->touchDown(2, Vec2(770, 70));
        const Calls calls = pad.take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "dir 3 H") == 1, c.stick);
        // The stick is touched first, so a shot is logged as "fire H" when the step allows the
        // stick and as plain "fire" when it does not. Both spellings are summed to judge the
        // button alone.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "fire H") + std::count(calls.begin(), calls.end(), "fire") == 1,
                  c.fire);
        driver->touchUp(1, Vec2(160, 80));
        driver->touchUp(2, Vec2(770, 70));
    }
}

TEST_F(HudTest, AtTheFireLessonATouchOutsideTheStickEndsItAndOnTheButtonFires) {
    begin(Teach_Move);
    setStep(Teach_Fire);
    hud->ShowTeachLayer(Teach_Fire);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStatePaused);
    driver->touchDown(1, Vec2(160, 80));
    EXPECT_TRUE(pad.take().empty()) << "no stick in the fire lesson";
    // One touch does two things: it ends the lesson, which resumes the stage, and it also fires,
    // so the player need not press again.
    driver->touchDown(2, Vec2(770, 70));  // taken in the paused state
    EXPECT_EQ(GameWorld::shared()->getm_CurTeachIndex(), Teach_FireTaught);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
    EXPECT_FALSE(hud->getm_pTeachFireNode()->isVisible());
    EXPECT_EQ(pad.take(), (Calls{"fire"}));
}

TEST_F(HudTest, KeysActInEveryStateAndAfterHoldTouch) {
    begin();
    hud->HoldTouch();
    stage->setm_nGameState(StageScene::kStateIntro);
    pad.take();
    driver->pressKey(Key::KEY_A);
    EXPECT_EQ(hud->getm_eDir(), Dir_Left);
    EXPECT_EQ(hud->getm_nMoveRight(), -1);
    driver->pressKey(Key::KEY_J);
    driver->releaseKey(Key::KEY_J);
    driver->pressKey(Key::KEY_D);
    driver->releaseKey(Key::KEY_D);
    // A is never released, yet letting go of D ends the pad: the keys are not counted the way
    // fingers are. The J calls carry H because A is still holding the pad.
    EXPECT_EQ(pad.take(), (Calls{"dir 2 H", "fire H", "stop H", "dir 3 H", "end"}));
    EXPECT_EQ(hud->getm_ePreDir(), Dir_Right) << "keys leave the previous side alone";

    driver->pressKey(Key::KEY_O);  // input is off: the skills refuse
    EXPECT_FLOAT_EQ(hud->getQNSkillTimer()->getPercentage(), 0.f);
    hud->TouchEnable(true);
    driver->pressKey(Key::KEY_O);
    driver->pressKey(Key::KEY_P);
    EXPECT_FLOAT_EQ(hud->getQNSkillTimer()->getPercentage(), 100.f);
    EXPECT_FLOAT_EQ(hud->getVBSkillTimer()->getPercentage(), 100.f);

    stage->setm_nGameState(StageScene::kStateRunning);
    // Puts the hero in a known standing state, so the special state below can only come from the
    // space key.
    hero->changeAction(HeroState_Stand, Dir_Right, true);
    driver->pressKey(Key::KEY_SPACE);
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Special);
}

TEST_F(HudTest, ReleasingAKeyActsWhileAFingerStillHolds) {
    begin();
    driver->touchDown(1, Vec2(160, 80));
    driver->touchDown(2, Vec2(770, 70));
    driver->pressKey(Key::KEY_D);
    driver->pressKey(Key::KEY_J);
    pad.take();
    driver->releaseKey(Key::KEY_D);
    EXPECT_FALSE(HudLayer::m_bIsHeld);
    driver->releaseKey(Key::KEY_J);
    EXPECT_FALSE(HudLayer::m_bIsShooting);
    // Fingers 1 and 2 are still down, but a key release clears its flag regardless. "end S" shows
    // that the pad ends on its own while fire is still held.
    EXPECT_EQ(pad.take(), (Calls{"end S", "stop"}));
}

TEST_F(HudTest, TheSkillLessonBegunWhileQuarnsSkillCoolsCanStillEnd) {
    begin(Teach_Move);
    setStep(Teach_FirstKill);
    // The handler is called directly with no sender, so these tests depend on the event type
    // alone.
    hud->OnQNSkillPressed(nullptr, engine::Widget::TouchEventType::ENDED);  // cooling from here
    setStep(Teach_Skill);
    hud->ShowTeachLayer(Teach_Skill);
    // The lesson pauses the level, and with it the cool-down: it must not wait for either.
    hud->OnQNSkillPressed(nullptr, engine::Widget::TouchEventType::ENDED);
    EXPECT_EQ(GameWorld::shared()->getm_CurTeachIndex(), Teach_Over);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
}

TEST_F(HudTest, TheSkillLessonEndsWithQuarnsSkillAndTheTutorialIsOver) {
    begin(Teach_Move);
    setStep(Teach_Skill);
    hud->ShowTeachLayer(Teach_Skill);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStatePaused);
    EXPECT_FALSE(hud->getm_pVBSkill()->isTouchEnabled());
    EXPECT_TRUE(hud->getm_pQNSkill()->isVisible());
    // Neither a begin on one skill nor a move on the other may end the lesson. Only the ended
    // event on the QN skill does, and it also gives the VB button its touches back.
    hud->OnVBSkillPressed(nullptr, engine::Widget::TouchEventType::BEGAN);
    hud->OnQNSkillPressed(nullptr, engine::Widget::TouchEventType::MOVED);
    EXPECT_EQ(GameWorld::shared()->getm_CurTeachIndex(), Teach_Skill) << "only touch-ended acts";
    hud->OnQNSkillPressed(nullptr, engine::Widget::TouchEventType::ENDED);
    EXPECT_EQ(GameWorld::shared()->getm_CurTeachIndex(), Teach_Over);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
    EXPECT_TRUE(hud->getm_pVBSkill()->isTouchEnabled());
    EXPECT_FALSE(hud->getm_pTeachSkillNode()->isVisible());
    hud->OnQNSkillPressed(nullptr, engine::Widget::TouchEventType::ENDED);  // cooling: nothing
    EXPECT_FLOAT_EQ(hud->getQNSkillTimer()->getPercentage(), 100.f);
}
