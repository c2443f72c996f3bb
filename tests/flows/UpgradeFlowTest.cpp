#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowSupport.h"
#include "HostFlowFixture.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

using namespace flowtest;

// The repair prompt as the briefing opens it, over the title, driven through the host: with
// both current vehicles broken one payment repairs both, saves, and fades to the level loader.
TEST_F(HostFlow, TheRepairPromptsPaymentRepairsBothVehiclesAndStartsTheLevel) {
    boot("150 tap /RepairPrompt/scene_xiufutishi/Node_1/Button_2_8\n");
    steps(130);
    uiData* profile = uiData::getInstance();
    profile->m_nCoins = 3000;
    profile->m_RoleInfo[0].m_nHp = 10;
    profile->m_PetInfo[0].m_nHp = 8;
    uiManager::getInstance()->ShowLayer(16);
    steps(30);
    const std::string text = out.str();
    EXPECT_FALSE(contains(text, "no such node")) << text;
    EXPECT_TRUE(contains(text, "frame 131: screens MainCover + RepairPrompt\n")) << text;
    EXPECT_TRUE(contains(text, "scene fade to Test\n")) << text;
    bool ok = false;
    const auto record = testsupport::SaveRecordBytes::readFrom(savedRecordPath(), &ok);
    ASSERT_TRUE(ok) << "a record of 350 bytes";
    EXPECT_EQ(record.coins, 0);
    EXPECT_EQ(record.vehicles[0][0].hp, 1050);
    EXPECT_EQ(record.vehicles[1][0].hp, 840);
}

// The quick upgrade popup as the level screens open it, driven through the host: a level for
// coins, then level 20 refused for want of diamonds, the prompt closed, the popup closed.
TEST_F(HostFlow, TheQuickUpgradePopupBuysALevelThroughTheHost) {
    const std::string popup = "/ChapterUpGrade/scene_ui_kaishi_shengji/";
    boot("140 tap " + popup + "button/Button_2_0\n" + "150 tap " + popup + "ProjectNode_1/Button_9\n" +
         "160 tap ShowCastView/scene_zhunbeitishi/Node_1/Button_1\n" + "170 tap " + popup + "exit\n");
    steps(130);
    uiData::getInstance()->m_nCoins = 600;
    uiManager::getInstance()->CreateChapterUpgrade(false, Role_QN, nullptr);
    steps(50);
    const std::string text = out.str();
    EXPECT_FALSE(contains(text, "no such node")) << text;
    EXPECT_TRUE(contains(text, "frame 150: screens MainCover + ChapterUpGrade + ShowCastView\n")) << text;
    EXPECT_TRUE(contains(text, "frame 170: screens MainCover\n")) << text;
    bool ok = false;
    const auto record = testsupport::SaveRecordBytes::readFrom(savedRecordPath(), &ok);
    ASSERT_TRUE(ok) << "a record of 350 bytes";
    EXPECT_EQ(record.coins, 100);
    EXPECT_EQ(record.vehicles[0][0].level, 2);
    EXPECT_EQ(record.vehicles[0][0].hp, 1100);
}
