/*
 * Steps the Director's frames by hand and checks when callbacks given to its Scheduler run. Timers
 * and updates are tied to a target by its address, and plain ints serve as targets. Callbacks
 * capture locals by reference, so tests that leave entries behind unschedule them before
 * returning, while those locals still exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

using namespace engine;
using testsupport::kFrame;
using testsupport::SceneFixture;

namespace {
class SchedulerTest : public SceneFixture {
protected:
    Scheduler* sched() { return Director::getInstance()->getScheduler(); }
    int owner = 0;  // a plain object as a timer target
};
}  // namespace

TEST_F(SchedulerTest, IntervalFiresOncePerElapsedIntervalEvenInOneHugeFrame) {
    int fired = 0;
    sched()->schedule([&](float) { ++fired; }, &owner, 600.f, false, "energy");
    stepFrames(1, 1500.f);
    EXPECT_EQ(fired, 1);
    stepFrames(1, 599.f);
    EXPECT_EQ(fired, 1);  // counting restarted from 0, the 900 s left over are dropped
    stepFrames(1, 1.f);
    EXPECT_EQ(fired, 2);
    sched()->unscheduleAllForTarget(&owner);
}

TEST_F(SchedulerTest, SixHundredSecondsOfFramesFireExactlyOnTime) {
    int fired = 0;
    unsigned firedAt = 0;
    sched()->schedule([&](float) { ++fired; firedAt = Director::getInstance()->getTotalFrames(); }, &owner, 600.f, false, "energy");
    unsigned start = Director::getInstance()->getTotalFrames();
    stepFrames(36000);
    EXPECT_EQ(fired, 1);
    // 600 s at 60 frames a second is 36000 frames. Adding 1/60 that often in floats can drift off
    // the exact frame, which this match rules out; it also shows that the frame count has already
    // gone up when timers run.
    EXPECT_EQ(firedAt - start, 36000u);
    sched()->unscheduleAllForTarget(&owner);
}

TEST_F(SchedulerTest, RepeatAndDelay) {
    std::vector<unsigned> frames;
    unsigned start = Director::getInstance()->getTotalFrames();
    sched()->schedule([&](float) { frames.push_back(Director::getInstance()->getTotalFrames() - start); }, &owner,
                      0.1f, 2, 0.5f, false, "k");
    stepFrames(120);
    // The 0.5 s delay ends at frame 30, then two repeats follow 0.1 s, or 6 frames, apart. A
    // repeat count of 2 thus means three calls, after which the timer is gone without an
    // unschedule.
    EXPECT_EQ(frames, (std::vector<unsigned>{30, 36, 42}));
    EXPECT_FALSE(sched()->isScheduled("k", &owner));
}

TEST_F(SchedulerTest, UpdatesRunInRegistrationOrderAndSurviveUnschedulingInsideCallbacks) {
    std::vector<std::string> log;
    int a = 0, b = 0, c = 0;
    sched()->scheduleUpdate(&b, [&](float) { log.push_back("b"); sched()->unscheduleUpdate(&c); }, false);
    sched()->scheduleUpdate(&a, [&](float) { log.push_back("a"); sched()->scheduleUpdate(&owner, [&](float) { log.push_back("new"); }, false); }, false);
    sched()->scheduleUpdate(&c, [&](float) { log.push_back("c"); }, false);
    stepFrames(1);
    // b removes c before its turn, so c never runs; the entry that a adds waits for the next
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    log.clear();
    stepFrames(1);
    // a registers owner again in this frame, yet "new" appears once: a repeated scheduleUpdate()
    // adds no second entry.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "new"}));
    sched()->unscheduleAll();
}

TEST_F(SchedulerTest, PausedTargetsSkipTheirTimers) {
    int fired = 0;
    sched()->schedule([&](float) { ++fired; }, &owner, 0.f, false, "k");
    sched()->pauseTarget(&owner);
    stepFrames(3);
    EXPECT_EQ(fired, 0);
    sched()->resumeTarget(&owner);
    stepFrames(3);
    // An interval of 0 fires on each frame, and the three paused frames are not made up.
    EXPECT_EQ(fired, 3);
    sched()->unscheduleAllForTarget(&owner);
}

TEST_F(SchedulerTest, PauseBelongsToOneTargetAmongManyAndGoesWithItsEntries) {
    // A level pools thousands of paused nodes beside the few that run.
    std::vector<int> pooled(3000);
    // The element addresses are the targets, so the vector must not grow while these entries
    // exist.
    for (int& p : pooled) sched()->scheduleUpdate(&p, [](float) {}, true);
    int running = 0, ran = 0;
    sched()->scheduleUpdate(&running, [&](float) { ++ran; }, false);
    sched()->scheduleUpdate(&owner, [&](float) { ++ran; }, true);
    EXPECT_TRUE(sched()->isTargetPaused(&pooled[1234]));
    EXPECT_FALSE(sched()->isTargetPaused(&running));
    stepFrames(2);
    EXPECT_EQ(ran, 2) << "only the running target";

    sched()->pauseTarget(&owner);  // twice paused, once resumed: running
    sched()->resumeTarget(&owner);
    stepFrames(1);
    // Two calls from before, plus one each from running and owner in this frame.
    EXPECT_EQ(ran, 4);

    sched()->pauseTarget(&owner);
    sched()->unscheduleAllForTarget(&owner);
    EXPECT_FALSE(sched()->isTargetPaused(&owner)) << "its pause goes with its entries";
    sched()->scheduleUpdate(&owner, [&](float) { ++ran; }, false);
    stepFrames(1);
    EXPECT_EQ(ran, 6);
    sched()->unscheduleAll();
    EXPECT_FALSE(sched()->isTargetPaused(&pooled[0]));
}
