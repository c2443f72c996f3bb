/*
 * Checks the program from start to exit in two ways. The BootFlow tests run it whole with
 * command-line arguments in a temporary folder, then look at the exit status, the printed lines
 * and the saved record. The HostFlow tests boot a host with a script of "frame action" lines and
 * step it by hand, so they can look at the game's shared objects between two frames. A script line
 * takes effect in the step with its number, which is why many tests stop one step short, check,
 * and step once more. A saved record has to be prepared before boot, and a test that boots several
 * times resets the host in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FlowSupport.h"
#include "HostFlowFixture.h"
#include "shell/GameWorld.h"
#include "shell/MusicHelper.h"
#include "NativeEntry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "game/support/ProbeScreen.h"
#include "ui/Loading.h"
#include "profile/uiData.h"

using namespace flowtest;

TEST(BootFlow, FirstStartBootsWritesTheRecordAndExitsZero) {
    testsupport::TempFolder dir;
    // Taken before the run, so objects that were already alive do not count against this test.
    const int liveBefore = engine::Ref::liveObjectCount();
    const ProgramRun run = runProgram({"--frames", "120", "--writable-path", dir.path(), "--seed", "7"});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_TRUE(contains(run.out, "frame 0: launch\n"));
    EXPECT_TRUE(contains(run.out, "frame 0: scene Loading\n"));
    EXPECT_TRUE(contains(run.out, "frame 120: stopped after 120 frames\n"));
    EXPECT_TRUE(contains(run.out, "profile: record Tornvale2D_db, 350 bytes\n"));
    EXPECT_TRUE(contains(run.out, "profile: coins 0, diamonds 0, energy 20, sound on\n"));
    EXPECT_TRUE(contains(run.out, "profile: chapter 1, unlocked 1, stars 0 0"));
    EXPECT_TRUE(contains(run.out, "profile: qn_pikache level 1, hp "));
    EXPECT_EQ(readBytes(dir.path() + kRecordFile).size(), 350u);
    EXPECT_EQ(engine::Ref::liveObjectCount(), liveBefore) << "the host tears everything down";
}

// The first run only creates a record to edit. The new values differ from the 0 coins and 20
// energy of a first start, so falling back to defaults cannot pass. The final comparison covers
// the whole record, not just the edited fields.
TEST(BootFlow, SecondStartReadsTheRecordBack) {
    testsupport::TempFolder dir;
    ASSERT_EQ(runProgram({"--frames", "1", "--writable-path", dir.path()}).status, 0);
    bool ok = false;
    auto record = testsupport::SaveRecordBytes::readFrom(dir.path() + kRecordFile, &ok);
    ASSERT_TRUE(ok) << "a record of 350 bytes";
    record.coins = 1234;
    record.energy = 7;
    ASSERT_TRUE(record.writeTo(dir.path() + kRecordFile));

    const ProgramRun run = runProgram({"--frames", "1", "--writable-path", dir.path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run.out, "profile: coins 1234, diamonds 0, energy 7, sound on\n")) << run.out;
    EXPECT_EQ(readBytes(dir.path() + kRecordFile), record.bytes()) << "reading does not write";
}

TEST(BootFlow, TheWritableFolderIsMadeWhenMissing) {
    testsupport::TempFolder dir;
    // Two missing levels lie above the last folder, and the path has no trailing slash, unlike
    // dir.path(); the program must put in the separator itself.
    const std::string nested = dir.path() + "a/b/tornvale";
    EXPECT_EQ(runProgram({"--frames", "2", "--writable-path", nested}).status, 0);
    EXPECT_EQ(readBytes(nested + "/" + kRecordFile).size(), 350u);
}

TEST(BootFlow, OneSeedGivesTheSameRunTwice) {
    // Each run gets its own folder, otherwise the second would start from the record the first one
    // saved. The folder is passed to normalised so that the differing paths do not count as a
    // difference.
    testsupport::TempFolder first, second;
    const ProgramRun a = runProgram({"--frames", "60", "--seed", "3", "--writable-path", first.path()});
    const ProgramRun b = runProgram({"--frames", "60", "--seed", "3", "--writable-path", second.path()});
    EXPECT_EQ(normalised(a.out, first.path()), normalised(b.out, second.path()));
}

TEST(BootFlow, VerbosePrintsTheEngineLog) {
    testsupport::TempFolder dir;
    const ProgramRun quiet = runProgram({"--frames", "1", "--writable-path", dir.path()});
    // This looks for the bare letters, so a new output line that has them even inside a longer
    // word, such as "dialogue", fails here.
    EXPECT_FALSE(contains(quiet.out, "log"));
    const ProgramRun verbose = runProgram({"--frames", "1", "--writable-path", dir.path(), "--verbose"});
    EXPECT_TRUE(contains(verbose.out, "frame 0: log main: tornvale_native_app_init\n")) << verbose.out;
    EXPECT_TRUE(contains(verbose.out, "frame 0: log: ")) << verbose.out;
}


// With sound off the menu music is still started, only at volume 0, so the track name is the same
// in both cases. The effect switch must follow the same saved value.
TEST_F(HostFlow, TheSavedSoundSwitchHoldsFromTheFirstNote) {
    const std::string resources = dir.path() + "res/";
    makeResourcesWithSounds(resources);
    struct Case {
        const char* name;
        unsigned char soundByte;
        float volume;
    };
    for (const Case& c : {Case{"sound on", 1, 1.f}, Case{"sound off", 0, 0.f}}) {
        SCOPED_TRACE(c.name);
        // Must come before boot, which is when the saved switch has to take effect.
        prepareRecord([&](testsupport::SaveRecordBytes& record) { record.soundOn = c.soundByte != 0; });
        boot("", StandInActivity::VideoAnswer::Succeed, resources);
        steps(3);
        auto* audio = engine::AudioEngine::getInstance();
        EXPECT_EQ(audio->currentBackgroundMusic(), "audio/UI_bgm.mp3") << "the boot screen starts the menu music";
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.volume);
        EXPECT_EQ(MusicHelper::shared()->isEffectPlay(), c.soundByte != 0);
        host.reset();
    }
}

// The first two steps run frames 1 and 2, so the key of frame 3 arrives in the third. Both probes
// are children of the running scene and "offer", added last, is on top; "hub" must hear neither
// key.
TEST_F(HostFlow, TheJavaSideBackKeyReachesTheTopmostScreen) {
    boot("3 back\n4 back\n");
    std::vector<std::string> log;
    running()->addChild(gametest::ProbeScreen::create("hub", &log));
    running()->addChild(gametest::ProbeScreen::create("offer", &log));
    steps(2);
    EXPECT_TRUE(log.empty());
    steps(1);
    EXPECT_EQ(log, std::vector<std::string>{"back:offer"});
    steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"back:offer", "back:offer"})) << "no busy guard on the Java side's key";
    EXPECT_TRUE(contains(out.str(), "frame 3: script back\n"));
}

TEST_F(HostFlow, BackgroundStopsTheLoopPausesDirectorAndMusicAndForegroundUndoesIt) {
    const std::string resources = dir.path() + "res/";
    makeResourcesWithSounds(resources);
    boot("5 background\n20 back\n30 foreground\n", StandInActivity::VideoAnswer::Succeed, resources);
    std::vector<std::string> log;
    running()->addChild(gametest::ProbeScreen::create("hub", &log, 5));
    auto* director = engine::Director::getInstance();
    auto* audio = engine::AudioEngine::getInstance();
    steps(4);
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    const unsigned framesRun = director->getTotalFrames();
    // The boot screen is the scene's first child; the probe was added after it.
    auto* loading = dynamic_cast<Loading*>(running()->getChildren()[0]);
    ASSERT_NE(loading, nullptr);
    const int loadingFrames = loading->getFrameCount();

    // Created just before frame 5, so text logged during the first four frames cannot satisfy the
    // check below.
    engine::LogCapture captured;
    steps(1);  // frame 5: to the background before it runs
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    EXPECT_TRUE(captured.contains("5:1,")) << "the page-show counts are logged";

    steps(24);  // frames 6 to 29, the back key at 20 among them
    EXPECT_EQ(director->getTotalFrames(), framesRun) << "no frame runs in the background";
    EXPECT_EQ(loading->getFrameCount(), loadingFrames);
    EXPECT_TRUE(log.empty()) << "input waits for the frame loop";

    steps(1);  // frame 30: back, then the frame runs
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(log, std::vector<std::string>{"back:hub"}) << "the key held back arrives on the first frame";
    EXPECT_EQ(loading->getFrameCount(), loadingFrames + 1) << "counting goes on where it stood";
    const std::string text = out.str();
    EXPECT_LT(text.find("frame 5: background"), text.find("frame 30: foreground"));
}

// The existing sum follows from 60 frames a second: 600 s are 36000 frames. 99 of them run before
// the background and 35901 after frame 5100, which itself adds no time. If time away counted, the
// energy would rise well before frame 41001.
TEST_F(HostFlow, EnergyComesEveryTenMinutesOfRunningTimeOnly) {
    prepareRecord([](testsupport::SaveRecordBytes& record) { record.energy = 10; });
    boot("100 background\n5100 foreground\n");
    auto* profile = uiData::getInstance();
    // Frames 100 to 5099 do not run and frame 5100, the first one back, counts 0 s: 600 s of
    // frames are complete at frame 99 + 5001 + 35901 = 41001.
    steps(41000);
    // One frame short of the ten minutes, with 35999 counted, nothing may have been added yet;
    // this pins the change to a single frame.
    EXPECT_EQ(profile->m_nCurEnergy, 10);
    steps(1);
    EXPECT_EQ(profile->m_nCurEnergy, 11);
    EXPECT_EQ(testsupport::SaveRecordBytes::readFrom(savedRecordPath()).energy, 11) << "saved at once";
}

// The request is made after frame 1, the activity answers in frame 2, and the script sends its own
// reports in frames 5 to 7. The first report to arrive uses up the pending request. With "ignore"
// that is the success of frame 5, so the success of frame 6 and the failure of frame 7 run
// nothing; in the other two cases all three script reports come too late.
TEST_F(HostFlow, ARewardedVideoIsAnsweredOnTheNextFrameAndPaysOnce) {
    struct Case {
        const char* name;
        StandInActivity::VideoAnswer answer;
        std::vector<std::string> afterAnswer;  // callbacks run by frame 2
        std::vector<std::string> afterScript;  // and after the script's own reports
    };
    const Case cases[] = {
        {"succeed", StandInActivity::VideoAnswer::Succeed, {"success"}, {"success"}},
        {"fail", StandInActivity::VideoAnswer::Fail, {"fail"}, {"fail"}},
        {"ignore", StandInActivity::VideoAnswer::Ignore, {}, {"success"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot("5 video success\n6 video success\n7 video fail\n", c.answer);
        std::vector<std::string> ran;
        steps(1);
        // The callbacks hold ran by reference, so the host is reset at the end of the pass, while
        // ran still exists.
        GameWorld::shared()->do_video(-6, [&] { ran.push_back("success"); }, [&] { ran.push_back("fail"); });
        EXPECT_TRUE(ran.empty()) << "nothing comes back at once";
        steps(1);
        EXPECT_EQ(ran, c.afterAnswer);
        steps(6);
        EXPECT_EQ(ran, c.afterScript) << "later reports find nothing pending";
        EXPECT_TRUE(contains(out.str(), "frame 1: activity doVideoQX(-6)\n"));
        host.reset();
        // Without this, the "frame 1: activity" line of an earlier case would satisfy the check in
        // the next one.
        out.str("");
    }
}

// The list may grow to twice kRecordedCalls, but once filled it must still hold at least
// kRecordedCalls entries, so a caller can rely on that many recent ones.
TEST_F(HostFlow, TheActivityKeepsOnlyItsLatestCallsOverALongRun) {
    boot();
    steps(1);
    const int calls = static_cast<int>(10 * StandInActivity::kRecordedCalls);
    for (int i = 0; i < calls; ++i) {
        GameWorld::shared()->do_AD_QX(i);
        ASSERT_LE(host->getActivity().getCalls().size(), 2 * StandInActivity::kRecordedCalls);
    }
    const std::vector<std::string>& kept = host->getActivity().getCalls();
    ASSERT_GE(kept.size(), StandInActivity::kRecordedCalls);
    EXPECT_EQ(kept.back(), "doAD(" + std::to_string(calls - 1) + ")");
    // The oldest entry follows from the count. If 1000 calls were made and 150 kept, the list
    // would run from doAD(850) to doAD(999).
    EXPECT_EQ(kept.front(), "doAD(" + std::to_string(calls - static_cast<int>(kept.size())) + ")") << "oldest first";
}

// The request comes between frames, so run() must return without stepping another one and the
// frame number stays 3. The two printed lines are matched as one string, which means nothing may
// be printed between them. The record summary must still appear on this way out.
TEST_F(HostFlow, TheGameAskingToExitEndsTheRun) {
    boot();
    steps(3);
    GameWorld::ExitGame();
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(host->getFrame(), 3);
    const std::string text = out.str();
    EXPECT_TRUE(contains(text, "frame 3: activity ExitGame()\nframe 3: the game asked to exit\n")) << text;
    EXPECT_TRUE(contains(text, "profile: record Tornvale2D_db, 350 bytes\n"));
}

// A path that is found prints only the script's echo; a missing one adds a line and the run goes
// on. The tap by coordinates and the key have no expectation of their own and only have to run.
TEST_F(HostFlow, ATapOnANodePathAndAMissingPathAreReported) {
    boot("2 tap /hub\n3 tap /nothing/here\n4 tap 10 10\n5 key space\n");
    std::vector<std::string> log;
    running()->addChild(gametest::ProbeScreen::create("hub", &log));
    steps(5);
    const std::string text = out.str();
    EXPECT_TRUE(contains(text, "frame 2: script tap /hub\n"));
    EXPECT_FALSE(contains(text, "tap /hub: no such node"));
    EXPECT_TRUE(contains(text, "frame 3: tap /nothing/here: no such node\n")) << text;
}

TEST_F(HostFlow, TheNativeEntryPointsActOnTheGameAtOnce) {
    boot();
    steps(1);
    // One showing of page 24 gives the entry "24:1,", the page number followed by its count.
    uiData::getInstance()->addUIShowTimes(24);
    engine::LogCapture log;
    Java_org_tornvale_lib_TornvaleRenderer_nativeRequestSendPageLog(nullptr, nullptr);
    EXPECT_EQ(log.engineTexts(), std::vector<std::string>{"24:1,"});

    // These five are called with null for the environment, the class and any string, so they have
    // to cope with that. The check after them shows that none of them sets the login flag, which
    // only the login callback may do.
    Java_org_tornvale_lib_TornvaleRenderer_nativeCallc(nullptr, nullptr);
    Java_org_tornvale_lib_TornvaleRenderer_nativeGetChannelID(nullptr, nullptr, 3);
    Java_org_tornvale_lib_TornvaleRenderer_nativeGetUID(nullptr, nullptr, nullptr);
    Java_org_tornvale_lib_TornvaleRenderer_nativeSendAboutStr(nullptr, nullptr, nullptr);
    Java_org_tornvale_lib_TornvaleRenderer_nativeSendHelpStr(nullptr, nullptr, nullptr);
    EXPECT_FALSE(GameWorld::shared()->getm_bHasLogin360());
    Java_org_tornvale_lib_TornvaleRenderer_nativeLogin360Callback(nullptr, nullptr);
    EXPECT_TRUE(GameWorld::shared()->getm_bHasLogin360());
    // The list is empty for the whole run so far, so neither the first frame nor any of these
    // entry points calls back into the activity.
    EXPECT_TRUE(host->getActivity().getCalls().empty());
}
