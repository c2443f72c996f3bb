/*
 * Checks an action that takes its target out of its parent, both as a step in a sequence and
 * driven by hand. Removal comes with cleanup, so it also ends the sequence it is part of.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "extension/advance/RemoveSelfAndClean.h"
#include "support/SceneFixture.h"

namespace {

class RemoveSelfAndCleanTest : public testsupport::SceneFixture {};

TEST_F(RemoveSelfAndCleanTest, EndsASequenceByRemovingItsTargetWithCleanup) {
    std::vector<std::string> calls;
    int ticks = 0;
    auto* floating = engine::Node::create();
    scene->addChild(floating);
    // The timer and the endless move below are there only to be stopped by the removal.
    floating->schedule([&](float) { ++ticks; }, 0.f, "tick");
    floating->runAction(engine::RepeatForever::create(engine::MoveBy::create(0.1f, engine::Vec2(0.f, 1.f))));
    floating->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                 engine::CallFunc::create([&] { calls.push_back("before"); }),
                                                 RemoveSelfAndClean::create(),
                                                 engine::CallFunc::create([&] { calls.push_back("after"); })));
    // Counted while the node and its actions are alive, so a lower count at the end shows that
    // they were freed.
    const int liveWithNode = engine::Ref::liveObjectCount();
    stepFrames(6);  // the delay ends on frame 6
    EXPECT_EQ(calls, std::vector<std::string>{"before"});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The removal stopped the rest of the sequence, the other action and the timer, and the
    // node died at the end of its frame.
    const int ticksAtRemoval = ticks;
    stepFrames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"before"});
    EXPECT_EQ(ticks, ticksAtRemoval);
    EXPECT_LT(engine::Ref::liveObjectCount(), liveWithNode);
}

TEST_F(RemoveSelfAndCleanTest, TargetWithoutParentIsLeftAlone) {
    auto* loose = engine::Node::create();
    auto* action = RemoveSelfAndClean::action();
    // No node runs this action, so the test holds it and makes the start, step and stop calls
    // itself.
    action->retain();
    action->startWithTarget(loose);
    // A single step of zero length is enough to finish it.
    action->step(0.f);
    EXPECT_TRUE(action->isDone());
    EXPECT_EQ(loose->getParent(), nullptr);
    action->stop();
    action->release();
}

}  // namespace
