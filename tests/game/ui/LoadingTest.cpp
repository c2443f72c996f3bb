/*
 * Steps the loading screen frame by frame and checks what it builds on the way and where the last
 * frame leads. start() puts the screen alone into a scene; its frame counter then brings the hub
 * at 10, the upgrade screen at 50 and the map at 70, and at kLastFrame fades to the title or,
 * after a level, to the hub. Where a test stops midway, the remaining steps are worked out from
 * getFrameCount().
 */
#include <gtest/gtest.h>

#include "game/ui/ScreenFixture.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "ui/ChapterSelect.h"
#include "ui/Loading.h"
#include "ui/MainCover.h"
#include "ui/PageIds.h"
#include "ui/SelectRole.h"
#include "ui/UpGrade.h"

using gametest::ScreenFixture;

namespace {

// The loading screen alone in a scene of its own, as the launch and the way back show it.
class LoadingTest : public ScreenFixture {
protected:
    Loading* start(bool toSelectRole) {
        Loading* loading = Loading::create(toSelectRole);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(loading);
        engine::Director::getInstance()->replaceScene(scene);
        driver.stepFrames(1);  // the switch; the next frame is the screen's first
        return loading;
    }
    static engine::TextAtlas* label(Loading* l) {
        return engine::findChildAs<engine::TextAtlas>(l, "scene_loading/AtlasLabel_1");
    }
    static engine::LoadingBar* bar(Loading* l) {
        return engine::findChildAs<engine::LoadingBar>(l, "scene_loading/LoadingBar_1");
    }
};

}  // namespace

TEST_F(LoadingTest, TheBootCountsAHundredFramesBuildingTheMenusThenFadesToTheTitle) {
    // Keeps the screen alive even if the fade has dropped its scene, as its frame count is read
    // once more at the end.
    engine::RefPtr<Loading> loading(start(false));
    ASSERT_NE(label(loading.get()), nullptr);
    EXPECT_FLOAT_EQ(bar(loading.get())->getPercent(), 0.f);

    driver.stepFrames(1);
    EXPECT_EQ(label(loading.get())->getString(), "1");
    EXPECT_EQ(audio()->currentBackgroundMusic(), "audio/UI_bgm.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicLooping());

    struct Step {
        int frame;
        bool hub, upgrade, map;
    };
    // Pairs around each build: absent at 9, 49 and 69, present at 10, 50 and 70. The frames must
    // rise, because the step below is the difference from the current count, 8 for the first from
    // frame 1.
    for (const Step s : {Step{9, false, false, false}, Step{10, true, false, false}, Step{49, true, false, false},
                         Step{50, true, true, false}, Step{69, true, true, false}, Step{70, true, true, true}}) {
        SCOPED_TRACE(s.frame);
        driver.stepFrames(s.frame - loading->getFrameCount());
        EXPECT_EQ(screens()->getSelectRoleLayer() != nullptr, s.hub);
        EXPECT_EQ(screens()->getUpGradeLayer() != nullptr, s.upgrade);
        EXPECT_EQ(screens()->getChapterSelectLayer() != nullptr, s.map);
    }
    EXPECT_TRUE(profile()->m_bSelectRole);
    EXPECT_EQ(screens()->getCoverLayer(), nullptr) << "the title is made only at the last frame";

    backKey();
    EXPECT_TRUE(screens()->getm_Layer_In_Show().empty()) << "the loading screen is no screen of the manager";
    EXPECT_EQ(running()->getChildrenCount(), 1u);

    driver.stepFrames(Loading::kLastFrame - loading->getFrameCount());
    EXPECT_EQ(label(loading.get())->getString(), "100");
    EXPECT_FLOAT_EQ(bar(loading.get())->getPercent(), 100.f);
    // During the fade the running scene is the transition itself, so the title's parent is
    // compared with the scene it brings in.
    auto* fade = dynamic_cast<engine::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), Loading::kFadeSeconds);
    ASSERT_NE(screens()->getCoverLayer(), nullptr);
    EXPECT_EQ(screens()->getCoverLayer()->getParent(), fade->getInScene());

    driver.stepFrames(30);
    EXPECT_EQ(loading->getFrameCount(), Loading::kLastFrame) << "it stops counting";
}

TEST_F(LoadingTest, AfterALevelTheSameFramesEndInTheHub) {
    // Both flags start opposite to the values expected at the end, so each check proves a change.
    profile()->m_bFromChapterSelect = true;
    profile()->m_bSelectRole = false;
    start(true);
    // start() spent its one step on the scene switch, so the full count is still ahead.
    driver.stepFrames(Loading::kLastFrame);
    SelectRole* hub = screens()->getSelectRoleLayer();
    ASSERT_NE(hub, nullptr);
    auto* fade = dynamic_cast<engine::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(hub->getParent(), fade->getInScene());
    EXPECT_EQ(hub->getpreLayer(), page::kHubFromLevel);
    EXPECT_TRUE(profile()->m_bSelectRole);
    EXPECT_FALSE(profile()->m_bFromChapterSelect);
    EXPECT_EQ(screens()->getCoverLayer(), nullptr);
}

TEST_F(LoadingTest, WithoutAHubTheWayBackEndsOnTheTitle) {
    Loading* loading = start(true);
    driver.stepFrames(Loading::kHubFrame);
    // Cleared after the frame that builds the hub; any earlier and that frame would put one back.
    screens()->setSelectRoleLayer(nullptr);  // as if its create had failed
    engine::LogCapture log;
    driver.stepFrames(Loading::kLastFrame - loading->getFrameCount());
    EXPECT_TRUE(log.contains("no vehicle hub"));
    auto* fade = dynamic_cast<engine::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(screens()->getCoverLayer(), nullptr);
    EXPECT_EQ(screens()->getCoverLayer()->getParent(), fade->getInScene());
}
