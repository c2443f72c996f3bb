/*
 * Runs GameWorld's scene switches and sprite sheet swaps frame by frame and checks what is on
 * screen, playing or cached at each point. A replaceTo call only asks for the switch; stepFrames()
 * has to run before the fade becomes the running scene, and the fade's frames must pass before the
 * new scene replaces it. The first fixture puts a node in the old scene to learn when that scene
 * is destroyed. The second loads the real level map sheet and adds menu frames by name, so that
 * the swap has something to release and something to keep.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/support/ShellFixture.h"
#include "level/GameScene.h"
#include "level/Test.h"
#include "engine/audio/AudioEngine.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"
#include "support/TestPaths.h"
#include "ui/Loading.h"

using gametest::ShellFixture;

namespace {

// Fade frames of 0.4 s at 1/60 s, and one more for the switch.
constexpr int kFadeFrames = 25;

// A node that reports its own destruction through a flag. The flag must outlive the node, since
// the destructor writes to it.
class Mortal : public engine::Node {
public:
    explicit Mortal(bool* dead) : m_dead(dead) {}
    ~Mortal() override { *m_dead = true; }

private:
    bool* m_dead;
};

class SceneSwitchTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The menu music needs a file to be found; its content plays no part in these tests.
        files->addResource("audio/UI_bgm.mp3", "x");
        auto* probe = new Mortal(&oldSceneGone);
        scene->addChild(probe);
        // Gives up the creator's reference, so the scene is the node's only owner and the node
        // dies with it.
        probe->release();
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    template <class T>
    static T* onlyChild(engine::Scene* s) {
        // Gives null for a null scene, for any number of children other than one, and for a child
        // of another type, so one check covers all of these.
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
    // The leading colons pick the game's Test class; inside a test body the plain name would find
    // testing::Test, the base of the fixture.
    EXPECT_NE(onlyChild<::Test>(fade->getInScene()), nullptr);
    EXPECT_FALSE(oldSceneGone) << "the old scene stays while the fade runs";

    // The fade lasts 0.4 * 60 = 24 frames, and the 25th puts the loader in place as the running
    // scene.
    stepFrames(kFadeFrames);
    EXPECT_NE(onlyChild<::Test>(running()), nullptr);
    EXPECT_TRUE(oldSceneGone);
}

TEST_F(SceneSwitchTest, LeavingALevelGoesBackThroughTheLoadingScreenToTheHub) {
    GameWorld::shared()->replaceToBigLevelUI();
    // One frame to start the fade, then the 25 that finish it.
    stepFrames(kFadeFrames + 1);
    auto* loading = onlyChild<Loading>(running());
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isToSelectRole());
    EXPECT_TRUE(oldSceneGone);
}

TEST_F(SceneSwitchTest, EnteringTheLevelSceneDirectlyMarksTheGameState) {
    GameWorld::shared()->replaceToGaming();
    // The state is set by the call itself, before any frame runs.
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

    // The loader is asked for while the fade to the menu may still be running, and the music must
    // stop all the same.
    GameWorld::shared()->replaceToLoading();
    stepFrames(2);
    EXPECT_EQ(audio->currentBackgroundMusic(), "");
    EXPECT_FALSE(audio->isMusicPreloaded("audio/UI_bgm.mp3")) << "its data is freed";
}

namespace {

class SpriteSheetSwapTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The swap reads the level sheet from the game's resource paths, so the real files are
        // copied into the sandbox.
        for (const char* file : {"map/mapPic.plist", "map/mapPic.png"})
            files->addResource(file, testsupport::FileSandbox::readFile(testsupport::resourcePath(file)));
    }
    // A frame added by name over the level map's texture, as a menu sheet's would be.
    static engine::SpriteFrame* addMenuFrame(const std::string& name) {
        engine::Texture* texture = engine::TextureCache::getInstance()->addImage("map/mapPic.png");
        engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 4, 4));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        return frame;
    }
};

}  // namespace

TEST_F(SpriteSheetSwapTest, BeforeALevelUnusedMenuFramesGoAndTheLevelSheetsCome) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    addMenuFrame("menu_unused.png");
    // The held reference marks this frame as in use; menu_unused.png is left with the cache as its
    // only owner once the pool lets go.
    engine::RefPtr<engine::SpriteFrame> shown(addMenuFrame("menu_shown.png"));
    stepFrames(1);  // the pool lets go of what it held

    engine::LogCapture log;
    GameWorld::shared()->releaseAndRetainCCSpriteFrameCache_UI2Game();
    EXPECT_EQ(frames->getSpriteFrameByName("menu_unused.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("menu_shown.png"), shown.get()) << "a frame in use stays";
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("map/mapPic.plist"));
    EXPECT_TRUE(log.contains("picInGameBlood")) << "a missing level sheet is logged, the other still loads";

    // Going back drops the level sheet but again spares the frame that is still referenced.
    GameWorld::shared()->releaseAndRetainCCSpriteFrameCache_Game2UI();
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("map/mapPic.plist"));
    EXPECT_EQ(frames->getSpriteFrameByName("menu_shown.png"), shown.get());
}

TEST_F(SpriteSheetSwapTest, TheLevelLoaderSwapsTheSheetsAtItsNinthFrame) {
    GameWorld::shared()->replaceToLoading();
    // Checking on both sides of the ninth frame pins the swap to that frame: not loaded after
    // eight, loaded after nine.
    stepFrames(1 + 8);  // the switch, then eight of the loader's frames
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("map/mapPic.plist"));
    stepFrames(1);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("map/mapPic.plist"));
}
