/*
 * Opens the pause overlay over a started level through uiManager and taps its buttons with
 * simulated touches, checking the stage state, the visible panel and the recorded click sounds.
 * The overlay switches between a quit panel and a confirmation panel, and the outcome of a tap
 * depends on which one is showing. The level's HUD stays in the scene with its input on, so the
 * tests can also tell whether the overlay stops touches before they reach it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/support/HeroFixture.h"
#include "level/HudLayer.h"
#include "level/LayerPause.h"
#include "level/StageScene.h"
#include "engine/app/Director.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/TransitionFade.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "ui/uiManager.h"

using engine::Vec2;

namespace {

class LayerPauseTest : public herotest::HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        ASSERT_TRUE(startLevel(60));
        hud->TouchEnable(true);
        hud->setLocalZOrder(0);  // as in the level's scene: the overlay comes after it at z 0
        // Must follow the z-order change: at equal z the later child lies on top and is offered
        // touches first.
        uiManager::getInstance()->do_Pause();
        overlay = dynamic_cast<LayerPause*>(scene->getChildByName("LayerPause"));
    }
    void TearDown() override {
        driver.reset();
        HeroFixture::TearDown();
    }
    // Turns the button's local centre into world coordinates, which the driver expects. It goes
    // through overlay, so it may be called only while the overlay is still in the scene.
    Vec2 centreOf(const char* path) const {
        engine::Node* button = engine::findChildByPath(overlay, std::string("layer_pause/") + path);
        const engine::Size& size = button->getContentSize();
        return button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    void tap(const char* path) { driver->tap(centreOf(path)); }
    static int clicks() {
        int n = 0;
        // Goes through the whole recorded list, so the result is a running total and not the
        // clicks since the last check.
        for (const auto& call : engine::AudioEngine::getInstance()->calls())
            n += call.op == "playEffect" && call.file == "audio/btn_click.mp3";
        return n;
    }

    std::unique_ptr<engine::FrameDriver> driver = std::make_unique<engine::FrameDriver>();
    LayerPause* overlay = nullptr;  // weak: the scene holds it
};

}  // namespace

TEST_F(LayerPauseTest, ItsEntryPausesTheLevelAndResumeTakesItAway) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStatePaused);
    EXPECT_TRUE(overlay->getQuitPanel()->isVisible());
    EXPECT_FALSE(overlay->getConfirmPanel()->isVisible());
    driver->touchDown(1, centreOf("panel_quit/btn_resume"));
    EXPECT_EQ(clicks(), 1) << "the click at the touch's begin";
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStatePaused) << "the action at its end";
    driver->touchUp(1, centreOf("panel_quit/btn_resume"));
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
    EXPECT_EQ(scene->getChildByName("LayerPause"), nullptr);
}

TEST_F(LayerPauseTest, QuitAsksFirstAndSureGoesBack) {
    tap("panel_quit/btn_quit");
    EXPECT_FALSE(overlay->getQuitPanel()->isVisible());
    EXPECT_TRUE(overlay->getConfirmPanel()->isVisible());
    tap("panel_quit/btn_resume");  // hidden: no resume from the confirmation
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStatePaused);
    // By what they do, btn_sure returns to the quit panel and btn_cancel is the one that leaves
    // the level.
    tap("panel_confirm/btn_sure");
    EXPECT_TRUE(overlay->getQuitPanel()->isVisible());
    EXPECT_FALSE(overlay->getConfirmPanel()->isVisible());
    // The quit and sure taps click once each. The tap on the hidden resume button adds none, which
    // shows it took no touch at all.
    EXPECT_EQ(clicks(), 2);
}

TEST_F(LayerPauseTest, CancelLeavesTheLevelForTheHubWithTheStageStillPaused) {
    tap("panel_quit/btn_quit");
    tap("panel_confirm/btn_cancel");
    // The scene change is seen only after a frame has run, and the running scene is then the fade
    // itself.
    stepFrames(1);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStatePaused);
}

TEST_F(LayerPauseTest, TheOverlayKeepsTouchesFromTheHud) {
    tap("panel_quit/btn_quit");  // nothing of the HUD answers under the panel
    HudLayer::m_bIsHeld = false;
    // This point is 50 points right of the stick's centre, and the HUD accepts touches in the
    // paused state with its input on. If the flag stays clear, it is because the overlay took the
    // touch.
    driver->touchDown(2, Vec2(160, 80));
    EXPECT_FALSE(HudLayer::m_bIsHeld);
    driver->touchUp(2, Vec2(160, 80));
}
