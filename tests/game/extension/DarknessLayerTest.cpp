/*
 * Checks a layer that covers the view with a render texture cleared to a darkness colour and holds
 * lights as further children. Lights are either fixed at a point or tied to a node, whose position
 * they take over as frames are stepped. The child count shows what was added or removed, with the
 * render texture as the one child that stays.
 */
#include <gtest/gtest.h>

#include "game/extension/ExtFilesFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/RenderTexture.h"
#include "extension/advance/DarknessLayer.h"
#include "extension/advance/Light.h"

namespace {

class DarknessLayerTest : public ExtFilesFixture {};

TEST_F(DarknessLayerTest, CoversItselfWithATextureClearedToTheDarkness) {
    DarknessLayer* layer = DarknessLayer::create(engine::Color4F(0.f, 0.f, 0.1f, 0.8f));
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    engine::RenderTexture* render = layer->getRender();
    EXPECT_EQ(render->getPixelsWide(), 854);
    EXPECT_EQ(render->getPixelsHigh(), 480);
    EXPECT_EQ(render->getPosition(), engine::Vec2(427.f, 240.f));
    EXPECT_EQ(render->getLocalZOrder(), 99);
    EXPECT_EQ(render->getClearColor(), engine::Color4F(0.f, 0.f, 0.f, 0.f));  // init's clear, until drawn
    layer->onDraw();
    EXPECT_EQ(render->getClearColor(), engine::Color4F(0.f, 0.f, 0.1f, 0.8f));
}

TEST_F(DarknessLayerTest, LightsFollowTheirNodesAndGoWithThem) {
    DarknessLayer* layer = DarknessLayer::create();
    scene->addChild(layer);
    engine::Node* torch = engine::Node::create();
    torch->setPosition(10.f, 20.f);
    scene->addChild(torch);

    engine::LogCapture log;
    Light* fixed = layer->addLight({5.f, 5.f});
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(log.contains("add light x = 5.000000,y = 5.000000"));
    Light* first = layer->addLightWithNode(torch);
    // Removing both must not skip the second when the first leaves the child list.
    Light* second = layer->addLightWithNode(torch);  // adjacent to the first among the children
    ASSERT_NE(second, nullptr);
    torch->setPosition(100.f, 50.f);
    // The lights tied to the torch are read only after a step, with the layer in the running
    // scene; the fixed one has no node to follow.
    stepFrames(1);
    EXPECT_EQ(first->getPosition(), engine::Vec2(100.f, 50.f));
    EXPECT_EQ(fixed->getPosition(), engine::Vec2(5.f, 5.f));

    // Counting from here leaves the render texture and the fixed light out of the sum.
    const std::size_t before = layer->getChildrenCount();
    layer->removeLightFollowWith(torch);
    EXPECT_EQ(layer->getChildrenCount(), before - 2);
    EXPECT_EQ(fixed->getParent(), layer);
    EXPECT_TRUE(log.contains("DarknessLayer:remove light@"));
    layer->removeLight(fixed);
    EXPECT_EQ(layer->getChildrenCount(), 1u);  // the render texture
}

TEST_F(DarknessLayerTest, MissingLightPictureAddsNothing) {
    // Only the copied resource root loses the picture, and the texture cache starts empty, so no
    // earlier load can supply it.
    std::filesystem::remove(files->root() + "light.png");
    DarknessLayer* layer = DarknessLayer::create();
    EXPECT_EQ(layer->addLight({1.f, 1.f}), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

}  // namespace
