#include <gtest/gtest.h>

#include <string>

#include "FlowSupport.h"
#include "HostFlowFixture.h"
#include "ui/ChapterSelect.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

using namespace flowtest;

namespace {

constexpr const char* kMap = "/ChapterSelect/scene_dadiyun/";

}  // namespace

// The chapter map over the title (the hub's own way to the map is the hub's), driven through
// the host: a page to the right, a chapter of the second page, back from the briefing during
// the menu guide, the chapter again and start.
TEST_F(HostFlow, TheMapsPagesLeadThroughTheBriefingToTheLevelLoader) {
    const std::string script = std::string("140 tap ") + kMap + "ProjectNode_1_0/Button_1\n" +
                               "180 tap " + kMap + "ScrollView_1/Button_7\n" +
                               "190 key back\n" +
                               "200 tap " + kMap + "ScrollView_1/Button_7\n" +
                               "210 tap /StartGame/scene_ui_kaishi/button/Button_1\n";
    boot(script);
    steps(130);
    uiData::getInstance()->m_bChapterLock = false;
    uiManager::getInstance()->ShowLayer(9);
    ChapterSelect* map = uiManager::getInstance()->getChapterSelectLayer();
    ASSERT_NE(map, nullptr);
    steps(55);
    EXPECT_EQ(uiData::getInstance()->m_nCurChapterId, 7);
    EXPECT_FALSE(map->getm_pTeachFinger()->isVisible()) << "the chapter hides the guide's finger";
    steps(10);
    EXPECT_TRUE(map->getm_pTeachFinger()->isVisible()) << "back from the briefing shows it again";
    steps(30);
    const std::string text = out.str();
    EXPECT_FALSE(contains(text, "no such node")) << text;
    EXPECT_TRUE(contains(text, "activity doAD(4)\n")) << text;
    EXPECT_TRUE(contains(text, "frame 180: screens MainCover + ChapterSelect + StartGame\n")) << text;
    EXPECT_TRUE(contains(text, "frame 190: screens MainCover + ChapterSelect\n")) << text;
    EXPECT_TRUE(contains(text, "scene fade to Test\n")) << text;
    EXPECT_EQ(uiData::getInstance()->getm_nCurEnergy(), 19);
}
