#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowSupport.h"
#include "HostFlowFixture.h"
#include "actors/VehicleLook.h"
#include "engine/ui/ChildLookup.h"
#include "support/SaveRecordBytes.h"
#include "ui/SelectRole.h"
#include "ui/uiManager.h"

using namespace flowtest;
using testsupport::SaveRecordBytes;

namespace {

constexpr const char* kHub = "SelectRole/scene_ui_zhujiemian/";

// From the title to the hub: the sign-in board closed, start, the diamond offer skipped and its
// prompt closed; the hub takes touches from frame 360.
std::string toTheHub() {
    return "300 key back\n"
           "320 tap MainCover/scene_ui_fengmian/Button_8\n"
           "340 tap SelectRole/UIForceAD/Force_gift/Panel_1/videoBox_jump_6\n"
           "360 tap ShowCastView/scene_zhunbeitishi/Node_1/Button_1\n";
}

class HubFlow : public HostFlow {
protected:
    static SelectRole* hub() { return uiManager::getInstance()->getSelectRoleLayer(); }
    static engine::Node* at(const std::string& path) { return engine::findChildByPath(hub()->getm_pRootNode(), path); }
    static std::vector<std::string> visibleModels() {
        std::vector<std::string> shown;
        for (RoleType bear : {Role_QN, Role_VB})
            for (int i = 0; i < VehicleLook::kVehicleCount; ++i)
                if (at(std::string("juese/") + VehicleLook::get(bear, i)->model)->isVisible())
                    shown.push_back(VehicleLook::get(bear, i)->key);
        return shown;
    }
};

}  // namespace

// Two swipes 9 frames apart, then start as it takes touches again (the first step's slide-out
// has ended, the second step's delayed show has not): the second bear's side shows its vehicle
// and no model of the first bear's.
TEST_F(HubFlow, StartRightAfterTwoQuickSwipesShowsOnlyTheSecondBearsVehicle) {
    prepareRecord([](SaveRecordBytes& record) {
        record.vehicles[0][2].owned = true;  // start goes on from the vehicle two steps on
    });
    boot(toTheHub() + "400 swipe 600 380 400 380\n409 swipe 600 380 400 380\n420 tap " + kHub + "kaishi\n");
    steps(500);
    EXPECT_FALSE(contains(out.str(), "no such node")) << out.str();
    ASSERT_NE(hub(), nullptr);
    EXPECT_FALSE(hub()->getm_bShowRole()) << "start switched to the second bear's side";
    EXPECT_EQ(visibleModels(), (std::vector<std::string>{"vb_feiji"}));
}

// The full-energy tip is tapped and the hub left for the chapter map during its rise; the map's
// back key brings the hub back with the tip hidden at its home place, where the next rise starts.
TEST_F(HubFlow, LeavingDuringTheFullEnergyTipsRiseBringsItBackHome) {
    boot(toTheHub() + "400 tap " + kHub + "kaishi\n" +                 // the second bear's side
         "440 tap " + kHub + "Panel_1/StrengthBtn\n" +                 // energy is full: the tip rises
         "455 tap " + kHub + "kaishi\n" +                              // to the chapter map
         "480 key back\n");                                            // the map's back key: the hub
    steps(430);
    ASSERT_NE(hub(), nullptr);
    const engine::Vec2 home = at("ShowStrength")->getPosition();
    steps(30);
    ASSERT_GT(at("ShowStrength")->getPosition().y, home.y) << "rising";
    steps(40);
    const std::string text = out.str();
    EXPECT_FALSE(contains(text, "no such node")) << text;
    EXPECT_TRUE(contains(text, "frame 455: screens ChapterSelect\n")) << text;
    EXPECT_TRUE(contains(text, "frame 480: screens SelectRole")) << text;
    EXPECT_EQ(at("ShowStrength")->getPosition(), home);
    EXPECT_FALSE(at("ShowStrength")->isVisible());
}
