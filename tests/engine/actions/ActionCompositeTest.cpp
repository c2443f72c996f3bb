/*
 * Runs sequences, spawns and repeats on nodes in a scene, one simulated frame at a time, and
 * checks what happened in which order and in which frame. Marks and probes write to the fixture's
 * shared log, where "a@12" means that mark a ran in frame 12. Default frames last 1/60 s, so 0.1 s
 * is six frames; tests about leftover time pass their own frame length. Node positions are read
 * between steps to show how far the running part has come.
 */
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

#include "ActionProbes.h"
#include "engine/base/Log.h"

using namespace engine;
using actiontest::ActionFixture;
using actiontest::Log;
using actiontest::ProbeAction;

namespace {

class ActionCompositeTest : public ActionFixture {
protected:
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    ProbeAction* probe(const char* name, float duration) { return ProbeAction::create(name, duration, &log); }
    // A CallFunc that logs "<text>@x=<x of node>".
    CallFunc* markX(const std::string& text, Node* node) {
        // Reads x when the mark runs, not when it is built, so the log shows what the steps before
        // it have done. The cast truncates: a move that stopped at 9.999 would log 9, so the
        // expected lines also demand exact end positions. The node is held as a bare pointer and
        // must still exist when the mark runs.
        return CallFunc::create([this, text, node] {
            log.push_back(text + "@x=" + std::to_string(static_cast<int>(node->getPositionX())));
        });
    }
};

}  // namespace

// The first move takes 12 frames and the second 18 more, so a and b share frame 12 while c and d
// share frame 30. Stopping after 11 frames shows that no mark runs early.
TEST_F(ActionCompositeTest, InstantsRunInTheFrameTheStepBeforeThemEnds) {
    Node* n = addNode();
    n->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(10.f, 0.f)), mark("a"), mark("b"),
                                  MoveBy::create(0.3f, Vec2(10.f, 0.f)), mark("c"), mark("d"), nullptr));
    stepFrames(11);
    EXPECT_TRUE(log.empty());
    stepFrames(1);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.f);
    stepFrames(18);
    EXPECT_EQ(log, (Log{"a@12", "b@12", "c@30", "d@30"}));
    EXPECT_EQ(n->getPositionX(), 20.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Everything fits in frame 1, yet each step sees the result of the one before: b reads the 5 left
// by the empty MoveBy, c the 1 set by the MoveTo inside the spawn.
TEST_F(ActionCompositeTest, ZeroLengthStepsRunAtOnceInOrder) {
    Node* n = addNode();
    n->runAction(Sequence::create(mark("a"), MoveBy::create(0.f, Vec2(5.f, 0.f)), markX("b", n),
                                  Spawn::create(MoveTo::create(0.f, Vec2(1.f, 1.f)), DelayTime::create(0.f)),
                                  markX("c", n)));
    stepFrames(1);
    EXPECT_EQ(log, (Log{"a@1", "b@x=5", "c@x=1"}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// The time a finished step did not use goes to the next step (or loop) in the same frame.
TEST_F(ActionCompositeTest, LeftoverTimeCarriesIntoTheNextStep) {
    auto move = [](float seconds, float dx) { return MoveBy::create(seconds, Vec2(dx, 0.f)); };
    struct Case {
        const char* name;
        std::function<Action*()> make;
        float dt;
        std::vector<float> xAfterEachFrame;
    };
    // In DelayThenMove the first 0.25 s frame spends 0.2 s on the delay and 0.05 s on the 0.1 s
    // move, giving x = 50. In RepeatInSequence a 0.3 s frame runs both loops (20) and half of the
    // 0.2 s move (50), giving 70. Repeat stops at 30 however many frames follow, while
    // RepeatForever gains 25 each frame.
    const Case cases[] = {
        {"DelayThenMove", [&] { return Sequence::create(DelayTime::create(0.2f), move(0.1f, 100.f)); }, 0.25f,
         {50.f, 100.f}},
        {"MoveThenMove", [&] { return Sequence::create(move(0.1f, 10.f), move(0.1f, 100.f)); }, 0.15f, {60.f, 110.f}},
        {"Repeat", [&] { return Repeat::create(move(0.1f, 10.f), 3); }, 0.25f, {25.f, 30.f, 30.f}},
        {"RepeatForever", [&] { return RepeatForever::create(move(0.1f, 10.f)); }, 0.25f, {25.f, 50.f, 75.f}},
        {"RepeatInSequence", [&] { return Sequence::create(Repeat::create(move(0.1f, 10.f), 2), move(0.2f, 100.f)); },
         0.3f, {70.f, 120.f}},
        {"NestedSequence", [&] {
             return Sequence::create(Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.1f)),
                                     move(0.2f, 100.f));
         }, 0.3f, {50.f, 100.f}},
        {"SpawnInSequence", [&] {
             return Sequence::create(Spawn::create(DelayTime::create(0.1f), move(0.2f, 10.f)), move(0.2f, 100.f));
         }, 0.3f, {60.f, 110.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->runAction(c.make());
        for (float x : c.xAfterEachFrame) {
            stepFrames(1, c.dt);
            EXPECT_NEAR(n->getPositionX(), x, 1e-3);
        }
        // The RepeatForever case is still running here, so its node leaves the scene before the
        // next case starts.
        n->removeFromParent();
    }
}

// The whole sequence needs 2.5 s and gets 100 s in one frame. No step may be skipped or merged:
// the repeat logs 11, 12 and 13 separately, and "end" waits for the spawn, whose length comes from
// its 2 s delay.
TEST_F(ActionCompositeTest, OneHugeStepRunsTheWholeSequenceInOrder) {
    Node* n = addNode();
    n->runAction(Sequence::create(
        mark("a"), MoveBy::create(0.2f, Vec2(10.f, 0.f)), markX("b", n),
        Repeat::create(Sequence::create(MoveBy::create(0.1f, Vec2(1.f, 0.f)), markX("r", n)), 3),
        Spawn::create(MoveTo::create(0.5f, Vec2(100.f, 100.f)), DelayTime::create(2.f)), markX("end", n)));
    stepFrames(1, 100.f);
    EXPECT_EQ(log, (Log{"a@1", "b@x=10", "r@x=11", "r@x=12", "r@x=13", "end@x=100"}));
    EXPECT_EQ(n->getPosition(), Vec2(100.f, 100.f));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// After 6 frames (0.1 s) the 0.2 s move is half done, x = 10, and the 0.5 s scale is a fifth of
// the way from 1 to 2. The move ends at frame 12, but the spawn keeps running through frame 29 and
// finishes in frame 30 with its longest part.
TEST_F(ActionCompositeTest, SpawnRunsSideBySideAndLastsTheLongest) {
    Node* n = addNode();
    Spawn* spawn = Spawn::create(MoveBy::create(0.2f, Vec2(20.f, 0.f)), ScaleTo::create(0.5f, 2.f), mark("c"));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    n->runAction(spawn);
    stepFrames(6);
    EXPECT_NEAR(n->getPositionX(), 10.f, 1e-3);
    EXPECT_NEAR(n->getScale(), 1.2f, 1e-5);
    stepFrames(6);
    EXPECT_EQ(n->getPositionX(), 20.f);
    stepFrames(17);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    stepFrames(1);
    EXPECT_EQ(n->getScale(), 2.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(log, (Log{"c@1"}));
}

// Inner actions start when their turn comes and stop once: when they end, or when the
// composite is stopped while they run.
TEST_F(ActionCompositeTest, InnerActionsStopOnceWhenDoneOrStoppedEarly) {
    using T = std::decay_t<decltype(*this)>;
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they get the fixture as an argument. T is the test's own
        // class because probe() is protected: a reference to the base fixture would not compile
        // here.
        std::function<Action*(T&)> make;
        int stopAfterFrames;  // -1: run to the end
        Log expected;
    };
    // A 0.1 s probe lasts 6 frames, so stopping after 3 catches the first one and after 9 the
    // second. With no frame at all nothing is logged, since inner actions start on the first step,
    // not in runAction(). In Nested, A ends at frame 3 and B's first loop at frame 9; frame 12
    // therefore stops the second B and C, and D never starts.
    const Case cases[] = {
        {"SequenceInFirst", [](T& t) { return Sequence::create(t.probe("A", 0.1f), t.probe("B", 0.1f)); }, 3,
         {"start:A", "stop:A"}},
        {"SequenceInSecond", [](T& t) { return Sequence::create(t.probe("A", 0.1f), t.probe("B", 0.1f)); }, 9,
         {"start:A", "stop:A", "start:B", "stop:B"}},
        {"SequenceToTheEnd", [](T& t) { return Sequence::create(t.probe("A", 0.1f), t.probe("B", 0.1f)); }, -1,
         {"start:A", "stop:A", "start:B", "stop:B"}},
        {"Spawn", [](T& t) { return Spawn::create(t.probe("A", 0.1f), t.probe("B", 0.3f)); }, 9,
         {"start:A", "start:B", "stop:A", "stop:B"}},
        {"SpawnToTheEnd", [](T& t) { return Spawn::create(t.probe("A", 0.1f), t.probe("B", 0.3f)); }, -1,
         {"start:A", "start:B", "stop:A", "stop:B"}},
        {"Repeat", [](T& t) { return Repeat::create(t.probe("A", 0.1f), 3); }, 9,
         {"start:A", "stop:A", "start:A", "stop:A"}},
        {"RepeatToTheEnd", [](T& t) { return Repeat::create(t.probe("A", 0.1f), 2); }, -1,
         {"start:A", "stop:A", "start:A", "stop:A"}},
        {"RepeatForever", [](T& t) { return RepeatForever::create(t.probe("A", 0.1f)); }, 3, {"start:A", "stop:A"}},
        {"Ease", [](T& t) { return EaseSineIn::create(t.probe("A", 0.2f)); }, 3, {"start:A", "stop:A"}},
        {"StoppedBeforeTheFirstStep", [](T& t) { return Sequence::create(t.probe("A", 0.1f), t.probe("B", 0.1f)); },
         0, {}},
        {"Nested", [](T& t) {
             return Sequence::create(t.probe("A", 0.05f),
                                     Spawn::create(Repeat::create(t.probe("B", 0.1f), 2), t.probe("C", 0.3f)),
                                     t.probe("D", 0.1f));
         }, 12, {"start:A", "stop:A", "start:B", "start:C", "stop:B", "start:B", "stop:B", "stop:C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Node* n = addNode();
        n->runAction(c.make(*this));
        if (c.stopAfterFrames < 0) {
            // Sixty frames are 1 s, well past the longest of these cases (0.3 s).
            stepFrames(60);
        } else {
            stepFrames(c.stopAfterFrames);
            n->stopAllActions();
        }
        n->removeFromParent();  // a second chance to stop anything twice
        stepFrames(1);
        EXPECT_EQ(log, c.expected);
    }
}

// A null inside a list is logged and skipped, leaving 0.1 + 0.2 = 0.3 s, but a null closing an
// argument list is only its end mark and logs nothing. An empty sequence and a repeat of zero
// times are valid and take one frame each, without running "never". The frame count goes on across
// the three runs, so a lands in frame 3.
TEST_F(ActionCompositeTest, BadListsAreLoggedAndSkipped) {
    LogCapture capture;
    Sequence* seq = Sequence::create({DelayTime::create(0.1f), nullptr, DelayTime::create(0.2f)});
    ASSERT_NE(seq, nullptr);
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.3f);
    EXPECT_TRUE(capture.contains("Sequence: null action at position 1 skipped"));
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_TRUE(capture.contains("Repeat: no action to repeat"));
    capture.clear();
    Sequence* empty = Sequence::create(std::vector<FiniteTimeAction*>{});
    EXPECT_EQ(framesToFinish(empty), 1);
    EXPECT_EQ(framesToFinish(Repeat::create(mark("never"), 0)), 1);
    EXPECT_EQ(framesToFinish(Sequence::create(mark("a"), nullptr)), 1);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(log, (Log{"a@3"}));
}
