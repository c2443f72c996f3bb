/*
 * Launches a GameApplication over a temporary file tree and checks what the launch leaves behind:
 * view settings, first scene, search paths and the saved record, plus the surface format and the
 * background and foreground calls. The director, the save data and the game world are process-wide
 * singletons, so the fixture clears them around the app and compares the count of live engine
 * objects before and after. Only the background test runs frames; the others look at the state
 * right after the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameApplication.h"
#include "GameWorld.h"
#include "MusicHelper.h"
#include "TimeSchdule.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/FileSandbox.h"
#include "ui/Loading.h"
#include "ui/uiData.h"
#include "ui/uiManager.h"

namespace {

// The launch on a fresh director with no scene, over a file sandbox.
class GameApplicationTest : public ::testing::Test {
protected:
    // The pool is drained before the count is taken. Objects left waiting in it would raise the
    // baseline, and their later release could hide a leak of this test.
    void SetUp() override {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::shared().drain();
        liveBefore = engine::Ref::liveObjectCount();
        files = std::make_unique<testsupport::FileSandbox>();
        app = std::make_unique<GameApplication>();
    }
    // The count is compared last because autoreleased objects stay live until the pool is drained,
    // and the singletons hold objects of their own until they are destroyed.
    void TearDown() override {
        TimeSchdule::destroyInstance();
        engine::Director::destroyInstance();
        app.reset();
        MusicHelper::purgeShared();
        uiManager::destroyInstance();
        uiData::destroyInstance();
        GameWorld::purgeShared();
        engine::AutoreleasePool::shared().drain();
        files.reset();
        EXPECT_EQ(engine::Ref::liveObjectCount(), liveBefore);
    }
    // Joined without a separator, so the folder from writable() has to end in one.
    std::string recordPath() const { return files->writable() + "Tornvale2D_db"; }

    std::unique_ptr<testsupport::FileSandbox> files;
    std::unique_ptr<GameApplication> app;
    int liveBefore = 0;
};

}  // namespace

TEST_F(GameApplicationTest, LaunchSetsTheWindowAndShowsTheBootLoadingScreen) {
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    auto* director = engine::Director::getInstance();
    engine::View* view = director->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTitle(), "My Game");
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(854, 480));
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::ExactFit);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);

    // No frame has run yet, so the launch itself must have made the scene current.
    engine::Scene* scene = director->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* loading = dynamic_cast<Loading*>(scene->getChildren()[0]);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->isToSelectRole());
    EXPECT_NE(TimeSchdule::m_pSchedule, nullptr);
}

TEST_F(GameApplicationTest, LaunchKeepsAViewTheEngineAlreadyHas) {
    // The view is installed before the launch. The pointer comparison shows that it is kept, while
    // the design size is still applied to it.
    auto* view = engine::View::create("host window");
    engine::Director::getInstance()->setOpenGLView(view);
    app->applicationDidFinishLaunching();
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView(), view);
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(854, 480));
}

TEST_F(GameApplicationTest, SearchPathsGoBehindTheOnesAlreadyThere) {
    engine::FileUtils::getInstance()->addSearchPath("first", false);
    app->applicationDidFinishLaunching();
    const auto& paths = engine::FileUtils::getInstance()->getSearchPaths();
    // The exact count also catches a path added twice. The entries are matched by substring, so a
    // root folder in front of them does not matter.
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_NE(paths[0].find("first/"), std::string::npos);
    EXPECT_NE(paths[1].find("UI/"), std::string::npos);
    EXPECT_NE(paths[2].find("bullets/"), std::string::npos);
}

TEST_F(GameApplicationTest, AFirstStartWritesTheRecordBeforeAnyFrameAndASecondReadsIt) {
    app->applicationDidFinishLaunching();
    // Exactly 350 bytes are expected, so a change to the layout of the record has to change this
    // number too.
    ASSERT_EQ(std::filesystem::file_size(recordPath()), 350u);
    uiData::getInstance()->alert_coins(1234, 0, 0, 0);

    // A second start of the app: everything of the first one is gone but the record.
    TimeSchdule::destroyInstance();
    engine::Director::destroyInstance();
    // The 1234 coins in memory go with this object, so the value read at the end can only come
    // from the file.
    uiData::destroyInstance();
    GameWorld::purgeShared();
    // Reset first, because assigning straight away would construct the second app while the first
    // is still alive.
    app.reset();
    app = std::make_unique<GameApplication>();
    app->applicationDidFinishLaunching();
    EXPECT_EQ(uiData::getInstance()->getCoins(), 1234);
}

TEST_F(GameApplicationTest, TheSurfaceIsRgba8888WithDepth24AndStencil8) {
    app->initSurfaceAttributes();
    const auto& a = engine::View::getSurfaceAttributes();
    // Compared as one list, so a failure prints all six values together.
    EXPECT_EQ(std::vector<int>({a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
}

TEST_F(GameApplicationTest, BackgroundAndForegroundGoInTheirOrder) {
    files->addResource("audio/UI_bgm.mp3", "x");
    app->applicationDidFinishLaunching();
    auto* director = engine::Director::getInstance();
    // These frames let the loading screen start its music, which gives the pause something to act
    // on.
    director->mainLoop(1.f / 60.f);
    director->mainLoop(1.f / 60.f);
    auto* audio = engine::AudioEngine::getInstance();
    audio->clearCalls();

    app->applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(director->isPaused());
    // Calling back() on an empty list is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(audio->calls().empty());
    EXPECT_EQ(audio->calls().back().op, "pauseBackgroundMusic");

    app->applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(audio->calls().back().op, "resumeBackgroundMusic");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}
