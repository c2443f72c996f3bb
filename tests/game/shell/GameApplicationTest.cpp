/*
 * Runs the app's launch, saves and life-cycle calls against a real director and a file sandbox. A
 * test launches the app, changes the profile through uiData, lets a frame, a move to the
 * background or a shutdown write it, and reads the record file back. The director and the profile
 * are shared objects that outlive a test body, so the fixture takes them down in a set order, and
 * only the sandbox files carry over from one start to the next. A recording subclass shows the
 * order of the background and foreground steps.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "shell/GameApplication.h"
#include "shell/GameSingletons.h"
#include "shell/GameWorld.h"
#include "shell/TimeSchdule.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/FileSandbox.h"
#include "support/RecordingFileCalls.h"
#include "support/TestPaths.h"
#include "ui/Loading.h"
#include "profile/uiData.h"

namespace {

// The launch on a fresh director with no scene, over a file sandbox.
class GameApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The remains of an earlier test must go before the count is taken; objects released later
        // would make the balance in TearDown wrong.
        engine::Director::destroyInstance();
        engine::AutoreleasePool::shared().drain();
        liveBefore = engine::Ref::liveObjectCount();
        files = std::make_unique<testsupport::FileSandbox>();
        // The vehicles' HP of a fresh profile come from it: without it nothing is saved.
        files->addResource("data/hero_property.json",
                           testsupport::FileSandbox::readFile(testsupport::resourcePath("data/hero_property.json")));
        app = std::make_unique<GameApplication>();
    }
    // The director goes while the app, the profile and the sandbox still exist, because the
    // shutdown may write a pending change. The pool is drained before the count, since
    // autoreleased objects can stay alive until then.
    void TearDown() override {
        engine::Director::destroyInstance();
        app.reset();
        GameSingletons::resetAll();
        engine::AutoreleasePool::shared().drain();
        files.reset();
        EXPECT_EQ(engine::Ref::liveObjectCount(), liveBefore);
    }
    std::string recordPath() const { return files->writable() + "Tornvale2D_db"; }
    // A second start of the app: everything of the first one is gone but the files.
    void restartApp() {
        // Same order as in TearDown, with the sandbox kept. A change still waiting for its frame
        // is written on the way, which lets a test restart right after changing the profile.
        engine::Director::destroyInstance();
        app.reset();
        GameSingletons::resetAll();
        app = std::make_unique<GameApplication>();
    }

    std::unique_ptr<testsupport::FileSandbox> files;
    std::unique_ptr<GameApplication> app;
    int liveBefore = 0;
};

// Records each life-cycle step of the app as it ends, with what the engine shows then.
class ProbeApplication : public GameApplication {
public:
    std::vector<std::string> steps;
    engine::LogCapture* log = nullptr;

protected:
    // The base step runs first in each override, so the recorded state is the one the step leaves
    // behind.
    void stopFrameLoop() override {
        GameApplication::stopFrameLoop();
        record("stop loop");
    }
    void pauseDirector() override {
        GameApplication::pauseDirector();
        record("pause director");
    }
    void saveProfile() override {
        GameApplication::saveProfile();
        record("save profile");
    }
    void pauseMusic() override {
        GameApplication::pauseMusic();
        record("pause music");
    }
    void writePageLog() override {
        GameApplication::writePageLog();
        record("page log");
    }
    void startFrameLoop() override {
        GameApplication::startFrameLoop();
        record("start loop");
    }
    void resumeDirector() override {
        GameApplication::resumeDirector();
        record("resume director");
    }
    void resumeMusic() override {
        GameApplication::resumeMusic();
        record("resume music");
    }

private:
    void record(const std::string& step) {
        auto* director = engine::Director::getInstance();
        auto* audio = engine::AudioEngine::getInstance();
        // Playing is asked before paused, and none means neither. The log count shows which step
        // wrote a line: it goes up in the text of that step.
        steps.push_back(step + ": loop " + (director->isAnimating() ? "on" : "off") + ", director " +
                        (director->isPaused() ? "paused" : "running") + ", music " +
                        (audio->isBackgroundMusicPlaying() ? "playing" : audio->isBackgroundMusicPaused() ? "paused" : "none") +
                        ", log lines " + std::to_string(log ? log->engineTexts().size() : 0));
    }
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

    engine::Scene* scene = director->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* loading = dynamic_cast<Loading*>(scene->getChildren()[0]);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->isToSelectRole());
    EXPECT_NE(TimeSchdule::m_pSchedule, nullptr);
}

TEST_F(GameApplicationTest, LaunchKeepsAViewTheEngineAlreadyHas) {
    // The view is in place before the launch, which has to set it up and not replace it, so the
    // pointers are compared.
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
    ASSERT_EQ(paths.size(), 3u);
    // Only a part of each path is looked for, as the stored path may carry a root in front. The
    // order is what counts: the path added before the launch stays at index 0.
    EXPECT_NE(paths[0].find("first/"), std::string::npos);
    EXPECT_NE(paths[1].find("UI/"), std::string::npos);
    EXPECT_NE(paths[2].find("bullets/"), std::string::npos);
}

TEST_F(GameApplicationTest, AFirstStartWritesTheRecordBeforeAnyFrameAndASecondReadsIt) {
    app->applicationDidFinishLaunching();
    // No main loop has run yet, so the launch itself must have written the 350 bytes.
    ASSERT_EQ(std::filesystem::file_size(recordPath()), 350u);
    uiData::getInstance()->alert_coins(1234, 0, 0, 0);

    restartApp();
    app->applicationDidFinishLaunching();
    EXPECT_EQ(uiData::getInstance()->getCoins(), 1234);
}

TEST_F(GameApplicationTest, ARecordThatExistsButCannotBeOpenedIsKeptByteForByte) {
    app->applicationDidFinishLaunching();
    uiData::getInstance()->alert_coins(1234, 0, 0, 0);
    // Writes at once, without waiting for a frame's end, so the bytes kept below hold the 1234
    // coins.
    GameApplication::writeProfile();
    const std::string record = testsupport::FileSandbox::readFile(recordPath());
    ASSERT_EQ(record.size(), 350u);

    // The next start finds the record but cannot open it (no read permission; tests run as
    // root, so the open is failed through the file calls).
    restartApp();
    testsupport::RecordingFileCalls calls(files->writable());
    // The file still exists and only opening it for reading fails. Taken for a missing record, it
    // would be replaced by a fresh one and the 1234 coins would be lost.
    calls.failOpen(recordPath(), "r", EACCES);
    engine::LogCapture log;
    app->applicationDidFinishLaunching();
    EXPECT_TRUE(log.contains("save record cannot be opened"));
    EXPECT_EQ(uiData::getInstance()->getCoins(), 0) << "the run goes on with the defaults";

    // No save of this run writes over it.
    log.clear();
    EXPECT_TRUE(uiData::getInstance()->alert_coins(5, 0, 0, 0));
    GameApplication::writeProfile();
    EXPECT_TRUE(log.contains("save skipped"));
    EXPECT_EQ(testsupport::FileSandbox::readFile(recordPath()), record);
}

TEST_F(GameApplicationTest, LaunchRemovesTheTemporaryRecordAKillLeftWithoutFollowingIt) {
    app->applicationDidFinishLaunching();
    const std::string record = testsupport::FileSandbox::readFile(recordPath());
    // The target of the link: a launch that wrote or cleared through it would change this text.
    const std::string outside = files->root() + "elsewhere.txt";
    testsupport::FileSandbox::writeFile(outside, "outside");
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link to a file elsewhere" : "a half-written record");
        if (link)
            ASSERT_EQ(::symlink(outside.c_str(), (recordPath() + ".tmp").c_str()), 0);
        else
            testsupport::FileSandbox::writeFile(recordPath() + ".tmp", record.substr(0, 100));
        restartApp();
        app->applicationDidFinishLaunching();
        // symlink_status looks at the link itself; following it would report nothing left if only
        // its target were gone.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(recordPath() + ".tmp")));
        EXPECT_EQ(testsupport::FileSandbox::readFile(outside), "outside");
        EXPECT_EQ(testsupport::FileSandbox::readFile(recordPath()), record) << "the record is read, not replaced";
    }
}

TEST_F(GameApplicationTest, AProfileBuiltWithoutTheHeroTableIsNeverWritten) {
    // Without the table the vehicles' HP come out as 0, and a record of them would be read back on
    // the next start.
    std::filesystem::remove(files->root() + "data/hero_property.json");
    engine::LogCapture log;
    app->applicationDidFinishLaunching();
    EXPECT_TRUE(log.containsWarning("save refused: the hero table did not load"));
    EXPECT_FALSE(std::filesystem::exists(recordPath())) << "no record of vehicles at HP 0/0";
    // The launch's own first save is refused and counted as 1; the coin change below asks again at
    // the frame's end and makes it 2.
    EXPECT_EQ(uiData::getInstance()->getFailedSaves(), 1);
    uiData::getInstance()->alert_coins(5, 0, 0, 0);
    engine::Director::getInstance()->mainLoop(1.f / 60.f);
    EXPECT_FALSE(std::filesystem::exists(recordPath()));
    EXPECT_EQ(uiData::getInstance()->getFailedSaves(), 2);
}

TEST_F(GameApplicationTest, EverythingAFrameChangedIsWrittenOnceAtItsEnd) {
    app->applicationDidFinishLaunching();
    auto* director = engine::Director::getInstance();
    // One frame passes before the capture starts, so a write left over from the launch is not
    // counted.
    director->mainLoop(1.f / 60.f);
    engine::LogCapture log;
    uiData* profile = uiData::getInstance();
    auto writes = [&log] {
        int n = 0;
        for (const std::string& line : log.engineTexts()) n += line == "file is OK";
        return n;
    };
    // An upgrade: the coins, then the level, each with its save.
    ASSERT_TRUE(profile->alert_coins(500, 0, 0, 0));
    ASSERT_TRUE(profile->alert_coins(-500, 0, 0, 1));
    profile->BuyRoleLv(0, 1);
    profile->save();
    EXPECT_EQ(writes(), 0) << "nothing reaches the disk in the middle of the frame";
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(writes(), 1);
    // Byte 9 is where the level of vehicle 0 is read: it starts at 1 and one bought level makes 2.
    EXPECT_EQ(testsupport::FileSandbox::readFile(recordPath())[9], 2) << "the level, with the coins";
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(writes(), 1) << "a frame that changed nothing writes nothing";

    // Going to the background writes at once: the app may be killed there without a word.
    profile->alert_diamonds(3, 0, 0, 0);
    app->applicationDidEnterBackground();
    EXPECT_EQ(writes(), 2);
    // The diamonds are read at byte 4: 3 here, and 3 + 4 = 7 after the shutdown.
    EXPECT_EQ(testsupport::FileSandbox::readFile(recordPath())[4], 3);
    app->applicationWillEnterForeground();

    // And so does the end of the process.
    profile->alert_diamonds(4, 0, 0, 0);
    // No frame runs after the last change, so the third write has to come from this shutdown.
    engine::Director::destroyInstance();
    app.reset();
    EXPECT_EQ(writes(), 3);
    EXPECT_EQ(testsupport::FileSandbox::readFile(recordPath())[4], 7);
    app = std::make_unique<GameApplication>();
}

TEST_F(GameApplicationTest, TheSurfaceIsRgba8888WithDepth24AndStencil8) {
    app->initSurfaceAttributes();
    const auto& a = engine::View::getSurfaceAttributes();
    EXPECT_EQ(std::vector<int>({a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
}

TEST_F(GameApplicationTest, BackgroundAndForegroundGoInTheirOrder) {
    files->addResource("audio/UI_bgm.mp3", "x");
    // The fixture's app is gone before the probe is built, so the two do not exist side by side.
    app.reset();
    auto probe = std::make_unique<ProbeApplication>();
    // app takes ownership under the base type; this plain pointer keeps the way to steps and log
    // and is valid while app holds the object.
    ProbeApplication* probed = probe.get();
    app = std::move(probe);
    app->applicationDidFinishLaunching();
    engine::Director::getInstance()->mainLoop(1.f / 60.f);  // the boot screen starts the menu music
    engine::Director::getInstance()->mainLoop(1.f / 60.f);
    ASSERT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());

    engine::LogCapture log;
    probed->log = &log;
    app->applicationDidEnterBackground();
    // The save comes first, while everything still runs. It adds no log line because nothing is
    // waiting to be written; the one line comes from the page log.
    EXPECT_EQ(probed->steps, (std::vector<std::string>{
                                 "save profile: loop on, director running, music playing, log lines 0",
                                 "stop loop: loop off, director running, music playing, log lines 0",
                                 "pause director: loop off, director paused, music playing, log lines 0",
                                 "pause music: loop off, director paused, music paused, log lines 0",
                                 "page log: loop off, director paused, music paused, log lines 1",
                             }));

    probed->steps.clear();
    // The steps are cleared but the log is not, so the count stays at 1. Music comes back last,
    // once the loop and the director run.
    app->applicationWillEnterForeground();
    EXPECT_EQ(probed->steps, (std::vector<std::string>{
                                 "start loop: loop on, director paused, music paused, log lines 1",
                                 "resume director: loop on, director running, music paused, log lines 1",
                                 "resume music: loop on, director running, music playing, log lines 1",
                             }));
}
