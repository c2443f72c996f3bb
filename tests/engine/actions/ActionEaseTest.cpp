/*
 * Checks how eases bend time for the action they wrap. Each frame the ease turns its own progress
 * into an eased value and passes that to the inner action, so a probe recording its last t shows
 * the curve directly. A second test wraps a whole sequence, whose steps must then begin and end on
 * eased time rather than real time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ActionProbes.h"

using namespace engine;
using actiontest::ActionFixture;
using actiontest::Log;
using actiontest::ProbeAction;

namespace {
class ActionEaseTest : public ActionFixture {};
}  // namespace

// A 1 s probe under each ease, stepped by 0.25 s: the t the probe gets at each quarter.
TEST_F(ActionEaseTest, PassesEasedTimeToTheInnerAction) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        std::vector<float> eased;  // at t = 0.25, 0.5, 0.75, 1
    };
    // At t = 0.25, EaseIn with rate 2 gives 0.25² = 0.0625 and EaseOut the square root, 0.5.
    // EaseInOut works on each half: (2 · 0.25)² / 2 = 0.125. In EaseOfEase the outer root is
    // squared again inside, so t comes out unchanged.
    const Case cases[] = {
        {"EaseIn2", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, {0.0625f, 0.25f, 0.5625f, 1.f}},
        {"EaseOut2", [](ActionInterval* a) { return EaseOut::create(a, 2.f); }, {0.5f, 0.70711f, 0.86603f, 1.f}},
        {"EaseInOut2", [](ActionInterval* a) { return EaseInOut::create(a, 2.f); }, {0.125f, 0.5f, 0.875f, 1.f}},
        {"EaseInOut3", [](ActionInterval* a) { return EaseInOut::create(a, 3.f); }, {0.0625f, 0.5f, 0.9375f, 1.f}},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, {0.07612f, 0.29289f, 0.61732f, 1.f}},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, {0.38268f, 0.70711f, 0.92388f, 1.f}},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); },
         {0.14645f, 0.5f, 0.85355f, 1.f}},
        {"EaseOfEase", [](ActionInterval* a) { return EaseOut::create(EaseIn::create(a, 2.f), 2.f); },
         {0.25f, 0.5f, 0.75f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeAction* probe = ProbeAction::create("P", 1.f, &log);
        // Holds the probe for reading lastT after the last step, when the finished ease may have
        // let go of it; the release() below balances this.
        probe->retain();
        ActionInterval* ease = c.wrap(probe);
        ASSERT_NE(ease, nullptr);
        EXPECT_FLOAT_EQ(ease->getDuration(), 1.f);
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(ease);
        for (float want : c.eased) {
            stepFrames(1, 0.25f);
            EXPECT_NEAR(probe->lastT, want, 1e-5);
        }
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        probe->release();
    }
}

TEST_F(ActionEaseTest, EasedSequenceRunsItsStepsOnEasedTime) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(EaseIn::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(10.f, 0.f)), mark("half"), MoveBy::create(0.5f, Vec2(0.f, 10.f))),
        2.f));
    // A quarter of the 1 s sequence is half of its first move, so x is 5 and the mark has not been
    // reached.
    stepFrames(1, 0.5f);  // eased time 0.25
    EXPECT_NEAR(n->getPositionX(), 5.f, 1e-4);
    EXPECT_TRUE(log.empty());
    // 0.5625 is 0.0625 s into the second 0.5 s move, an eighth of it, so y = 1.25.
    stepFrames(1, 0.25f);  // eased time 0.5625
    EXPECT_EQ(log, (Log{"half@2"}));
    EXPECT_NEAR(n->getPositionY(), 1.25f, 1e-4);
    stepFrames(1, 0.25f);
    EXPECT_EQ(n->getPosition(), Vec2(10.f, 10.f));
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}
