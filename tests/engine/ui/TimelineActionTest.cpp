/*
 * Plays layout timelines step by step and compares what their callbacks report with the exact step
 * expected. The fixture builds a layout, runs a timeline on its root and collects events and
 * last-frame calls as strings in one shared record, each stamped with the step counter. A timeline
 * on a node stays idle until play is called, and the first step after that shows the start frame
 * rather than the one after it. A second group at the end follows one shot's layout from looped
 * flight to impact and removal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TimelineAction.h"
#include "UiFixture.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// timeline.csb: frames 0 to 10 at 60 per second; "animation0" 0-4, "animation1" 5-10; events
// "start" (0, root), "hit" (3, a), "second" (3, a/b), "lost" (7, a node the layout lacks),
// "end" (10, root).
class TimelineTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        // The base goes first: it sets the resource root that the layout file is looked up under.
        UiFixture::SetUp();
        root = LayoutReader::createNode("timeline.csb");
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        timeline = makeTimeline("timeline.csb", "");
        root->runAction(timeline);
    }

    // A timeline of `file` whose callbacks append "<step>:<event>@<node>" and "<step>:last",
    // each with `label` in front.
    TimelineAction* makeTimeline(const char* file, const std::string& label) {
        TimelineAction* t = LayoutReader::createTimeline(file);
        EXPECT_NE(t, nullptr);
        // The label is copied into the callback because the parameter is a reference that may be
        // gone by the time an event fires. The step is read through the fixture when the event
        // fires, not when the callback is made.
        t->setFrameEventCallback([this, label](const FrameEvent& e) {
            record.push_back(label + std::to_string(step) + ":" + e.name + "@" + e.node->getName());
        });
        t->setLastFrameCallback([this, label] { record.push_back(label + std::to_string(step) + ":last"); });
        return t;
    }

    // Steps one frame at a time, raising the counter before each step, so that records count from
    // 1. A single stepFrames(count) would stamp everything it fires with the same number.
    void frames(int count, float dt = testsupport::kFrame) {
        for (int i = 0; i < count; ++i) {
            ++step;
            stepFrames(1, dt);
        }
    }

    Node* root = nullptr;
    TimelineAction* timeline = nullptr;  // weak: the root runs it
    int step = 0;
    Strings record;
};

TEST_F(TimelineTest, PlayOnceFiresEventsAndLastFrameAtExactFrames) {
    LogCapture logs;
    timeline->play(0, false);
    // Frame 10 comes in step 11; the three further steps show that nothing fires after the end.
    frames(14);
    // Frame n is reached in step n + 1; two events of one frame come in file order.
    EXPECT_EQ(record, (Strings{"1:start@effect", "4:hit@a", "4:second@b", "11:end@effect", "11:last"}));
    EXPECT_TRUE(logs.contains("'ghost'")) << "the event on a missing node is skipped with a log line";
}

TEST_F(TimelineTest, PlayOnceStopsOnItsLastFrame) {
    timeline->play(0, false);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    frames(11);
    EXPECT_FALSE(timeline->isPlaying());
    frames(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_FLOAT_EQ(findChildByPath(root, "a")->getPositionX(), 100.f) << "the last frame stays shown";
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u) << "kept on its node, to be played again";

    // The record is emptied but the step counter runs on: 11 + 30 + 3 steps have passed, so the
    // replay's first step is number 45.
    record.clear();
    timeline->resume();  // a finished play does not come back
    frames(3);
    EXPECT_TRUE(record.empty());
    timeline->play(0, false);
    frames(1);
    EXPECT_EQ(record, Strings{"45:start@effect"});
}

TEST_F(TimelineTest, LoopWrapsToTheStartOneFrameAfterTheEnd) {
    ASSERT_TRUE(timeline->play("animation0", true));
    // Two full passes of five steps and the first step of a third.
    frames(11);
    // Frames 0..4 then 0 again: a pass lasts five steps and ends with the last-frame call.
    EXPECT_EQ(record, (Strings{"1:start@effect", "4:hit@a", "4:second@b", "5:last", "6:start@effect",
                               "9:hit@a", "9:second@b", "10:last", "11:start@effect"}));
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, NamedAnimationPlaysOnlyItsRange) {
    ASSERT_TRUE(timeline->play("animation1", false));
    EXPECT_EQ(timeline->getStartFrame(), 5);
    EXPECT_EQ(timeline->getEndFrame(), 10);
    // Step 1 shows frame 5, so frame 10 comes in step 6. The event on frame 7 has no node and
    // leaves no record.
    frames(8);
    EXPECT_EQ(record, (Strings{"6:end@effect", "6:last"}));

    LogCapture logs;
    record.clear();
    EXPECT_FALSE(timeline->play("nope", true));
    EXPECT_TRUE(logs.contains("no animation 'nope'"));
    // Already false, since the play ended in step 6; the refused name doesn't start it again.
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 10) << "an unknown name changes nothing";
}

TEST_F(TimelineTest, PauseAllRunningActionsHoldsTimelines) {
    timeline->play(0, false);
    frames(2);  // frames 0 and 1
    // The returned list names the nodes that were held, and the same list is needed to let them go
    // again.
    std::vector<RefPtr<Node>> paused = Director::getInstance()->getActionManager()->pauseAllRunningActions();
    frames(20);
    EXPECT_EQ(record, Strings{"1:start@effect"});
    EXPECT_EQ(timeline->getCurrentFrame(), 1);
    EXPECT_TRUE(timeline->isPlaying()) << "held by its node, not paused itself";

    Director::getInstance()->getActionManager()->resumeTargets(paused);
    // The 20 held steps count in the stamps but not in the play: step 23 shows frame 2 and step 24
    // shows frame 3.
    frames(2);
    EXPECT_EQ(record, (Strings{"1:start@effect", "24:hit@a", "24:second@b"}));
}

TEST_F(TimelineTest, PauseAndResumeKeepTheFrame) {
    timeline->play(0, false);
    frames(3);
    timeline->pause();
    EXPECT_FALSE(timeline->isPlaying());
    // These steps bring the counter to 13 while the timeline stays on frame 2, so frame 3 is shown
    // in step 14.
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 2);
    timeline->resume();
    EXPECT_TRUE(timeline->isPlaying());
    frames(1);
    EXPECT_EQ(record, (Strings{"1:start@effect", "14:hit@a", "14:second@b"}));
}

TEST_F(TimelineTest, PlaySetBeforeRunningStartsWithTheFirstStep) {
    TimelineAction* second = makeTimeline("timeline.csb", "B");
    RefPtr<TimelineAction> keep(second);  // nothing else holds it until it runs
    // Start and end are the same frame, so the one step that shows it fires its events and then
    // the last-frame call.
    second->play(3, 3, false);
    // Steps before the timeline has a node don't use up the play: its first frame comes in step 6,
    // not step 1.
    frames(5);
    root->runAction(second);
    frames(2);
    EXPECT_EQ(record, (Strings{"B6:hit@a", "B6:second@b", "B6:last"}));
}

TEST_F(TimelineTest, TimelinesSideBySideOnOneNode) {
    TimelineAction* other = makeTimeline("timeline.csb", "B");
    root->runAction(other);
    timeline->play("animation0", true);
    // Frame 9 is shown in step 1 and the end frame 10 in step 2. Each timeline keeps its own range
    // and state, so the other one goes on looping.
    other->play(9, false);
    frames(3);
    EXPECT_EQ(record, (Strings{"1:start@effect", "B2:end@effect", "B2:last"}));
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_FALSE(other->isPlaying());
}

TEST_F(TimelineTest, CloneSharesTheFileAndCallbacksButNotThePlay) {
    // Frame 4 carries no event, so the original adds nothing to the record when both are stepped
    // below.
    timeline->play(4, false);
    TimelineAction* copy = timeline->clone();
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->getCurrentFrame(), 0);
    EXPECT_EQ(copy->getLength(), 10);
    EXPECT_TRUE(copy->hasAnimation("animation1"));
    Node* other = LayoutReader::createNode("timeline.csb");
    // Root events report the node the timeline runs on, so this name tells the copy's records from
    // the original's.
    other->setName("copy");
    scene->addChild(other);
    other->runAction(copy);
    copy->play(0, 0, false);
    frames(1);
    EXPECT_EQ(record, (Strings{"1:start@copy", "1:last"}));
}

TEST_F(TimelineTest, KeyframesTweenHoldAndWaitForTheirFirstKey) {
    Node* a = findChildByPath(root, "a");
    Node* b = findChildByPath(root, "a/b");
    // Hidden by hand so that a track which wrote a value before its first key would show up in the
    // sample of frame 1.
    b->setVisible(false);
    timeline->play(0, false);
    struct Sample {
        float x, rotation;
        bool bVisible;
        int bOpacity;
        float bScaleX, bScaleY;
    };
    std::vector<Sample> seen;
    for (int i = 0; i < 11; ++i) {
        frames(1);
        // Step i + 1 shows frame i, so the index into the samples is the frame number.
        seen.push_back({a->getPositionX(), a->getRotation(), b->isVisible(), b->getOpacity(), b->getScaleX(),
                        b->getScaleY()});
    }
    // x runs evenly from 0 to 100 over frames 0 to 10, which gives 30 at frame 3.
    EXPECT_FLOAT_EQ(seen[3].x, 30.f);
    EXPECT_FALSE(seen[1].bVisible) << "frame 1 lies before the track's first key";
    EXPECT_TRUE(seen[2].bVisible);
    EXPECT_FALSE(seen[5].bVisible);
    EXPECT_FLOAT_EQ(seen[3].rotation, 0.f) << "a key without tween holds its value";
    EXPECT_FLOAT_EQ(seen[4].rotation, 90.f);
    EXPECT_EQ(seen[4].bOpacity, 255) << "the opacity track starts at frame 5";
    EXPECT_EQ(seen[10].bOpacity, 0);
    EXPECT_FLOAT_EQ(seen[5].bScaleX, 2.f);
    EXPECT_FLOAT_EQ(seen[10].bScaleX, 3.f);
    EXPECT_FLOAT_EQ(seen[10].bScaleY, 2.f);
}

TEST_F(TimelineTest, FrameRateBelowTheEngineRateTakesTwoStepsAFrame) {
    Node* slow = LayoutReader::createNode("slow.csb");
    scene->addChild(slow);
    TimelineAction* t = makeTimeline("slow.csb", "S");
    slow->runAction(t);
    t->play(0, false);
    frames(10);
    // With two steps a frame, frame n is first shown in step 2n + 1: step 5 is frame 2 and step 9
    // is frame 4.
    EXPECT_EQ(record, (Strings{"S5:mid@slow", "S9:last"}));
}

TEST_F(TimelineTest, LongStepFiresEachFrameItPassesOnce) {
    timeline->play(0, false);
    frames(1);
    frames(1, 1.f);  // 60 frames at once: to the end of a play once
    EXPECT_EQ(record, (Strings{"1:start@effect", "2:hit@a", "2:second@b", "2:end@effect", "2:last"}));

    record.clear();
    timeline->play("animation0", true);
    frames(1);
    // 100 seconds are 6000 frames, a whole number of five-frame passes, so the play lands on frame
    // 0 again. What fires is the rest of one pass, its last-frame call and the start of the next.
    frames(1, 100.f);  // many loops: only the last whole loop is played, up to where it stands
    EXPECT_EQ(record, (Strings{"3:start@effect", "4:hit@a", "4:second@b", "4:last", "4:start@effect"}));
}

TEST_F(TimelineTest, FramesOutsideTheTimelineAreClampedWithALogLine) {
    LogCapture logs;
    timeline->play(-5, 99, false);
    EXPECT_TRUE(logs.contains("outside 0 to 10"));
    EXPECT_EQ(timeline->getStartFrame(), 0);
    EXPECT_EQ(timeline->getEndFrame(), 10);
    // The end is raised to the start, leaving a loop of the single frame 8, so each step completes
    // a pass and makes the last-frame call.
    timeline->play(8, 2, true);
    EXPECT_TRUE(logs.contains("before start frame"));
    EXPECT_EQ(timeline->getEndFrame(), 8);
    frames(2);
    EXPECT_EQ(record, (Strings{"1:last", "2:last"}));
}

TEST_F(TimelineTest, MissingEventNodeIsLoggedOncePerTimeline) {
    LogCapture logs;
    timeline->play(7, 7, true);
    frames(5);
    int lines = 0;
    // The comparison adds 1 for each line that mentions the node, so the sum counts the log lines.
    for (const std::string& line : logs.engineTexts()) lines += line.find("'ghost'") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(record.size(), 5u) << "only the last-frame calls: the event has no node to carry it";
}

TEST_F(TimelineTest, CallbacksMayReplayStopOrRemoveEverything) {
    // The last frame plays the timeline again: the new play shows its start frame next step.
    timeline->setLastFrameCallback([this] {
        record.push_back(std::to_string(step) + ":last");
        // The size is read after the push: 2 entries after the first end, so it replays, and 4
        // after the second, so it stops. The new play shows frame 9 in step 3 and ends in step 4.
        if (record.size() < 4) timeline->play(9, false);
    });
    timeline->play(9, false);
    frames(6);
    EXPECT_EQ(record, (Strings{"2:end@effect", "2:last", "4:end@effect", "4:last"}));

    // An event removes the node that runs the timeline, and drops the callbacks on the way.
    RefPtr<Node> keep(root);
    record.clear();
    timeline->setFrameEventCallback([this](const FrameEvent& e) {
        record.push_back(e.name);
        // The fixture is still used on the next line through this callback's own capture, so the
        // timeline has to keep a running callback alive until it returns, even after it has been
        // replaced.
        e.timeline->setFrameEventCallback(nullptr);
        root->removeFromParent();
    });
    timeline->play(3, false);
    frames(3);
    EXPECT_EQ(record, Strings{"hit"}) << "the second event of the frame is not delivered";
    EXPECT_EQ(root->getParent(), nullptr);
}

TEST_F(TimelineTest, WaitsUntilItsNodeRuns) {
    Node* loose = LayoutReader::createNode("timeline.csb");
    TimelineAction* t = makeTimeline("timeline.csb", "L");
    loose->runAction(t);
    t->play(0, 0, false);
    // The node isn't in the scene yet, so these steps leave the play at its start and frame 0
    // comes in step 4.
    frames(3);
    EXPECT_TRUE(record.empty());
    scene->addChild(loose);
    frames(1);
    EXPECT_EQ(record, (Strings{"L4:start@effect", "L4:last"}));
}

}  // namespace

namespace {

// A shot's look as the weapon code uses it: "fly" looped from the start, "die" once on impact,
// damage on the event "hurt_200", the end reported by the last frame, and the layout removed
// by its own "remove" event.
using ShotTimelineTest = testsupport::UiFixture;

TEST_F(ShotTimelineTest, FliesLoopedThenDiesOnceWithItsEvents) {
    FileUtils::getInstance()->addSearchPath("bullets");
    Node* shot = Node::create();
    scene->addChild(shot);
    Node* look = LayoutReader::createNode("bullet_apple.csb");
    TimelineAction* timeline = LayoutReader::createTimeline("bullet_apple.csb");
    ASSERT_TRUE(look && timeline);
    EXPECT_NE(findChildAs<ParticleSystem>(look, "look/Particle_1"), nullptr);
    Strings record;
    // Counts from 0, unlike the step counter above, so within a play it equals the number of
    // frames since its start. The callbacks hold these locals by reference, so the timeline must
    // not be stepped after the test body ends.
    int frame = 0;
    bool removeFlag = false;
    bool removeOnEvent = false;
    timeline->setFrameEventCallback([&](const FrameEvent& e) {
        record.push_back(std::to_string(frame) + ":" + e.name + "@" + e.node->getName());
        if (removeOnEvent && e.name == "remove") e.node->getParent()->removeFromParent();
    });
    ASSERT_TRUE(timeline->play("fly", true));
    look->runAction(timeline);
    shot->addChild(look);
    for (; frame < 25; ++frame) testsupport::SceneFixture::stepFrames(1);
    // The two firings lie 10 steps apart, the length of one "fly" pass; the next would come at 25,
    // just after the loop stops.
    EXPECT_EQ(record, (Strings{"5:fly.mp3@bullet", "15:fly.mp3@bullet"}));

    // Impact: the same timeline plays "die" once.
    record.clear();
    // Set only now because a looped play makes the last-frame call at the end of each pass, which
    // would raise the flag during flight.
    timeline->setLastFrameCallback([&] { removeFlag = true; });
    timeline->play("die", false);
    Node* body = findChildByPath(look, "look/body");
    body->setVisible(false);
    for (frame = 0; frame < 40; ++frame) testsupport::SceneFixture::stepFrames(1);
    EXPECT_EQ(record, (Strings{"10:hurt_200@look", "30:remove@look"}));
    EXPECT_TRUE(removeFlag);
    EXPECT_FALSE(body->isVisible()) << "hidden from frame 35 on";
    EXPECT_FALSE(timeline->isPlaying());

    // An effect that removes its own layout from its last event: everything stops there.
    removeFlag = false;
    // The event sits on the "look" node, whose parent is the layout root, so the whole layout
    // leaves the shot in the middle of a step. From here on the test reads only the shot and its
    // own flags.
    removeOnEvent = true;
    timeline->play("die", false);
    for (frame = 0; frame < 40; ++frame) testsupport::SceneFixture::stepFrames(1);
    EXPECT_EQ(shot->getChildrenCount(), 0u);
    EXPECT_FALSE(removeFlag) << "stopped with its node before the last-frame call";
}

}  // namespace
