/*
 * Checks single actions from outside: what state they leave a node in, what they show on the way,
 * and in which frame they end. Most tests are tables: a case holds a starting look, a function
 * that builds the action, and the expected result, and a loop applies the look, runs the action
 * for some frames and compares. Frames last 1/60 s, so the usual 0.5 s action takes 30. The last
 * tests cover rejected arguments and an action stopped halfway.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ActionProbes.h"
#include "engine/base/Log.h"

using namespace engine;
using actiontest::ActionFixture;

namespace {

// What a renderer would read of a node.
struct Look {
    Vec2 position;
    float scaleX = 1.f, scaleY = 1.f;
    float rotation = 0.f;
    // Wider than the node's uint8_t, so apply() narrows it; the cases keep to 0..255.
    int opacity = 255;
    Color3B color = Color3B::WHITE;
    bool visible = true;
};

Look lookOf(const Node* n) {
    // Filled by position: the order must follow the fields of Look, and a new field belongs here,
    // in apply() and in expectLook().
    return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(),
            n->getOpacity(),  n->getColor(),  n->isVisible()};
}

// Sets each field of the look, so a case doesn't depend on the defaults of a new node.
void apply(Node* n, const Look& l) {
    n->setPosition(l.position);
    n->setScale(l.scaleX, l.scaleY);
    n->setRotation(l.rotation);
    n->setOpacity(static_cast<uint8_t>(l.opacity));
    n->setColor(l.color);
    n->setVisible(l.visible);
}

void expectLook(const Node* n, const Look& want) {
    // Positions, scales and angles allow for float error. Opacity, colour and visibility must
    // match exactly, which makes the rounding of fades and tints part of the test.
    Look got = lookOf(n);
    EXPECT_NEAR(got.position.x, want.position.x, 1e-3);
    EXPECT_NEAR(got.position.y, want.position.y, 1e-3);
    EXPECT_NEAR(got.scaleX, want.scaleX, 1e-5);
    EXPECT_NEAR(got.scaleY, want.scaleY, 1e-5);
    EXPECT_NEAR(got.rotation, want.rotation, 1e-3);
    EXPECT_EQ(got.opacity, want.opacity);
    EXPECT_EQ(got.color, want.color);
    EXPECT_EQ(got.visible, want.visible);
}

Look at(float x, float y) {
    Look l;
    l.position = Vec2(x, y);
    return l;
}

// Changes its own copy, so a shared look such as origin can be the base of many cases.
template <class F>
Look with(Look l, F change) {
    change(l);
    return l;
}

class ActionIntervalTest : public ActionFixture {};

}  // namespace

// Frame 15 is half of the move: 10 + 50 = 60. At frame 30 the move ends exactly on its target with
// no time left over, so opacity is still 255; the fade then takes the last 15 frames.
TEST_F(ActionIntervalTest, MoveThenFadeOut) {
    Node* sprite = Node::create();
    sprite->setPosition(10.f, 20.f);
    scene->addChild(sprite);
    sprite->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(110.f, 20.f)), FadeOut::create(0.25f)));
    stepFrames(15);
    EXPECT_NEAR(sprite->getPositionX(), 60.f, 1e-3);
    stepFrames(15);
    EXPECT_EQ(sprite->getPosition(), Vec2(110.f, 20.f));
    EXPECT_EQ(sprite->getOpacity(), 255);
    stepFrames(15);
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// Every action and its clone, run for 0.5 s from the same start, end in the same state.
TEST_F(ActionIntervalTest, EachActionAndItsCloneReachTheEndState) {
    // The third point is the end of the curve, the first two pull it. BezierBy counts them from
    // the start, so from (10, 10) it ends at (110, 10), while BezierTo ends at (100, 0) itself.
    const BezierConfig curve{Vec2(0.f, 100.f), Vec2(100.f, 100.f), Vec2(100.f, 0.f)};
    struct Case {
        const char* name;
        Look start;
        std::function<Action*()> make;
        Look end;
    };
    const Look origin;
    const Look hidden = with(origin, [](Look& l) { l.visible = false; });
    // RotateTo from 350 must end on the 10 it was given, not on 370. TintBy limits each channel by
    // itself: 100 - 300 becomes 0, 250 + 20 becomes 255, and 7 stays. ScaleBy multiplies, 1.5 · 2
    // = 3, and RotateBy may leave a negative angle, 30 - 90 = -60. Blink has to leave the node as
    // visible or hidden as it was.
    const Case cases[] = {
        {"MoveBy", at(10, 20), [] { return MoveBy::create(0.5f, Vec2(30.f, 40.f)); }, at(40, 60)},
        {"MoveTo", at(10, 20), [] { return MoveTo::create(0.5f, Vec2(-5.f, 7.f)); }, at(-5, 7)},
        {"ScaleTo", origin, [] { return ScaleTo::create(0.5f, 2.f, 3.f); },
         with(origin, [](Look& l) { l.scaleX = 2.f; l.scaleY = 3.f; })},
        {"ScaleBy", with(origin, [](Look& l) { l.scaleX = l.scaleY = 1.5f; }),
         [] { return ScaleBy::create(0.5f, 2.f); }, with(origin, [](Look& l) { l.scaleX = l.scaleY = 3.f; })},
        {"RotateTo", with(origin, [](Look& l) { l.rotation = 350.f; }), [] { return RotateTo::create(0.5f, 10.f); },
         with(origin, [](Look& l) { l.rotation = 10.f; })},
        {"RotateBy", with(origin, [](Look& l) { l.rotation = 30.f; }), [] { return RotateBy::create(0.5f, -90.f); },
         with(origin, [](Look& l) { l.rotation = -60.f; })},
        {"FadeTo", origin, [] { return FadeTo::create(0.5f, 100); }, with(origin, [](Look& l) { l.opacity = 100; })},
        {"FadeIn", with(origin, [](Look& l) { l.opacity = 0; }), [] { return FadeIn::create(0.5f); }, origin},
        {"FadeOut", origin, [] { return FadeOut::create(0.5f); }, with(origin, [](Look& l) { l.opacity = 0; })},
        {"TintTo", origin, [] { return TintTo::create(0.5f, 10, 20, 30); },
         with(origin, [](Look& l) { l.color = Color3B(10, 20, 30); })},
        {"TintByStaysInRange", with(origin, [](Look& l) { l.color = Color3B(100, 250, 7); }),
         [] { return TintBy::create(0.5f, -300, 20, 0); }, with(origin, [](Look& l) { l.color = Color3B(0, 255, 7); })},
        {"JumpBy", at(5, 5), [] { return JumpBy::create(0.5f, Vec2(100.f, 0.f), 50.f, 2); }, at(105, 5)},
        {"JumpTo", at(5, 5), [] { return JumpTo::create(0.5f, Vec2(7.f, 8.f), 30.f, 3); }, at(7, 8)},
        {"BezierBy", at(10, 10), [curve] { return BezierBy::create(0.5f, curve); }, at(110, 10)},
        {"BezierTo", at(10, 10), [curve] { return BezierTo::create(0.5f, curve); }, at(100, 0)},
        {"BlinkKeepsVisible", origin, [] { return Blink::create(0.5f, 3); }, origin},
        {"BlinkKeepsHidden", hidden, [] { return Blink::create(0.5f, 3); }, hidden},
        {"DelayTime", at(1, 2), [] { return DelayTime::create(0.5f); }, at(1, 2)},
        {"Place", origin, [] { return Place::create(Vec2(3.f, 4.f)); }, at(3, 4)},
        {"Show", hidden, [] { return Show::create(); }, origin},
        {"Hide", origin, [] { return Hide::create(); }, hidden},
        {"Sequence", origin,
         [] { return Sequence::create(MoveBy::create(0.2f, Vec2(10.f, 0.f)), RotateBy::create(0.3f, 45.f)); },
         with(at(10, 0), [](Look& l) { l.rotation = 45.f; })},
        {"Spawn", origin,
         [] { return Spawn::create(MoveBy::create(0.2f, Vec2(10.f, 0.f)), FadeTo::create(0.5f, 9)); },
         with(at(10, 0), [](Look& l) { l.opacity = 9; })},
        {"Repeat", origin, [] { return Repeat::create(MoveBy::create(0.1f, Vec2(1.f, 2.f)), 5); }, at(5, 10)},
        {"EaseIn", origin, [] { return EaseIn::create(MoveBy::create(0.5f, Vec2(8.f, 0.f)), 3.f); }, at(8, 0)},
        {"EaseSineInOut", origin, [] { return EaseSineInOut::create(ScaleTo::create(0.5f, 4.f)); },
         with(origin, [](Look& l) { l.scaleX = l.scaleY = 4.f; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Action* original = c.make();
        // Cloned before either one runs, and each gets a node of its own, so a clone that shared
        // progress with the original or lost a parameter would miss the end state.
        Action* copy = original->clone();
        ASSERT_NE(copy, nullptr);
        Node* a = Node::create();
        Node* b = Node::create();
        for (Node* n : {a, b}) {
            apply(n, c.start);
            scene->addChild(n);
        }
        a->runAction(original);
        b->runAction(copy);
        // 0.5 s, the length of the longest cases; the instant ones are done after the first of
        // these frames.
        stepFrames(30);
        expectLook(a, c.end);
        expectLook(b, c.end);
        // The counts can't be negative, so a sum of 0 means that both have finished.
        EXPECT_EQ(a->getNumberOfRunningActions() + b->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionIntervalTest, MidwayValuesFollowTheirPaths) {
    const BezierConfig curve{Vec2(0.f, 100.f), Vec2(100.f, 100.f), Vec2(100.f, 0.f)};
    struct Case {
        const char* name;
        Look start;
        std::function<Action*()> make;
        int frames;  // of 30
        Look expected;
    };
    const Look origin;
    // RotateTo goes the short way and doesn't wrap on its path: 350 to 10 passes 360, and from
    // 730, which is 10 past two turns, it goes back 10 and is at 725 halfway. Half of 255 is 127.5
    // and rounds to 128. JumpSecondPeak at 22/30 is 0.4667 into its second hop: 50 · 4 · 0.4667 ·
    // 0.5333 = 49.78 of height, plus 29.33 of the 40 rise, gives y = 79.11.
    const Case cases[] = {
        {"MoveBy", origin, [] { return MoveBy::create(0.5f, Vec2(30.f, 40.f)); }, 15, at(15, 20)},
        {"RotateToCrossesZero", with(origin, [](Look& l) { l.rotation = 350.f; }),
         [] { return RotateTo::create(0.5f, 10.f); }, 15, with(origin, [](Look& l) { l.rotation = 360.f; })},
        {"RotateToBackwards", with(origin, [](Look& l) { l.rotation = 10.f; }),
         [] { return RotateTo::create(0.5f, 350.f); }, 15, origin},
        {"RotateToFromManyTurns", with(origin, [](Look& l) { l.rotation = 730.f; }),
         [] { return RotateTo::create(0.5f, 0.f); }, 15, with(origin, [](Look& l) { l.rotation = 725.f; })},
        {"JumpPeak", origin, [] { return JumpBy::create(0.5f, Vec2(100.f, 0.f), 50.f, 1); }, 15, at(50, 50)},
        {"JumpBetweenHops", origin, [] { return JumpBy::create(0.5f, Vec2(100.f, 0.f), 50.f, 2); }, 15, at(50, 0)},
        {"JumpSecondPeak", origin, [] { return JumpBy::create(0.5f, Vec2(100.f, 40.f), 50.f, 2); }, 22,
         at(73.3333f, 79.1111f)},
        {"BezierTo", origin, [curve] { return BezierTo::create(0.5f, curve); }, 15, at(50, 75)},
        {"FadeRoundsToNearest", origin, [] { return FadeOut::create(0.5f); }, 15,
         with(origin, [](Look& l) { l.opacity = 128; })},
        {"Tint", with(origin, [](Look& l) { l.color = Color3B::BLACK; }), [] { return TintTo::create(0.5f, 255, 255, 255); },
         15, with(origin, [](Look& l) { l.color = Color3B(128, 128, 128); })},
        {"BlinkHiddenFirst", origin, [] { return Blink::create(0.5f, 1); }, 7,
         with(origin, [](Look& l) { l.visible = false; })},
        {"BlinkShownSecond", origin, [] { return Blink::create(0.5f, 1); }, 20, origin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        apply(n, c.start);
        scene->addChild(n);
        n->runAction(c.make());
        stepFrames(c.frames);
        expectLook(n, c.expected);
        n->removeFromParent();
    }
}

// Relative moves running together must each add their own change to the node's current position.
// If one wrote its start plus its progress, it would wipe out the others. The jump has no height,
// so it adds a plain 10 over 15 frames, and the curve adds 5: y = 15.
TEST_F(ActionIntervalTest, TwoRelativeMovesOnOneNodeAddUp) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(0.5f, Vec2(100.f, 0.f)));
    n->runAction(JumpBy::create(0.25f, Vec2(0.f, 10.f), 0.f, 1));
    n->runAction(BezierBy::create(0.5f, {Vec2(), Vec2(), Vec2(0.f, 5.f)}));
    stepFrames(30);
    EXPECT_NEAR(n->getPositionX(), 100.f, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 15.f, 1e-3);
}

// At 1/60 s: the first step counts its dt, and added-up float frames never make an action
// end a frame early or late.
TEST_F(ActionIntervalTest, FinishesOnTheExactFrame) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        // Counted from 1: an action done within its first step gives 1.
        int frame;
    };
    // The length in seconds times 60, rounded up: 0.04 s is 2.4 frames and ends in the third.
    // Instants and zero lengths take no time of their own but still need one frame to run.
    // Delay600 adds up 36000 float steps and TenTenths passes through ten joints, the places where
    // small errors would shift the end by a frame.
    const Case cases[] = {
        {"Move0.2", [] { return MoveBy::create(0.2f, Vec2(1.f, 0.f)); }, 12},
        {"Move0.3", [] { return MoveBy::create(0.3f, Vec2(1.f, 0.f)); }, 18},
        {"Fade0.04", [] { return FadeOut::create(0.04f); }, 3},
        {"Delay0.5", [] { return DelayTime::create(0.5f); }, 30},
        {"Delay10", [] { return DelayTime::create(10.f); }, 600},
        {"Delay600", [] { return DelayTime::create(600.f); }, 36000},
        {"ZeroMove", [] { return MoveTo::create(0.f, Vec2(5.f, 5.f)); }, 1},
        {"Instant", [] { return Place::create(Vec2(5.f, 5.f)); }, 1},
        {"SequenceWithInstant", [] {
             return Sequence::create(DelayTime::create(0.2f), Hide::create(), DelayTime::create(0.3f));
         }, 30},
        {"TenTenths", [] {
             std::vector<FiniteTimeAction*> steps;
             for (int i = 0; i < 10; ++i) steps.push_back(MoveBy::create(0.1f, Vec2(1.f, 0.f)));
             return Sequence::create(steps);
         }, 60},
        {"Repeat", [] { return Repeat::create(DelayTime::create(0.1f), 5); }, 30},
        {"RepeatOfInstants", [] { return Repeat::create(Show::create(), 4); }, 1},
        {"NestedRepeat", [] {
             // Six loops of 0.05 s make 0.3 s, and 0.2 s more gives 30 frames; the Show in each
             // loop costs nothing.
             return Sequence::create(Repeat::create(Sequence::create(DelayTime::create(0.05f), Show::create()), 6),
                                     DelayTime::create(0.2f));
         }, 30},
        {"Spawn", [] { return Spawn::create(DelayTime::create(0.2f), FadeOut::create(0.5f)); }, 30},
        {"Ease", [] { return EaseInOut::create(MoveBy::create(0.3f, Vec2(1.f, 0.f)), 2.f); }, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(framesToFinish(c.make()), c.frame);
    }
}

// A bad number is logged and replaced, so create() still gives a usable action: duration 0, which
// ends in one frame, or rate 1, which leaves time unbent. A missing inner action has no such
// substitute, and there create() returns null.
TEST_F(ActionIntervalTest, BadDurationsAndRatesAreLoggedAndMadeSafe) {
    LogCapture capture;
    MoveBy* negative = MoveBy::create(-1.f, Vec2(4.f, 0.f));
    // NaN needs its own case because each ordered comparison with it is false, so a plain "below
    // zero" test would let it through.
    MoveBy* nan = MoveBy::create(std::nanf(""), Vec2(4.f, 0.f));
    EXPECT_EQ(negative->getDuration(), 0.f);
    EXPECT_EQ(nan->getDuration(), 0.f);
    EXPECT_TRUE(capture.contains("ActionInterval: duration -1.000000 out of range, using 0"));
    EXPECT_EQ(framesToFinish(nan), 1);

    EaseIn* ease = EaseIn::create(MoveBy::create(1.f, Vec2(4.f, 0.f)), 0.f);
    EXPECT_EQ(ease->getRate(), 1.f);
    EXPECT_TRUE(capture.contains("ease: rate 0.000000 out of range, using 1"));
    EXPECT_EQ(EaseOut::create(nullptr, 2.f), nullptr);
    EXPECT_TRUE(capture.contains("EaseOut: no action to ease"));
}

// Two blinks in 1 s take 30 frames each, hidden for the first 15 and shown for the next 15. At
// frame 20 even the node that began hidden is shown, and at frame 35 both are hidden. Stopping
// there must bring back the visibility from before the action, not keep the current phase.
TEST_F(ActionIntervalTest, BlinkStoppedEarlyPutsBackTheVisibilityItFound) {
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        Node* n = Node::create();
        n->setVisible(visible);
        scene->addChild(n);
        n->runAction(Blink::create(1.f, 2));
        stepFrames(20);  // second half of the first blink: shown
        EXPECT_TRUE(n->isVisible());
        stepFrames(15);  // first half of the second: hidden
        EXPECT_FALSE(n->isVisible());
        n->stopAllActions();
        EXPECT_EQ(n->isVisible(), visible);
    }
}
