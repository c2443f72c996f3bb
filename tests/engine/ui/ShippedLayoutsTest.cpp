#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TimelineAction.h"
#include "support/SceneFixture.h"
#include "support/TestPaths.h"

using namespace engine;

namespace {

// The sheets the game has put in the sprite-frame cache by the time a level shows its layouts.
const char* const kSheets[] = {"map/mapPic.plist", "pic/picInGameBlood.plist"};

// Every ".csb" under Resources/, as a path from the resource root, in order.
std::vector<std::string> shippedLayouts(const std::string& under = "") {
    namespace fs = std::filesystem;
    const fs::path root = testsupport::resourcePath("");
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root / under, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".csb")
            files.push_back(it->path().lexically_relative(root).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string joined(const LogCapture& logs) {
    std::string out;
    for (const LogLine& line : logs.lines()) out += "\n  " + line.text;
    return out;
}

// The shipped resources with the game's search paths ("UI", then "bullets") and sheets.
class ShippedLayoutsTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        FileUtils* files = FileUtils::getInstance();
        files->setResourceRoot(testsupport::resourcePath(""));
        files->addSearchPath("UI");
        files->addSearchPath("bullets");
        LayoutReader::purgeCache();
        LogCapture logs;
        for (const char* sheet : kSheets)
            if (files->isFileExist(sheet)) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        EXPECT_TRUE(logs.lines().empty()) << "the sheets load with a complaint:" << joined(logs);
    }
    void TearDown() override {
        LayoutReader::purgeCache();
        FileUtils::destroyInstance();
        SceneFixture::TearDown();
    }
};

// Every picture, frame, nested file, track node and event node a layout names must exist:
// each of those faults is one log line, when the tree is built or when the timeline reaches it.
TEST_F(ShippedLayoutsTest, EveryLayoutBuildsAndPlaysItsWholeTimelineWithoutALogLine) {
    const std::vector<std::string> layouts = shippedLayouts();
    ASSERT_FALSE(layouts.empty()) << "no layout under " << testsupport::resourcePath("");
    for (const std::string& file : layouts) {
        SCOPED_TRACE(file);
        LogCapture logs;
        Node* root = LayoutReader::createNode(file);
        TimelineAction* timeline = LayoutReader::createTimeline(file);
        ASSERT_NE(root, nullptr) << joined(logs);
        ASSERT_NE(timeline, nullptr) << joined(logs);
        scene->addChild(root);
        root->runAction(timeline);
        timeline->play(0, false);
        stepFrames(timeline->getLength() + 1, 1.f / timeline->getFrameRate());
        EXPECT_EQ(timeline->getCurrentFrame(), timeline->getLength()) << "the play stopped short";
        EXPECT_TRUE(logs.lines().empty()) << joined(logs);
        root->removeFromParent();
    }
}

// What a player sees of a node: enough to tell two frames of an animation apart.
struct Look {
    Vec2 position;
    float scaleX, scaleY, rotation;
    int opacity;
    bool visible;
    bool operator==(const Look& o) const {
        return position == o.position && scaleX == o.scaleX && scaleY == o.scaleY && rotation == o.rotation &&
               opacity == o.opacity && visible == o.visible;
    }
};

void collectLooks(const Node* node, std::vector<Look>* out) {
    out->push_back({node->getPosition(), node->getScaleX(), node->getScaleY(), node->getRotation(),
                    node->getOpacity(), node->isVisible()});
    for (const Node* child : node->getChildren()) collectLooks(child, out);
}

std::vector<Look> looks(const Node* root) {
    std::vector<Look> out;
    collectLooks(root, &out);
    return out;
}

// The map plays these from frame 0 in a loop, as backdrops that never stop: each must move,
// and every pass must start from the same picture (a track with no key at frame 0 would carry
// its last value into the next pass).
TEST_F(ShippedLayoutsTest, MapAnimationsMoveAndStartEveryPassAlike) {
    const std::vector<std::string> layouts = shippedLayouts("map");
    for (const std::string& file : layouts) {
        SCOPED_TRACE(file);
        Node* root = LayoutReader::createNode(file);
        TimelineAction* timeline = LayoutReader::createTimeline(file);
        ASSERT_TRUE(root && timeline);
        ASSERT_GT(timeline->getLength(), 0);
        scene->addChild(root);
        root->runAction(timeline);
        timeline->play(0, true);
        const float dt = 1.f / timeline->getFrameRate();
        stepFrames(1, dt);
        const std::vector<Look> first = looks(root);
        bool moved = false;
        for (int pass = 0; pass < 2; ++pass) {
            for (int frame = 1; frame <= timeline->getLength(); ++frame) {
                stepFrames(1, dt);
                moved = moved || !(looks(root) == first);
            }
            stepFrames(1, dt);
            ASSERT_EQ(timeline->getCurrentFrame(), 0);
            EXPECT_TRUE(looks(root) == first) << "pass " << pass + 2 << " starts from another picture";
        }
        EXPECT_TRUE(moved) << "nothing moves";
        root->removeFromParent();
    }
}

}  // namespace
