/*
 * Shows the sign-in cycle and carries out the day's claim. The shared state is in the profile:
 * m_nLandDays counts claims in the streak and m_bCanGetGift says whether one is open. The count is
 * not reset after seven, so its remainder by 7 picks the panel, mark and reward. init() refreshes
 * the profile and draws the panels once; a claim then changes the affected nodes itself, and
 * update() rewrites the two counters. Within a claim the order matters, since the visuals use the
 * count before it is raised and the reward uses it afterwards.
 */
#include "ui/LandingGift.h"

#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "ui/ScreenParts.h"
#include "profile/uiData.h"
#include "ui/uiTool.h"

namespace {

// A day's reward. kind: 0 coins, 1 diamonds, 2 the second bear's kind-2 fragments, 3 the first
// bear's vehicle 2 (20000 coins when owned).
struct DayReward {
    int kind;
    // For the vehicle this is the coin sum paid in its place when it is already owned.
    int amount;
};

constexpr int kRewardCoins = 0;
constexpr int kRewardDiamonds = 1;
constexpr int kRewardFragments = 2;
constexpr int kRewardVehicle = 3;
// By the day of the cycle, 1-7.
constexpr DayReward kDayRewards[] = {
    {kRewardCoins, 3000},      {kRewardDiamonds, 10}, {kRewardFragments, 10}, {kRewardCoins, 5000},
    {kRewardDiamonds, 20},     {kRewardFragments, 25}, {kRewardVehicle, 20000},
};
constexpr int kRewardVehicleIndex = 2;
constexpr int kFragmentKind = 2;

constexpr int kCaptionLingQu = 8;
const engine::Color3B kClaimedTint(200, 200, 200);
constexpr float kMarkScale = 3.f;
constexpr float kMarkSeconds = 0.3f;
constexpr float kPanelTintDelaySeconds = 0.3f;
constexpr const char* kClaimButton = "Node_1/ProjectNode_1/Button_9";
constexpr const char* kClaimedMark = "Node_1/btn_yilingqu_18";
constexpr const char* kGlow = "taiyangguang";
constexpr const char* kTickSound = "tick.mp3";

std::string panelName(int day) { return std::to_string(day); }
// Marks count from 0 while panels count from 1: the third day is panel "3" with mark "duigou_2".
std::string markName(int index) { return "duigou_" + std::to_string(index); }

}  // namespace

LandingGift* LandingGift::create() { return engine::createAutoreleased<LandingGift>(); }

bool LandingGift::init() {
    if (!BaseUI::init()) return false;
    setName("LandingGift");
    ScreenParts::addModalBackdrop(this, true);
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    // Has to come before LandAnimate(), which reads the claim flag and the streak once and is not
    // run again on this board.
    uiData::getInstance()->GetTime();
    ScreenParts::onButtonEnded(m_pRootNode, "top_title/Button_2", [this] { BackBtnEvent(); });
    if (engine::Button* b = ScreenParts::onButtonEnded(m_pRootNode, "Node_1/Button_2", [this] { ReceiveBtnEvent(); }))
        b->setScaleChildrenOnPress(true);
    ScreenParts::onButtonEnded(m_pRootNode, kClaimButton, [this] { VipReceiveBtnEvent(); });
    if (engine::Node* caption = engine::findChildByPath(m_pRootNode, "Node_1/ProjectNode_1")) {
        uiTool::getInstance()->SetShowButton(caption, kCaptionLingQu);
        uiTool::getInstance()->playTimeLineAni(caption, kButtonTimeline);
    }
    m_pDaysLabel = engine::findChildByPath(m_pRootNode, "top_title/AtlasLabel_3");
    m_pDaysLeftLabel = engine::findChildByPath(m_pRootNode, "top_title/AtlasLabel_4");
    ScreenParts::setShown(m_pRootNode, "all_tips_di_1", false);
    LandAnimate();
    ScreenParts::setShown(m_pRootNode, "Particle_1", false);
    scheduleUpdate();
    return true;
}

void LandingGift::update(float) { LandDaysShow(); }

// Resets the layout to an unclaimed board, then marks the claimed days on top. With a streak of 9,
// claimed is 2: panels "1" and "2" get the claimed face and marks "duigou_0" and "duigou_1"
// appear, and panel "3" is today's. A streak of 7 gives 0, so the next cycle starts with no panel
// marked.
void LandingGift::LandAnimate() {
    if (!m_pRootNode) return;
    uiData* profile = uiData::getInstance();
    const int claimed = profile->m_nLandDays % kCycleDays;
    engine::Node* glow = engine::findChildByPath(m_pRootNode, kGlow);
    if (glow) {
        uiTool::getInstance()->playTimeLineAni(glow, kGlowTimeline);
        glow->setVisible(false);
    }
    ScreenParts::setShown(m_pRootNode, "ProjectNode_4", false);
    for (int i = 0; i < kCycleDays; ++i) ScreenParts::setShown(m_pRootNode, markName(i), false);
    // Stops at day 6 because claimed is at most 6, so the marking loop below never turns panel
    // "7".
    for (int day = 1; day < kCycleDays; ++day) ScreenParts::setShown(m_pRootNode, panelName(day) + "/day2", false);
    for (int k = 0; k < claimed; ++k) {
        engine::Node* panel = engine::findChildByPath(m_pRootNode, panelName(k + 1));
        engine::Node* mark = engine::findChildByPath(m_pRootNode, markName(k));
        if (panel) panel->setColor(kClaimedTint);
        if (mark) {
            mark->setColor(kClaimedTint);
            mark->setVisible(true);
        }
        ScreenParts::setShown(m_pRootNode, panelName(k + 1) + "/day1", false);
        ScreenParts::setShown(m_pRootNode, panelName(k + 1) + "/day2", true);
    }
    if (profile->m_bCanGetGift) {
        // No glow on the seventh day: the panel shows its prize instead.
        engine::Node* today = engine::findChildByPath(m_pRootNode, panelName(claimed + 1));
        if (glow && today && claimed != kCycleDays - 1) {
            glow->setVisible(true);
            // Glow and panel are both children of the layout root, so the position can be copied
            // without converting coordinates.
            glow->setPosition(today->getPosition());
        }
        ScreenParts::setShown(m_pRootNode, kClaimButton, true);
        ScreenParts::setShown(m_pRootNode, kClaimedMark, false);
    } else {
        ScreenParts::setShown(m_pRootNode, kClaimButton, false);
        ScreenParts::setShown(m_pRootNode, kClaimedMark, true);
    }
    // Tests the whole streak, not its remainder: at 8 the first day of a new cycle is done, yet
    // panel "7" keeps its full-cycle picture until the streak starts again.
    const bool fullCycle = profile->m_nLandDays >= kCycleDays;
    ScreenParts::setShown(m_pRootNode, "7/ui_login_seven_2_1", fullCycle);
    ScreenParts::setShown(m_pRootNode, "7/ui_login_seven_1_26", !fullCycle);
}

// The first counter shows the whole streak, not the day within the cycle: a streak of 3 reads 3
// and 4, a streak of 9 reads 9 and 0.
void LandingGift::LandDaysShow() {
    const int streak = uiData::getInstance()->m_nLandDays;
    uiTool* tool = uiTool::getInstance();
    if (m_pDaysLabel) tool->ShowTextAtlas(m_pDaysLabel, streak);
    // Past the seventh claim there is none left to it, not a negative count.
    if (m_pDaysLeftLabel) tool->ShowTextAtlas(m_pDaysLeftLabel, std::max(0, kCycleDays - streak));
}

void LandingGift::VipReceiveBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    uiData* profile = uiData::getInstance();
    if (!profile->m_bCanGetGift) {
        // Claimed meanwhile on another board (two can be open at once): this one says so.
        ScreenParts::setShown(m_pRootNode, kClaimButton, false);
        ScreenParts::setShown(m_pRootNode, kClaimedMark, true);
        return;
    }
    engine::log("This is Normal Receive!");
    // Cleared before anything else, so a further claim during the second before the board closes,
    // here or on another board, ends at the check above.
    profile->m_bCanGetGift = false;
    // Taken before the count is raised, so it is the zero-based index of the day being claimed: a
    // streak of 9 gives 2, meaning mark "duigou_2" and panel "3".
    const int claimed = profile->m_nLandDays % kCycleDays;
    if (engine::Node* mark = engine::findChildByPath(m_pRootNode, markName(claimed))) {
        mark->setVisible(true);
        mark->setScale(kMarkScale);
        // The mark drops from three times its size to normal in 0.3 s, then takes the claimed tint
        // at once, and only then sets off the particle and sound.
        mark->runAction(engine::Sequence::create(
            engine::EaseSineIn::create(engine::ScaleTo::create(kMarkSeconds, 1.f)),
            engine::TintTo::create(0.f, kClaimedTint),
            engine::CallFunc::create([this, mark] { addCheckEffect(mark); })));
    }
    if (engine::Node* panel = engine::findChildByPath(m_pRootNode, panelName(claimed + 1))) {
        // The delay equals the mark's shrinking time, so panel and mark turn grey together.
        panel->runAction(engine::Sequence::create(engine::DelayTime::create(kPanelTintDelaySeconds),
                                                  engine::TintTo::create(0.f, kClaimedTint)));
        ScreenParts::setShown(panel, "day1", false);
        ScreenParts::setShown(panel, "day2", true);
    }
    ScreenParts::setShown(m_pRootNode, kGlow, false);
    ScreenParts::setShown(m_pRootNode, kClaimButton, false);
    ScreenParts::setShown(m_pRootNode, kClaimedMark, true);
    // The count and the claim date are set before the reward is granted: UpdeteGameData() picks
    // the reward from the raised count, and its save then includes both.
    ++profile->m_nLandDays;
    profile->SetGetGiftTime();
    UpdeteGameData(1);
    // One second leaves room for the 0.3 s mark animation and its effect to be seen.
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseDelaySeconds),
                                       engine::CallFunc::create([this] { removeFromParent(); })));
}

void LandingGift::addCheckEffect(engine::Node* mark) {
    engine::Node* parent = mark->getParent();
    if (!parent) return;
    if (engine::ParticleSystem* tick = engine::ParticleSystem::create(kTickParticle)) {
        // The mark's position is relative to its parent, so the particle must be added to that
        // same parent to land on it.
        tick->setPosition(mark->getPosition());
        parent->addChild(tick);
    }
    ScreenParts::playSound(kTickSound);
}

void LandingGift::UpdeteGameData(int multiplier) {
    uiData* profile = uiData::getInstance();
    const int day = profile->m_nLandDays % kCycleDays;  // 0 stands for day 7
    // A streak of 9 after the claim gives day 2, row 1 of the table: 10 diamonds. A streak of 14
    // gives 0, read as day 7, row 6: the vehicle.
    const DayReward& reward = kDayRewards[(day == 0 ? kCycleDays : day) - 1];
    switch (reward.kind) {
        case kRewardCoins: profile->alert_coins(reward.amount * multiplier, 0, 0, 0); break;
        case kRewardDiamonds: profile->alert_diamonds(reward.amount * multiplier, 0, 0, 0); break;
        case kRewardFragments: profile->SetFragment(Role_VB, kFragmentKind, reward.amount * multiplier); break;
        case kRewardVehicle:
            if (!profile->m_RoleInfo[kRewardVehicleIndex].m_bHave) {
                profile->m_RoleInfo[kRewardVehicleIndex].m_bHave = true;
                // This branch makes no currency or fragment call, so it saves the new vehicle, and
                // with it the raised streak, itself.
                profile->save();
            } else {
                profile->alert_coins(reward.amount * multiplier, 0, 0, 0);
            }
            break;
        default: break;
    }
}

void LandingGift::BackBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    removeFromParent();  // may release the board
}

void LandingGift::ReceiveBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    removeFromParent();  // may release the board
}
