/*
 * Drives the upgrade screen over the retained hub: browsing the five vehicles of a bear, showing
 * their stats, and buying levels or the vehicle itself. openOn sets the side, vehicle and
 * ownership, shows the hub and enters the screen by the hub's button; settle then waits for the
 * sign to drop before its buttons are tapped. Tests that change the profile behind an open screen
 * call BtnShow or BuyRoleBtnShow to redraw it. Results are read from the nodes, from the profile
 * and from the saved record at fixed offsets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/UpgradeFixture.h"
#include "actors/VehicleLook.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FrameEvent.h"
#include "ui/SelectRole.h"
#include "ui/UpGrade.h"
#include "ui/VehicleTrade.h"

using gametest::UpgradeFixture;

namespace {

// Relative to the upgrade screen's root, whereas the button path below starts at the running
// scene.
constexpr const char* kSign = "Panel_1/dian/ProjectNode_3/diaopai/";
constexpr const char* kUpgradeButton = "SelectRole/scene_ui_zhujiemian/button/ProjectNode_1/Button_9";

// The retained hub and upgrade screen as the boot loading screen leaves them; the hub opened on
// a chosen side and vehicle, its video offer taken away, then the upgrade screen by its button.
class UpGradeTest : public UpgradeFixture {
protected:
    // Both screens are made once per test and handed to the screen manager, so the same two
    // objects serve every opening and closing in it.
    void SetUp() override {
        UpgradeFixture::SetUp();
        screens()->setSelectRoleLayer(SelectRole::create());
        screens()->setUpGradeLayer(UpGrade::create());
    }

    // Reaches the screen through the manager and not through the scene, so it can still be asked
    // for its parent or index after closing.
    static SelectRole* hub() { return screens()->getSelectRoleLayer(); }
    static UpGrade* upgrade() { return screens()->getUpGradeLayer(); }
    static engine::Node* root() { return upgrade()->getm_pRootNode(); }
    static engine::Node* sign(const std::string& path) { return at(root(), kSign + path); }
    static bool signVisible(const std::string& path) { return visible(root(), kSign + path); }
    static std::string signLabel(const std::string& path) { return label(root(), kSign + path); }
    static int signBar(const std::string& path) { return bar(root(), kSign + path); }

    // The hub on `bear`'s side at `index` (owned), then the upgrade screen over it.
    void openOn(RoleType bear, int index) {
        // The flag picks the bear and the index belongs to that bear alone; both are set before
        // the hub is shown.
        profile()->m_bSelectRole = bear == Role_QN;
        (bear == Role_QN ? profile()->m_nCurRoleIndex : profile()->m_nCurPetIndex) = index;
        vehicle(bear, index).m_bHave = true;
        // Both retained screens enter afresh.
        if (upgrade()->getParent()) upgrade()->removeFromParent();
        // Detaching the hub here makes the next ShowLayer add it again, so it enters with the
        // values just set.
        if (hub()->getParent()) hub()->removeFromParent();
        screens()->ShowLayer(5);
        while (engine::Node* offer = hub()->getChildByName("UIForceAD")) offer->removeFromParent();
        // Drops the hub's own sounds, so the log begins with the button that opens the upgrade
        // screen.
        audio()->clearCalls();
        tap(kUpgradeButton);
        // A failed assertion leaves this helper only; the calling test carries on.
        ASSERT_EQ(upgrade()->getParent(), running());
    }
    // Past the sign's drop, so its buttons stand where a tap finds them.
    void settle() { driver.stepSeconds(0.6f); }
    // Taps need the full path from the running scene, while the readers above start at the root
    // node; tapSign adds the sign's part in between.
    void tapUpgrade(const std::string& path) { tap("UpGrade/scene_shengji/" + path); }
    void tapSign(const std::string& path) { tapUpgrade(std::string(kSign) + path); }
    // The left arrow goes to the previous vehicle and the right one to the next.
    void left() { tapUpgrade("Panel_1/ProjectNode_5/Button_1"); }
    void right() { tapUpgrade("Panel_1/ProjectNode_6/Button_1"); }

    // One panel code names two nodes: the model directly under the root and the name plate under
    // the sign.
    static engine::Node* model(RoleType bear, int index) { return at(root(), VehicleLook::get(bear, index)->panel); }
    static engine::Node* plate(RoleType bear, int index) { return sign(VehicleLook::get(bear, index)->panel); }
    // The codes of the visible models and plates.
    static std::vector<std::string> shownModels() {
        // Looks at both bears and all five vehicles, so a list with one code also proves that the
        // other nine are hidden.
        std::vector<std::string> codes;
        for (RoleType bear : {Role_QN, Role_VB})
            for (int i = 0; i < 5; ++i)
                if (model(bear, i)->isVisible()) codes.push_back(VehicleLook::get(bear, i)->panel);
        return codes;
    }
    static std::vector<std::string> shownPlates() {
        std::vector<std::string> codes;
        for (RoleType bear : {Role_QN, Role_VB})
            for (int i = 0; i < 5; ++i)
                if (plate(bear, i)->isVisible()) codes.push_back(VehicleLook::get(bear, i)->panel);
        return codes;
    }
    // The dots count from 1 and the vehicles from 0, so vehicle 3 has dot 4.
    static engine::Vec2 dot(int number) {
        return at(root(), "Panel_1/dian/ui_car_dian" + std::to_string(number))->getPosition();
    }
};

}  // namespace

// --- the screen, the carousel and closing ---

TEST_F(UpGradeTest, OpensOnTheHubsVehicleInPlaceWithItsVoiceDotAndPage) {
    openOn(Role_VB, 3);
    EXPECT_EQ(shownModels(), (std::vector<std::string>{"XJ"})) << "vehicle 3 of the second bear is vb_xinji";
    EXPECT_EQ(shownPlates(), (std::vector<std::string>{"XJ"}));
    EXPECT_EQ(model(Role_VB, 3)->getNumberOfRunningActions(), 0u) << "no slide";
    const std::vector<std::string> played = effects();
    // The button's sound comes first and the vehicle's voice after it.
    EXPECT_EQ(played, (std::vector<std::string>{"audio/btn_back.mp3", "audio/UI_vb5.mp3"}));
    EXPECT_EQ(upgrade()->getm_pCurPoint()->getPosition(), dot(4));
    // The page is 8 for the second bear; the first bear's is 7, as the reopening test expects.
    EXPECT_EQ(upgrade()->getPageID(), 8);
    EXPECT_EQ(shown(), (std::vector<std::string>{"SelectRole", "UpGrade"}));
}

TEST_F(UpGradeTest, TheArrowsGoRoundTheFiveVehiclesWithTheHubsSlides) {
    struct Case {
        const char* name;
        int start;
        std::vector<bool> rights;  // each press: right (true) or left
        int shown;
    };
    // The index wraps at both ends: right from 4 gives 0 and left from 0 gives 4. Two lefts from 2
    // pass 1 and end at 0.
    const Case cases[] = {
        {"right on 4", 4, {true}, 0},
        {"left on 0", 0, {false}, 4},
        {"two lefts from 2", 2, {false, false}, 0},
        {"right then left", 1, {true, false}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openOn(Role_QN, c.start);
        settle();
        for (bool right : c.rights) {
            audio()->clearCalls();
            // The loop variable hides the method of the same name, so the call needs this->.
            right ? this->right() : left();
            // The arrows leave the slide direction on the hub, which the two screens share.
            EXPECT_EQ(hub()->getm_bSlideNext(), right);
            EXPECT_EQ(effects().front(), "audio/btn_back.mp3");
            settle();
        }
        EXPECT_EQ(upgrade()->getm_nShowIndex(), c.shown);
        EXPECT_EQ(shownModels(), (std::vector<std::string>{VehicleLook::get(Role_QN, c.shown)->panel}));
        EXPECT_EQ(shownPlates(), (std::vector<std::string>{VehicleLook::get(Role_QN, c.shown)->panel}));
        // The starting vehicle's model serves as the yardstick: a slide that stopped short or
        // moved a model for good would show as a difference.
        EXPECT_EQ(model(Role_QN, c.shown)->getPosition(), model(Role_QN, c.start)->getPosition())
            << "every model ends at its layout place";
        EXPECT_EQ(upgrade()->getm_pCurPoint()->getPosition(), dot(c.shown + 1));
        EXPECT_EQ(effects().back(), std::string("audio/") + VehicleLook::get(Role_QN, c.shown)->voice);
        upgrade()->onBackKeyPressed();
    }
}

// The second press comes three frames after the first, while the slide is still under way. Both
// must count, so 0 becomes 2, and no half-moved model may stay visible.
TEST_F(UpGradeTest, ArrowsStayOnDuringASlideAndTwoQuickPressesEndAtTheirVehicle) {
    openOn(Role_QN, 0);
    right();
    driver.stepFrames(3);
    right();
    settle();
    EXPECT_EQ(upgrade()->getm_nShowIndex(), 2);
    EXPECT_EQ(shownModels(), (std::vector<std::string>{"TTJ"}));
}

TEST_F(UpGradeTest, ReopeningStartsAgainAtTheHubsVehicleAndLeavesTheHubAlone) {
    openOn(Role_QN, 1);
    right();
    right();
    settle();
    tapUpgrade("Button_2");
    EXPECT_EQ(upgrade()->getParent(), nullptr);
    // Browsing is private to the upgrade screen: two steps to the right change neither the hub's
    // index nor the one in the profile.
    EXPECT_EQ(hub()->getm_nRoleIndex(), 1);
    EXPECT_EQ(profile()->m_nCurRoleIndex, 1);

    // Uses the hub's button and not openOn, which would set the index itself and so prove nothing.
    tap(kUpgradeButton);
    EXPECT_EQ(upgrade()->getm_nShowIndex(), 1);
    EXPECT_EQ(shownModels(), (std::vector<std::string>{"TK"}));
    EXPECT_EQ(upgrade()->getPageID(), 7);
}

TEST_F(UpGradeTest, ClosingDuringASlidePutsEveryModelBackAtTheNextOpening) {
    openOn(Role_QN, 0);
    // The resting place is noted before anything moves, to compare with after the interrupted
    // slide.
    const engine::Vec2 home = model(Role_QN, 1)->getPosition();
    right();
    driver.stepSeconds(0.35f);  // vehicle 1 half way in
    // Makes sure the model really is out of place at the moment of closing; otherwise the checks
    // below would pass without a reset.
    ASSERT_NE(model(Role_QN, 1)->getPosition(), home);
    backKey();
    ASSERT_EQ(upgrade()->getParent(), nullptr);
    tap(kUpgradeButton);
    EXPECT_EQ(model(Role_QN, 1)->getPosition(), home);
    // The five models share one layout place, so the same position holds for each of them.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model(Role_QN, i)->getPosition(), home);
    }
}

// Button and key do the same work, saving, closing and bringing the hub's finger back during the
// guide, and differ in the sound alone.
TEST_F(UpGradeTest, TheButtonAndTheBackKeySaveAndCloseOnlyTheButtonSounds) {
    for (bool guide : {false, true}) {
        for (bool byButton : {true, false}) {
            SCOPED_TRACE(std::string(guide ? "guide " : "") + (byButton ? "button" : "key"));
            profile()->m_bMenuTeach = guide;
            openOn(Role_QN, 0);
            ASSERT_FALSE(hub()->getm_pTeachFinger()->isVisible()) << "the hub hid it";
            profile()->m_nCoins = 77;  // a change only a save writes
            audio()->clearCalls();
            engine::LogCapture log;
            if (byButton) {
                tapUpgrade("Button_2");
                EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3"}));
            } else {
                driver.stepSeconds(1.f);
                // The sign lands during the second just waited and plays its own sound, which must
                // not be counted against the key.
                audio()->clearCalls();
                backKey();
                EXPECT_TRUE(effects().empty());
            }
            // The log line that confirms the save is looked for after the frame has ended.
            endFrame();
            EXPECT_TRUE(log.contains("file is OK"));
            EXPECT_EQ(recordInt(0), 77);
            EXPECT_EQ(upgrade()->getParent(), nullptr);
            EXPECT_EQ(hub()->getm_pTeachFinger()->isVisible(), guide);
            EXPECT_EQ(shown(), (std::vector<std::string>{"SelectRole"}));
        }
    }
}

TEST_F(UpGradeTest, TheSignsLandingSoundsAndOnlyTheNamedEventsPlay) {
    openOn(Role_QN, 0);
    audio()->clearCalls();
    settle();
    // The drop plays one sound as the sign lands, within the time that settle waits.
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/ui_change.mp3"}));

    audio()->clearCalls();
    engine::FrameEvent other;
    other.name = "upgrade";
    // Each handler is given a name that it does not answer to, so both must stay silent.
    upgrade()->onFrameEventBrand(other);
    other.name = "ui_change";
    upgrade()->onFrameEvent(other);
    EXPECT_TRUE(effects().empty());
}

TEST_F(UpGradeTest, TouchesOnTheScreenNeverReachTheHubBeneath) {
    openOn(Role_QN, 0);
    // The finger goes 500 to the left. The hub's index staying at 0 shows that the open screen
    // kept the touch to itself.
    driver.touchDown(1, {600, 400});
    driver.touchUp(1, {100, 400});  // a swipe the hub would take for the next vehicle
    settle();
    EXPECT_EQ(hub()->getm_nRoleIndex(), 0);
    tap("SelectRole/scene_ui_zhujiemian/kaishi");
    EXPECT_EQ(upgrade()->getParent(), running()) << "the hub's start lies under the screen";
}

// --- the display ---

TEST_F(UpGradeTest, ShowsNowAndNextLevelStatsWithBarsAgainstLevelTwenty) {
    openOn(Role_QN, 0);
    driver.stepFrames(1);
    // The first group is the present level and the second the next one. Bars are whole percentages
    // of the level 20 value: with 2000 health there, 1050 gives 52.5, shown as 52, and 1100 gives
    // 55.
    EXPECT_EQ(signLabel("Text_1"), "23");
    EXPECT_EQ(signBar("LoadingBar_1_2"), 28);
    EXPECT_EQ(signLabel("Text_1_0"), "1050");
    EXPECT_EQ(signBar("LoadingBar_4_8"), 52);
    EXPECT_EQ(signLabel("AtlasLabel_5_6"), "755");
    EXPECT_EQ(signLabel("Text_1_1"), "26");
    EXPECT_EQ(signBar("LoadingBar_3_6"), 32);
    EXPECT_EQ(signLabel("Text_1_2"), "1100");
    EXPECT_EQ(signBar("LoadingBar_2_4"), 55);
    EXPECT_EQ(signLabel("AtlasLabel_6_8"), "810");
    EXPECT_EQ(signLabel("Button_2_0/AtlasLabel_2_12"), "500");
    EXPECT_EQ(signLabel("AtlasLabel_3_2"), "1");
    EXPECT_TRUE(signVisible("Button_2_0/ui_pic_gold"));
    EXPECT_FALSE(signVisible("Button_2_0/ui_pic_diamond"));
}

TEST_F(UpGradeTest, PriceIconAndTopLevelFollowTheLevel) {
    struct Case {
        int level;
        const char* price;  // "" at level 20: the label is not written
        bool diamond;
        int nextHpBar;
    };
    // The bar belongs to the level after the present one. From 9 that is level 10 with 1500 of
    // 2000 health, so 75; from 10 it is 1550, so 77.5 is cut to 77. The price changes from coins
    // to diamonds at level 10.
    const Case cases[] = {{9, "10000", false, 100 * 1500 / 2000}, {10, "10", true, 1550 * 100 / 2000},
                          {19, "150", true, 100}, {20, "", true, 100}};
    openOn(Role_QN, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        vehicle(Role_QN, 0).m_nLevel = c.level;
        // The level was written behind the screen's back, so the buttons have to be redrawn by
        // hand.
        upgrade()->BtnShow();
        driver.stepFrames(1);
        const bool top = c.level == 20;
        if (!top) { EXPECT_EQ(signLabel("Button_2_0/AtlasLabel_2_12"), c.price); }
        // At level 20 the diamond counts as visible although the button around it is hidden, so
        // this check reads the node's own flag and not its parent's.
        EXPECT_EQ(signVisible("Button_2_0/ui_pic_diamond"), c.diamond);
        EXPECT_EQ(signVisible("Button_2_0/ui_pic_gold"), !c.diamond);
        EXPECT_EQ(signLabel("AtlasLabel_3_2"), std::to_string(c.level));
        EXPECT_EQ(signBar("LoadingBar_2_4"), c.nextHpBar > 100 ? 100 : c.nextHpBar);
        EXPECT_EQ(signVisible("pic_zi_yjj_5_65"), top);
        // Everything that describes or sells a next level goes away at the top, when only the
        // present values are left.
        for (const char* name : {"Button_2_0", "btn_bg", "LoadingBar_2_4", "LoadingBar_3_6", "AtlasLabel_6_8",
                                 "Text_1_1", "Text_1_2", "ui_tiao_1_37_59", "BitmapFontLabel_3_4_0_18"})
            EXPECT_EQ(signVisible(name), !top) << name;
        if (top) {
            EXPECT_EQ(signBar("LoadingBar_1_2"), 100);
            EXPECT_EQ(signBar("LoadingBar_4_8"), 100);
        }
    }
}

TEST_F(UpGradeTest, BarsTruncateAndAVehicleWithoutATableRowShowsThemEmpty) {
    // 37 of 120 is 30.8 and is cut to 30. A maximum of 0 gives 0, so a missing row does not lead
    // to a division by zero.
    EXPECT_EQ(VehicleTrade::percentOf(37, 120), 30);
    EXPECT_EQ(VehicleTrade::percentOf(37, 0), 0);
    // Removes the table row of vehicle 1 before the screen opens, so its stats are looked up
    // without one.
    GameWorld::shared()->m_HeroInfo.erase("qn_tanke");
    openOn(Role_QN, 1);
    driver.stepFrames(1);
    for (const char* b : {"LoadingBar_1_2", "LoadingBar_4_8", "LoadingBar_3_6", "LoadingBar_2_4"}) EXPECT_EQ(signBar(b), 0) << b;
    EXPECT_EQ(signLabel("Text_1_0"), "0");
}

TEST_F(UpGradeTest, AVehicleNotOwnedShowsItsUnlockPriceAndNoLevelButtons) {
    struct Case {
        const char* name;
        RoleType bear;
        int index;
        int fragments;  // of the vehicle's kind
        const char* price;
        const char* picture;
        float scale;
    };
    const std::string pictures = "UI/tornvale/ui_denglu/";
    // Enough fragments put the fragment price on the button, and otherwise the diamond price
    // stands there. Quarn 2 costs 200 either way, so the picture alone tells the two apart.
    // Vehicle 2 needs 200 fragments and vehicle 3 needs 500; vehicles 1 and 4 have a diamond price
    // alone.
    const Case cases[] = {
        {"Quarn 1", Role_QN, 1, 0, "50", "ui_pic_diamond0.png", 1.f},
        {"Quarn 2, 250 fragments", Role_QN, 2, 250, "200", "tank_small_sp.png", 0.4f},
        {"Quarn 2, 150 fragments", Role_QN, 2, 150, "200", "ui_pic_diamond0.png", 1.f},
        {"Quarn 3, 500 fragments", Role_QN, 3, 500, "500", "tank_big_sp.png", 0.4f},
        {"Velbo 2, 199 fragments", Role_VB, 2, 199, "150", "ui_pic_diamond0.png", 1.f},
        {"Velbo 2, 200 fragments", Role_VB, 2, 200, "200", "plane_small_sp.png", 0.4f},
        {"Velbo 3, 499 fragments", Role_VB, 3, 499, "200", "ui_pic_diamond0.png", 1.f},
        {"Velbo 4", Role_VB, 4, 0, "300", "ui_pic_diamond0.png", 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Null for a vehicle that fragments cannot buy, so both the setup and the counter check
        // are skipped for it.
        const auto* fragments = VehicleTrade::fragmentPrice(c.index);
        if (fragments) setFragments(c.bear, fragments->kind, c.fragments);
        openOn(c.bear, c.index);
        // openOn marks the vehicle as owned in order to open on it, so ownership is taken away
        // afterwards and the display redrawn.
        vehicle(c.bear, c.index).m_bHave = false;
        upgrade()->BuyRoleBtnShow();
        driver.stepFrames(1);
        EXPECT_TRUE(visible(root(), "Panel_1/button/btn_bg_1"));
        EXPECT_FALSE(signVisible("Button_2_0"));
        EXPECT_FALSE(signVisible("btn_bg"));
        EXPECT_FALSE(visible(root(), "suipian"));
        EXPECT_EQ(label(root(), "Panel_1/button/btn_bg_1/AtlasLabel_1_8"), c.price);
        auto* icon = dynamic_cast<engine::Sprite*>(at(root(), "Panel_1/button/btn_bg_1/ui_buy_yuan_1_4"));
        EXPECT_EQ(icon->getTextureFile(), pictures + c.picture);
        EXPECT_FLOAT_EQ(icon->getScale(), c.scale);
        EXPECT_EQ(signLabel("Text_1_0"), std::to_string(profile()->getRoleHp(c.bear, c.index, 1)))
            << "its stats at its level all the same";
        // The counter's text is written even while its panel is hidden, for example 250/200.
        if (fragments) {
            EXPECT_EQ(label(root(), "suipian/AtlasLabel_5_26"),
                      std::to_string(c.fragments) + "/" + std::to_string(fragments->count));
        }
        upgrade()->onBackKeyPressed();
    }
}

// --- the purchases ---

TEST_F(UpGradeTest, OneLevelForCoinsRepairsFullyAndSaves) {
    profile()->m_nCoins = 600;
    // Nearly no health, so the full 1100 below proves that the level also repairs. The coins go
    // from 600 to 100, which means a price of 500.
    vehicle(Role_QN, 0).m_nHp = 10;
    openOn(Role_QN, 0);
    settle();
    audio()->clearCalls();
    tapSign("Button_2_0");
    EXPECT_EQ(recordInt(0), 100);
    EXPECT_EQ(recordInt(9), 2);
    EXPECT_EQ(recordInt(13), 1100);
    EXPECT_EQ(recordInt(17), 1100);
    EXPECT_TRUE(visible(root(), "Panel_1/ProjectNode_4"));
    settle();
    // The upgrade sound belongs to the animation and so comes after the button's, once some time
    // has passed.
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3", "audio/upgrade.mp3"}));
    EXPECT_EQ(signLabel("AtlasLabel_3_2"), "2");
    EXPECT_EQ(signLabel("Button_2_0/AtlasLabel_2_12"), "600");
    EXPECT_TRUE(visible(root(), "Panel_1/ProjectNode_4")) << "left visible after it plays";
}

TEST_F(UpGradeTest, ARefusedLevelOpensThePromptForItsCurrencyAndChangesNothing) {
    struct Case {
        int level, coins, diamonds, prompt;
    };
    // Each case is one short of its price: 499 of 500, 9999 of 10000, 9 of 10 and 149 of 150. The
    // 100 diamonds at level 9 and the 100000 coins at level 10 must not pay instead.
    for (const Case c : {Case{1, 499, 0, 0}, Case{9, 9999, 100, 0}, Case{10, 100000, 9, 1}, Case{19, 0, 149, 1}}) {
        SCOPED_TRACE(c.level);
        profile()->m_nCoins = c.coins;
        profile()->m_nDiamond = c.diamonds;
        vehicle(Role_QN, 0).m_nLevel = c.level;
        // Saved before the snapshot because the refusal saves as well; otherwise the values set
        // above would show up as a change to the record.
        profile()->save();
        const std::string before = record();
        openOn(Role_QN, 0);
        settle();
        engine::LogCapture log;
        tapSign("Button_2_0");
        EXPECT_EQ(promptType(), c.prompt);
        EXPECT_EQ(record(), before);
        endFrame();
        EXPECT_TRUE(log.contains("file is OK")) << "a refused level still saves";
        EXPECT_EQ(upgrade()->getParent(), running()) << "the screen stays beneath the prompt";
        closePrompt();
        // Closes the screen so that the next case opens it afresh with its own level and balance.
        upgrade()->onBackKeyPressed();
    }
}

TEST_F(UpGradeTest, LevelPricesSwitchToDiamondsAtTenAndTheButtonsGoAtTwenty) {
    struct Case {
        int level, coinsSpent, diamondsSpent;
    };
    openOn(Role_QN, 0);
    settle();
    // Both balances are refilled each time, so a charge to the wrong currency would show: level 9
    // takes 10000 coins, level 10 takes 10 diamonds and level 19 takes 150.
    for (const Case c : {Case{9, 10000, 0}, Case{10, 0, 10}, Case{19, 0, 150}}) {
        SCOPED_TRACE(c.level);
        profile()->m_nCoins = 20000;
        profile()->m_nDiamond = 200;
        vehicle(Role_QN, 0).m_nLevel = c.level;
        upgrade()->BtnShow();
        driver.stepFrames(1);
        tapSign("Button_2_0");
        EXPECT_EQ(profile()->m_nCoins, 20000 - c.coinsSpent);
        EXPECT_EQ(profile()->m_nDiamond, 200 - c.diamondsSpent);
        EXPECT_EQ(vehicle(Role_QN, 0).m_nLevel, c.level + 1);
    }
    driver.stepFrames(1);
    EXPECT_FALSE(signVisible("Button_2_0"));
    EXPECT_FALSE(signVisible("btn_bg"));
    // The button is hidden by now, so its handler is called directly to check the limit itself.
    // The 50 diamonds are what the last level left of 200.
    upgrade()->UpGradeLevelBtnEvent(nullptr, engine::Widget::TouchEventType::ENDED);
    EXPECT_EQ(profile()->m_nDiamond, 50) << "level 20 charges nothing";
    EXPECT_EQ(vehicle(Role_QN, 0).m_nLevel, 20);
}

TEST_F(UpGradeTest, LevelTwentyCostsTwoHundredDiamondsFromAnyLevel) {
    struct Case {
        const char* name;
        RoleType bear;
        int level;
        int levelAt, hpAt, maxAt, hp;
    };
    // The price is flat: from level 19 it is still 200, although the single step there costs 150.
    // The second bear's offsets lie 85 after the first bear's for the same three values.
    const Case cases[] = {
        {"qn_pikache from 1", Role_QN, 1, 9, 13, 17, 2000},
        {"qn_pikache from 19", Role_QN, 19, 9, 13, 17, 2000},
        {"vb_feiji from 1", Role_VB, 1, 94, 98, 102, 1600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile()->m_nDiamond = 200;
        vehicle(c.bear, 0).m_nLevel = c.level;
        // Low health at the start shows that the jump to level 20 also fills it to the new
        // maximum.
        vehicle(c.bear, 0).m_nHp = 5;
        openOn(c.bear, 0);
        settle();
        tapSign("btn_bg");
        EXPECT_EQ(recordInt(4), 0);
        EXPECT_EQ(recordInt(c.levelAt), 20);
        EXPECT_EQ(recordInt(c.hpAt), c.hp);
        EXPECT_EQ(recordInt(c.maxAt), c.hp);
        EXPECT_TRUE(visible(root(), "Panel_1/ProjectNode_4"));
        driver.stepFrames(1);
        EXPECT_FALSE(signVisible("btn_bg"));
        upgrade()->onBackKeyPressed();
    }
}

TEST_F(UpGradeTest, ARefusedLevelTwentyOpensTheDiamondPromptWithoutSaving) {
    profile()->m_nDiamond = 199;
    openOn(Role_QN, 0);
    settle();
    // Unlike a refused single level, this refusal must not write the file, so the log has to stay
    // without the message.
    engine::LogCapture log;
    tapSign("btn_bg");
    EXPECT_EQ(promptType(), 1);
    endFrame();
    EXPECT_FALSE(log.contains("file is OK"));
    EXPECT_EQ(vehicle(Role_QN, 0).m_nLevel, 1);
    EXPECT_EQ(profile()->m_nDiamond, 199);
}

TEST_F(UpGradeTest, UnlockTakesAllTheFragmentsOrElseTheDiamonds) {
    struct Case {
        const char* name;
        RoleType bear;
        int index;
        int fragments, diamonds;
        int fragmentsLeft, diamondsLeft;
        int fragmentAt, ownedAt;  // record offsets
    };
    // Payment is all or nothing in one currency. With 200 fragments Quarn 2 leaves the diamonds at
    // 200, and with 199 it keeps the fragments and takes 200 diamonds. Quarn 3 with 500 fragments
    // is bought although 10 diamonds would not do. Velbo 1 costs 50 of its 60 diamonds.
    const Case cases[] = {
        {"Quarn 2 with 200 fragments", Role_QN, 2, 200, 200, 0, 200, 179, 59},
        {"Quarn 2 with 199 fragments", Role_QN, 2, 199, 200, 199, 0, 179, 59},
        {"Velbo 2 with 199 fragments", Role_VB, 2, 199, 150, 199, 0, 183, 144},
        {"Quarn 3 with 499 fragments", Role_QN, 3, 499, 200, 499, 0, 187, 76},
        {"Quarn 3 with 500 fragments", Role_QN, 3, 500, 10, 0, 10, 187, 76},
        {"Velbo 1", Role_VB, 1, 0, 60, 0, 10, 183, 127},
        {"Quarn 4", Role_QN, 4, 0, 300, 0, 0, 179, 93},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* price = VehicleTrade::fragmentPrice(c.index);
        // Vehicles without a fragment price set kind 2 to zero, so the fragment offset in their
        // row has a known value to read.
        setFragments(c.bear, price ? price->kind : 2, c.fragments);
        profile()->m_nDiamond = c.diamonds;
        openOn(c.bear, c.index);
        vehicle(c.bear, c.index).m_bHave = false;
        upgrade()->BuyRoleBtnShow();
        settle();
        tapUpgrade("Panel_1/button/btn_bg_1");
        EXPECT_EQ(recordInt(c.fragmentAt), c.fragmentsLeft);
        EXPECT_EQ(recordInt(4), c.diamondsLeft);
        EXPECT_EQ(recordByte(c.ownedAt), 1);
        // With the vehicle owned, the unlock button gives way to the two level buttons straight
        // after the tap.
        EXPECT_FALSE(visible(root(), "Panel_1/button/btn_bg_1"));
        EXPECT_TRUE(signVisible("Button_2_0"));
        EXPECT_TRUE(signVisible("btn_bg"));
        upgrade()->onBackKeyPressed();
        // Gives the vehicle back, so that later cases start without it.
        vehicle(c.bear, c.index).m_bHave = false;
    }
}

TEST_F(UpGradeTest, AnUnlockShortOfBothOpensTheDiamondPromptAndChangesNothing) {
    // One short in both currencies, 499 of 500 fragments and 199 of 200 diamonds; the two may not
    // be added together.
    setFragments(Role_QN, 3, 499);
    profile()->m_nDiamond = 199;
    openOn(Role_QN, 3);
    vehicle(Role_QN, 3).m_bHave = false;
    // Writes the vehicle as not owned before the snapshot, so the comparison would catch an unlock
    // that was saved without payment.
    profile()->save();
    const std::string before = record();
    upgrade()->BuyRoleBtnShow();
    settle();
    tapUpgrade("Panel_1/button/btn_bg_1");
    EXPECT_EQ(promptType(), 1);
    EXPECT_EQ(record(), before);
    EXPECT_TRUE(visible(root(), "Panel_1/button/btn_bg_1"));
}
