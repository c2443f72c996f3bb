/*
 * Wins chapters with chosen times, durability and level coins, then checks the result screen:
 * stars, unlocking, awards, animation timing and the ways out. win() sets the current chapter and
 * opens the screen, and leave() removes it so that another win can follow. Awards are checked
 * against draws(), which replays the random sequence for a fixed clock, so the clock has to be set
 * before win(). Level rows, the profile and the saved record are shared state, and the tests reset
 * whatever part they measure from zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/RewardScreenFixture.h"
#include "engine/app/TransitionFade.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "ui/ChapterUpGrade.h"
#include "ui/Repair.h"
#include "ui/Settlement.h"

namespace {

constexpr const char* kWin = "Settlement/scene_ui_chenggong/";
// An offset into the saved record, as recordInt() takes it. Chapter 7 has index 6 and entries lie
// 4 apart, so this is 195 + 24 = 219.
constexpr int kStarsOf7 = 195 + 4 * 6;
constexpr int kUnlocked = 299;
constexpr int kQuarnKind3 = 187;
constexpr int kHeroHp = 13;     // the first bear's vehicle 0
constexpr int kWingmanHp = 98;  // the second bear's vehicle 0
constexpr int kPetVehicle3Hp = 149;

class SettlementTest : public gametest::RewardScreenFixture {
protected:
    Settlement* win(int chapter, int seconds, float heroHp = 1050.f, float wingHp = 840.f, int levelCoins = 0) {
        // ShowGameWin is given no chapter, so the profile must hold the right one before the call.
        profile()->m_nCurChapterId = chapter;
        screens()->ShowGameWin(seconds, heroHp, wingHp, levelCoins);
        return child<Settlement>("Settlement");
    }
    void leave() {
        // Does nothing when the screen has already gone.
        if (engine::Node* screen = child<engine::Node>("Settlement")) screen->removeFromParent();
    }
    static bool shownAt(const std::string& path) { return visible(std::string(kWin) + path); }
    static std::string atlasText(const std::string& path) { return atlasTextAt(std::string(kWin) + path); }
    static std::map<std::string, std::string>& row(int chapter) { return levelRow(chapter); }
    // The three numbers the screen draws when the clock stands at `seconds`.
    static std::vector<long> draws(long seconds) {
        // Seeding with the same second repeats the same lrand48() sequence. Expectations built on
        // it hold as long as the screen seeds from the clock and draws in this order. The
        // generator is shared by the whole process, so calling this also moves its state.
        srand48(seconds);
        std::vector<long> r;
        for (int i = 0; i < 3; ++i) r.push_back(lrand48());
        return r;
    }
};

}  // namespace

TEST_F(SettlementTest, TheClearTimeEarnsStarsAndTheBestNeverFalls) {
    struct Case {
        int seconds, stars;
    };
    // The cases stand on both sides of the limits: 120 seconds still earns three stars and 121
    // earns two, 200 still earns two and 201 earns one.
    for (const Case c : {Case{120, 3}, Case{121, 2}, Case{200, 2}, Case{201, 1}, Case{0, 3}}) {
        SCOPED_TRACE(c.seconds);
        // The record keeps the best result, so without this reset the 121-second case would still
        // read the 3 of the case before it.
        profile()->m_nChapterStar[6] = 0;
        win(7, c.seconds);
        EXPECT_EQ(profile()->m_nCurStars, c.stars);
        EXPECT_EQ(recordInt(kStarsOf7), c.stars);
        leave();
    }
    // The loop ended with a time of 0 and a best of 3, so this one-star win tries to lower it.
    win(7, 300);
    EXPECT_EQ(profile()->m_nCurStars, 1);
    EXPECT_EQ(recordInt(kStarsOf7), 3) << "a best of 3 stays";
}

TEST_F(SettlementTest, WinningTheHighestUnlockedChapterUnlocksTheNextAndTwentyFiveIsSaved) {
    profile()->m_nUnLockChapter = 7;
    win(7, 120);
    EXPECT_EQ(recordInt(kUnlocked), 8);
    EXPECT_EQ(recordInt(kStarsOf7), 3);
    leave();
    // Chapter 4 lies below the highest unlocked chapter, so winning it must leave the 8 alone.
    win(4, 120);
    EXPECT_EQ(profile()->m_nUnLockChapter, 8);
    EXPECT_EQ(recordInt(kUnlocked), 8);
    leave();
    profile()->m_nUnLockChapter = 25;
    profile()->save();
    // Only the copy in memory goes back to 24. The record already holds 25 and must still hold it
    // after the win.
    profile()->m_nUnLockChapter = 24;
    win(24, 100);
    EXPECT_EQ(recordInt(kUnlocked), 25);
    leave();
    profile()->m_nUnLockChapter = 23;  // a record from before the chapter-25 win
    profile()->save();
    // Memory says 25 while the record says 23, so a 25 read back afterwards can only have been
    // written by this win.
    profile()->m_nUnLockChapter = 25;
    win(25, 100);
    EXPECT_EQ(recordInt(kUnlocked), 25) << "saved by the win itself";
}

TEST_F(SettlementTest, BothVehiclesKeepTheirRemainingDurability) {
    // The fraction is cut off and not rounded: 812.9 is kept as 812. A wingman at 0 is stored as
    // 0.
    win(7, 150, 812.9f, 0.f);
    EXPECT_EQ(recordInt(kHeroHp), 812);
    EXPECT_EQ(recordInt(kWingmanHp), 0);
    EXPECT_EQ(profile()->m_RoleInfo[0].m_nHp, 812);
}

TEST_F(SettlementTest, TheAwardDrawsFragmentsCoinsAndTheDiamondRollInThatOrder) {
    for (long seconds : {1750000000L, 1750000001L, 1750000007L, 1750000100L}) {
        SCOPED_TRACE(seconds);
        setBalance(0, 0);
        profile()->m_nFragment[1] = 0;
        // The fragment count was set directly in memory, so it is saved here to make the record
        // start from zero as well.
        profile()->save();
        engine::Clock::setFixedTime(seconds);
        const std::vector<long> r = draws(seconds);
        // The remainder is 0 to 21, which gives 34 to 55 fragments, both ends included.
        const int fragments = static_cast<int>(r[0] % 22 + 34);
        // The remainder is 0 to 169. With 120 and 440 added the award is 560 to 729, and the last
        // 25 are the level coins passed to win().
        const int coins = static_cast<int>(r[1] % 170 + 120 + 440 + 25);
        // The comparison includes its limit, so a roll of 44 pays and 45 does not: 45 of the 100
        // possible rolls pay.
        const bool paid = r[2] % 100 <= 44;
        win(7, 150, 1050.f, 840.f, 25);
        EXPECT_EQ(recordInt(kQuarnKind3), fragments);
        EXPECT_GE(fragments, 34);
        EXPECT_LE(fragments, 55);
        EXPECT_EQ(recordInt(kCoins), coins);
        EXPECT_GE(coins, 560 + 25);
        EXPECT_LE(coins, 729 + 25);
        EXPECT_EQ(recordInt(kDiamonds), paid ? 9 : 0);
        EXPECT_EQ(atlasText("ui_get_di1_1/ui_get_di1_1_4/AtlasLabel_1_2"), std::to_string(fragments));
        EXPECT_EQ(atlasText("ui_get_di1_2/ui_get_di1_2_12/AtlasLabel_2_4"), std::to_string(coins));
        EXPECT_EQ(shownAt("ui_get_di1_3"), paid);
        if (paid) { EXPECT_EQ(atlasText("ui_get_di1_3/ui_get_di1_3_20/AtlasLabel_3_6"), "9"); }
        // These two labels show the time limits for two and three stars, the same 200 and 120
        // seconds that decide the star count.
        EXPECT_EQ(atlasText("wenzi/Sprite_469/AtlasLabel_43"), "200");
        EXPECT_EQ(atlasText("wenzi/Sprite_470/AtlasLabel_44"), "120");
        auto* icon = static_cast<engine::Sprite*>(
            engine::findChildByPath(running(), std::string(kWin) + "ui_get_di1_1/ui_get_di1_1_4/sprite_3"));
        EXPECT_EQ(icon->getTextureFile(), "UI/tornvale/ui_denglu/tank_big_sp.png");
        leave();
    }
}

TEST_F(SettlementTest, ARowWithoutARangeGivesItsMinimumAndTheLaterDrawsKeepTheirPlace) {
    const long seconds = 1750000003L;
    engine::Clock::setFixedTime(seconds);
    const std::vector<long> r = draws(seconds);
    // Equal debris limits and a coin minimum of 50 above a maximum of 40 both leave no range to
    // draw from, so the minimum is given: 12 fragments, and 50 + 7 = 57 coins.
    row(8) = {{"Min_Debris", "12"}, {"Max_Debris", "12"}, {"Min_Range", "50"}, {"Max_Range", "40"},
              {"BaseCoins", "7"}, {"Percent", "44"}, {"Diamonds", "9"}, {"Debris", "Debris_Role2_3_ZCJ"}};
    win(8, 100);
    EXPECT_EQ(profile()->m_nFragment[2], 12);
    EXPECT_EQ(profile()->getCoins(), 57);
    // The roll is still the third number. An amount without a range must therefore use up its draw
    // too, or the roll would move forward in the sequence.
    EXPECT_EQ(profile()->getDiamond(), r[2] % 100 <= 44 ? 9 : 0);
    leave();

    GameWorld::shared()->m_LevelInfo.erase("level8");
    setBalance(0, 0);
    win(8, 100, 1050.f, 840.f, 30);
    EXPECT_EQ(profile()->getCoins(), 30) << "no row: only the level's coins";
    // Without a row there are no time limits to meet, so even 100 seconds gives the single star.
    EXPECT_EQ(profile()->m_nCurStars, 1);
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(shownAt("wenzi/Sprite_" + std::to_string(k)));
}

TEST_F(SettlementTest, TheDiamondRollPaysAtMostPercentAndZeroDiamondsStayHidden) {
    auto run = [&](long seconds, const char* percent, const char* diamonds) {
        // The whole row is replaced, so fields not named here are absent for this win.
        row(10) = {{"Percent", percent}, {"Diamonds", diamonds}, {"Min_Range", "0"}, {"Max_Range", "10"}};
        engine::Clock::setFixedTime(seconds);
        const int before = profile()->getDiamond();
        win(10, 100);
        // Diamonds pile up over the runs, so the payment is measured as a difference and not as a
        // balance.
        const int paid = profile()->getDiamond() - before;
        const bool shown = shownAt("ui_get_di1_3");
        leave();
        driver.stepFrames(1);
        return std::make_pair(paid, shown);
    };
    // "Percent" 0 still pays on a roll of 0, one run in a hundred.
    long rollOfZero = 1750000000L, otherRoll = 1750000000L;
    while (draws(rollOfZero)[2] % 100 != 0) ++rollOfZero;
    while (draws(otherRoll)[2] % 100 == 0) ++otherRoll;
    // Both seconds were found by replaying the third draw. The rule is roll <= Percent, so with
    // Percent 0 a roll of 0 passes and any roll from 1 to 99 fails.
    EXPECT_EQ(run(rollOfZero, "0", "9"), std::make_pair(9, true));
    EXPECT_EQ(run(otherRoll, "0", "9"), std::make_pair(0, false));
    // Rolls end at 99, so Percent 100 passes at each of these thirty seconds. The second run shows
    // that a passed roll with nothing to pay still hides the group.
    for (long seconds = 1750000000L; seconds < 1750000030L; ++seconds) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(run(seconds, "100", "9"), std::make_pair(9, true));
        EXPECT_EQ(run(seconds, "100", "0"), std::make_pair(0, false)) << "a grant of 0, the group hidden";
    }
}

TEST_F(SettlementTest, StarsLandThreeTenthsApartAndThenTheButtonsAnswer) {
    struct Case {
        int seconds, stars;
        float answersAfter;
    };
    // The buttons answer 0.6 seconds plus 0.3 for each star after the start: 0.9, 1.2 and 1.5.
    for (const Case c : {Case{201, 1, 0.9f}, Case{150, 2, 1.2f}, Case{100, 3, 1.5f}}) {
        SCOPED_TRACE(c.stars);
        Settlement* screen = win(7, c.seconds);
        for (int j = 1; j <= 3; ++j) {
            EXPECT_FALSE(shownAt("top/star_" + std::to_string(j)));
            // The marks for earned stars are set at once although their parent "wenzi" is still
            // hidden, so this check reads the mark's own flag and not what can be seen on screen.
            EXPECT_EQ(shownAt("wenzi/ui_login_ylq_" + std::to_string(j)), j <= c.stars);
        }
        EXPECT_FALSE(shownAt("wenzi"));
        EXPECT_FALSE(screen->getm_pUpgradeBtn()->isTouchEnabled());
        audio()->clearCalls();
        // At 0.32 seconds the first star, due at 0.3, has landed and the second, due at 0.6, has
        // not.
        driver.stepSeconds(0.32f);
        EXPECT_TRUE(shownAt("top/star_1"));
        EXPECT_FALSE(shownAt("top/star_2"));
        // Brings the total to 0.03 before the buttons answer, and the 0.05 step below takes it
        // 0.02 past. With one star that is 0.87 and then 0.92 seconds.
        driver.stepSeconds(c.answersAfter - 0.35f);
        EXPECT_FALSE(screen->getm_pUpgradeBtn()->isTouchEnabled());
        driver.stepSeconds(0.05f);
        EXPECT_TRUE(screen->getm_pUpgradeBtn()->isTouchEnabled());
        EXPECT_TRUE(screen->getm_pRepairBtn()->isTouchEnabled());
        std::vector<std::string> sounds;
        for (int j = 1; j <= c.stars; ++j) sounds.push_back("audio/star" + std::to_string(j) + ".mp3");
        EXPECT_EQ(effects(), sounds);
        int bursts = 0;
        for (engine::Node* n : engine::findChildByPath(running(), std::string(kWin) + "top")->getChildren())
            if (dynamic_cast<engine::ParticleSystem*>(n)) ++bursts;
        // Bursts are counted by node type among the direct children of "top", one for each star
        // earned.
        EXPECT_EQ(bursts, c.stars);
        driver.stepSeconds(1.f);
        EXPECT_TRUE(shownAt("wenzi"));
        EXPECT_TRUE(shownAt("caidai"));
        leave();
    }
}

TEST_F(SettlementTest, ChaptersDivisibleByThreeShowTheSecondBearsAircraft) {
    // The indices start at 0 and the node names at 1, so role 1 appears as Role_2 and pet 3 as
    // Pet_4. The pet is at its top level of 20 and gets the repair button, while the role at 5
    // gets the upgrade button.
    profile()->m_nCurRoleIndex = 1;
    profile()->m_nCurPetIndex = 3;
    profile()->m_PetInfo[3].m_nLevel = 20;
    profile()->m_RoleInfo[1].m_nLevel = 5;
    for (int chapter : {6, 7}) {
        SCOPED_TRACE(chapter);
        Settlement* screen = win(chapter, 100);
        const bool second = chapter == 6;
        EXPECT_EQ(screen->getm_eShownRole(), second ? Role_VB : Role_QN);
        EXPECT_EQ(shownAt("Pet_4"), second);
        EXPECT_EQ(shownAt("Role_2"), !second);
        EXPECT_EQ(atlasText(second ? "Pet_4/AtlasLabel" : "Role_2/AtlasLabel"), second ? "20 / 20" : "5 / 20");
        EXPECT_EQ(screen->getm_pRepairBtn()->isVisible(), second);
        EXPECT_EQ(screen->getm_pUpgradeBtn()->isVisible(), !second);
        // Three stars keep the buttons locked for 1.5 seconds, so an earlier tap would do nothing.
        driver.stepSeconds(2.f);
        tap(std::string(kWin) + (second ? "button/Button_2" : "button/ProjectNode_2/Button_9"));
        if (second) {
            auto* repair = child<Repair>("Repair");
            ASSERT_NE(repair, nullptr);
            EXPECT_EQ(repair->getRoleType(), Role_VB);
            EXPECT_EQ(repair->getVehicle(), 3);
            // The screen opened over the result takes the tap, not the result's backdrop.
            const RoleData& aircraft = profile()->m_PetInfo[3];
            // A vehicle at full durability would leave the repair nothing to show. The win has
            // just stored the wingman's remaining 840, which has to be below the maximum.
            ASSERT_LT(aircraft.m_nHp, aircraft.m_nMaxHp);
            setBalance(5000, 0);
            tap("Repair/scene_xiufu/button/Button_2");
            EXPECT_LT(recordInt(0), 5000);
            EXPECT_EQ(recordInt(kPetVehicle3Hp), aircraft.m_nMaxHp);
            screens()->onBackKeyPressed();
            EXPECT_EQ(child<Repair>("Repair"), nullptr) << "the back key closes the screen on top";
            EXPECT_NE(child<Settlement>("Settlement"), nullptr);
        } else {
            auto* popup = child<ChapterUpGrade>("ChapterUpGrade");
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->getRoleType(), Role_QN);
            profile()->BuyRoleLv(1, 15);  // to 20 in the popup
            popup->removeFromParent();
            // The label is read again once the popup has gone and a frame has run. It follows the
            // new level, while the choice of button stays as it was made on opening.
            driver.stepFrames(1);
            EXPECT_EQ(atlasText("Role_2/AtlasLabel"), "20 / 20");
            EXPECT_TRUE(screen->getm_pUpgradeBtn()->isVisible()) << "the buttons keep their first choice";
            EXPECT_FALSE(screen->getm_pRepairBtn()->isVisible());
        }
        leave();
    }
}

TEST_F(SettlementTest, TheAdvertIsAskedForAndTheGoalLineFollowsTheRow) {
    win(7, 100);
    EXPECT_EQ(calls("doAD"), (std::vector<std::string>{"doAD 5"}));
    EXPECT_TRUE(shownAt("wenzi/Sprite_6"));
    EXPECT_EQ(atlasText("wenzi/Sprite_6/AtlasLabel_65"), "20");
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(shownAt("wenzi/Sprite_" + std::to_string(k)));
}

TEST_F(SettlementTest, EachWatchedVideoPaysTenDiamondsAlsoAfterTheScreenHasGone) {
    // Rolls start at 0, so -1 is the value that stops the payment entirely, where 0 would still
    // let one roll through.
    row(11) = {{"Percent", "-1"}, {"Diamonds", "9"}};  // pays no diamonds of its own
    win(11, 100);
    ASSERT_EQ(recordInt(kDiamonds), 0);
    audio()->clearCalls();
    tap(std::string(kWin) + "ProjectNode_1/Button_1");
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(calls("doVideoQX"), (std::vector<std::string>{"doVideoQX -7"}));
    // The tap only asks for the video. The ten diamonds come with the success report that follows.
    videoSuccess();
    EXPECT_EQ(recordInt(kDiamonds), 10);
    tap(std::string(kWin) + "ProjectNode_1/Button_1");
    videoSuccess();
    EXPECT_EQ(recordInt(kDiamonds), 20);
    EXPECT_EQ(calls("ShowTip"), (std::vector<std::string>{"ShowTip 10 1", "ShowTip 10 1"}));
    tap(std::string(kWin) + "ProjectNode_1/Button_1");
    videoFail();
    EXPECT_EQ(recordInt(kDiamonds), 20);
    tap(std::string(kWin) + "ProjectNode_1/Button_1");
    // The screen goes while the video is still pending, so the payment cannot depend on the screen
    // being there.
    leave();
    videoSuccess();
    EXPECT_EQ(recordInt(kDiamonds), 30);
}

TEST_F(SettlementTest, NextAndTheBackKeyLeaveTheLevel) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        win(7, 100);
        audio()->clearCalls();
        if (byButton)
            tap(std::string(kWin) + "button/Button_2_0");
        else
            freshBackKey();
        // The scene change needs a frame before the fade becomes the running scene. The loading
        // screen is then found in the scene that is fading in.
        driver.stepFrames(1);
        auto* fade = dynamic_cast<engine::TransitionFade*>(running());
        ASSERT_NE(fade, nullptr);
        EXPECT_NE(fade->getInScene()->getChildByName("Loading"), nullptr);
        const std::vector<std::string> played = effects();
        // Star sounds may be in the list too, so the click is counted and the list is not compared
        // as a whole.
        EXPECT_EQ(std::count(played.begin(), played.end(), "audio/btn_back.mp3"), byButton ? 1 : 0);
        driver.stepFrames(30);
    }
}
