#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowSupport.h"
#include "HostFlowFixture.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

using namespace flowtest;

namespace {

// The little-endian int at `offset` of the record.
int intAt(const std::vector<unsigned char>& bytes, std::size_t offset) {
    unsigned value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[offset + i];
    return static_cast<int>(value);
}

}  // namespace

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
    const auto record = readBytes(dir.path() + "save/" + kRecordFile);
    ASSERT_EQ(record.size(), 350u);
    EXPECT_EQ(intAt(record, 0), 0);
    EXPECT_EQ(intAt(record, 13), 1050);
    EXPECT_EQ(intAt(record, 98), 840);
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
    const auto record = readBytes(dir.path() + "save/" + kRecordFile);
    ASSERT_EQ(record.size(), 350u);
    EXPECT_EQ(intAt(record, 0), 100);
    EXPECT_EQ(intAt(record, 9), 2);
    EXPECT_EQ(intAt(record, 13), 1100);
}
