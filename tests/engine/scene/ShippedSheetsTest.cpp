#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "support/SceneFixture.h"
#include "support/TestPaths.h"

using namespace engine;

namespace {

class ShippedSheetsTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setResourceRoot(testsupport::resourcePath(""));
    }
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        SceneFixture::TearDown();
        FileUtils::destroyInstance();
    }
};

}  // namespace

TEST_F(ShippedSheetsTest, MapPictureSheetLoadsWithEveryFrame) {
    LogCapture logs;
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("map/mapPic.plist", "map/mapPic.png"));
    EXPECT_GT(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front().text;
    Sprite* sky = Sprite::create("map/skyBG.png");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->getContentSize(), Size(512, 240));
}
