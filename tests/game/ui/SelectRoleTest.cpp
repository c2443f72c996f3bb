/*
 * Drives the vehicle hub as a player would, through taps, swipes, the back key and stepped frames,
 * and reads the result from nodes looked up by path, from the profile and from captured logs and
 * sound calls. The hub, upgrade screen and chapter map are built in set-up and stay registered
 * with the screen manager, so one hub object serves repeated entries. Hub, manager and profile are
 * shared state: a test first writes the selection, side, fragments or guide flag into the profile,
 * then calls open(), since entry reads them. Input follows, with enough time stepped for slides
 * and button locks to end before the next touch. Tests that loop over cases take the hub off the
 * scene between rounds, so that the next open() is a real entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/ui/ScreenFixture.h"
#include "actors/VehicleLook.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"
#include "ui/ChapterSelect.h"
#include "ui/SelectRole.h"
#include "ui/UIForceAD.h"
#include "ui/UpGrade.h"

using gametest::ScreenFixture;

namespace {

constexpr const char* kHub = "SelectRole/scene_ui_zhujiemian/";
// The picture expected beside a price in diamonds; a price in fragments is recognised by a
// different texture and a smaller scale.
constexpr const char* kDiamond = "UI/tornvale/ui_denglu/ui_pic_diamond0.png";

// The retained hub, the upgrade screen and the chapter map as the boot loading screen leaves
// them; the hub opened by page 5 with its video offer taken away, unless a test wants it.
class SelectRoleTest : public ScreenFixture {
protected:
    // The base set-up comes first because it points the file utilities at the resources and adds
    // the UI search path before any screen is created. The other two screens are registered as
    // well, since start and the upgrade button lead to them.
    void SetUp() override {
        ScreenFixture::SetUp();
        profile()->m_bSelectRole = true;
        profile()->m_bMenuTeach = false;
        screens()->setSelectRoleLayer(SelectRole::create());
        screens()->setUpGradeLayer(UpGrade::create());
        screens()->setChapterSelectLayer(ChapterSelect::create());
    }

    // Asks the manager each time instead of keeping a pointer, so it stays right when a test
    // replaces the hub, as the purchase test does.
    static SelectRole* hub() { return screens()->getSelectRoleLayer(); }
    // Paths here start at the hub's root node, while tapHub takes the same paths and puts the
    // scene's prefix before them. The helpers below use the result unchecked, so the path must
    // exist.
    static engine::Node* at(const std::string& path) { return engine::findChildByPath(hub()->getm_pRootNode(), path); }
    template <class T>
    static T* as(const std::string& path) {
        // Gives null for a missing node and also for one of another type. Callers dereference the
        // result directly, so the path must name a widget of exactly the kind asked for, or one
        // derived from it.
        return dynamic_cast<T*>(at(path));
    }
    static std::string text(const std::string& path) { return as<engine::TextAtlas>(path)->getString(); }
    static bool visible(const std::string& path) { return at(path)->isVisible(); }
    static std::string texture(const std::string& path) { return as<engine::Sprite>(path)->getTextureFile(); }

    // Looks the offer up again after each removal, so it ends when none is left and does nothing
    // when there was none.
    static void closeOffers() {
        while (engine::Node* offer = hub()->getChildByName("UIForceAD")) offer->removeFromParent();
    }
    // Profile fields that decide the selection have to be set before this call. A test about the
    // offer itself calls ShowLayer(5) directly, because here it is gone on return.
    void open() {
        screens()->ShowLayer(5);
        closeOffers();
    }
    void tapHub(const std::string& path) { tap("SelectRole/scene_ui_zhujiemian/" + path); }
    // A touch that no widget takes, from `from` to `to`.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        // Sends only a press and a release, with no time stepped in between. Both use touch id 1
        // so that they form one gesture; what counts for a step is the distance between the two
        // points.
        driver.touchDown(1, from);
        driver.touchUp(1, to);
    }
    void swipeLeft() { drag({600, 380}, {400, 380}); }   // to the next vehicle
    void swipeRight() { drag({400, 380}, {600, 380}); }  // to the previous one

    // The model node of vehicle `index` of `bear`.
    static engine::Node* model(RoleType bear, int index) {
        // The node name comes from the game's own look table, so the tests follow a change of
        // model without edits.
        return at(std::string("juese/") + VehicleLook::get(bear, index)->model);
    }
    static engine::Node* panel(RoleType bear, int index) {
        return at(std::string("abs/") + VehicleLook::get(bear, index)->panel);
    }
    // Asks the profile's own formula with the stored level, so expected values move with the
    // content tables instead of being fixed numbers.
    static int power(RoleType bear, int index) {
        const RoleData* r = bear == Role_QN ? profile()->m_RoleInfo : profile()->m_PetInfo;
        return profile()->getRoleFight(bear, index, r[index].m_nLevel);
    }
    static std::vector<engine::Button*> stepButtons() {
        // The four buttons that a step switches off for a while. Tests ask for them after the
        // slides to prove that none was left off.
        return {as<engine::Button>("exit"), as<engine::Button>("donghua/jiantou1/Button_1"),
                as<engine::Button>("donghua/jiantou2/Button_1"), as<engine::Button>("kaishi")};
    }
    static bool allStepButtonsOn() {
        for (engine::Button* b : stepButtons())
            if (!b->isTouchEnabled()) return false;
        return true;
    }
    // Counts over both sides, ten models in all, so a model left showing on the hidden side makes
    // the result 2 instead of 1.
    static int visibleModels() {
        int n = 0;
        for (RoleType bear : {Role_QN, Role_VB})
            for (int i = 0; i < 5; ++i) n += model(bear, i)->isVisible() ? 1 : 0;
        return n;
    }
    static std::vector<std::string> hubLog(const engine::LogCapture& log) {
        std::vector<std::string> lines;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: SelectRole_1 is kept, a line that merely mentions it further on is not.
        for (const std::string& t : log.engineTexts())
            if (t.rfind("SelectRole_", 0) == 0) lines.push_back(t);
        return lines;
    }
    // Writes the flag straight into the profile, with no save and no refresh of the hub. Call it
    // before the entry or tap that reads it.
    static void own(RoleType bear, int index, bool owned = true) {
        (bear == Role_QN ? profile()->m_RoleInfo : profile()->m_PetInfo)[index].m_bHave = owned;
    }
    static bool owns(RoleType bear, int index) {
        return (bear == Role_QN ? profile()->m_RoleInfo : profile()->m_PetInfo)[index].m_bHave;
    }
    static void setFragments(RoleType bear, int kind, int count) {
        // The counters lie in one row, the first bear's kinds 2 and 3 at 0 and 1, the second
        // bear's at 2 and 3. Role_VB with kind 3 gives 2 + 1 = 3. The kind must be 2 or 3: kind 1
        // of the first bear would give -1, kind 4 of the second 4, past its last counter.
        profile()->m_nFragment[(bear == Role_QN ? 0 : 2) + (kind - 2)] = count;
    }
    // Shows vehicle `index` of the side shown, by steps to the next one, and lets the slides end.
    void showVehicle(int index) {
        // Five steps are a full round, so the loop ends even if the index never matches. From 0 to
        // 3 takes three swipes, from 1 to 0 four; when the vehicle is already shown nothing is
        // sent.
        for (int i = 0; i < 5 && (hub()->getm_bShowRole() ? hub()->getm_nRoleIndex() : hub()->getm_nPetIndex()) != index; ++i) {
            swipeLeft();
            // Longer than the half second for which a step holds the back key, so the next swipe
            // starts from a hub at rest.
            driver.stepSeconds(0.6f);
        }
        // A fatal assertion leaves only this helper; the calling test runs on after the failure is
        // recorded.
        ASSERT_EQ(hub()->getm_bShowRole() ? hub()->getm_nRoleIndex() : hub()->getm_nPetIndex(), index);
    }
};

}  // namespace

// --- entry ---

TEST_F(SelectRoleTest, EntryByPage5AlwaysOpensTheDiamondOfferRegisteredAfterTheHub) {
    // Not open(), which would remove the very offer this test looks for.
    screens()->ShowLayer(5);
    EXPECT_EQ(shown(), (std::vector<std::string>{"SelectRole", "UIForceAD"}));
    auto* offer = hub()->getChildByName<UIForceAD>("UIForceAD");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getm_nType(), 1);
    EXPECT_EQ(hub()->getpreLayer(), 25);
}

TEST_F(SelectRoleTest, AReturnFromALevelOpensTheCoinOfferOnAboutAThirdOfEntriesAndNeverTheDiamondOne) {
    // A fixed seed makes the 600 draws the same on each run, so the bounds below cannot fail by
    // chance now and then.
    srand48(5);
    int coins = 0;
    constexpr int kEntries = 600;
    for (int i = 0; i < kEntries; ++i) {
        // The hub is added by hand because an entry by page 5 leaves 25 in this field. It has to
        // be set before addChild, as the entry that reads it runs inside that call.
        hub()->setpreLayer(26);
        running()->addChild(hub());
        if (auto* offer = hub()->getChildByName<UIForceAD>("UIForceAD")) {
            EXPECT_EQ(offer->getm_nType(), 0);
            ++coins;
        }
        // The hub object is reused, so an offer left on it would be counted again in the next
        // round.
        closeOffers();
        hub()->removeFromParent();
    }
    // With 600 entries the count must lie strictly between 150 and 210.
    EXPECT_GT(coins, kEntries * 25 / 100);
    EXPECT_LT(coins, kEntries * 35 / 100);
}

TEST_F(SelectRoleTest, EveryEntryTakesSelectionAndSideFromTheProfileAndHidesTheRest) {
    open();
    // This first part leaves the hub in a used state on purpose: second side, vehicle 3, strip
    // open. The same object is entered again below, so whatever entry fails to reset would still
    // show.
    tapHub("kaishi");  // to the second side
    own(Role_VB, 3, false);
    showVehicle(3);
    tapHub("kaishi");  // vehicle 3 is not owned: its strip opens
    ASSERT_TRUE(visible("vk_tiao"));
    hub()->removeFromParent();

    profile()->m_nCurRoleIndex = 3;
    profile()->m_nCurPetIndex = 2;
    profile()->m_bSelectRole = false;
    open();
    EXPECT_EQ(hub()->getm_nRoleIndex(), 3);
    // The running counter starts again from the index taken from the profile; the steps made
    // before the hub was removed do not carry over.
    EXPECT_EQ(hub()->getm_nRoleCounter(), 3);
    EXPECT_EQ(hub()->getm_nPetIndex(), 2);
    EXPECT_FALSE(hub()->getm_bShowRole());
    EXPECT_EQ(hub()->getPageID(), 6);
    EXPECT_FALSE(visible("vk_tiao"));
    EXPECT_FALSE(visible("qn_tiao"));
    EXPECT_FALSE(visible("ShowStrength"));
    EXPECT_EQ(visibleModels(), 1);
    EXPECT_TRUE(model(Role_VB, 2)->isVisible());
    for (RoleType bear : {Role_QN, Role_VB})
        for (int i = 0; i < 5; ++i) EXPECT_EQ(panel(bear, i)->isVisible(), bear == Role_VB && i == 2) << bear << i;
    // No frame has been stepped since open(), so this value can only come from the entry itself,
    // not from the label's counting per frame.
    EXPECT_EQ(text("zhanli/AtlasLabel_3"), std::to_string(power(Role_VB, 2))) << "set at once";
}

TEST_F(SelectRoleTest, EveryTimelineOfTheHubFindsItsNodes) {
    // Capturing starts before open(), so that a node missed while the timelines are first started
    // is logged here too.
    engine::LogCapture log;
    open();
    driver.stepSeconds(3.f);
    // The arrow's timeline is in the list below and runs only on a step to more power, so the test
    // needs vehicle 1 to be the stronger one.
    ASSERT_GT(power(Role_QN, 1), power(Role_QN, 0));
    swipeLeft();
    driver.stepSeconds(1.f);
    // The timelines, each on its node: the layout's thirteen looping ones, the ten models', the
    // free video's and the red arrow's, played once by the step to a stronger vehicle; nothing
    // else runs once the slides are over.
    std::vector<std::string> nodes = {"ProjectNode_2", "guangquan", "donghua/xunbao", "donghua/jiantou2",
                                      "donghua/jiantou1", "juese/ProjectNode_4_1_1/Panel_1/ProjectNode_1",
                                      "juese/ProjectNode_16_6_6/weilai_2/ProjectNode_1",
                                      "juese/ProjectNode_16_6_6/weilai_2/ProjectNode_2",
                                      "juese/ProjectNode_17_7_7/xingji_2/ProjectNode_1",
                                      "juese/ProjectNode_19_9_9/zhenchaji_2/ProjectNode_1",
                                      "juese/ProjectNode_20_10_10/Panel_1/ProjectNode_2",
                                      "juese/ProjectNode_20_10_10/Panel_1/ProjectNode_3", "button/ProjectNode_1",
                                      "ProjectNode_4/Button_1", "zhanli/ProjectNode_20"};
    for (RoleType bear : {Role_QN, Role_VB})
        for (int i = 0; i < 5; ++i) nodes.push_back(std::string("juese/") + VehicleLook::get(bear, i)->model);
    for (const std::string& path : nodes) {
        ASSERT_NE(at(path), nullptr) << path;
        EXPECT_EQ(at(path)->getNumberOfRunningActions(), 1u) << path;
    }
    // Walks the whole tree under the hub with an explicit stack and adds up the running actions.
    // Each of the 15 listed nodes and 10 models was found with exactly one, so a total of 25
    // proves that no other node is running anything.
    std::size_t running = 0;
    std::vector<engine::Node*> open{hub()};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        running += node->getNumberOfRunningActions();
        for (engine::Node* child : node->getChildren()) open.push_back(child);
    }
    EXPECT_EQ(running, nodes.size());
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("missing"), std::string::npos) << line.text;
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("not find"), std::string::npos) << line.text;
}

// --- labels ---

TEST_F(SelectRoleTest, ThePowerLabelMovesByAtMost111AFrameAndLandsOnItsTarget) {
    // A reference into the shared table, so later writes to it change the hub's target. With
    // fight_hp at 1 and the other factors at 0 the power equals base_hp, here 1000, whatever the
    // level.
    auto& row = GameWorld::shared()->m_HeroInfo["qn_pikache"];
    row = {{"base_hp", 1000.f}, {"hp_add", 0.f}, {"base_attack", 0.f}, {"attack_add", 0.f},
           {"fight_attack", 0.f}, {"fight_hp", 1.f}};
    open();
    EXPECT_EQ(text("zhanli/AtlasLabel_3"), "1000");
    std::vector<std::string> seen;
    // Downwards, nine steps of 111 take 1000 to 1. The tenth would overshoot, so it lands on 0,
    // and the eleventh frame shows that the label stays there.
    row["base_hp"] = 0.f;
    for (int i = 0; i < 11; ++i) {
        driver.stepFrames(1);
        seen.push_back(text("zhanli/AtlasLabel_3"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"889", "778", "667", "556", "445", "334", "223", "112", "1", "0", "0"}));
    seen.clear();
    // Upwards, nine steps reach 999 and the tenth covers the single point left, instead of going
    // on to 1110.
    row["base_hp"] = 1000.f;
    for (int i = 0; i < 10; ++i) {
        driver.stepFrames(1);
        seen.push_back(text("zhanli/AtlasLabel_3"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"111", "222", "333", "444", "555", "666", "777", "888", "999", "1000"}));
    row["base_hp"] = 1050.f;
    driver.stepFrames(1);
    EXPECT_EQ(text("zhanli/AtlasLabel_3"), "1050") << "within 111 in one frame";
}

TEST_F(SelectRoleTest, OnTheSecondSideThePowerIsTheSecondBearsAndTheLevelLabelReadsOfTwenty) {
    profile()->m_PetInfo[0].m_nLevel = 7;
    open();
    tapHub("kaishi");
    // The power label counts towards its new value frame by frame, so it needs time before it can
    // be compared.
    driver.stepSeconds(1.f);
    EXPECT_EQ(text("zhanli/AtlasLabel_3"), std::to_string(power(Role_VB, 0)));
    // Were both bears equally strong, the check above would pass even with the first bear's power
    // on the label.
    EXPECT_NE(power(Role_VB, 0), power(Role_QN, 0));
    EXPECT_EQ(text("abs/FJ/AtlasLabel"), "7 / 20");
    // A plain write to the field tells nobody about the change, so the label can be right after
    // one frame only if it is read anew from the profile.
    profile()->m_PetInfo[0].m_nLevel = 8;
    driver.stepFrames(1);
    EXPECT_EQ(text("abs/FJ/AtlasLabel"), "8 / 20");
}

TEST_F(SelectRoleTest, LabelsFollowTheProfileAlsoUnderASubScreen) {
    open();
    // The repair screen is added to the running scene while the hub stays attached below it, so
    // the hub's labels must go on updating.
    tapHub("button/Button_2_0");  // the repair screen on top
    ASSERT_NE(running()->getChildByName("Repair"), nullptr);
    profile()->setm_nCurEnergy(7);
    driver.stepFrames(1);
    EXPECT_EQ(text("Panel_1/AtlasLabel_1"), "7");
    // No frame is stepped between these two calls and the checks, unlike for the energy above:
    // coins and diamonds reach their labels within the call.
    profile()->alert_coins(1234, 0, 0, 0);
    profile()->alert_diamonds(56, 0, 0, 0);
    EXPECT_EQ(text("Panel_1/AtlasLabel_2"), "1234") << "at once";
    EXPECT_EQ(text("Panel_1/AtlasLabel_4"), "56");
    running()->getChildByName("Repair")->removeFromParent();
    showVehicle(2);
    // Uses the profile's own setter, not the helper that writes the counters directly. The labels
    // are read without a frame in between, so the change must reach them through this call.
    // Vehicle 2 is shown first because the counter appears for kinds 2 and 3.
    profile()->SetFragment(Role_QN, 2, 200);
    EXPECT_EQ(text("button/suipian/AtlasLabel_5"), "200/200");
    EXPECT_EQ(text("ProjectNode_2/Button_9/goumai/AtlasLabel_64"), "200");
    EXPECT_EQ(texture("ProjectNode_2/Button_9/goumai/ui_buy_yuan_383"), "UI/tornvale/ui_denglu/tank_small_sp.png");
}

// --- carousel ---

TEST_F(SelectRoleTest, StepsGoRoundTheRingByRunningCounters) {
    // The index wraps within 0 to 4 while the counter runs on. Back from 0 gives 4 for both, not a
    // counter of -1; forward then gives index 0 with counter 5. Two more steps make 2 and 7, and a
    // full round ends at 2 and 12, which is again 12 modulo 5.
    open();
    tapHub("donghua/jiantou1/Button_1");
    EXPECT_EQ(hub()->getm_nRoleIndex(), 4);
    EXPECT_EQ(hub()->getm_nRoleCounter(), 4);
    driver.stepSeconds(0.6f);
    tapHub("donghua/jiantou2/Button_1");
    EXPECT_EQ(hub()->getm_nRoleIndex(), 0);
    EXPECT_EQ(hub()->getm_nRoleCounter(), 5);
    driver.stepSeconds(0.6f);
    showVehicle(2);
    const int counter = hub()->getm_nRoleCounter();
    for (int i = 0; i < 5; ++i) {
        tapHub("donghua/jiantou2/Button_1");
        driver.stepSeconds(0.6f);
    }
    EXPECT_EQ(hub()->getm_nRoleIndex(), 2);
    EXPECT_EQ(hub()->getm_nRoleCounter(), counter + 5);
}

TEST_F(SelectRoleTest, AfterAStepTheBackKeyWaitsHalfASecondAndStartAThirdOfOne) {
    open();
    engine::LogCapture log;
    swipeLeft();
    // The checks lie on both sides of the two limits: at 0.28 s neither control answers, at 0.35 s
    // start does but the back key does not, at 0.55 s both do.
    driver.stepSeconds(0.28f);
    screens()->onBackKeyPressed();
    EXPECT_TRUE(hubLog(log).empty());
    // The swipe has already played a vehicle's voice, which would otherwise be taken for a sound
    // of the start button.
    audio()->clearCalls();
    tapHub("kaishi");
    EXPECT_TRUE(effects().empty()) << "start takes no touch yet";
    driver.stepSeconds(0.07f);  // 0.35 s
    EXPECT_TRUE(as<engine::Button>("kaishi")->isTouchEnabled());
    screens()->onBackKeyPressed();
    EXPECT_TRUE(hubLog(log).empty()) << "the back key still waits";
    driver.stepSeconds(0.2f);  // 0.55 s
    screens()->onBackKeyPressed();
    EXPECT_EQ(hubLog(log), (std::vector<std::string>{"SelectRole_1", "SelectRole_3"}));
}

TEST_F(SelectRoleTest, TwoQuickSwipesLeaveEveryModelHomeAndTheButtonsOn) {
    open();
    // Taken before the first swipe; the checks below walk both sides in the same order, so entry k
    // belongs to the same model.
    std::vector<engine::Vec2> homes;
    for (RoleType bear : {Role_QN, Role_VB})
        for (int i = 0; i < 5; ++i) homes.push_back(model(bear, i)->getPosition());
    // Each later swipe cuts into slides still under way, the second after 0.1 s and the one back
    // after 0.35 s. The index goes 0, 1, 2 and back to 1.
    swipeLeft();
    driver.stepSeconds(0.1f);
    swipeLeft();
    driver.stepSeconds(0.25f);
    swipeRight();
    driver.stepSeconds(1.f);
    int k = 0;
    for (RoleType bear : {Role_QN, Role_VB})
        for (int i = 0; i < 5; ++i) {
            // The relative moves add up to zero, up to float rounding.
            EXPECT_NEAR(model(bear, i)->getPosition().x, homes[k].x, 0.01f) << bear << i;
            // The counter moves on only in this second check, so x and y are compared with the
            // same stored position.
            EXPECT_NEAR(model(bear, i)->getPosition().y, homes[k++].y, 0.01f) << bear << i;
        }
    EXPECT_TRUE(allStepButtonsOn());
    EXPECT_EQ(hub()->getm_nRoleIndex(), 1);
    EXPECT_EQ(visibleModels(), 1);
    EXPECT_TRUE(model(Role_QN, 1)->isVisible());
}

// Two quick steps leave the second step's delayed show pending; a side switch in that window
// (start as it takes touches again, or the back key as the exit button does) must not let it
// reveal a model of the side left.
TEST_F(SelectRoleTest, ASideSwitchDuringTwoQuickStepsLeavesOnlyTheNewSidesModel) {
    struct Case {
        const char* how;
        bool firstSide;       // the side shown before the switch
        float secondSwipeAt;  // seconds after the first swipe
        float switchAt;
    };
    // Both times count from the first swipe, so the first case waits 0.15 s and then 0.17 s, the
    // second 0.45 s and then 0.07 s. The switch falls just after the first step has given the
    // control back and before the second step is over.
    for (const Case c : {Case{"start", true, 0.15f, 0.32f}, Case{"back key", false, 0.45f, 0.52f}}) {
        SCOPED_TRACE(c.how);
        profile()->m_bSelectRole = c.firstSide;
        profile()->m_bFromChapterSelect = false;
        // Two swipes from vehicle 0 end on 2, so that is the one start checks.
        own(Role_QN, 2);  // start goes on from an owned vehicle only
        open();
        swipeLeft();
        driver.stepSeconds(c.secondSwipeAt);
        swipeLeft();
        driver.stepSeconds(c.switchAt - c.secondSwipeAt);
        if (c.firstSide)
            tapHub("kaishi");
        else
            screens()->onBackKeyPressed();
        ASSERT_EQ(hub()->getm_bShowRole(), !c.firstSide) << "switched";
        // Long enough for the pending show to fire. If the switch had not cancelled it, two models
        // would be visible now.
        driver.stepSeconds(1.f);
        EXPECT_EQ(visibleModels(), 1);
        EXPECT_TRUE(model(c.firstSide ? Role_VB : Role_QN, 0)->isVisible());
        EXPECT_TRUE(allStepButtonsOn());
        hub()->removeFromParent();
    }
}

TEST_F(SelectRoleTest, EveryStepAndSideSwitchPlaysTheShownVehiclesVoiceAndStopsTheLastOne) {
    open();
    // The voice started by the entry. Its id is kept before the log is cleared, to prove that the
    // swipe stops this very sound before it plays the next.
    const int first = hub()->getm_nRoleEffectID();
    audio()->clearCalls();
    swipeLeft();
    ASSERT_EQ(audio()->calls().size(), 2u);
    EXPECT_EQ(audio()->calls()[0].op, "stopEffect");
    EXPECT_EQ(static_cast<int>(audio()->calls()[0].id), first);
    EXPECT_EQ(audio()->calls()[1].file, "audio/UI_qn2.mp3");
    driver.stepSeconds(0.6f);
    // Without ownership start would open the strip instead of changing sides, and no second voice
    // would play.
    own(Role_QN, 1);
    audio()->clearCalls();
    tapHub("kaishi");
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_click.mp3", "audio/UI_vb1.mp3"}));

    MusicHelper::shared()->setEffectEnable(false);
    swipeRight();  // Velbo's 4 is "vb_weilai"
    // With effects off there is no sound to remember, and -1 stands for that. The next swipe must
    // recognise it and not ask the audio engine to stop a sound with that id.
    EXPECT_EQ(hub()->getm_nRoleEffectID(), -1);
    driver.stepSeconds(0.6f);
    audio()->clearCalls();
    swipeRight();
    for (const auto& call : audio()->calls()) EXPECT_NE(call.op, "stopEffect") << "no voice to stop";
}

TEST_F(SelectRoleTest, TheRedArrowPlaysOnlyWhenTheNewVehicleHasMorePower) {
    open();
    engine::Node* arrow = at("zhanli/ProjectNode_20");
    ASSERT_GT(power(Role_QN, 1), power(Role_QN, 0));
    swipeLeft();  // 0 -> 1: more power
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u);
    driver.stepSeconds(2.f);
    // Clears the arrow by hand, so that a count of 0 after the weaker step means that nothing was
    // started, not that an old run had ended.
    arrow->stopAllActions();
    swipeRight();  // 1 -> 0: less
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 0u);
}

TEST_F(SelectRoleTest, TheSecondSideSetsPageSixWhichStaysAndBackShowsTheFirstTitle) {
    open();
    EXPECT_TRUE(visible("top/ui_car_qn_3"));
    EXPECT_FALSE(visible("top/ui_car_vb_1"));
    tapHub("kaishi");
    EXPECT_EQ(hub()->getPageID(), 6);
    EXPECT_TRUE(visible("top/ui_car_vb_1"));
    EXPECT_FALSE(visible("top/ui_car_qn_3"));
    driver.stepSeconds(1.f);
    backKey();
    EXPECT_TRUE(hub()->getm_bShowRole());
    EXPECT_TRUE(visible("top/ui_car_qn_3"));
    EXPECT_FALSE(visible("top/ui_car_vb_1"));
    // Only the title goes back with the side; the page number keeps the value set by the switch.
    EXPECT_EQ(hub()->getPageID(), 6);
}

TEST_F(SelectRoleTest, TheDotMarkerSitsOnDotIndexPlusOne) {
    open();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        showVehicle(i);
        // Vehicles count from 0 and dots from 1, so vehicle 0 is compared with dot 1 and vehicle 4
        // with dot 5.
        EXPECT_EQ(at("dian/ui_car_dian2_5")->getPosition(), at("dian/ui_car_dian" + std::to_string(i + 1))->getPosition());
    }
}

// --- swipe ---

TEST_F(SelectRoleTest, OnlyAMoveOfMoreThanTenPointsAcrossSteps) {
    struct Case {
        const char* name;
        engine::Vec2 from, to;
        int index;  // the first bear's vehicle after it
    };
    // Only the horizontal distance decides and it must exceed 10: 500 to 490 does nothing, 500 to
    // 489.5 steps on. A drag of 100 down and 11 across still steps. To the left leads from 0 to 1,
    // to the right from 0 round to 4.
    const Case cases[] = {
        {"exactly 10 to the left", {500, 380}, {490, 380}, 0},
        {"exactly 10 to the right", {490, 380}, {500, 380}, 0},
        {"10.5 to the left", {500, 380}, {489.5f, 380}, 1},
        {"10.5 to the right", {489.5f, 380}, {500, 380}, 4},
        {"mostly down, 11 across", {500, 400}, {489, 300}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile()->m_nCurRoleIndex = 0;
        open();
        drag(c.from, c.to);
        EXPECT_EQ(hub()->getm_nRoleIndex(), c.index);
        driver.stepSeconds(0.6f);
        hub()->removeFromParent();
    }
}

// --- button area ---

TEST_F(SelectRoleTest, TheButtonAreaShowsPricesByVehicleAndFragments) {
    struct Case {
        const char* name;
        RoleType bear;
        int index;
        int fragments;  // of the vehicle's kind
        const char* price;
        const char* icon;
        float scale;
        const char* counter;  // null: hidden
    };
    // Enough fragments, 200 for kind 2 or 500 for kind 3, turn the price into fragments; one fewer
    // leaves it in diamonds. The first bear's 2 costs 200 either way, so there only the icon and
    // its scale tell the two modes apart.
    const Case cases[] = {
        {"1 for diamonds", Role_QN, 1, 0, "50", kDiamond, 1.f, nullptr},
        {"4 for diamonds", Role_VB, 4, 0, "300", kDiamond, 1.f, nullptr},
        {"2 with 200", Role_QN, 2, 200, "200", "UI/tornvale/ui_denglu/tank_small_sp.png", 0.5f, "200/200"},
        {"2 with 199", Role_QN, 2, 199, "200", kDiamond, 1.f, "199/200"},
        {"second bear's 2 with 199", Role_VB, 2, 199, "150", kDiamond, 1.f, "199/200"},
        {"second bear's 2 with 200", Role_VB, 2, 200, "200", "UI/tornvale/ui_denglu/plane_small_sp.png", 0.5f, "200/200"},
        {"3 with 500", Role_QN, 3, 500, "500", "UI/tornvale/ui_denglu/tank_big_sp.png", 0.5f, "500/500"},
        {"3 with 499", Role_VB, 3, 499, "200", kDiamond, 1.f, "499/500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Vehicles 1 and 4 have no fragment counter, and the helper would compute a place
        // belonging to something else for them.
        if (c.index == 2 || c.index == 3) setFragments(c.bear, c.index, c.fragments);
        profile()->m_bSelectRole = c.bear == Role_QN;
        (c.bear == Role_QN ? profile()->m_nCurRoleIndex : profile()->m_nCurPetIndex) = c.index;
        open();
        EXPECT_TRUE(visible("ProjectNode_2"));
        EXPECT_FALSE(visible("button/ProjectNode_1"));
        EXPECT_FALSE(visible("button/Button_2_0"));
        EXPECT_EQ(text("ProjectNode_2/Button_9/goumai/AtlasLabel_64"), c.price);
        EXPECT_EQ(texture("ProjectNode_2/Button_9/goumai/ui_buy_yuan_383"), c.icon);
        EXPECT_FLOAT_EQ(at("ProjectNode_2/Button_9/goumai/ui_buy_yuan_383")->getScale(), c.scale);
        EXPECT_EQ(visible("button/suipian"), c.counter != nullptr);
        if (c.counter) { EXPECT_EQ(text("button/suipian/AtlasLabel_5"), c.counter); }
        hub()->removeFromParent();
    }
    // An owned vehicle swaps the whole area: the buy panel and fragment counter go, upgrade and
    // repair appear.
    own(Role_QN, 2);
    profile()->m_bSelectRole = true;
    profile()->m_nCurRoleIndex = 2;
    open();
    EXPECT_FALSE(visible("ProjectNode_2")) << "owned: upgrade and repair";
    EXPECT_TRUE(visible("button/ProjectNode_1"));
    EXPECT_TRUE(visible("button/Button_2_0"));
    EXPECT_FALSE(visible("button/suipian"));
}

TEST_F(SelectRoleTest, TheStripRepeatsThePriceOnItsBearsIcon) {
    open();
    // Set before the steps, because the helper does not refresh the hub; arriving at vehicle 2 is
    // what reads the new count.
    setFragments(Role_QN, 2, 200);
    showVehicle(2);
    tapHub("kaishi");
    ASSERT_TRUE(visible("qn_tiao"));
    EXPECT_TRUE(visible("qn_tiao/2"));
    EXPECT_FALSE(visible("qn_tiao/1"));
    EXPECT_EQ(text("qn_tiao/Button_7/AtlasLabel_25"), "200");
    EXPECT_TRUE(visible("qn_tiao/Button_7/ui_buy_yuan_80")) << "the first bear's 2 on the price icon";
    EXPECT_FALSE(visible("qn_tiao/Button_7/ui_pic_diamond0_82"));
    EXPECT_EQ(texture("qn_tiao/Button_7/ui_buy_yuan_80"), "UI/tornvale/ui_denglu/tank_small_sp.png");
    EXPECT_FLOAT_EQ(at("qn_tiao/Button_7/ui_buy_yuan_80")->getScale(), 0.4f);
    EXPECT_TRUE(visible("qn_tiao/2/FragmentCast"));
    EXPECT_FALSE(visible("qn_tiao/2/RMBCast"));
    tapHub("qn_tiao/btn_suanle_51");

    // The second bear: 2 in fragment mode on the diamond picture, then 1 shows the diamond again.
    hub()->removeFromParent();
    profile()->m_bSelectRole = false;
    profile()->m_nCurPetIndex = 2;
    setFragments(Role_VB, 2, 250);
    open();
    tapHub("kaishi");
    // On this strip one node serves both modes. Fragment mode changes its texture, so opening the
    // strip for vehicle 1 afterwards has to restore the diamond and full scale.
    const std::string picture = "vk_tiao/Button_7_9/ui_pic_diamond0_82_94";
    EXPECT_TRUE(visible(picture));
    EXPECT_FALSE(visible("vk_tiao/Button_7_9/ui_buy_yuan_80_90"));
    EXPECT_EQ(texture(picture), "UI/tornvale/ui_denglu/plane_small_sp.png");
    tapHub("vk_tiao/btn_suanle_51_88");
    swipeRight();
    driver.stepSeconds(0.6f);
    tapHub("kaishi");
    EXPECT_TRUE(visible("vk_tiao/1"));
    EXPECT_EQ(text("vk_tiao/Button_7_9/AtlasLabel_25_27"), "50");
    EXPECT_EQ(texture(picture), kDiamond);
    EXPECT_FLOAT_EQ(at(picture)->getScale(), 1.f);
}

// --- purchases ---

TEST_F(SelectRoleTest, PurchasesPayByFragmentsOrDiamondsAndAreInTheRecordAtOnce) {
    struct Case {
        const char* name;
        RoleType bear;
        int index;
        int fragments;
        int diamonds;
        bool byStrip;
        bool bought;
        int fragmentsLeft;
        int diamondsLeft;
    };
    // Fragments are used first when they suffice: 250 - 200 leaves 50 and no diamond is touched.
    // With 150 the whole price is paid in diamonds and the fragments stay: 300 - 150 = 150 for the
    // second bear, 300 - 200 = 100 for the first. Having exactly the price is enough, as 50 for 50
    // shows.
    const Case cases[] = {
        {"first bear's 2 with 250 fragments", Role_QN, 2, 250, 0, false, true, 50, 0},
        {"second bear's 2 with 150 fragments", Role_VB, 2, 150, 300, false, true, 150, 150},
        {"first bear's 2 with 150 fragments", Role_QN, 2, 150, 300, false, true, 150, 100},
        {"3 with 499 fragments and 100 diamonds", Role_QN, 3, 499, 100, false, false, 499, 100},
        {"3 with 500 on the buy button", Role_VB, 3, 500, 0, false, true, 0, 0},
        {"3 with 500 on the first strip", Role_QN, 3, 500, 0, true, true, 0, 0},
        {"3 with 500 on the second strip", Role_VB, 3, 500, 0, true, true, 0, 0},
        {"1 with exactly 50 diamonds", Role_VB, 1, 0, 50, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.index == 2 || c.index == 3) setFragments(c.bear, c.index, c.fragments);
        profile()->m_nDiamond = c.diamonds;
        // The profile is reloaded from the record between cases, so a purchase in an earlier one,
        // such as the first bear's 2, would still be owned here.
        own(c.bear, c.index, false);
        profile()->m_bSelectRole = c.bear == Role_QN;
        (c.bear == Role_QN ? profile()->m_nCurRoleIndex : profile()->m_nCurPetIndex) = c.index;
        open();
        if (c.byStrip) {
            tapHub("kaishi");
            tapHub(c.bear == Role_QN ? "qn_tiao/Button_7" : "vk_tiao/Button_7_9");
        } else {
            tapHub("ProjectNode_2/Button_9");
        }
        EXPECT_EQ(owns(c.bear, c.index), c.bought);
        EXPECT_EQ(profile()->getFragment(c.bear, c.index), c.fragmentsLeft);
        EXPECT_EQ(profile()->m_nDiamond, c.diamondsLeft);
        EXPECT_EQ(running()->getChildByName("ShowCastView") != nullptr, !c.bought) << "the short-of-diamonds prompt";

        hub()->removeFromParent();
        screens()->setSelectRoleLayer(nullptr);  // its listeners go with the profile they are in
        // Ends the frame before the profile is destroyed. What load() then returns comes from the
        // stored record, not from the object the purchase changed.
        endFrame();
        uiData::destroyInstance();
        uiData::getInstance()->load();
        EXPECT_EQ(owns(c.bear, c.index), c.bought) << "in the record";
        EXPECT_EQ(profile()->m_nDiamond, c.diamondsLeft);
        // The prompt hangs on the running scene and so outlives the hub. Left there, it would make
        // the next successful purchase look refused.
        if (engine::Node* prompt = running()->getChildByName("ShowCastView")) prompt->removeFromParent();
        // The new hub is created after the new profile exists, since it registers its listeners
        // there. The guide flag has to be cleared again because it was set on the object just
        // destroyed.
        screens()->setSelectRoleLayer(SelectRole::create());
        profile()->m_bMenuTeach = false;
    }
}

TEST_F(SelectRoleTest, ARefusedStripConfirmOpensTheDiamondPromptAndDoesNotSaveButTheBuyButtonAlwaysSaves) {
    open();
    showVehicle(4);
    tapHub("kaishi");
    // The log line about the file is the sign of a save. Each check comes after endFrame(), so
    // that a save made at the end of the frame is not missed.
    engine::LogCapture log;
    tapHub("qn_tiao/Button_7");
    endFrame();
    EXPECT_FALSE(log.contains("file is OK"));
    ASSERT_NE(running()->getChildByName("ShowCastView"), nullptr);
    running()->getChildByName("ShowCastView")->removeFromParent();
    log.clear();
    audio()->clearCalls();
    // This purchase is refused too, for the same lack of diamonds, and yet the save follows.
    tapHub("ProjectNode_2/Button_9");
    endFrame();
    EXPECT_TRUE(log.contains("file is OK"));
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3"}));
}

TEST_F(SelectRoleTest, AStripBuysTheVehicleItWasOpenedForAndNeverOneOwned) {
    profile()->m_bSelectRole = false;
    profile()->m_nCurPetIndex = 2;
    profile()->m_nDiamond = 1000;
    open();
    // The strip remembers vehicle 2 while two swipes move the hub to 4. Confirming must then buy
    // 2, so 1000 - 150 leaves 850, and the panel for 4 stays.
    tapHub("kaishi");  // the strip for vehicle 2, 150 diamonds
    swipeLeft();
    driver.stepSeconds(0.6f);
    swipeLeft();
    driver.stepSeconds(0.6f);
    ASSERT_EQ(hub()->getm_nPetIndex(), 4);
    tapHub("vk_tiao/Button_7_9");
    EXPECT_TRUE(owns(Role_VB, 2));
    EXPECT_FALSE(owns(Role_VB, 4));
    EXPECT_EQ(profile()->m_nDiamond, 850);
    EXPECT_TRUE(visible("ProjectNode_2")) << "vehicle 4's buy panel";

    // A strip left open over a purchase by the buy button spends nothing more.
    tapHub("kaishi");  // the strip for 4
    // 850 - 300 leaves 550. The strip for 4 is still open, and confirming it now must only close
    // it, as the vehicle is already owned.
    tapHub("ProjectNode_2/Button_9");  // 4 bought for 300
    EXPECT_EQ(profile()->m_nDiamond, 550);
    tapHub("vk_tiao/Button_7_9");
    EXPECT_EQ(profile()->m_nDiamond, 550);
    EXPECT_FALSE(visible("vk_tiao"));
    EXPECT_FALSE(visible("ProjectNode_2"));
    EXPECT_TRUE(visible("button/Button_2_0"));
}

// --- start ---

TEST_F(SelectRoleTest, StartGoesThroughBothBearsToTheChapterMapAndStoresOnlyThen) {
    open();
    showVehicle(1);
    own(Role_QN, 1);
    engine::LogCapture log;
    tapHub("kaishi");
    EXPECT_FALSE(hub()->getm_bShowRole());
    EXPECT_EQ(visibleModels(), 1) << "no slide";
    // The hub shows vehicle 1 but the profile still holds 0: the first start only changes sides.
    // Both choices are written together by the second one.
    EXPECT_EQ(profile()->m_nCurRoleIndex, 0);
    endFrame();
    EXPECT_FALSE(log.contains("file is OK"));
    driver.stepSeconds(0.5f);
    tapHub("kaishi");
    EXPECT_EQ(profile()->m_nCurRoleIndex, 1);
    EXPECT_EQ(profile()->m_nCurPetIndex, 0);
    endFrame();
    EXPECT_TRUE(log.contains("file is OK"));
    // The hub is off the scene but still held by the manager, which is why it can be asked for its
    // parent.
    EXPECT_EQ(hub()->getParent(), nullptr);
    EXPECT_EQ(shown(), (std::vector<std::string>{"ChapterSelect"}));
}

TEST_F(SelectRoleTest, StartOnAVehicleNotOwnedOpensItsStripAndGoesNoFurther) {
    open();
    showVehicle(3);
    tapHub("kaishi");
    EXPECT_TRUE(visible("qn_tiao"));
    EXPECT_TRUE(hub()->getm_bShowRole());
    EXPECT_TRUE(visible("qn_tiao/3"));
}

TEST_F(SelectRoleTest, OpenedFromTheMapOneStartReturnsToIt) {
    profile()->m_bFromChapterSelect = true;
    profile()->m_bSelectRole = false;
    profile()->m_nCurRoleIndex = 2;
    open();
    // The shown side is the second one, so one start leaves at once. The first bear's choice was
    // not touched here and must be written back as 2, not reset.
    tapHub("kaishi");
    EXPECT_EQ(shown(), (std::vector<std::string>{"ChapterSelect"}));
    EXPECT_EQ(profile()->m_nCurRoleIndex, 2) << "the other side's as taken on entry";
}

TEST_F(SelectRoleTest, AStartLateInASlideLeavesTheNextEntryWithModelsHomeAndTheBackKeyAlive) {
    profile()->m_bFromChapterSelect = true;
    own(Role_QN, 1);
    open();
    // The home position is read before the swipe, as vehicle 1 is the model whose slide is about
    // to be cut off.
    const engine::Vec2 home = model(Role_QN, 1)->getPosition();
    swipeLeft();
    driver.stepSeconds(0.35f);  // start takes touches, the arriving slide runs on
    tapHub("kaishi");
    ASSERT_EQ(hub()->getParent(), nullptr);
    screens()->getChapterSelectLayer()->removeFromParent();
    profile()->m_nCurRoleIndex = 1;
    open();
    // Compared exactly, without a rounding margin: entry must set the position itself, not rely on
    // the interrupted moves adding up.
    EXPECT_EQ(model(Role_QN, 1)->getPosition(), home);
    EXPECT_TRUE(allStepButtonsOn());
    engine::LogCapture log;
    // No time has been stepped since open(), so a wait left over from the interrupted step would
    // swallow this key and leave the log empty.
    screens()->onBackKeyPressed();
    EXPECT_EQ(hubLog(log), (std::vector<std::string>{"SelectRole_1", "SelectRole_2"}));
}

// --- other buttons ---

TEST_F(SelectRoleTest, TheEnergyButtonShowsTheFullTipOrOpensThePurchase) {
    open();
    engine::Node* tip = at("ShowStrength");
    const engine::Vec2 start = tip->getPosition();
    tapHub("Panel_1/StrengthBtn");
    driver.stepSeconds(0.25f);
    EXPECT_TRUE(tip->isVisible());
    // A second tap while the tip is still rising must not take the raised position as its new
    // start; the tip has to end where it was before the first tap.
    tapHub("Panel_1/StrengthBtn");
    driver.stepSeconds(0.1f);
    driver.stepSeconds(1.f);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_NEAR(tip->getPosition().x, start.x, 1e-3);
    EXPECT_NEAR(tip->getPosition().y, start.y, 1e-3);
    tapHub("Panel_1/StrengthBtn");
    driver.stepSeconds(0.5f);
    EXPECT_NEAR(tip->getPosition().y, start.y, 1e-3) << "risen 115 and put back in the last step";
    EXPECT_EQ(running()->getChildByName("AddStrength"), nullptr);

    // With 19 the energy no longer counts as full, so the same button opens the purchase instead
    // of the tip.
    profile()->setm_nCurEnergy(19);
    tapHub("Panel_1/StrengthBtn");
    EXPECT_NE(running()->getChildByName("AddStrength"), nullptr);
}

TEST_F(SelectRoleTest, TheTipRisesHundredFifteenPointsInHalfASecond) {
    open();
    engine::Node* tip = at("ShowStrength");
    const float y = tip->getPosition().y;
    tapHub("Panel_1/StrengthBtn");
    // Read just before the end, because at half a second the tip is put back. At an even pace 115
    // points in 0.5 s make about 112.7 at 0.49 s, within the margin of 4.
    driver.stepSeconds(0.49f);
    EXPECT_NEAR(tip->getPosition().y, y + 115.f, 4.f);
    EXPECT_TRUE(tip->isVisible());
}

TEST_F(SelectRoleTest, LeavingDuringTheTipsRiseLeavesTheNextEntryWithTheTipAtHome) {
    profile()->m_bFromChapterSelect = true;
    open();
    engine::Node* tip = at("ShowStrength");
    const engine::Vec2 home = tip->getPosition();
    tapHub("Panel_1/StrengthBtn");
    driver.stepSeconds(0.25f);
    // Makes sure the tip is really away from home when the hub leaves; otherwise the check after
    // the next entry would prove nothing.
    ASSERT_GT(tip->getPosition().y, home.y + 10.f) << "on its way up";
    tapHub("kaishi");  // to the chapter map: the hub leaves with clean-up
    ASSERT_EQ(hub()->getParent(), nullptr);
    screens()->getChapterSelectLayer()->removeFromParent();
    open();
    EXPECT_EQ(tip->getPosition(), home);
    EXPECT_FALSE(tip->isVisible());
    tapHub("Panel_1/StrengthBtn");
    driver.stepSeconds(1.f);
    EXPECT_NEAR(tip->getPosition().y, home.y, 1e-3) << "the next rise starts and ends there";
}

TEST_F(SelectRoleTest, TheFreeVideoPaysTenDiamondsPerReportedSuccessOnly) {
    open();
    audio()->clearCalls();
    tapHub("ProjectNode_4/Button_1");
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(activity.calls.back(), "doVideoQX -6");
    // The test plays the part of the platform and reports the outcome itself. The tap alone pays
    // nothing, and a failed video leaves the diamonds at 0; each success has to follow a request
    // of its own.
    GameWorld::shared()->video_fail();
    EXPECT_EQ(profile()->m_nDiamond, 0);
    tapHub("ProjectNode_4/Button_1");
    GameWorld::shared()->video_success();
    EXPECT_EQ(profile()->m_nDiamond, 10);
    EXPECT_EQ(activity.calls.back(), "ShowTip 10 1");
    EXPECT_EQ(text("Panel_1/AtlasLabel_4"), "10");
}

TEST_F(SelectRoleTest, ButtonsPlayTheirSoundsAndOpenTheirScreens) {
    struct Case {
        const char* button;
        const char* sound;  // null: none
        const char* opens;  // null: none
    };
    const Case cases[] = {
        {"Panel_1/CoinBtn", "audio/btn_back.mp3", "Shop"},
        {"donghua/xunbao/Button_3", "audio/btn_back.mp3", "TreasureHunt"},
        {"button/Button_2_0", "audio/btn_back.mp3", "Repair"},
        {"button/ProjectNode_1/Button_9", "audio/btn_back.mp3", "UpGrade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        open();
        audio()->clearCalls();
        tapHub(c.button);
        // Looks at the first effect only, so sounds played after the button's own do not matter
        // here.
        EXPECT_EQ(effects().front(), c.sound);
        engine::Node* screen = running()->getChildByName(c.opens);
        ASSERT_NE(screen, nullptr);
        screen->removeFromParent();
        hub()->removeFromParent();
    }
    open();
    audio()->clearCalls();
    swipeLeft();
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/UI_qn2.mp3"})) << "a swipe plays only the voice";
}

// --- back key, guide finger ---

TEST_F(SelectRoleTest, TheBackKeyGoesFromTheSecondSideToTheFirstThenToTheTitle) {
    open();
    tapHub("kaishi");
    driver.stepSeconds(1.f);
    // Capturing begins after the side switch, so the log holds just the two presses. Each writes
    // SelectRole_1 first, then SelectRole_5 for the change of side or SelectRole_3 for leaving to
    // the title.
    engine::LogCapture log;
    backKey();
    EXPECT_TRUE(hub()->getm_bShowRole());
    EXPECT_NE(hub()->getParent(), nullptr);
    driver.stepSeconds(1.f);
    backKey();
    EXPECT_EQ(hubLog(log), (std::vector<std::string>{"SelectRole_1", "SelectRole_5", "SelectRole_1", "SelectRole_3"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"MainCover"}));
}

TEST_F(SelectRoleTest, TheGuideFingerLoopsWhileTheGuideRunsAndHidesForStripsAndScreens) {
    profile()->m_bMenuTeach = true;
    open();
    engine::Node* finger = hub()->getm_pTeachFinger();
    EXPECT_TRUE(finger->isVisible());
    EXPECT_EQ(finger->getNumberOfRunningActions(), 1u);
    // Vehicle 1 is not owned, so start opens its strip here instead of changing sides.
    showVehicle(1);
    tapHub("kaishi");
    EXPECT_FALSE(finger->isVisible()) << "a strip opened";
    tapHub("qn_tiao/btn_suanle_51");
    EXPECT_TRUE(finger->isVisible()) << "it closed";
    // Back to an owned vehicle, because the upgrade and repair buttons tapped below are hidden for
    // one that is not.
    showVehicle(0);
    for (const char* button : {"button/ProjectNode_1/Button_9", "button/Button_2_0", "donghua/xunbao/Button_3"}) {
        SCOPED_TRACE(button);
        // The previous button hid the finger, so it is shown by hand to let each button prove that
        // it hides it.
        finger->setVisible(true);
        tapHub(button);
        EXPECT_FALSE(finger->isVisible());
        for (const char* screen : {"Repair", "TreasureHunt"})
            if (engine::Node* s = running()->getChildByName(screen)) s->removeFromParent();
        // Picks out the upgrade button by its eighth character: after "button/" comes P for
        // ProjectNode_1, B for the repair button, and the third path has a slash there. The
        // upgrade screen is closed by the back key, as this is the way that brings the finger
        // back.
        if (button[7] == 'P') {
            ASSERT_NE(screens()->getUpGradeLayer()->getParent(), nullptr);
            driver.stepSeconds(1.f);
            backKey();  // the upgrade screen closes and shows the finger again
            EXPECT_TRUE(finger->isVisible());
        }
    }
    hub()->removeFromParent();
    profile()->m_bMenuTeach = false;
    open();
    EXPECT_FALSE(finger->isVisible()) << "the guide is over";
}
