/*
 * Loads the sprite sheets of the real resource folder, not the test fixtures, and requires that
 * none of them logs anything. The fixture points the shared file access at that folder, and the
 * frame and texture caches fill from there. All three are shared instances, so the fixture
 * destroys them after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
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
        // Drops an instance left from before, so the root is set on a fresh one.
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setResourceRoot(testsupport::resourcePath(""));
    }
    void TearDown() override {
        // Frames refer to their textures, so the frame cache goes first, and both go before the
        // base fixture finishes.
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

TEST_F(ShippedSheetsTest, EverySpriteSheetInResourcesLoadsWithItsOwnTexture) {
    // Every property list with a "frames" dictionary is a sheet; its metadata names the
    // texture, whatever its kind (PNG, or a compressed PVR such as the pick-ups' ".pvr.ccz").
    const std::string root = testsupport::resourcePath("");
    int sheets = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".plist") continue;
        // The loaders take names relative to the resource root, not full paths.
        const std::string name = std::filesystem::relative(entry.path(), root).string();
        const ValueMap plist = PlistReader::valueMapFromFile(name);
        // Property lists of other kinds, without a frames dictionary, are passed over.
        if (valueForKey(plist, "frames").getType() != Value::Type::Map) continue;
        SCOPED_TRACE(name);
        ++sheets;
        LogCapture logs;
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name));
        EXPECT_TRUE(logs.lines().empty()) << logs.lines().front().text;
        EXPECT_GT(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
        // Empties the cache again, so the count above zero in the next round comes from that
        // round's sheet.
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(name);
    }
    EXPECT_GE(sheets, 2);  // at least the map pictures and the in-level sheet
}
