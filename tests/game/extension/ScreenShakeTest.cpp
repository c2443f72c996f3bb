/*
 * Checks a shake that moves its target at random around the place where it started, by an amount
 * that grows until the end, and then puts it back. The fixture places a node at (100, 50) and
 * fixes the random seed, so each run can be repeated. Offsets are measured from that position
 * after each frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "extension/advance/ScreenShake.h"
#include "support/SceneFixture.h"

namespace {

using testsupport::kFrame;

class ScreenShakeTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        target = engine::Node::create();
        target->setPosition(100.f, 50.f);
        scene->addChild(target);
        srand48(1234);
    }
    // Offsets from the start position after each frame, until the action is gone.
    std::vector<engine::Vec2> runToEnd(engine::Action* shake, int maxFrames = 200) {
        // Expects the target to stand at (100, 50) when called. The last entry is taken after the
        // action has ended, so it shows where the target was left. The frame limit stops an action
        // that never finishes.
        std::vector<engine::Vec2> offsets;
        target->runAction(shake);
        for (int i = 0; i < maxFrames && target->getNumberOfRunningActions() > 0; ++i) {
            stepFrames(1);
            offsets.push_back(target->getPosition() - engine::Vec2(100.f, 50.f));
        }
        return offsets;
    }
    engine::Node* target = nullptr;  // weak: the scene holds it
};

TEST_F(ScreenShakeTest, StaysWithinAStrengthThatGrowsOverTheDurationAndPutsTheTargetBack) {
    struct Case {
        const char* name;
        float duration, strengthX, strengthY;
    };
    // The stage's two shakes, and one that only shakes sideways.
    const Case cases[] = {{"big", 0.6f, 3.f, 3.f}, {"little", 0.4f, 2.f, 2.f}, {"sideways", 0.5f, 4.f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->setPosition(100.f, 50.f);
        auto offsets = runToEnd(ScreenShake::createWithStrength(c.duration, c.strengthX, c.strengthY));
        // At 60 frames a second 0.6 s is 36 frames. Rounding is needed because the float division
        // may fall just short of a whole number.
        const int frames = static_cast<int>(std::lround(c.duration / kFrame));
        ASSERT_EQ(static_cast<int>(offsets.size()), frames);
        float largestX = 0.f;
        for (int k = 0; k + 1 < frames; ++k) {
            // The share of the duration that has passed. For "big" at k = 17 it is 18 / 36 = 0.5,
            // so each axis may be off by at most 1.5. The final frame is left out, as it restores
            // the position.
            const float t = (k + 1) * kFrame / c.duration;
            EXPECT_LE(std::fabs(offsets[k].x), c.strengthX * t + 1e-4f) << "frame " << k + 1;
            EXPECT_LE(std::fabs(offsets[k].y), c.strengthY * t + 1e-4f) << "frame " << k + 1;
            largestX = std::max(largestX, std::fabs(offsets[k].x));
        }
        // Without this, an action that never moved the target would pass the limits above.
        EXPECT_GT(largestX, c.strengthX / 4) << "the target should really shake";
        // The last frame stops the action, which restores the start position exactly.
        EXPECT_EQ(offsets.back(), engine::Vec2(0.f, 0.f));
    }
}

TEST_F(ScreenShakeTest, StoppedEarlyPutsTheTargetBack) {
    struct Case {
        const char* name;
        void (*stop)(engine::Node* target, engine::Action* shake);
    };
    const Case cases[] = {
        {"stopAction", [](engine::Node* t, engine::Action* a) { t->stopAction(a); }},
        {"stopAllActions", [](engine::Node* t, engine::Action*) { t->stopAllActions(); }},
        {"removed with cleanup", [](engine::Node* t, engine::Action*) {
             // Removal drops the scene's reference, and this one keeps the node alive for the
             // position check.
             t->retain();
             t->removeFromParentAndCleanup(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* shake = ScreenShake::create(0.6f, 3.f);
        target->runAction(shake);
        // 20 of 36 frames, so the shake is still running and the target is off its place.
        stepFrames(20);
        ASSERT_NE(target->getPosition(), engine::Vec2(100.f, 50.f));
        c.stop(target, shake);
        EXPECT_EQ(target->getPosition(), engine::Vec2(100.f, 50.f));
        // Only the removal case gets here: the scene takes the node back for later use and the
        // extra reference is given up.
        if (!target->getParent()) {
            scene->addChild(target);
            target->release();
        }
    }
}

TEST_F(ScreenShakeTest, CreateIsTheSameShakeOnBothAxes) {
    srand48(99);
    auto viaCreate = runToEnd(ScreenShake::create(0.4f, 2.f));
    // The same seed again gives the same random numbers, so the two runs can be compared exactly,
    // frame by frame.
    srand48(99);
    auto viaStrength = runToEnd(ScreenShake::createWithStrength(0.4f, 2.f, 2.f));
    EXPECT_EQ(viaCreate, viaStrength);
}

TEST_F(ScreenShakeTest, ShakeInsideASequenceLeavesTheTargetWhereItStarted) {
    auto* sequence = engine::Sequence::create(ScreenShake::create(0.2f, 5.f), engine::MoveBy::create(0.1f, engine::Vec2(10.f, 0.f)));
    runToEnd(sequence);
    // The move starts where the shake left the target, so any leftover offset would show up in the
    // end position.
    EXPECT_NEAR(target->getPositionX(), 110.f, 1e-3f);
    EXPECT_NEAR(target->getPositionY(), 50.f, 1e-3f);
}

}  // namespace
