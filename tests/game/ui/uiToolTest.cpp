/*
 * Checks the static helpers that screens use on loaded layouts: choosing a button's caption,
 * writing a number into an atlas label, and starting timelines on a node. Each test builds or
 * loads a small node tree, calls the helper and reads the nodes back. Unusable input must leave a
 * log entry or a null result.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ui/ScreenFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TimelineAction.h"
#include "ui/uiTool.h"

using gametest::ScreenFixture;

namespace {

class uiToolTest : public ScreenFixture {};

// The position here is not the number SetShowButton takes: 3 shows "shengji" and 8 shows "LingQu".
constexpr const char* kCaptions[] = {"manji", "xunbao", "shengji", "goumai", "shiyong", "LingQu"};

}  // namespace

// Asking for 3 twice must give the same result as once, and the later 8 must hide the caption that
// 3 had shown. The button is reached by its name under the holder.
TEST_F(uiToolTest, TheCaptionShownIsTheOneAskedForAndTheButtonScalesItsCaptions) {
    engine::Node* holder = engine::Node::create();
    engine::Button* button = engine::Button::create();
    button->setName("Button_9");
    holder->addChild(button);
    for (const char* name : kCaptions) {
        engine::Node* caption = engine::Node::create();
        caption->setName(name);
        button->addChild(caption);
    }
    running()->addChild(holder);

    uiTool::getInstance();
    uiTool::SetShowButton(holder, 3);
    uiTool::SetShowButton(holder, 3);
    for (const char* name : kCaptions) {
        SCOPED_TRACE(name);
        EXPECT_EQ(button->getChildByName(name)->isVisible(), std::string(name) == "shengji");
    }
    EXPECT_TRUE(button->isScaleChildrenOnPress());

    uiTool::SetShowButton(holder, 8);
    EXPECT_TRUE(button->getChildByName("LingQu")->isVisible());
    EXPECT_FALSE(button->getChildByName("shengji")->isVisible());
}

TEST_F(uiToolTest, AMissingButtonChangesNothingAndIsLogged) {
    engine::LogCapture log;
    uiTool::SetShowButton(running(), 3);
    EXPECT_TRUE(log.contains("Button_9"));
}

TEST_F(uiToolTest, TheAtlasLabelShowsTheValueInDecimal) {
    engine::TextAtlas* label = engine::TextAtlas::create();
    uiTool::ShowTextAtlas(label, 1500);
    EXPECT_EQ(label->getString(), "1500");
    uiTool::ShowTextAtlas(label, 0);
    EXPECT_EQ(label->getString(), "0");

    engine::LogCapture log;
    // The scene is a node but no atlas label, so the value has nowhere to go and only the log
    // tells.
    uiTool::ShowTextAtlas(running(), 7);
    EXPECT_TRUE(log.contains("no atlas label"));
}

// Both timelines run as separate actions on one node, hence the count of 2. Starting the second
// must not stop the first.
TEST_F(uiToolTest, ASecondTimelineRunsBesideTheFirst) {
    engine::Node* node = engine::LayoutReader::createNode("dh_tuolaji.csb");
    ASSERT_NE(node, nullptr);
    running()->addChild(node);
    engine::TimelineAction* looped = uiTool::playTimeLineAni(node, "dh_tuolaji.csb");
    engine::TimelineAction* once = uiTool::RolePlayAni(node, "dh_tuolaji.csb");
    ASSERT_NE(looped, nullptr);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_TRUE(looped->isLooping());
    EXPECT_FALSE(once->isLooping());

    // Runs a little past the end of the one-shot timeline, so it has finished while the looping
    // one goes on.
    driver.stepFrames(once->getLength() + 5);
    EXPECT_TRUE(looped->isPlaying()) << "the first is not stopped";
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(looped->getStartFrame(), 0);
}

// Two separate causes give null: a file that cannot be found, whose name is logged, and a null
// node with a valid file.
TEST_F(uiToolTest, ATimelineOfAMissingFileOrForNoNodeIsNull) {
    engine::LogCapture log;
    EXPECT_EQ(uiTool::playTimeLineAni(running(), "no_such.csb"), nullptr);
    EXPECT_EQ(uiTool::RolePlayAni(nullptr, "dh_tuolaji.csb"), nullptr);
    EXPECT_TRUE(log.contains("no_such.csb"));
}
