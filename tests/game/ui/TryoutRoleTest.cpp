/*
 * Shows the offer to try a vehicle over a paused level and checks its panel, its animations and
 * its closing. open() pauses the stage and then asks the ui manager for the offer, which hangs on
 * the level's HUD. Accepting it or pressing the back key runs the given callback, resumes the
 * stage and removes the offer, so each pass ends with the level running again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/support/EnemyFixture.h"
#include "level/HudLayer.h"
#include "level/StageScene.h"
#include "engine/app/FrameDriver.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/ChildLookup.h"
#include "ui/TryoutRole.h"
#include "ui/uiManager.h"

namespace {

// Every panel is present in the layout whichever vehicle is offered, so the test walks this list
// to see that the others stay hidden.
constexpr const char* kPanels[] = {"tuituji_shiyong", "zhanche_shiyong", "tvqn_shiyong", "weilai_shiyong",
                                   "xingji_shiyong"};

class TryoutRoleTest : public enemytest::EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        startEnemyLevel();
    }
    // Gives null once the offer has closed, which the tests use as their sign of closing.
    TryoutRole* offer() const { return hud->getChildByName<TryoutRole>("TryoutRole"); }
    // Pauses first, so the later return to the running state is the work of the offer. Without a
    // callback an empty function is passed on.
    TryoutRole* open(RoleType bear, int vehicle, std::function<void()> callback = nullptr) {
        stage->onPause();
        uiManager::getInstance()->ShowTryLayer(bear, vehicle, std::move(callback));
        return offer();
    }
    static std::vector<std::string> effects() {
        std::vector<std::string> played;
        for (const auto& call : engine::AudioEngine::getInstance()->calls())
            if (call.op == "playEffect") played.push_back(call.file);
        return played;
    }
    engine::FrameDriver driver;
};

}  // namespace

TEST_F(TryoutRoleTest, ShowsOnlyThePanelOfTheOfferedVehicleWithItsAnimations) {
    struct Case {
        RoleType bear;
        int vehicle;
        const char* panel;  // null: none
        const char* gift;
        const char* finger;
    };
    // The last two vehicles have no panel, yet the offer still opens for them with all five panels
    // hidden.
    const Case cases[] = {
        {Role_QN, 2, "tuituji_shiyong", "ProjectNode_4", "ProjectNode_3_0"},
        {Role_QN, 3, "zhanche_shiyong", "ProjectNode_1", "ProjectNode_3"},
        {Role_QN, 4, "tvqn_shiyong", "ProjectNode_1", "ProjectNode_3"},
        {Role_VB, 3, "xingji_shiyong", "ProjectNode_1", "ProjectNode_3_0"},
        {Role_VB, 4, "weilai_shiyong", "ProjectNode_1", "ProjectNode_3"},
        {Role_QN, 0, nullptr, nullptr, nullptr},
        {Role_VB, 2, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bear) + " " + std::to_string(c.vehicle));
        TryoutRole* shown = open(c.bear, c.vehicle);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getLocalZOrder(), uiManager::kTopZOrder);
        engine::Node* root = shown->getm_pRootNode();
        for (const char* panel : kPanels) {
            engine::Node* node = root->getChildByName(panel);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->isVisible(), c.panel && std::string(panel) == c.panel) << panel;
            // Just the gift and the finger of the visible panel may move. While a panel is hidden
            // the && stops early, so the null names of the last two cases are not compared as
            // strings. Holders that a panel lacks are skipped.
            const bool playing = node->isVisible();
            for (const char* holder : {"ProjectNode_1", "ProjectNode_4", "ProjectNode_3", "ProjectNode_3_0"})
                if (engine::Node* h = node->getChildByName(holder)) {
                    EXPECT_EQ(h->getNumberOfRunningActions() > 0, playing && (std::string(holder) == c.gift ||
                                                                              std::string(holder) == c.finger))
                        << panel << "/" << holder;
                }
        }
        shown->removeFromParent();
    }
}

TEST_F(TryoutRoleTest, TryAndTheBackKeyRunTheSwapOnceResumeTheLevelAndClose) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        int swaps = 0;
        // The counter is captured by reference and is read after closing; a count of 1 rules out
        // both a missed and a doubled swap.
        open(Role_QN, 2, [&swaps] { ++swaps; });
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStatePaused);
        engine::AudioEngine::getInstance()->clearCalls();
        if (byButton) {
            engine::Node* button = engine::findChildByPath(offer()->getm_pRootNode(), "tuituji_shiyong/ProjectNode_2_0/Button_9");
            ASSERT_NE(button, nullptr);
            const engine::Size& size = button->getContentSize();
            // The tap needs a point on the screen, so the middle of the button is converted from
            // its own coordinates.
            driver.tap(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        } else {
            driver.stepSeconds(1.f);
            driver.key(engine::EventKeyboard::KeyCode::KEY_BACK);
        }
        EXPECT_EQ(swaps, 1);
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
        EXPECT_EQ(offer(), nullptr);
        EXPECT_EQ(effects(), byButton ? std::vector<std::string>{"audio/btn_back.mp3"} : std::vector<std::string>{});
    }
}

// Calling an empty std::function throws, so closing has to check for one before it resumes the
// level.
TEST_F(TryoutRoleTest, AnOfferWithoutACallbackOrPanelStillResumesAndCloses) {
    open(Role_QN, 0);
    offer()->onBackKeyPressed();
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
    EXPECT_EQ(offer(), nullptr);
}
