/*
 * Closes a won level: it rates the clear time, stores the vehicles' remaining hit points, draws
 * and credits the rewards, unlocks the next chapter and presents the result. All of this
 * bookkeeping happens inside init; the star animation that follows only displays it and holds back
 * the repair and upgrade buttons. The steps communicate through the profile, above all the current
 * chapter and current stars, so the rating has to come before anything that shows stars. The bear
 * picked for display is remembered and reused by the level label and by the repair and upgrade
 * handlers.
 */
#include "ui/Settlement.h"

#include <cstdlib>
#include <string>

#include "shell/GameWorld.h"
#include "shell/Tools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TimelineAction.h"
#include "profile/LevelRow.h"
#include "ui/ScreenParts.h"
#include "ui/VideoReward.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"
#include "ui/uiTool.h"

namespace {

constexpr int kCaptionUpgrade = 3;
constexpr int kLastChapter = 25;
constexpr int kVehicles = 5;
constexpr int kRollRange = 100;  // the diamond roll: 0-99
constexpr float kStarStartScale = 3.f;
constexpr const char* kStarSounds[] = {"star1.mp3", "star2.mp3", "star3.mp3"};
constexpr const char* kStarParticle = "particle/success.plist";
constexpr const char* kCoinIcon = "UI/tornvale/ui_denglu/ui_pic_gold0.png";
constexpr const char* kDiamondIcon = "UI/tornvale/ui_denglu/ui_pic_diamond0.png";
constexpr const char* kDiamondGroup = "ui_get_di1_3";
// The goal lines' number labels, by goal kind (none for 1, 2 and 5).
constexpr const char* kGoalLabels[LevelRow::kGoalKinds + 1] = {
    nullptr, nullptr, nullptr, "AtlasLabel_64", "AtlasLabel_63", nullptr, "AtlasLabel_65",
};

// r % (max - min) + min, from min to max - 1. A row whose max is not above its min has no range
// (the modulo would divide by zero): the draw gives min; the number is still drawn, so the
// later draws keep their place in the sequence.
int drawIn(long r, int min, int max) {
    if (max <= min) return min;
    // With r 17, min 5 and max 8: 17 % 3 is 2, plus 5 gives 7. lrand48 never returns a negative
    // number, so the result cannot fall below min.
    return static_cast<int>(r % (static_cast<long>(max) - min) + min);
}

// A label that is not in the layout is skipped silently, so a reward is still credited when its
// text cannot be shown.
void setText(engine::Node* root, const std::string& path, const std::string& text) {
    if (auto* label = engine::findChildAs<engine::TextAtlas>(root, path)) label->setString(text);
}

// With scaled false the sprite keeps the scale it has in the layout; with true it is reset to 1.
void setIcon(engine::Node* root, const std::string& path, const char* file, bool scaled) {
    if (auto* icon = engine::findChildAs<engine::Sprite>(root, path)) {
        icon->setTexture(file);
        if (scaled) icon->setScale(1.f);
    }
}


// Vehicles count from 0 and nodes from 1: the first bear's vehicle 0 is "Role_1", the second
// bear's vehicle 4 is "Pet_5".
std::string vehicleNode(RoleType bear, int vehicle) {
    return (bear == Role_QN ? "Role_" : "Pet_") + std::to_string(vehicle + 1);
}

}  // namespace

Settlement* Settlement::create(int clearSeconds, float heroHp, float wingmanHp, int levelCoins) {
    return engine::createAutoreleased<Settlement>(clearSeconds, heroHp, wingmanHp, levelCoins);
}

// The node's own destructor stops the frame step.
Settlement::~Settlement() = default;

// The order matters: the stars are rated before SetShowStars reads them, the level coins are
// stored before ChapterAward adds them, and the buttons are bound before SetShowRepairOrUpGrade
// chooses between them.
bool Settlement::init(int clearSeconds, float heroHp, float wingmanHp, int levelCoins) {
    if (!BaseUI::init()) return false;
    setName("Settlement");
    SetStarsNum(clearSeconds);
    m_nLevelCoins = levelCoins;
    ScreenParts::addModalBackdrop(this, true);
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    // Seeds the generator before ShowChapterInfomation, whose ChapterAward takes its three draws
    // from it.
    srand48(static_cast<long>(engine::Clock::now().seconds));

    if (engine::Button* next = ScreenParts::onButtonEnded(m_pRootNode, "button/Button_2_0", [this] { NextChapterBtnEvent(); }))
        next->setScaleChildrenOnPress(true);
    m_pRepairBtn = ScreenParts::onButtonEnded(m_pRootNode, "button/Button_2", [this] { RepairBtnEvent(); });
    m_pUpgradeBtn = ScreenParts::onButtonEnded(m_pRootNode, "button/ProjectNode_2/Button_9", [this] { UpGradeBtnEvent(); });
    if (engine::Node* holder = engine::findChildByPath(m_pRootNode, "button/ProjectNode_2")) {
        uiTool::getInstance()->SetShowButton(holder, kCaptionUpgrade);
        uiTool::getInstance()->playTimeLineAni(holder, "dh_green_button.csb");
    }
    // Both groups stay hidden until the delayed action started in SetShowStars shows them
    // together.
    ScreenParts::setShown(m_pRootNode, "wenzi", false);
    ScreenParts::setShown(m_pRootNode, "caidai", false);

    UpdataGameData(heroHp, wingmanHp, levelCoins);
    setHideRole();
    setShowRole();
    ShowChapterInfomation();
    SetShowStars();

    if (m_pRootNode) uiTool::getInstance()->RolePlayAni(m_pRootNode, kLayout);
    engine::Button* video = ScreenParts::onButtonEnded(m_pRootNode, "ProjectNode_1/Button_1", [this] { OnADPressed(); });
    uiTool::getInstance()->playTimeLineAni(video, "btn_freeD.csb");
    // Repair and upgrade wait for the last star to land; the next and video buttons are not
    // locked.
    setButtonsTouchable(false);

    setUnlockChapter();
    scheduleUpdate();
    setDeathLog(clearSeconds, levelCoins);
    GameWorld::shared()->do_AD_QX(advertPlace::kLevelEnd);
    return true;
}

// Both limits are inclusive upper bounds in seconds. With Stars_Three 60 and Stars_Two 90, a clear
// in 60 s gives 3 stars, 61 s gives 2 and 91 s gives 1; a finished level never rates 0.
void Settlement::SetStarsNum(int clearSeconds) {
    uiData* profile = uiData::getInstance();
    const LevelRow row(profile->m_nCurChapterId);
    if (clearSeconds <= row.number("Stars_Three"))
        profile->m_nCurStars = 3;
    else if (clearSeconds <= row.number("Stars_Two"))
        profile->m_nCurStars = 2;
    else
        profile->m_nCurStars = 1;
    const int chapter = profile->m_nCurChapterId;
    // Chapters count from 1, the star array from 0. Outside that range only the best result is
    // skipped; the current stars are already set for the display.
    if (chapter < 1 || chapter > uiData::kChapterCount) return;
    int& best = profile->m_nChapterStar[chapter - 1];
    // The best result only rises: a chapter held at 3 stars keeps them after a replay that earns
    // 1.
    if (best < profile->m_nCurStars) best = profile->m_nCurStars;
}

// The casts cut off the fraction, so 87.9 is stored as 87. SetStarsNum has run by now, so the star
// result is already in the profile when it is saved.
void Settlement::UpdataGameData(float heroHp, float wingmanHp, int) {
    uiData* profile = uiData::getInstance();
    ScreenParts::currentVehicle(Role_QN).m_nHp = static_cast<int>(heroHp);
    ScreenParts::currentVehicle(Role_VB).m_nHp = static_cast<int>(wingmanHp);
    profile->save();
}

// Must run before setShowRole, which makes a single model visible again. Hidden models get their
// timeline started as well, so the one shown later is already animating. The loop over the bears
// needs Role_QN and Role_VB to be consecutive values in that order.
void Settlement::setHideRole() {
    for (int bear = Role_QN; bear <= Role_VB; ++bear)
        for (int v = 0; v < kVehicles; ++v) {
            engine::Node* node = engine::findChildByPath(m_pRootNode, vehicleNode(RoleType(bear), v));
            if (!node) continue;
            node->setVisible(false);
            uiTool::getInstance()->playTimeLineAni(engine::findChildByPath(node, "ProjectNode"),
                                                   ScreenParts::modelTimeline(RoleType(bear), v));
        }
}

void Settlement::setShowRole() {
    uiData* profile = uiData::getInstance();
    engine::log("This is curChapterID %d", profile->m_nCurChapterId);
    // The chapter decides which bear is shown. The choice is kept in a member because update and
    // both vehicle handlers must refer to the same bear as the model on screen.
    m_eShownRole = ScreenParts::bearShownAfterLevel(profile->m_nCurChapterId);
    const int vehicle = m_eShownRole == Role_QN ? profile->m_nCurRoleIndex : profile->m_nCurPetIndex;
    if (engine::Node* node = engine::findChildByPath(m_pRootNode, vehicleNode(m_eShownRole, vehicle))) {
        node->setVisible(true);
        m_pLevelLabel = engine::findChildAs<engine::TextAtlas>(node, "AtlasLabel");
    }
    if (m_pLevelLabel) m_pLevelLabel->setString(Tools::stringWithFormat("%d / 20", ScreenParts::currentVehicle(m_eShownRole).m_nLevel));
    SetShowRepairOrUpGrade(m_eShownRole, vehicle);
}

// Exactly one of the two buttons is visible: repair at the maximum level, upgrade below it. An
// index outside 0-4 leaves both as the layout has them, and keeps the record arrays from being
// read out of bounds.
void Settlement::SetShowRepairOrUpGrade(RoleType bear, int vehicle) {
    if (vehicle < 0 || vehicle >= kVehicles) return;
    uiData* profile = uiData::getInstance();
    const RoleData& record = bear == Role_QN ? profile->m_RoleInfo[vehicle] : profile->m_PetInfo[vehicle];
    const bool top = record.m_nLevel >= uiData::kMaxLevel;
    if (m_pRepairBtn) m_pRepairBtn->setVisible(top);
    if (m_pUpgradeBtn) m_pUpgradeBtn->setVisible(!top);
}

void Settlement::ShowChapterInfomation() {
    const LevelRow row(uiData::getInstance()->m_nCurChapterId);
    ChapterAward(row);
    // Hides every goal line first, so that at most the one of this chapter's kind appears.
    for (int k = 1; k <= LevelRow::kGoalKinds; ++k) ScreenParts::setShown(m_pRootNode, "wenzi/Sprite_" + std::to_string(k), false);
    const int kind = row.goalKind();
    if (kind == LevelRow::kGoalNone) return;
    const std::string line = "wenzi/Sprite_" + std::to_string(kind);
    ScreenParts::setShown(m_pRootNode, line, true);
    // For kind 3 the path becomes "wenzi/Sprite_3/AtlasLabel_64". Kinds with a null entry have a
    // line without a number, so there is nothing to fill in.
    if (kGoalLabels[kind]) setText(m_pRootNode, line + "/" + kGoalLabels[kind], row.goalText());
}

// All three numbers are drawn up front, in a fixed order, so whether one reward applies never
// shifts the draw of another. This credits the profile as well as filling the labels, so a second
// call would pay the rewards again.
void Settlement::ChapterAward(const LevelRow& row) {
    uiData* profile = uiData::getInstance();
    const long r1 = lrand48();
    const long r2 = lrand48();
    const long r3 = lrand48();
    if (row.text("Diamonds") == "0") ScreenParts::setShown(m_pRootNode, kDiamondGroup, false);

    const int fragments = drawIn(r1, row.number("Min_Debris"), row.number("Max_Debris"));
    setText(m_pRootNode, "ui_get_di1_1/ui_get_di1_1_4/AtlasLabel_1_2", Tools::stringWithFormat("%d", fragments));

    // Three parts add up. With r2 250, a range of 100 to 200, BaseCoins 50 and 30 coins from the
    // level: 250 % 100 + 100 is 150, and the total is 230.
    const int coins = drawIn(r2, row.number("Min_Range"), row.number("Max_Range")) + row.number("BaseCoins") + m_nLevelCoins;
    setText(m_pRootNode, "ui_get_di1_2/ui_get_di1_2_12/AtlasLabel_2_4", Tools::stringWithFormat("%d", coins));
    profile->alert_coins(coins, 0, 0, 0);

    if (r3 % kRollRange <= row.number("Percent")) {
        const int diamonds = row.number("Diamonds");
        setText(m_pRootNode, "ui_get_di1_3/ui_get_di1_3_20/AtlasLabel_3_6", Tools::stringWithFormat("%d", diamonds));
        profile->alert_diamonds(diamonds, 0, 0, 0);
    } else {
        ScreenParts::setShown(m_pRootNode, kDiamondGroup, false);
    }

    // Fragments are credited to the bear and kind named by the row; when the row has none, the
    // icon stays as it is and nothing is credited.
    if (const LevelRow::Debris* debris = row.debris()) {
        setIcon(m_pRootNode, "ui_get_di1_1/ui_get_di1_1_4/sprite_3", debris->icon, false);
        profile->SetFragment(debris->bear, debris->kind, fragments);
    }
    setIcon(m_pRootNode, "ui_get_di1_2/ui_get_di1_2_12/sprite_11", kCoinIcon, true);
    setIcon(m_pRootNode, "ui_get_di1_3/ui_get_di1_3_20/sprite_19", kDiamondIcon, true);
    // These are the same two limits SetStarsNum compared the clear time with.
    setText(m_pRootNode, "wenzi/Sprite_469/AtlasLabel_43", Tools::stringWithFormat("%d", row.number("Stars_Two")));
    setText(m_pRootNode, "wenzi/Sprite_470/AtlasLabel_44", Tools::stringWithFormat("%d", row.number("Stars_Three")));
}

// Star j appears after j steps, shrinks to normal size during the next step and lands one step
// later, at j + 2 steps. With three stars the landings come at 3, 4 and 5 steps, and the last one
// releases the buttons.
void Settlement::SetShowStars() {
    for (int n = 1; n <= uiData::kMaxStars; ++n) {
        ScreenParts::setShown(m_pRootNode, "top/star_" + std::to_string(n), false);
        ScreenParts::setShown(m_pRootNode, "wenzi/ui_login_ylq_" + std::to_string(n), false);
    }
    const int stars = uiData::getInstance()->m_nCurStars;
    for (int j = 1; j <= stars && j <= uiData::kMaxStars; ++j) {
        engine::Node* star = engine::findChildByPath(m_pRootNode, "top/star_" + std::to_string(j));
        // Shown at once, yet it becomes visible only with its parent "wenzi", which is still
        // hidden.
        ScreenParts::setShown(m_pRootNode, "wenzi/ui_login_ylq_" + std::to_string(j), true);
        if (!star) {
            if (j == stars) setButtonsTouchable(true);
            continue;
        }
        // Enlarged while still hidden, so the star is already at its starting size when the
        // callback shows it.
        star->setScale(kStarStartScale);
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(j * kStarStepSeconds),
            engine::CallFuncN::create([j](engine::Node* n) {
                n->setVisible(true);
                // j starts at 1, hence the offset; the sound table has three entries, so kMaxStars
                // must not exceed 3 without extending it.
                ScreenParts::playSound(kStarSounds[j - 1]);
            }),
            engine::EaseSineIn::create(engine::ScaleTo::create(kStarStepSeconds, 1.f)),
            engine::DelayTime::create(kStarStepSeconds), engine::CallFunc::create([this, j] { landStar(j); })));
    }
    // The delay runs on "wenzi" itself, so without that node "caidai" stays hidden too.
    if (engine::Node* goal = engine::findChildByPath(m_pRootNode, "wenzi"))
        goal->runAction(engine::Sequence::create(engine::DelayTime::create(kGoalDelaySeconds), engine::CallFunc::create([this] {
            ScreenParts::setShown(m_pRootNode, "wenzi", true);
            ScreenParts::setShown(m_pRootNode, "caidai", true);
        })));
}

void Settlement::landStar(int j) {
    engine::Node* star = engine::findChildByPath(m_pRootNode, "top/star_" + std::to_string(j));
    if (star && star->getParent())
        if (engine::ParticleSystem* burst = engine::ParticleSystem::create(kStarParticle)) {
            // The burst becomes a sibling of the star, so the star's position can be used
            // unconverted. Order -1 places it behind siblings of order 0 and above.
            burst->setPosition(star->getPosition());
            star->getParent()->addChild(burst, -1);
        }
    // Only the last earned star releases the buttons: with 2 stars, landStar(1) just adds its
    // burst and landStar(2) does both. The current stars must therefore not change while the
    // animation runs.
    if (j == uiData::getInstance()->m_nCurStars) setButtonsTouchable(true);
}

void Settlement::setButtonsTouchable(bool touchable) {
    if (m_pRepairBtn) m_pRepairBtn->setTouchEnabled(touchable);
    if (m_pUpgradeBtn) m_pUpgradeBtn->setTouchEnabled(touchable);
}

// Progress never moves back. Clearing chapter 7 while 7 is the highest unlocked opens 8, replaying
// chapter 3 after that changes nothing, and clearing 24 opens 25, beyond which there is nothing to
// open.
void Settlement::setUnlockChapter() {
    uiData* profile = uiData::getInstance();
    const int chapter = profile->m_nCurChapterId;
    if (chapter == kLastChapter) {
        // Saved at once: left to the next save, a run that ends here would lose it.
        profile->m_nUnLockChapter = kLastChapter;
        profile->save();
    } else if (chapter >= profile->m_nUnLockChapter && chapter < kLastChapter) {
        profile->m_nUnLockChapter = chapter + 1;
        profile->save();
    }
}

// sendDeathLog takes the coins first and the seconds second, the reverse of this method. Both are
// int, so the compiler would not notice a mix-up.
void Settlement::setDeathLog(int clearSeconds, int levelCoins) { ScreenParts::sendDeathLog(levelCoins, clearSeconds, 1); }

void Settlement::update(float) {
    // Reads the level again every frame, so a change made while this screen is up appears without
    // any notification.
    if (m_pLevelLabel) m_pLevelLabel->setString(Tools::stringWithFormat("%d / 20", ScreenParts::currentVehicle(m_eShownRole).m_nLevel));
}

void Settlement::NextChapterBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    GameWorld::shared()->replaceToBigLevelUI();
}

void Settlement::RepairBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    uiData* profile = uiData::getInstance();
    // The index is read at the moment of the press and belongs to the same bear as the model
    // shown.
    uiManager::getInstance()->CreateRepair(m_eShownRole,
                                           m_eShownRole == Role_QN ? profile->m_nCurRoleIndex : profile->m_nCurPetIndex);
}

void Settlement::UpGradeBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    // The empty callback is enough here because update refreshes the level label by itself.
    uiManager::getInstance()->CreateChapterUpgrade(false, m_eShownRole, std::function<void()>());
}

void Settlement::OnADPressed() { VideoReward::askDiamondVideo(videoPlace::kSettlement); }

// Works even before the stars have landed. Leaving early costs nothing, since init has already
// credited the rewards and unlocked the chapter.
void Settlement::onBackKeyPressed() { GameWorld::shared()->replaceToBigLevelUI(); }
