/*
 * Tests the prompt that a mission failure opens over the stopped level, mostly by real taps on its
 * buttons. destroy() sets a vehicle's HP to 0, reports the failure and returns the prompt; the
 * tests then pay, give up, upgrade or follow the guide. Saved values are read from the bytes of
 * the profile file and not only from the profile object. The guide's tests set its flag before
 * destroy(), because the prompt has its panels chosen by the time it is open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/support/EnemyFixture.h"
#include "shell/GameApplication.h"
#include "enemies/EnemyManager.h"
#include "shell/GameWorld.h"
#include "actors/Hero.h"
#include "level/HudLayer.h"
#include "level/MissionManager.h"
#include "level/Resurrection.h"
#include "actors/SecHero.h"
#include "level/StageScene.h"
#include "engine/app/Director.h"
#include "engine/app/FrameDriver.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "support/FileSandbox.h"
#include "ui/ChapterUpGrade.h"
#include "ui/FailGame.h"
#include "ui/ShowCastView.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

namespace {

// Leads from the scene to the root of the prompt's layout. tap() takes a path from the scene, so
// its callers put this in front; shownAt() adds it by itself.
constexpr const char* kPrompt = "Resurrection/scene_fuhuojiemian/";

// A running level whose hero (or wingman) has just been destroyed: the mission's failure
// opens the prompt over the paused stage.
class ResurrectionTest : public enemytest::EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        startEnemyLevel();
        // The guide is off by default, so the plain tests see the ordinary buttons; the guide's
        // tests switch it on themselves.
        profile()->m_bMenuTeach = false;
    }
    static uiData* profile() { return uiData::getInstance(); }
    // The HP must be 0 before missionfail(), which chooses the bear by it. The parameter hides the
    // member of the same name, hence this->hero. Returns null when no prompt has opened.
    Resurrection* destroy(bool hero) {
        if (hero)
            this->hero->setm_fHP(0.f);
        else
            wingman->setm_fHP(0.f);
        MissionManager::getInstance()->missionfail();
        return prompt();
    }
    // Looked up by name on each call, so a prompt that has closed comes back as null and not as an
    // old pointer.
    Resurrection* prompt() const { return scene->getChildByName<Resurrection>("Resurrection"); }
    // Writes the profile out and reads four bytes of the file at `offset` as an int with its
    // lowest byte first. Gives -1 when the file ends before the fourth byte.
    int recordInt(std::size_t offset) const {
        GameApplication::writeProfile();
        const std::string bytes = testsupport::FileSandbox::readFile(sandbox->writable() + uiData::kRecordName + "_db");
        if (bytes.size() < offset + 4) return -1;
        unsigned value = 0;
        // Goes from the highest byte down: B8 0B 00 00 becomes 0, 0, 0x0B and then 0x0BB8, which
        // is 3000. Without the cast to unsigned char, a byte such as B8 could be sign-extended and
        // overwrite the upper bits.
        for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
        return static_cast<int>(value);
    }
    // As recordInt(), for one byte. A real byte is 0 to 255, so -1 can only mean that the file is
    // too short.
    int recordByte(std::size_t offset) const {
        GameApplication::writeProfile();
        const std::string bytes = testsupport::FileSandbox::readFile(sandbox->writable() + uiData::kRecordName + "_db");
        return bytes.size() > offset ? static_cast<unsigned char>(bytes[offset]) : -1;
    }
    // Taps the middle of the node, worked out in its own space and converted to world coordinates,
    // so the tests hold no screen positions.
    void tap(const std::string& path) {
        engine::Node* node = engine::findChildByPath(scene, path);
        ASSERT_NE(node, nullptr) << path;
        const engine::Size& size = node->getContentSize();
        driver.tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    // A path that leads to no node counts as not shown.
    bool shownAt(const std::string& path) const {
        engine::Node* node = engine::findChildByPath(scene, std::string(kPrompt) + path);
        return node && node->isVisible();
    }
    // The sound effects in the order they were played since the last clearCalls(); other audio
    // calls are left out.
    static std::vector<std::string> effects() {
        std::vector<std::string> played;
        for (const auto& call : engine::AudioEngine::getInstance()->calls())
            if (call.op == "playEffect") played.push_back(call.file);
        return played;
    }
    void setCoins(int coins) {
        profile()->m_nCoins = coins;
        profile()->save();
    }

    engine::FrameDriver driver;
};

}  // namespace

TEST_F(ResurrectionTest, OpensOverTheHudForTheDestroyedVehicle) {
    for (bool heroDies : {true, false}) {
        SCOPED_TRACE(heroDies);
        Resurrection* shown = destroy(heroDies);
        ASSERT_NE(shown, nullptr);
        EXPECT_GT(shown->getLocalZOrder(), hud->getLocalZOrder());
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateFailed);
        EXPECT_EQ(shown->getm_eRoleType(), heroDies ? Role_QN : Role_VB);
        EXPECT_EQ(shownAt("Panel_2/Role_1"), heroDies);
        EXPECT_EQ(shownAt("Panel_2/Pet_1"), !heroDies);
        EXPECT_FALSE(shownAt("teach_upgrade"));
        EXPECT_FALSE(shownAt("teach_repair"));
        shown->removeFromParent();
        // Both get their HP back for the next pass. With the hero still at 0, destroy(false) would
        // open the prompt for the hero, who is looked at first.
        hero->setm_fHP(100.f);
        wingman->setm_fHP(100.f);
    }
}

// One coin short of the price of 3000. The tap opens the coin prompt over this one, and the coins,
// the failed state and the hero's HP of 0 stay as they were.
TEST_F(ResurrectionTest, TooFewCoinsOpenTheCoinPromptAndChangeNothing) {
    setCoins(2999);
    destroy(true);
    tap(std::string(kPrompt) + "Node_1/Button_2");
    auto* cast = scene->getChildByName<ShowCastView>("ShowCastView");
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->getm_nType(), 0);
    EXPECT_EQ(recordInt(0), 2999);
    EXPECT_NE(prompt(), nullptr);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateFailed);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), 0.f);
}

TEST_F(ResurrectionTest, ThePaidRepairFillsAndSavesTheRecordAndRevivesTheVehicle) {
    struct Case {
        bool heroDies;
        int hpOffset;    // of the destroyed bear's current vehicle
        int otherOffset;
    };
    // The passes swap the two offsets: the destroyed vehicle's record must be full, 1050 for the
    // hero or 840 for the wingman, while the other keeps its 300 or 500.
    for (const Case c : {Case{true, 13, 98}, Case{false, 98, 13}}) {
        SCOPED_TRACE(c.heroDies);
        setCoins(3000);
        profile()->m_RoleInfo[0].m_nHp = 500;
        profile()->m_PetInfo[0].m_nHp = 300;
        profile()->save();
        destroy(c.heroDies);
        engine::AudioEngine::getInstance()->clearCalls();
        tap(std::string(kPrompt) + "Node_1/Button_2");
        EXPECT_EQ(effects().at(0), "audio/btn_back.mp3");
        EXPECT_EQ(recordInt(0), 0);
        EXPECT_EQ(recordInt(c.hpOffset), c.heroDies ? 1050 : 840) << "saved at once";
        EXPECT_EQ(recordInt(c.otherOffset), c.heroDies ? 300 : 500);
        EXPECT_EQ(prompt(), nullptr);
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
        // Each vehicle is destroyed once in this test, so its own count of rebirths is 1 in its
        // pass.
        if (c.heroDies)
            EXPECT_EQ(hero->getRebirthTimes(), 1);
        else
            EXPECT_EQ(wingman->getRebirthTimes(), 1);
        hero->setm_fHP(100.f);
        wingman->setm_fHP(100.f);
    }
}

// The prompt's button and the Back key must lead to the same end; only the button makes a sound.
TEST_F(ResurrectionTest, GivingUpClearsTheEnemiesAndOpensTheFailedScreenWithTheInLevelHp) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        addEnemy(engine::Rect(700, 112, 40, 40));
        ASSERT_EQ(enemies->getm_pEnemys()->count(), 1u);
        // The fraction shows how HP goes into the record: 640.7 is saved as 640, cut and not
        // rounded.
        wingman->setm_fHP(640.7f);
        destroy(true);
        engine::AudioEngine::getInstance()->clearCalls();
        int revives = 0;
        // Takes the place of the prompt's own repair callback, so a revival caused by giving up
        // would be counted.
        prompt()->setm_tRepairCallback([&revives] { ++revives; });
        if (byButton) {
            tap(std::string(kPrompt) + "Button_2");
        } else {
            driver.stepSeconds(1.f);
            driver.key(engine::EventKeyboard::KeyCode::KEY_BACK);
        }
        EXPECT_EQ(enemies->getm_pEnemys()->count(), 0u);
        EXPECT_EQ(prompt(), nullptr);
        EXPECT_EQ(revives, 0);
        auto* failed = scene->getChildByName<FailGame>("FailGame");
        ASSERT_NE(failed, nullptr);
        EXPECT_GT(failed->getLocalZOrder(), hud->getLocalZOrder());
        EXPECT_EQ(recordInt(13), 0);
        EXPECT_EQ(recordInt(98), 640);
        const std::vector<std::string> played = effects();
        EXPECT_EQ(std::count(played.begin(), played.end(), "audio/btn_back.mp3"), byButton ? 1 : 0);
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateFailed);
        failed->removeFromParent();
        hero->setm_fHP(100.f);
    }
}

// The wingman is destroyed, so the popup must be for Role_VB. With the guide off, the upgrade is
// not a free one.
TEST_F(ResurrectionTest, TheUpgradeButtonOpensThePopupForTheDestroyedBearAndThePromptStays) {
    destroy(false);
    tap(std::string(kPrompt) + "shengji");
    auto* popup = scene->getChildByName<ChapterUpGrade>("ChapterUpGrade");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getRoleType(), Role_VB);
    EXPECT_FALSE(popup->isFree());
    EXPECT_NE(prompt(), nullptr);
}

TEST_F(ResurrectionTest, TheGuideAtLevelTwentyOffersOnlyTheFreeReviveWhichEndsIt) {
    profile()->m_bMenuTeach = true;
    profile()->m_RoleInfo[0].m_nLevel = 20;
    // Far fewer coins than a repair costs. That the hero is revived and the 100 remain shows that
    // the guide's button takes nothing.
    setCoins(100);
    destroy(true);
    EXPECT_FALSE(shownAt("teach_upgrade"));
    EXPECT_TRUE(shownAt("teach_repair"));
    engine::AudioEngine::getInstance()->clearCalls();
    tap(std::string(kPrompt) + "teach_repair/Button_2_0");
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(recordByte(313), 0);
    EXPECT_EQ(recordInt(0), 100);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(hero->getRebirthTimes(), 1);
}

// Follows the guide through its two steps. The button marks the upgrade as free and opens the
// popup; the popup's callback then swaps the upgrade panel for the revive panel. When the free
// level has already been given, the prompt starts at the second step.
TEST_F(ResurrectionTest, TheGuidesFreeUpgradeSwitchesToTheFreeReviveAndIsGivenOnce) {
    profile()->m_bMenuTeach = true;
    destroy(true);
    EXPECT_TRUE(shownAt("teach_upgrade"));
    EXPECT_FALSE(shownAt("teach_repair"));
    tap(std::string(kPrompt) + "teach_upgrade/shengji_0");
    EXPECT_TRUE(profile()->m_bTeachFreeUpgrade);
    auto* popup = scene->getChildByName<ChapterUpGrade>("ChapterUpGrade");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isFree());
    // The popup's guide closes: the switch it was handed.
    popup->getm_tCallback()();
    popup->removeFromParent();
    EXPECT_FALSE(shownAt("teach_upgrade"));
    EXPECT_TRUE(shownAt("teach_repair"));

    // Once the free level is given, a later destroyed vehicle starts at the free revive and the
    // button no longer arms the free step.
    prompt()->removeFromParent();
    profile()->m_bTeachFreeUpgrade = false;
    profile()->m_bFreeLevelGiven = true;
    Resurrection* later = destroy(true);
    EXPECT_FALSE(shownAt("teach_upgrade"));
    EXPECT_TRUE(shownAt("teach_repair"));
    later->FreeUpGradeEvent();
    EXPECT_FALSE(profile()->m_bTeachFreeUpgrade);
}

// The popup keeps a callback into the prompt that opened it. Here the prompt closes first, a frame
// passes, and the callback runs afterwards; it has to notice that the prompt is gone.
TEST_F(ResurrectionTest, ASwitchAfterThePromptHasGoneTouchesNothing) {
    profile()->m_bMenuTeach = true;
    destroy(true);
    prompt()->FreeUpGradeEvent();
    auto* popup = scene->getChildByName<ChapterUpGrade>("ChapterUpGrade");
    ASSERT_NE(popup, nullptr);
    prompt()->onBackKeyPressed();
    stepFrames(1);
    popup->getm_tCallback()();
    EXPECT_EQ(prompt(), nullptr);
}

// A player reaching for the pause button while the prompt is up must not give the level up.
TEST_F(ResurrectionTest, NoButtonOfThePromptLiesUnderTheHudsPauseButton) {
    profile()->m_bMenuTeach = true;  // the guide panels' buttons count too
    Resurrection* shown = destroy(true);
    ASSERT_NE(shown, nullptr);
    engine::Button* pause = hud->getm_pPause();
    ASSERT_NE(pause, nullptr);
    // Converts two opposite corners to world space, so the scaling of parent nodes is included.
    // The result fits nodes that are not rotated.
    auto onScreen = [](engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    const engine::Rect pauseRect = onScreen(pause);
    int buttons = 0;
    // Walks the prompt's whole tree with a stack of nodes still to visit. Visibility is not asked,
    // so buttons on hidden panels are compared as well.
    std::vector<engine::Node*> open{shown};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        for (engine::Node* child : node->getChildren()) open.push_back(child);
        if (!dynamic_cast<engine::Button*>(node)) continue;
        ++buttons;
        EXPECT_FALSE(onScreen(node).intersectsRect(pauseRect)) << node->getName();
    }
    // Makes sure the walk did find the buttons; with none found, the loop would pass without
    // comparing anything.
    EXPECT_EQ(buttons, 5);
    driver.tap(engine::Vec2(pauseRect.getMidX(), pauseRect.getMidY()));
    EXPECT_EQ(prompt(), shown);
    EXPECT_EQ(scene->getChildByName("FailGame"), nullptr);
}
