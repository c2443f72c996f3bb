/*
 * Checks what the game pays for signing in, trading, watching a video and drawing, and that a
 * reward already taken is not given again. Two tests run the whole program with arguments and read
 * its exit status, output or saved record. The others boot a host through the fixture and step it
 * themselves. Where a layer is opened by a direct call and tapped by a script line, the line's
 * frame must lie after the steps already taken and within those that follow, or the tap misses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FlowSupport.h"
#include "HostFlowFixture.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

using namespace flowtest;

namespace {

constexpr const char* kJan31 = "1801396800";  // 2027-01-31 12:00 UTC
constexpr const char* kFeb1 = "1801483200";   // the day after
constexpr const char* kClaim = "/LandingGift/scene_ui_denglu/Node_1/ProjectNode_1/Button_9";

}  // namespace

TEST(RewardFlow, TwoRunsOnOneFolderClaimTheFirstAndSecondSignInDays) {
    testsupport::TempFolder dir;
    // The title opens the board by itself at frame 280; the claim closes it a second later.
    writeText(dir.path() + "claim.txt", std::string("300 tap ") + kClaim + "\n");
    struct Case {
        const char* clock;
        const char* profileLine;
        int coins, diamonds, streak, day, month;
    };
    // The runs share one save folder, so their order matters and the figures are balances: the
    // first claim leaves 3000 coins, the second keeps them and adds 10 diamonds. The dates make
    // the streak cross a month's end.
    const Case runs[] = {
        {kJan31, "profile: sign-in streak 1, last claim 2027-01-31, menu guide on\n", 3000, 0, 1, 31, 1},
        {kFeb1, "profile: sign-in streak 2, last claim 2027-02-01, menu guide on\n", 3000, 10, 2, 1, 2},
    };
    for (const Case& c : runs) {
        SCOPED_TRACE(c.clock);
        const ProgramRun run = runProgram({"--frames", "400", "--seed", "3", "--clock", c.clock, "--writable-path",
                                           dir.path() + "save", "--script", dir.path() + "claim.txt"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(contains(run.out, std::string("tornvale: clock ") + c.clock + "\n"));
        EXPECT_TRUE(contains(run.out, "frame 280: screens MainCover + LandingGift\n")) << run.out;
        // The claim runs in frame 300, the board's second of delay in it and the 59 after.
        EXPECT_TRUE(contains(run.out, "frame 359: screens MainCover\n")) << run.out;
        EXPECT_FALSE(contains(run.out, "no such node"));
        EXPECT_TRUE(contains(run.out, c.profileLine)) << run.out;
        bool ok = false;
        const auto record = testsupport::SaveRecordBytes::readFrom(dir.path() + "save/" + kRecordFile, &ok);
        ASSERT_TRUE(ok) << "a record of 350 bytes";
        EXPECT_EQ(record.coins, c.coins);
        EXPECT_EQ(record.diamonds, c.diamonds);
        EXPECT_EQ(record.claimDay, c.day);
        EXPECT_EQ(record.claimMonth, c.month);
        EXPECT_EQ(record.claimYear, 2027);
        EXPECT_EQ(record.signInStreak, c.streak);
    }
    // A third run on the second claim's clock: the board stays shut, so the same tap logs the
    // message that the claiming runs must not contain.
    const ProgramRun again = runProgram({"--frames", "400", "--clock", kFeb1, "--writable-path", dir.path() + "save",
                                         "--script", dir.path() + "claim.txt"});
    EXPECT_FALSE(contains(again.out, "screens MainCover + LandingGift")) << "claimed today: no board by itself";
    EXPECT_TRUE(contains(again.out, "tap " + std::string(kClaim) + ": no such node"));
}

TEST(RewardFlow, ABadClockIsRefusedBeforeTheLaunch) {
    // Text, a negative, an exponent form and the first second after the year 9999 must each end
    // the program with status 2.
    for (const char* value : {"soon", "-1", "1e9", "253402300800"}) {
        SCOPED_TRACE(value);
        const ProgramRun run = runProgram({"--clock", value});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(contains(run.err, "--clock takes whole seconds")) << run.err;
    }
}

namespace {

class RewardHostFlow : public HostFlow {
protected:
    // Past the boot and the title's fade (touches wait for its end).
    void toTitle() { steps(130); }
};

}  // namespace

TEST_F(RewardHostFlow, TheShopsTradesAreTappedThroughItsScrollView) {
    prepareRecord([](testsupport::SaveRecordBytes& r) { r.diamonds = 20; });
    boot("140 tap /Shop/scene_shop/ScrollView_4/button/3\n");
    toTitle();
    uiManager::getInstance()->CreateShop(1);
    steps(20);
    EXPECT_FALSE(contains(out.str(), "no such node")) << out.str();
    EXPECT_EQ(uiData::getInstance()->getCoins(), 6000);
    EXPECT_EQ(uiData::getInstance()->getDiamond(), 0);
}

TEST_F(RewardHostFlow, AVideoTheActivityNeverAnswersPaysOnceOnALateReportAfterThePromptClosed) {
    const std::string buttons = "/ShowCastView/scene_zhunbeitishi/Node_1/";
    // Button_4 asks for a video that gets no answer, and Button_5 closes the prompt five frames
    // later. The success reported at frame 150 still pays, so the pending reward outlives its
    // prompt; the one at 160 finds it already spent.
    boot("135 tap " + buttons + "Button_4\n140 tap " + buttons + "Button_5\n150 video success\n160 video success\n",
         StandInActivity::VideoAnswer::Ignore);
    toTitle();
    uiManager::getInstance()->ShowLayer(30, 0);
    steps(40);
    const std::string text = out.str();
    EXPECT_TRUE(contains(text, "frame 135: activity doVideoQX(-4)\n")) << text;
    EXPECT_TRUE(contains(text, "frame 140: screens MainCover\n")) << text;
    EXPECT_TRUE(contains(text, "frame 150: activity ShowTip(2000, 0)\n")) << text;
    EXPECT_EQ(text.find("ShowTip"), text.rfind("ShowTip")) << "the second report pays nothing";
    EXPECT_EQ(uiData::getInstance()->getCoins(), 2000);
}

TEST_F(RewardHostFlow, AWatchedVideoPaysTheDiamondPromptAndClosesIt) {
    boot("135 tap /ShowCastView/scene_zhunbeitishi/Node_1/Button_4\n");
    toTitle();
    // The second argument picks the reward: 0 in the test above led to 2000 coins, 1 here leads to
    // 10 diamonds. The request of frame 135 is answered, paid and closed in frame 136.
    uiManager::getInstance()->ShowLayer(30, 1);
    steps(10);
    const std::string text = out.str();
    EXPECT_TRUE(contains(text, "frame 135: activity doVideoQX(-4)\n")) << text;
    EXPECT_TRUE(contains(text, "frame 136: activity ShowTip(10, 1)\n")) << text;
    EXPECT_TRUE(contains(text, "frame 136: screens MainCover\n")) << text;
    EXPECT_EQ(uiData::getInstance()->getDiamond(), 10);
}

TEST_F(RewardHostFlow, ADrawRepeatsUnderTheSameClock) {
    std::vector<int> balances;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        std::filesystem::remove(dir.path() + "save/" + kRecordFile);
        prepareRecord([](testsupport::SaveRecordBytes& r) { r.diamonds = 50; });
        options.hasClock = true;
        options.clockSeconds = 1801396800;
        boot();
        toTitle();
        uiManager::getInstance()->ShowLayer(12, 0);
        steps(70);
        uiData* profile = uiData::getInstance();
        // Packs two balances into one number: 3000 coins and 40 diamonds give 3000040, unambiguous
        // while diamonds stay below 1000.
        balances.push_back(profile->getCoins() * 1000 + profile->getDiamond());
        for (int f : profile->m_nFragment) balances.push_back(f);
        host.reset();
    }
    // Both runs add equally many values, so the middle separates them. They are compared with each
    // other, not with an expected prize.
    const std::size_t half = balances.size() / 2;
    EXPECT_EQ(std::vector<int>(balances.begin(), balances.begin() + half),
              std::vector<int>(balances.begin() + half, balances.end()));
}

// The board opened by hand in the title's first 3 s: the automatic opening finds it up and adds
// no second one; closed, no board comes back by itself in this run.
TEST_F(RewardHostFlow, ABoardOpenedByHandInTheTitlesFirstSecondsIsTheOnlyOne) {
    // Frame 200 comes before the title's own opening at frame 280 and frame 320 after it, so that
    // opening has to meet a board already up. The 500 steps leave 180 frames after the closing for
    // an unwanted board to show.
    boot("200 tap MainCover/scene_ui_fengmian/Button_4\n"
         "320 tap LandingGift/scene_ui_denglu/top_title/Button_2\n");
    steps(500);
    const std::string text = out.str();
    EXPECT_FALSE(contains(text, "no such node")) << text;
    EXPECT_TRUE(contains(text, "frame 200: screens MainCover + LandingGift\n")) << text;
    EXPECT_FALSE(contains(text, "LandingGift + LandingGift")) << text;
    EXPECT_TRUE(contains(text, "frame 320: screens MainCover\n")) << text;
    EXPECT_EQ(text.find("+ LandingGift", text.find("frame 320: screens MainCover\n")), std::string::npos) << text;
    EXPECT_FALSE(uiData::getInstance()->m_bAutoShowLandGift);
}
