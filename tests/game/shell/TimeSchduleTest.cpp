/*
 * Checks the timer that adds energy to the player's profile as frames pass. The fixture starts a
 * game and creates the timer with its normal interval; tests then set an energy value, step frames
 * and read the profile, the saved record or the log. Time exists here only as stepped frames, so
 * ten minutes run without waiting.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/support/GameFixture.h"
#include "shell/TimeSchdule.h"
#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "profile/uiData.h"

using engine::Director;
using engine::LogCapture;

namespace {

constexpr int kFramesPerSecond = 60;

class EnergyTimer : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startGame();
        TimeSchdule::create(TimeSchdule::kEnergyIntervalSeconds);
    }
    uiData* profile() { return uiData::getInstance(); }
    void runSeconds(int seconds) { stepFrames(seconds * kFramesPerSecond); }
    // Reads the energy back from the saved record, to show that a tick stores the value and does
    // not just change it in memory.
    int savedEnergy() const { return intAt(readRecord(), 295); }
};

int savesIn(const LogCapture& log) {
    // The comparison adds 1 for a matching line and 0 otherwise.
    int n = 0;
    for (const std::string& line : log.engineTexts()) n += line == "file is OK";
    return n;
}

}  // namespace

TEST_F(EnergyTimer, OneEnergyPerTenMinutesOfFramesIsSaved) {
    profile()->setm_nCurEnergy(5);
    runSeconds(599);
    EXPECT_EQ(profile()->getm_nCurEnergy(), 5);
    runSeconds(1);
    EXPECT_EQ(profile()->getm_nCurEnergy(), 6);
    EXPECT_EQ(savedEnergy(), 6);
    runSeconds(600);
    EXPECT_EQ(profile()->getm_nCurEnergy(), 7);
}

TEST_F(EnergyTimer, EnergyStopsAtTwentyWhileEachTickStillSaves) {
    profile()->setm_nCurEnergy(18);
    LogCapture log;
    // Two intervals take 18 to 20; the third, below, adds nothing but still saves, which makes
    // three saves.
    runSeconds(1200);
    EXPECT_EQ(profile()->getm_nCurEnergy(), 20);
    runSeconds(600);
    EXPECT_EQ(profile()->getm_nCurEnergy(), 20);
    EXPECT_EQ(savedEnergy(), 20);
    endFrame();
    EXPECT_EQ(savesIn(log), 3);
}

TEST_F(EnergyTimer, TimeInTheBackgroundEarnsNothing) {
    profile()->setm_nCurEnergy(10);
    runSeconds(300);
    // Going to the background pauses the director; frames may still be stepped.
    Director::getInstance()->pause();
    runSeconds(3600);
    EXPECT_EQ(profile()->getm_nCurEnergy(), 10);
    Director::getInstance()->resume();
    // 300 + 299 = 599 seconds counted, just short of the interval; the next 2 seconds carry it
    // past 600.
    runSeconds(299);
    EXPECT_EQ(profile()->getm_nCurEnergy(), 10);
    runSeconds(2);
    EXPECT_EQ(profile()->getm_nCurEnergy(), 11) << "the count resumes where it stood";
}

TEST_F(EnergyTimer, AStalledFrameGivesOneEnergy) {
    profile()->setm_nCurEnergy(10);
    // One frame of 1500 seconds spans two and a half intervals, yet it gives a single energy.
    stepFrames(1, 1500.f);
    EXPECT_EQ(profile()->getm_nCurEnergy(), 11);
}

TEST_F(EnergyTimer, DestroyedTimerStopsCounting) {
    profile()->setm_nCurEnergy(10);
    ASSERT_NE(TimeSchdule::m_pSchedule, nullptr);
    TimeSchdule::destroyInstance();
    EXPECT_EQ(TimeSchdule::m_pSchedule, nullptr);
    runSeconds(700);
    EXPECT_EQ(profile()->getm_nCurEnergy(), 10);
}
