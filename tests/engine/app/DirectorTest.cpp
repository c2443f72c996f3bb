/*
 * Drives the director frame by frame and checks the order of work within a frame, the lifetime of
 * autoreleased objects, pausing, and both ways of replacing a scene. Recorder scenes write their
 * life-cycle calls into a log, so each scene change can be compared as one ordered list. Scene
 * changes requested by a test take effect while a frame runs, which is why replaceScene is
 * followed by a step before the log is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/app/TransitionFade.h"
#include "engine/app/View.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

using namespace engine;
using testsupport::kFrame;
using testsupport::SceneFixture;

namespace {

class Recorder : public Scene {
public:
    static Recorder* create(const std::string& name, std::vector<std::string>* log) {
        auto* s = new Recorder();
        s->init();
        s->setName(name);
        s->m_log = log;
        s->autorelease();
        return s;
    }
    // The entry marks the moment the last reference went, which lets a test place a scene's
    // release among the enter and exit calls.
    ~Recorder() override {
        if (m_log) m_log->push_back("dead:" + getName());
    }
    void onEnter() override { m_log->push_back("enter:" + getName()); }
    void onEnterTransitionDidFinish() override { m_log->push_back("entered:" + getName()); }
    void onExit() override { m_log->push_back("exit:" + getName()); }
    void update(float) override { m_log->push_back("update:" + getName()); }
    std::vector<std::string>* m_log = nullptr;
};

class DirectorTest : public SceneFixture {
protected:
    // Outlives the nodes that write to it: the fixture tears the scene down after the test body.
    std::vector<std::string> log;
};

// Reports its destruction through a flag owned by the test, so the flag must outlive the object.
struct Mortal : Ref {
    explicit Mortal(bool* dead) : m_dead(dead) {}
    ~Mortal() override { *m_dead = true; }
    bool* m_dead;
};

}  // namespace

TEST_F(DirectorTest, VisibleSizeIsTheDesignResolution) {
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(854, 480));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
}

TEST_F(DirectorTest, FramePhasesRunInTheirDocumentedOrder) {
    auto* director = Director::getInstance();
    Recorder* next = Recorder::create("next", &log);
    bool dead = false;
    // Only the address matters: it is the key under which the callbacks are scheduled and later
    // removed.
    int owner = 0;
    director->getScheduler()->scheduleUpdate(&owner, [&](float) {
        log.push_back("update");
        director->replaceScene(next);
        (new Mortal(&dead))->autorelease();
        // The pool still holds the object here, so the flag must be false until the frame is over.
        log.push_back(dead ? "already dead" : "alive during frame");
    }, false);
    director->getScheduler()->schedule([&](float) { log.push_back("timer"); }, &owner, 0.f, false, "t");
    // Queued last but expected first in the log, which shows that the phase decides the order and
    // not the time of registration.
    director->getScheduler()->performFunctionInMainThread([&] { log.push_back("input"); });
    director->mainLoop(kFrame);
    EXPECT_TRUE(dead);  // the pool drained last
    const std::vector<std::string> expected = {"input", "update", "alive during frame", "timer", "enter:next", "entered:next"};
    EXPECT_EQ(log, expected);
    // The callbacks refer to locals of this test, so they have to be gone before it returns.
    director->getScheduler()->unscheduleAllForTarget(&owner);
}

TEST_F(DirectorTest, AutoreleasedObjectsLiveUntilFrameEndUnlessRetained) {
    bool loose = false, kept = false;
    (new Mortal(&loose))->autorelease();
    Ref* keep = (new Mortal(&kept))->autorelease();
    // The second reference outlasts the pool's, so this object survives the frame and dies at the
    // explicit release.
    keep->retain();
    EXPECT_FALSE(loose);
    stepFrames(1);
    EXPECT_TRUE(loose);
    EXPECT_FALSE(kept);
    keep->release();
    EXPECT_TRUE(kept);
}

TEST_F(DirectorTest, PauseStopsUpdatesAndResumeDoesNotCountStoppedTime) {
    auto* director = Director::getInstance();
    int owner = 0;
    std::vector<float> dts;
    director->getScheduler()->scheduleUpdate(&owner, [&](float dt) { dts.push_back(dt); }, false);
    director->pause();
    stepFrames(5);
    EXPECT_TRUE(dts.empty());
    director->resume();
    stepFrames(2);
    // The first frame after resume reports 0 instead of the five paused frames; the second is back
    // to the normal step.
    EXPECT_EQ(dts, (std::vector<float>{0.f, kFrame}));
    dts.clear();
    director->stopAnimation();
    stepFrames(3);
    unsigned frames = director->getTotalFrames();
    stepFrames(1);
    EXPECT_EQ(director->getTotalFrames(), frames);  // a stopped loop runs no frame
    director->startAnimation();
    stepFrames(1);
    // Restarting a stopped loop follows the same rule: its first frame carries no time.
    EXPECT_EQ(dts, (std::vector<float>{0.f}));
    director->getScheduler()->unscheduleAllForTarget(&owner);
}

TEST_F(DirectorTest, FadeEntersTheNewSceneAtOnceAndReleasesTheOldAtItsEnd) {
    auto* director = Director::getInstance();
    Recorder* first = Recorder::create("old", &log);
    director->replaceScene(first);
    // Lets the old scene enter first, so that its entries can be cleared and the log holds the
    // fade alone.
    stepFrames(1);
    log.clear();
    Recorder* second = Recorder::create("new", &log);
    director->replaceScene(TransitionFade::create(0.4f, second));
    stepFrames(1);
    // The new scene has entered but not finished entering; that second call waits for the end of
    // the fade.
    EXPECT_EQ(log, (std::vector<std::string>{"enter:new"}));
    EXPECT_TRUE(director->isInTransition());
    stepFrames(23);  // the fade counts the frames after the one it started in
    EXPECT_TRUE(director->isInTransition());
    EXPECT_TRUE(first->isRunning());
    stepFrames(1);  // 24 frames = 0.4 s
    EXPECT_EQ(log, (std::vector<std::string>{"enter:new", "exit:old", "dead:old", "entered:new"}));
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(director->getRunningScene(), second);
}

TEST_F(DirectorTest, PlainReplacementExitsAndReleasesTheOldScene) {
    auto* director = Director::getInstance();
    director->replaceScene(Recorder::create("a", &log));
    stepFrames(1);
    director->replaceScene(Recorder::create("b", &log));
    stepFrames(1);
    // Here the old scene exits and dies before the new one enters, the reverse of the fade, where
    // both exist for a while.
    EXPECT_EQ(log, (std::vector<std::string>{"enter:a", "entered:a", "exit:a", "dead:a", "enter:b", "entered:b"}));
}
