/*
 * Checks that a render target keeps its size and its last clear colour, and that a width or height
 * below one pixel gives null and a log message.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/RenderTexture.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {
class RenderTextureTest : public testsupport::SceneFixture {};
}  // namespace

TEST_F(RenderTextureTest, KeepsItsSizeAndWhatItWasClearedTo) {
    RenderTexture* target = RenderTexture::create(854, 480);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getContentSize(), Size(854, 480));
    EXPECT_EQ(target->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(target->getClearColor(), Color4F(0, 0, 0, 0));
    // A new target already reports a transparent clear colour, so the count is what tells an
    // actual clear from the initial state.
    EXPECT_EQ(target->getClearCount(), 0u);
    target->clear(0.f, 0.f, 0.f, 0.8f);
    EXPECT_EQ(target->getClearColor(), Color4F(0, 0, 0, 0.8f));
    EXPECT_EQ(target->getClearCount(), 1u);
}

TEST_F(RenderTextureTest, RefusesSizesBelowOnePixel) {
    const int sizes[][2] = {{0, 10}, {10, 0}, {-5, 10}, {10, -1}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s[0] << " x " << s[1]);
        LogCapture logs;
        EXPECT_EQ(RenderTexture::create(s[0], s[1]), nullptr);
        EXPECT_TRUE(logs.contains("RenderTexture"));
    }
}
