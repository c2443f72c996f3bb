/*
 * Checks a bar that fills from left to right over a given time once started and passes its
 * percentage to a handler on every frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/extension/ExtFilesFixture.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "extension/advance/LoadingProgressNode.h"

namespace {

class Loader : public engine::Ref {
public:
    Loader() = default;
    void onLoad(float percent) { reports.push_back(percent); }
    std::vector<float> reports;
};

class LoadingProgressNodeTest : public ExtFilesFixture {};

TEST_F(LoadingProgressNodeTest, FillsOverItsDurationReportingEveryFrame) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("anim/parts.plist"));
    LoadingProgressNode* node = LoadingProgressNode::createWithFrame(frames->getSpriteFrameByName("body.png"),
                                                                     frames->getSpriteFrameByName("leg.png"), 2.f);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getContentSize(), engine::Size(20.f, 10.f));
    engine::ProgressTimer* bar = node->getProgressTimer();
    EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::Bar);
    EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0.f, 0.5f));
    EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(1.f, 0.f));
    // The centre of the 20 x 10 node, whose size comes from body.png.
    EXPECT_EQ(bar->getPosition(), engine::Vec2(10.f, 5.f));
    scene->addChild(node);

    Loader* loader = new Loader();
    node->setLoadHandle(loader, loadingprogress_selector(Loader::onLoad));
    stepFrames(5);
    EXPECT_TRUE(loader->reports.empty()) << "nothing before start";
    node->start();
    // 61 frames at 60 a second are just over 1 s of the 2 s, so about 50.8 percent.
    stepFrames(61);
    EXPECT_EQ(loader->reports.size(), 61u);
    EXPECT_NEAR(loader->reports.back(), 50.f, 1.f);
    stepFrames(70);
    // The bar is full after 120 frames, yet the reports go on at 100 for as long as a handler is
    // set.
    EXPECT_EQ(loader->reports.size(), 131u);
    EXPECT_EQ(loader->reports.back(), 100.f);
    // A null target switches the reports off, so the loader can be released afterwards.
    node->setLoadHandle(nullptr, loadingprogress_selector(Loader::onLoad));
    stepFrames(2);
    EXPECT_EQ(loader->reports.size(), 131u);
    loader->release();
}

}  // namespace
