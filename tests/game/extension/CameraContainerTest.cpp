/*
 * Checks how a camera shifts its container so that a followed node stays on the focus point. The
 * fixture puts a hero node inside the container; a test moves the hero, steps a frame so that the
 * camera reacts, then reads the container's position. Expected positions rest on the 854 x 480
 * view that is set before each test.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "extension/advance/CameraContainer.h"
#include "support/SceneFixture.h"

namespace {

class CameraContainerTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        camera = CameraContainer::create();
        camera->setContentSize(engine::Size(854.f, 480.f));
        scene->addChild(camera);
        hero = engine::Node::create();
        camera->getContainer()->addChild(hero);
    }
    // The hero's position is in the container's space, so the container converts it and its own
    // offset is counted in.
    engine::Vec2 heroOnScreen() const { return camera->getContainer()->convertToWorldSpace(hero->getPosition()); }
    CameraContainer* camera = nullptr;
    engine::Node* hero = nullptr;
};

TEST_F(CameraContainerTest, KeepsTheFollowedNodeOnTheFocusWithinTheDefaultRegion) {
    EXPECT_EQ(camera->getFocusPoint(), engine::Vec2(427.f, 240.f));
    camera->setFollowTarget(hero);
    hero->setPosition(1000.f, 300.f);
    stepFrames(1);
    EXPECT_EQ(heroOnScreen(), engine::Vec2(427.f, 240.f));
    // Focus minus hero: 427 - 1000 = -573 and 240 - 300 = -60.
    EXPECT_EQ(camera->getContainer()->getPosition(), engine::Vec2(-573.f, -60.f));

    // Near the region's edges the container stops at -4146 .. 5000 and -4520 .. 5000.
    hero->setPosition(9000.f, 9000.f);
    stepFrames(1);
    // The far edges of region and view meet here: 854 - 5000 = -4146 and 480 - 5000 = -4520.
    EXPECT_EQ(camera->getContainer()->getPosition(), engine::Vec2(-4146.f, -4520.f));
    hero->setPosition(-9000.f, -9000.f);
    stepFrames(1);
    EXPECT_EQ(camera->getContainer()->getPosition(), engine::Vec2(5000.f, 5000.f));
}

TEST_F(CameraContainerTest, RegionSmallerThanTheViewIsCentred) {
    camera->setRestrainRegion({0.f, 0.f}, {600.f, 300.f});
    camera->setFollowTarget(hero);
    for (engine::Vec2 at : {engine::Vec2(0.f, 0.f), engine::Vec2(2000.f, -70.f), engine::Vec2(300.f, 150.f)}) {
        hero->setPosition(at);
        stepFrames(1);
        // The spare room is halved, wherever the hero is: (854 - 600) / 2 = 127 and (480 - 300) /
        // 2 = 90.
        EXPECT_EQ(camera->getContainer()->getPosition(), engine::Vec2(127.f, 90.f));
    }
}

TEST_F(CameraContainerTest, MovesAndStops) {
    camera->moveCamera({0.f, 0.f});
    EXPECT_EQ(camera->getContainer()->getPosition(), engine::Vec2(0.f, 0.f));
    camera->moveCamera({0.f, 5.f});
    EXPECT_EQ(camera->getContainer()->getPosition(), engine::Vec2(0.f, 5.f));

    camera->setFollowTarget(hero);
    hero->setPosition(500.f, 240.f);
    stepFrames(1);
    camera->setTargetPoint({1.f, 2.f});
    EXPECT_EQ(camera->getFollowTarget(), nullptr);
    const engine::Vec2 held = camera->getContainer()->getPosition();
    // A camera still following would go to x = 427 - 800 = -373.
    hero->setPosition(800.f, 240.f);
    stepFrames(2);
    EXPECT_EQ(camera->getContainer()->getPosition(), held);
}

TEST_F(CameraContainerTest, FocusFollowsTheContentSizeAndBadRegionsAreLoggedButKept) {
    // The focus is a fraction of the content size: 0.25 * 854 = 213.5 now, 0.25 * 400 = 100 after
    // the resize below.
    camera->setFocus({0.25f, 0.5f});
    EXPECT_EQ(camera->getFocusPoint(), engine::Vec2(213.5f, 240.f));
    camera->setContentSize(engine::Size(400.f, 200.f));
    EXPECT_EQ(camera->getFocusPoint(), engine::Vec2(100.f, 100.f));

    engine::LogCapture log;
    // Both x values are 10, so the region has no width.
    camera->setRestrainRegion({10.f, 10.f}, {10.f, 50.f});
    EXPECT_TRUE(log.contains("Assert failed: "));
    engine::Vec2 min, max;
    camera->getRestrainRegion(min, max);
    EXPECT_EQ(min, engine::Vec2(10.f, 10.f));
    EXPECT_EQ(max, engine::Vec2(10.f, 50.f));
    camera->setSpeed(42.f);
    EXPECT_EQ(camera->getSpeed(), 42.f);
}

}  // namespace
