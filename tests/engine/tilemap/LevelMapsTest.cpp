/*
 * Loads the level maps from the resource folder through TMXTiledMap and checks that each has what
 * the game needs at the start. The fixture points the shared FileUtils at the real resources, and
 * the test collects the names beginning with "level" and ending in .tmx, then loads them one by
 * one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "support/SceneFixture.h"
#include "support/TestPaths.h"

using namespace engine;
using testsupport::SceneFixture;

namespace {

class LevelMapsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setResourceRoot(testsupport::resourcePath(""));
    }
    void TearDown() override {
        FileUtils::destroyInstance();
        SceneFixture::TearDown();
    }
};

}  // namespace

// The shipped levels load with our reader, quietly, with what the level map reads first.
TEST_F(LevelMapsTest, EveryShippedLevelLoadsWithLayersAndObjectGroups) {
    std::vector<std::string> levels;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::resourcePath("map"))) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("level", 0) == 0 && entry.path().extension() == ".tmx") levels.push_back("map/" + name);
    }
    // Without this, a folder with no matching file would let the loop below run zero times and the
    // test pass.
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        // A new capture for each level, so a logged line is blamed on the level that caused it.
        LogCapture capture;
        TMXTiledMap* map = TMXTiledMap::create(level);
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(capture.lines().empty()) << capture.lines()[0].text;
        EXPECT_GT(map->getChildrenCount(), 0u);
        EXPECT_NE(map->getLayer("ground"), nullptr);
        EXPECT_FALSE(map->getObjectGroups().empty());
        for (const char* group : {"y", "hero", "Parallax"}) EXPECT_NE(map->getObjectGroup(group), nullptr) << group;
        EXPECT_FALSE(map->getObjectGroup("hero")->getObject("out").empty());
    }
}
