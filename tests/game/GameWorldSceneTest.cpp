/*
 * Asks GameWorld for a scene change, steps frames by hand and looks at which scene the director
 * runs. The running scene is first a fade that holds the new scene, then the new scene alone. A
 * probe node on the starting scene reports when that scene is really destroyed, and the audio
 * engine's state shows when the menu music starts and ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "GameScene.h"
#include "Test.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/scene/Scene.h"
#include "ui/Loading.h"

using gametest::ShellFixture;

namespace {

// Fade frames of 0.4 s at 1/60 s, and one more for the switch.
constexpr int kFadeFrames = 25;

// Sets a flag from its destructor. The flag is not owned, so it must outlive the node; here it is
// a member of the fixture.
class Mortal : public engine::Node {
public:
    explicit Mortal(bool* dead) : m_dead(dead) {}
    ~Mortal() override { *m_dead = true; }

private:
    bool* m_dead;
};

class SceneSwitchTest : public ShellFixture {
protected:
    // The base runs first because files and scene come from it.
    void SetUp() override {
        ShellFixture::SetUp();
        files->addResource("audio/UI_bgm.mp3", "x");
        auto* probe = new Mortal(&oldSceneGone);
        scene->addChild(probe);
        // Drops the reference from new, leaving the scene as sole owner. Without this the probe
        // would outlive the scene and the flag would never be set.
        probe->release();
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    // Gives null for a null scene, for any child count but one and for a child of another type, so
    // one null check covers all three.
    template <class T>
    static T* onlyChild(engine::Scene* s) {
        return s && s->getChildrenCount() == 1 ? dynamic_cast<T*>(s->getChildren()[0]) : nullptr;
    }
    bool oldSceneGone = false;
};

}  // namespace

TEST_F(SceneSwitchTest, EnteringALevelFadesToTheLevelLoaderAndDropsTheMenus) {
    GameWorld::shared()->replaceToLoading();
    stepFrames(1);
    auto* fade = dynamic_cast<engine::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.4f);
    EXPECT_EQ(fade->getFadeColor(), engine::Color3B::BLACK);
    EXPECT_NE(onlyChild<::Test>(fade->getInScene()), nullptr);
    EXPECT_FALSE(oldSceneGone) << "the old scene stays while the fade runs";

    // With the frame above this makes 26, the same total as the kFadeFrames + 1 used in the other
    // tests.
    stepFrames(kFadeFrames);
    EXPECT_NE(onlyChild<::Test>(running()), nullptr);
    EXPECT_TRUE(oldSceneGone);
}

TEST_F(SceneSwitchTest, LeavingALevelGoesBackThroughTheLoadingScreenToTheHub) {
    GameWorld::shared()->replaceToBigLevelUI();
    stepFrames(kFadeFrames + 1);
    auto* loading = onlyChild<Loading>(running());
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isToHub());
    EXPECT_TRUE(oldSceneGone);
}

TEST_F(SceneSwitchTest, EnteringTheLevelSceneDirectlyMarksTheGameState) {
    GameWorld::shared()->replaceToGaming();
    // Checked before any frame is stepped: the state changes in the call, not when the scene
    // appears.
    EXPECT_EQ(GameWorld::shared()->m_nGameState, 6);
    stepFrames(kFadeFrames + 1);
    EXPECT_NE(dynamic_cast<GameScene*>(running()), nullptr);
}

TEST_F(SceneSwitchTest, TheLoadingScreenStartsTheMenuMusicOnItsFirstFrameAndTheLoaderEndsIt) {
    auto* audio = engine::AudioEngine::getInstance();
    GameWorld::shared()->replaceToBigLevelUI();
    stepFrames(2);  // the switch, then the new scene's first update
    EXPECT_EQ(audio->currentBackgroundMusic(), "audio/UI_bgm.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicLooping());

    stepFrames(kFadeFrames + Loading::kLastFrame);
    auto* loading = onlyChild<Loading>(running());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getFrameCount(), Loading::kLastFrame) << "it stops counting at its last frame";

    GameWorld::shared()->replaceToLoading();
    // Two frames are far fewer than the fade needs, so the music has to end as the loader comes
    // in, not once the fade is over.
    stepFrames(2);
    EXPECT_EQ(audio->currentBackgroundMusic(), "");
    EXPECT_FALSE(audio->isMusicPreloaded("audio/UI_bgm.mp3")) << "its data is freed";
}
