/*
 * Drives the settings screen with simulated taps and back-key presses, and checks its sound
 * switch, its two text pages and the backdrop that blocks touches. A test opens the screen with
 * open(), acts on it through the fixture, then compares node visibility, the recorded audio calls
 * and the saved record. The switch lives in the profile, in the audio volume and on disk at once,
 * so the sound tests look at more than one of them. The profile, audio and running scene are
 * shared between the passes of a loop, so a pass has to leave no old screen behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/MusicHelper.h"
#include "game/ui/ScreenFixture.h"
#include "support/FileSandbox.h"
#include "ui/MainCover.h"
#include "ui/SelectRole.h"
#include "ui/Setting.h"

using gametest::ScreenFixture;

namespace {

constexpr const char* kOptions = "Setting/scene_shezhi/set/xuanxiang/";

class SettingTest : public ScreenFixture {
protected:
    Setting* open() {
        screens()->ShowLayer(27);
        return running()->getChildByName<Setting>("Setting");
    }
    static bool visible(const std::string& path) {
        // A path that finds no node counts as hidden, so a false result does not prove that the
        // node exists.
        engine::Node* node = engine::findChildByPath(running(), path);
        return node && node->isVisible();
    }
    // The record's sound byte as saved on disk.
    int savedSound() const {
        // The frame is ended before the file is opened, so the read comes after that frame's work.
        endFrame();
        const std::string record = testsupport::FileSandbox::readFile(files->writable() + "Tornvale2D_db");
        // A missing or short record gives -1, which matches neither 0 nor 1, so it fails a
        // comparison instead of passing as "off".
        return record.size() > 8 ? record[8] : -1;
    }
};

}  // namespace

TEST_F(SettingTest, OpeningAppliesTheSavedSwitchBeforeAnyTouch) {
    struct Case {
        bool on;
        float volume;
    };
    for (const Case c : {Case{false, 0.f}, Case{true, 1.f}}) {
        SCOPED_TRACE(c.on);
        profile()->m_bVoice = c.on;
        Setting* setting = open();
        ASSERT_NE(setting, nullptr);
        EXPECT_EQ(MusicHelper::shared()->isEffectPlay(), c.on);
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), c.volume);
        EXPECT_EQ(visible(std::string(kOptions) + "btn_sound_on_17"), c.on);
        EXPECT_EQ(visible(std::string(kOptions) + "btn_sound_off_16"), !c.on);
        EXPECT_FALSE(visible(std::string(kOptions) + "Button_1"));
        EXPECT_FALSE(visible(std::string(kOptions) + "ui_zi_more_10"));
        EXPECT_FALSE(visible("Setting/scene_shezhi/help"));
        EXPECT_FALSE(visible("Setting/scene_shezhi/about"));
        // The saved switch is applied on opening, so the second case needs a newly opened screen.
        setting->removeFromParent();
    }
}

TEST_F(SettingTest, SwitchingOffStopsTheClickKeepsTheMusicSilentAndSavesAtOnce) {
    MusicHelper::shared()->playMusic("UI_bgm.mp3", true);
    open();
    audio()->clearCalls();
    tap(std::string(kOptions) + "Button_4");
    const auto& calls = audio()->calls();
    // Two entries are the least that can hold both the click and the stop, and the check also
    // keeps front() off an empty list.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front().op, "playEffect");
    EXPECT_EQ(calls.front().file, "audio/btn_back.mp3");
    bool stoppedAfterClick = false;
    // The first entry is already known to be the click, so a stop found anywhere in the list came
    // after it.
    for (const auto& call : calls) stoppedAfterClick |= call.op == "stopAllEffects";
    EXPECT_TRUE(stoppedAfterClick) << "the press's own click is stopped with the rest";
    // Switching off mutes the music by volume and leaves it playing, so the second tap below needs
    // only the volume back at 1.
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.f);
    EXPECT_FALSE(profile()->m_bVoice);
    EXPECT_EQ(savedSound(), 0);
    EXPECT_TRUE(visible(std::string(kOptions) + "btn_sound_off_16"));

    tap(std::string(kOptions) + "Button_4");
    EXPECT_TRUE(profile()->m_bVoice);
    EXPECT_EQ(savedSound(), 1);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.f);
}

TEST_F(SettingTest, TheBackKeyLeavesATextPageFirstThenTheScreen) {
    for (const char* button : {"Button_2", "Button_3"}) {
        SCOPED_TRACE(button);
        Setting* setting = open();
        const char* page = std::string(button) == "Button_2" ? "help" : "about";
        tap(std::string(kOptions) + button);
        EXPECT_TRUE(visible(std::string("Setting/scene_shezhi/") + page));
        EXPECT_FALSE(visible("Setting/scene_shezhi/set"));
        EXPECT_NE(setting->getm_nShowPage(), Setting::kPageOptions);

        driver.stepSeconds(1.f);
        backKey();
        EXPECT_EQ(setting->getm_nShowPage(), Setting::kPageOptions);
        EXPECT_TRUE(visible("Setting/scene_shezhi/set"));
        EXPECT_FALSE(visible(std::string("Setting/scene_shezhi/") + page));
        EXPECT_EQ(shown(), (std::vector<std::string>{"Setting"}));

        driver.stepFrames(18);
        // The first press has already returned to the options page, and it is from there that a
        // press closes the whole screen.
        backKey();
        EXPECT_TRUE(shown().empty());
    }
}

TEST_F(SettingTest, TheBackButtonDoesTheSameWithItsSound) {
    open();
    tap(std::string(kOptions) + "Button_2");
    tap("Setting/scene_shezhi/sure");
    EXPECT_TRUE(visible("Setting/scene_shezhi/set"));
    tap("Setting/scene_shezhi/sure");
    EXPECT_EQ(running()->getChildByName("Setting"), nullptr);
    // One sound comes from Button_2 and two from the presses of "sure". The parentheses build a
    // vector of three equal strings.
    EXPECT_EQ(effects(), (std::vector<std::string>(3, "audio/btn_back.mp3")));
}

TEST_F(SettingTest, ATouchOnTheBackdropReachesNothingBeneath) {
    screens()->setSelectRoleLayer(SelectRole::create());
    screens()->ShowLayer(25);
    driver.stepFrames(1);
    addCatcherBeneath();
    // With the settings' own layout out of the way only the backdrop stands over the title,
    // wherever the layout puts its widgets.
    engine::findChildByPath(open(), "scene_shezhi")->setVisible(false);
    tap("MainCover/scene_ui_fengmian/Button_8");
    tap("MainCover/scene_ui_fengmian/Button_2");
    // The sweep takes x from 20 to 820 and y from 20 to 420 in steps of 100, which makes 9 * 5 =
    // 45 taps.
    for (float x = 20; x < 854; x += 100)
        for (float y = 20; y < 480; y += 100) driver.tap(engine::Vec2(x, y));
    EXPECT_EQ(shown(), (std::vector<std::string>{"MainCover", "Setting"}));
    EXPECT_TRUE(activity.calls.empty());
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(tapsBeneath, 0);
}
