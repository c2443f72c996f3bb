/*
 * Checks the AudioEngine through its record and its queries, not through sound: calls() lists the
 * requests in order, and the queries give the music, effect and volume state. Each test starts
 * from a fresh engine because SetUp() and TearDown() both call end(), and the sandbox supplies the
 * file names that count as found. One-shot effects get an id but no lasting state; looping ones
 * stay in loopingEffects() until stopped. Failed requests are recorded too, so an entry alone does
 * not mean that something played.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "support/FileSandbox.h"

using engine::AudioCall;
using engine::AudioEngine;
using engine::LogCapture;

namespace {

// Sound files exist only as names here: the backend checks that FileUtils finds them.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever state earlier code in the same process left in the engine.
        AudioEngine::end();
        for (const char* name : {"audio/UI_bgm.mp3", "audio/level_bgm.mp3", "audio/coin.mp3",
                                 "audio/zhanche_gun.mp3"})
            sandbox.addResource(name, "sound");
    }
    void TearDown() override { AudioEngine::end(); }

    // Asks for the instance at each use, so a test can carry on after end() without holding an old
    // pointer.
    static AudioEngine* audio() { return AudioEngine::getInstance(); }
    static std::vector<std::string> ops() {
        std::vector<std::string> out;
        // Calls without a file leave a trailing space, as in the expected "stopEffect ".
        for (const AudioCall& call : audio()->calls()) out.push_back(call.op + " " + call.file);
        return out;
    }

    testsupport::FileSandbox sandbox;
};

}  // namespace

TEST_F(AudioEngineTest, RecordsEveryCallInOrderWithItsArguments) {
    audio()->preloadBackgroundMusic("audio/UI_bgm.mp3");
    audio()->playBackgroundMusic("audio/UI_bgm.mp3", true);
    const unsigned id = audio()->playEffect("audio/coin.mp3", false, 1.f, 0.f, 1.f);
    audio()->stopEffect(id);
    audio()->setBackgroundMusicVolume(0.f);
    audio()->stopBackgroundMusic(true);

    EXPECT_EQ(ops(), (std::vector<std::string>{
                         "preloadBackgroundMusic audio/UI_bgm.mp3",
                         "playBackgroundMusic audio/UI_bgm.mp3",
                         "playEffect audio/coin.mp3",
                         "stopEffect ",
                         "setBackgroundMusicVolume ",
                         "stopBackgroundMusic audio/UI_bgm.mp3",
                     }));
    // Indexes match the list above. Entry 2 is playEffect, whose three floats after the loop flag
    // land in values; entry 5 is stopBackgroundMusic, whose true is kept as 1. That last call
    // takes no file, so the record names the track that was current.
    const std::vector<AudioCall>& calls = audio()->calls();
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[2].id, id);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(calls[2].values, (std::vector<float>{1.f, 0.f, 1.f}));
    EXPECT_EQ(calls[3].id, id);
    EXPECT_EQ(calls[4].values, std::vector<float>{0.f});
    EXPECT_EQ(calls[5].values, std::vector<float>{1.f});

    audio()->clearCalls();
    EXPECT_TRUE(audio()->calls().empty());
}

TEST_F(AudioEngineTest, MusicStateFollowsPlayPauseResumeAndStop) {
    audio()->playBackgroundMusic("audio/UI_bgm.mp3", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->isBackgroundMusicLooping());
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());

    // A new track replaces the old one, paused or not; the volume holds for it.
    audio()->setBackgroundMusicVolume(0.f);
    audio()->pauseBackgroundMusic();
    audio()->playBackgroundMusic("audio/level_bgm.mp3", false);
    EXPECT_EQ(audio()->currentBackgroundMusic(), "audio/level_bgm.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio()->isBackgroundMusicLooping());
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.f);

    audio()->preloadBackgroundMusic("audio/level_bgm.mp3");
    // False stops the track but leaves it preloaded; the stop with true further down drops that as
    // well.
    audio()->stopBackgroundMusic(false);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->currentBackgroundMusic(), "");
    EXPECT_TRUE(audio()->isMusicPreloaded("audio/level_bgm.mp3"));
    audio()->playBackgroundMusic("audio/level_bgm.mp3", true);
    audio()->stopBackgroundMusic(true);
    EXPECT_FALSE(audio()->isMusicPreloaded("audio/level_bgm.mp3"));

    // Pausing with nothing playing leaves nothing paused.
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPaused());
}

TEST_F(AudioEngineTest, OnlyLoopingEffectsStayAliveUntilStopped) {
    const unsigned once = audio()->playEffect("audio/coin.mp3");
    const unsigned loopA = audio()->playEffect("audio/zhanche_gun.mp3", true);
    const unsigned loopB = audio()->playEffect("audio/coin.mp3", true);
    // Ids run in sequence through one-shot and looping effects alike, so the one-shot uses up a
    // number though it never enters the map.
    EXPECT_EQ(loopA, once + 1);
    EXPECT_EQ(loopB, once + 2);
    EXPECT_EQ(audio()->loopingEffects().size(), 2u);
    EXPECT_EQ(audio()->loopingEffects().count(once), 0u);

    audio()->pauseEffect(loopA);
    EXPECT_TRUE(audio()->loopingEffects().at(loopA).paused);
    EXPECT_FALSE(audio()->loopingEffects().at(loopB).paused);
    audio()->pauseAllEffects();
    // Resuming loopA alone after pausing all shows that the pause is kept per effect: loopB stays
    // paused until resumeAllEffects().
    audio()->resumeEffect(loopA);
    EXPECT_FALSE(audio()->loopingEffects().at(loopA).paused);
    EXPECT_TRUE(audio()->loopingEffects().at(loopB).paused);
    audio()->resumeAllEffects();
    EXPECT_FALSE(audio()->loopingEffects().at(loopB).paused);

    audio()->stopEffect(once);      // already over: nothing changes
    audio()->stopEffect(12345);     // unknown id: nothing changes
    EXPECT_EQ(audio()->loopingEffects().size(), 2u);
    audio()->stopEffect(loopA);
    EXPECT_EQ(audio()->loopingEffects().count(loopA), 0u);

    audio()->preloadEffect("audio/coin.mp3");
    // loopB still plays this file and is the only loop left after loopA was stopped. Unloading a
    // file ends the loop that uses it, so the map becomes empty.
    audio()->unloadEffect("audio/coin.mp3");
    EXPECT_TRUE(audio()->loopingEffects().empty());
    EXPECT_FALSE(audio()->isEffectPreloaded("audio/coin.mp3"));

    audio()->playEffect("audio/coin.mp3", true);
    audio()->stopAllEffects();
    EXPECT_TRUE(audio()->loopingEffects().empty());
}

TEST_F(AudioEngineTest, AMissingFileIsLoggedPlaysNothingAndIsStillRecorded) {
    audio()->playBackgroundMusic("audio/UI_bgm.mp3", true);
    LogCapture capture;
    // 0 means that no effect started.
    EXPECT_EQ(audio()->playEffect("audio/nothing.mp3", true), 0u);
    // The running track stops even though its replacement is missing, so the music ends up silent
    // rather than staying on the old track.
    audio()->playBackgroundMusic("audio/no_track.mp3", true);
    audio()->preloadEffect("audio/nothing.mp3");
    audio()->preloadBackgroundMusic("../outside.mp3");

    EXPECT_TRUE(capture.contains("AudioEngine: playEffect: cannot find [audio/nothing.mp3]"));
    EXPECT_TRUE(capture.contains("AudioEngine: playBackgroundMusic: cannot find [audio/no_track.mp3]"));
    EXPECT_TRUE(audio()->loopingEffects().empty());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->currentBackgroundMusic(), "");
    EXPECT_FALSE(audio()->isEffectPreloaded("audio/nothing.mp3"));
    EXPECT_FALSE(audio()->isMusicPreloaded("../outside.mp3"));
    // One successful play at index 0, then four failed requests.
    ASSERT_EQ(audio()->calls().size(), 5u);
    EXPECT_EQ(audio()->calls()[1].op, "playEffect");
    EXPECT_EQ(audio()->calls()[1].file, "audio/nothing.mp3");
    EXPECT_EQ(audio()->calls()[1].id, 0u);
}

TEST_F(AudioEngineTest, VolumesClampToTheUnitRangeAndIgnoreNaN) {
    struct Case {
        float asked;
        float kept;
    };
    // Order matters: NaN leaves the volume as it was, and the expected 1 is what the INFINITY case
    // before it set. Placed right after the -1 case, the NaN row would have to expect 0.
    const Case cases[] = {{0.5f, 0.5f}, {-1.f, 0.f}, {7.f, 1.f}, {INFINITY, 1.f}, {NAN, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        LogCapture capture;
        audio()->setEffectsVolume(c.asked);
        audio()->setBackgroundMusicVolume(c.asked);
        EXPECT_EQ(audio()->getEffectsVolume(), c.kept);
        EXPECT_EQ(audio()->getBackgroundMusicVolume(), c.kept);
        EXPECT_EQ(capture.contains("not a number"), std::isnan(c.asked));
    }
}

TEST_F(AudioEngineTest, EndDestroysTheStateAndTheRecord) {
    audio()->playBackgroundMusic("audio/UI_bgm.mp3", true);
    audio()->playEffect("audio/coin.mp3", true);
    audio()->setEffectsVolume(0.2f);
    AudioEngine::end();
    // audio() now returns an engine in its starting state, so the effects volume below reads 1
    // instead of 0.2.
    EXPECT_TRUE(audio()->calls().empty());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->loopingEffects().empty());
    EXPECT_EQ(audio()->getEffectsVolume(), 1.f);
}

TEST_F(AudioEngineTest, ALongRunKeepsOnlyTheLatestCallsInTheRecord) {
    const std::size_t limit = AudioEngine::kRecordedCalls;
    for (std::size_t i = 0; i < 10 * limit; ++i) {
        // The loop counter goes in as the second of the three floats, so values[1] later tells
        // which call an entry came from.
        audio()->playEffect("audio/coin.mp3", false, 1.f, static_cast<float>(i), 1.f);
        // The record may grow past the limit for a while, but not beyond twice its size.
        ASSERT_LE(audio()->calls().size(), 2 * limit);
    }
    const std::vector<AudioCall>& calls = audio()->calls();
    // With a limit of 100 and 150 entries left after 1000 calls, entry 0 would have to carry 1000
    // - 150 + 0 = 850 and entry 149 would carry 999.
    ASSERT_GE(calls.size(), limit);
    // Oldest first, and the latest call is the last one made.
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].values[1], static_cast<float>(10 * limit - calls.size() + i)) << i;
    audio()->stopAllEffects();
    EXPECT_EQ(audio()->calls().back().op, "stopAllEffects");
}
