/*
 * Checks the progress timer around a sprite: the settings it stores, the ranges it forces on them,
 * and the two actions that change its percentage over time. Both actions move evenly over their
 * duration; one starts from the timer's current value and the other from a value of its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SceneFilesFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/ProgressFromTo.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/ProgressTo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using testsupport::kFrame;

namespace {

class ProgressTimerTest : public SceneFilesFixture {
protected:
    ProgressTimer* makeTimer() {
        ProgressTimer* timer = ProgressTimer::create(Sprite::create("pictures/bar.png"));
        scene->addChild(timer);
        return timer;
    }
};

}  // namespace

TEST_F(ProgressTimerTest, WrapsASpriteAsABarOrARadial) {
    ProgressTimer* bar = makeTimer();
    // Radial is the type of a new timer, before any call to setType.
    EXPECT_EQ(bar->getType(), ProgressTimer::Type::Radial);
    EXPECT_EQ(bar->getContentSize(), Size(20, 10));
    EXPECT_EQ(bar->getSprite()->getTextureFile(), "pictures/bar.png");
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(Vec2(0.f, 0.5f));
    bar->setBarChangeRate(Vec2(1.f, 0.f));
    bar->setReverseDirection(true);
    EXPECT_EQ(bar->getType(), ProgressTimer::Type::Bar);
    EXPECT_EQ(bar->getMidpoint(), Vec2(0.f, 0.5f));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1.f, 0.f));
    EXPECT_TRUE(bar->isReverseDirection());
}

TEST_F(ProgressTimerTest, KeepsValuesInTheirRanges) {
    ProgressTimer* timer = makeTimer();
    struct Case {
        float given;
        float kept;
    };
    // The cases share one timer and run in order, so it already holds 100 when NaN and infinity
    // are given.
    const Case cases[] = {{42.5f, 42.5f}, {-5.f, 0.f}, {250.f, 100.f}, {std::nanf(""), 100.f}, {INFINITY, 100.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        timer->setPercentage(c.given);
        EXPECT_EQ(timer->getPercentage(), c.kept);
    }
    timer->setMidpoint(Vec2(-1.f, 2.f));
    EXPECT_EQ(timer->getMidpoint(), Vec2(0.f, 1.f));
    // Components are treated one by one: the NaN becomes 0 and the 0.5 stays.
    timer->setBarChangeRate(Vec2(std::nanf(""), 0.5f));
    EXPECT_EQ(timer->getBarChangeRate(), Vec2(0.f, 0.5f));

    LogCapture logs;
    // Without a sprite there is still a timer, with an empty size and a logged message, not null.
    ProgressTimer* empty = ProgressTimer::create(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size());
    EXPECT_TRUE(logs.contains("no sprite"));
}

TEST_F(ProgressTimerTest, ProgressToFillsFromWhereTheTimerIsOverItsDuration) {
    ProgressTimer* timer = makeTimer();
    timer->setPercentage(20.f);
    timer->runAction(ProgressTo::create(1.f, 100.f));
    stepFrames(30);
    // Half of the second has passed: 20 + (100 - 20) * 0.5 = 60.
    EXPECT_NEAR(timer->getPercentage(), 60.f, 0.01f);
    stepFrames(30);
    EXPECT_EQ(timer->getPercentage(), 100.f);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
}

TEST_F(ProgressTimerTest, ProgressFromToStartsAtItsOwnValue) {
    ProgressTimer* timer = makeTimer();
    timer->setPercentage(70.f);
    timer->runAction(ProgressFromTo::create(0.5f, 100.f, 0.f));
    stepFrames(1);
    // One frame of 1/60 s in 0.5 s takes off about 3.33, which leaves 96.67. The 70 set before
    // plays no part.
    EXPECT_NEAR(timer->getPercentage(), 100.f - 100.f * kFrame / 0.5f, 0.01f);
    stepFrames(29);
    EXPECT_EQ(timer->getPercentage(), 0.f);

    // A copy starts afresh with the same values.
    timer->runAction(ProgressFromTo::create(0.5f, 100.f, 0.f)->clone());
    stepFrames(15);
    // The timer stood at 0, yet the copy starts from 100 and is halfway after 15 of its 30 frames.
    EXPECT_NEAR(timer->getPercentage(), 50.f, 0.01f);
}

TEST_F(ProgressTimerTest, ProgressActionOnAnotherNodeDoesNothing) {
    Node* node = Node::create();
    scene->addChild(node);
    LogCapture logs;
    node->runAction(ProgressTo::create(0.1f, 50.f));
    // 0.1 s is 6 frames, so after 10 the action must have ended even though it had nothing to
    // change.
    stepFrames(10);
    EXPECT_TRUE(logs.contains("no ProgressTimer"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
