/*
 * Checks how MusicHelper turns file names and on/off settings into calls on the audio engine. The
 * fixture puts small dummy files under audio/, then starts with a fresh engine and a fresh shared
 * helper. Tests act through the helper and read the result from the engine's call log and state,
 * often clearing the log first so that it holds just the calls of the step under test. Both
 * objects are shared instances, so they are torn down between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/MusicHelper.h"
#include "engine/audio/AudioEngine.h"
#include "support/FileSandbox.h"

using engine::AudioEngine;

namespace {

// A fresh sound player over a resource folder that holds the files it plays.
class MusicHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"UI_bgm.mp3", "level_bgm.mp3", "coin.mp3", "btn_back.mp3", "gun.mp3"})
            files.addResource(std::string("audio/") + name, "x");
        // The old helper is purged before the engine ends, and the new one is made last, so it
        // starts on an engine that carries no calls or loops from an earlier test.
        MusicHelper::purgeShared();
        AudioEngine::end();
        music = MusicHelper::shared();
    }
    void TearDown() override { MusicHelper::purgeShared(); }

    static AudioEngine* audio() { return AudioEngine::getInstance(); }
    // Flattens the log to "operation file" texts, so one comparison checks the calls, their files
    // and their order. The numeric values are left out and need a check of their own.
    static std::vector<std::string> ops() {
        std::vector<std::string> out;
        for (const auto& call : audio()->calls()) out.push_back(call.op + " " + call.file);
        return out;
    }

    testsupport::FileSandbox files;
    MusicHelper* music = nullptr;
};

}  // namespace

TEST_F(MusicHelperTest, PlayMusicFreesTheOldTrackBeforeStartingTheNew) {
    music->playMusic("UI_bgm.mp3", true);
    // Drops the calls made for the first track, so the log begins with the change of track.
    audio()->clearCalls();
    music->playMusic("level_bgm.mp3", false);

    EXPECT_EQ(ops(), (std::vector<std::string>{"stopBackgroundMusic audio/UI_bgm.mp3",
                                               "preloadBackgroundMusic audio/level_bgm.mp3",
                                               "playBackgroundMusic audio/level_bgm.mp3"}));
    EXPECT_EQ(audio()->calls()[0].values, std::vector<float>{1.f}) << "the old track's data is freed";
    EXPECT_EQ(audio()->currentBackgroundMusic(), "audio/level_bgm.mp3");
    EXPECT_FALSE(audio()->isBackgroundMusicLooping());
}

TEST_F(MusicHelperTest, MusicOffKeepsTheTrackRunningSilentlyAlsoForLaterTracks) {
    music->playMusic("UI_bgm.mp3", true);
    music->setMusicEnable(false);
    music->playMusic("level_bgm.mp3", true);

    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // Off means volume 0 and not a stop: the second track is started and runs, and turning music
    // on again only has to bring the volume back to 1.
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.f);
    EXPECT_TRUE(music->isMusicPlay()) << "the music flag is never changed";

    music->setMusicEnable(true);
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 1.f);
    EXPECT_EQ(audio()->currentBackgroundMusic(), "audio/level_bgm.mp3") << "audible where it stands";
}

TEST_F(MusicHelperTest, EffectsPlayWithUnitPitchGainAndCentrePan) {
    const int id = music->playEffect("coin.mp3", false);
    EXPECT_GT(id, 0);
    const auto& call = audio()->calls().back();
    EXPECT_EQ(call.op, "playEffect");
    EXPECT_EQ(call.file, "audio/coin.mp3");
    // The 0 in the middle is the pan, which is centred at 0; pitch and gain are both 1.
    EXPECT_EQ(call.values, (std::vector<float>{1.f, 0.f, 1.f}));
    EXPECT_TRUE(music->getLoopEffects().empty()) << "an effect played once is not remembered";
}

TEST_F(MusicHelperTest, EffectsOffStopsWhatPlaysAndRefusesNewEffects) {
    music->playEffect("gun.mp3", true);
    // Makes sure a loop is really running, or the empty list after switching off would prove
    // nothing.
    ASSERT_EQ(audio()->loopingEffects().size(), 1u);

    music->setEffectEnable(false);
    EXPECT_TRUE(audio()->loopingEffects().empty());
    EXPECT_FALSE(music->isEffectPlay());

    audio()->clearCalls();
    // A refused effect returns -1 and does not reach the engine at all.
    EXPECT_EQ(music->playEffect("coin.mp3", false), -1);
    EXPECT_TRUE(audio()->calls().empty());

    audio()->clearCalls();
    music->setEffectEnable(true);
    EXPECT_TRUE(audio()->calls().empty()) << "turning effects on stops nothing";
}

TEST_F(MusicHelperTest, LoopingEffectKeepsTheFirstIdItWasAskedWith) {
    music->setEffectEnable(false);
    // Asked for while effects are off, the loop gets -1, and that -1 is remembered under its name.
    // The later call starts a real loop, but its id does not replace the entry, so stopping by
    // name has no effect on it.
    music->playEffect("gun.mp3", true);
    music->setEffectEnable(true);
    const int id = music->playEffect("gun.mp3", true);

    EXPECT_GT(id, 0) << "the effect plays";
    EXPECT_EQ(music->getLoopEffects().at("gun.mp3"), -1);
    audio()->clearCalls();
    music->stopEffect(std::string("gun.mp3"));
    EXPECT_TRUE(audio()->calls().empty()) << "the remembered -1 stops nothing";
    EXPECT_EQ(audio()->loopingEffects().size(), 1u);
}

TEST_F(MusicHelperTest, StopEffectByNameStopsTheRememberedLoop) {
    music->playEffect("gun.mp3", true);
    music->stopEffect(std::string("gun.mp3"));
    EXPECT_TRUE(audio()->loopingEffects().empty());

    audio()->clearCalls();
    music->stopEffect(std::string("never.mp3"));
    EXPECT_TRUE(audio()->calls().empty());
    EXPECT_EQ(music->getLoopEffects().count("never.mp3"), 0u) << "an unknown name is not entered";
}

TEST_F(MusicHelperTest, MusicTableSortsIntoListsByExactCategory) {
    // The table mixes the categories on purpose: "ui" in lower case and the empty category land in
    // none of the three lists, and a.mp3 stays ahead of e.mp3 because the lists keep table order.
    music->MusicInfo({{"b.mp3", "UI"},
                      {"a.mp3", "GAME"},
                      {"c.mp3", "COMMON"},
                      {"d.mp3", "ui"},
                      {"e.mp3", "GAME"},
                      {"f.mp3", ""}});
    EXPECT_EQ(music->getGameEffects(), (std::list<std::string>{"a.mp3", "e.mp3"}));
    EXPECT_EQ(music->getUIEffects(), (std::list<std::string>{"b.mp3"}));
    EXPECT_EQ(music->getCommonEffects(), (std::list<std::string>{"c.mp3"}));

    music->MusicInfo({{"g.mp3", "UI"}});
    EXPECT_EQ(music->getUIEffects(), (std::list<std::string>{"b.mp3", "g.mp3"})) << "appended, not cleared";
}

TEST_F(MusicHelperTest, PreloadingAListPreloadsEachOfItsEffects) {
    // The GAME entry is the control: loading the UI list must leave gun.mp3 alone.
    music->MusicInfo({{"coin.mp3", "UI"}, {"btn_back.mp3", "UI"}, {"gun.mp3", "GAME"}});
    music->loadUIEffect();
    EXPECT_TRUE(audio()->isEffectPreloaded("audio/coin.mp3"));
    EXPECT_TRUE(audio()->isEffectPreloaded("audio/btn_back.mp3"));
    EXPECT_FALSE(audio()->isEffectPreloaded("audio/gun.mp3"));

    music->unLoadUIEffect();
    EXPECT_FALSE(audio()->isEffectPreloaded("audio/coin.mp3"));
}

TEST_F(MusicHelperTest, PurgeEndsTheAudioEngine) {
    music->playMusic("UI_bgm.mp3", true);
    MusicHelper::purgeShared();
    // The call to getInstance builds a new engine if the old one has ended, so an empty log shows
    // that the purge reached the engine and not just the helper.
    EXPECT_TRUE(AudioEngine::getInstance()->calls().empty()) << "a fresh audio engine after the end";
}
