/*
 * Builds the title screen and drives it with two chains of timed actions that init starts: one on
 * the layout root plays the entrance and then the title text with the loops, the other on the
 * screen itself makes the sign-in check. Which node plays which timeline stands in constant
 * tables, and one helper starts each row. The button handlers pass control to the screen manager
 * or the game world. The flags they set live in the shared profile, where other screens can read
 * them.
 */
#include "ui/MainCover.h"

#include "shell/GameWorld.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TimelineAction.h"
#include "ui/LandingGift.h"
#include "ui/ScreenParts.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

namespace {

constexpr const char* kLogoSound = "logo.mp3";
// The entrance of the pieces that are played over frames rather than by animation name.
constexpr int kEntranceLastFrame = 30;

// Animation plays a named clip of the timeline, Frames plays from frame 0 to kEntranceLastFrame,
// and Once starts at frame 0 with no last frame given.
enum class Play { Animation, Frames, Once };

struct TitleAnimation {
    const char* node;
    const char* file;
    Play play;
    const char* animation;  // for Play::Animation
    bool loop;
};

// Rows played by Frames carry a null name because run does not read it for them. "laoshu" and
// "yumi" have no row in kLoops, so this single pass is all they play.
constexpr TitleAnimation kEntrance[] = {
    {"tuolaji", "dh_tuolaji.csb", Play::Animation, "animation0", false},
    {"mossel", "dh_mossel.csb", Play::Animation, "animation0", false},
    {"laoshu", "dh_xiaolaoshu.csb", Play::Frames, nullptr, false},
    {"xiaoniao", "dh_xiaoniao.csb", Play::Animation, "animation0", false},
    {"yumi", "dh_yumi.csb", Play::Frames, nullptr, false},
};

// After the title text and the logo sound.
constexpr TitleAnimation kLoops[] = {
    {"tuolaji", "dh_tuolaji.csb", Play::Animation, "animation1", true},
    {"mossel", "dh_mossel.csb", Play::Animation, "animation1", true},
    {"xiaoniao", "dh_xiaoniao.csb", Play::Animation, "animation1", true},
};

constexpr TitleAnimation kWord = {"ziti", "dh_ziti.csb", Play::Once, nullptr, false};

// Starts one table row: the timeline is loaded anew from its file, given its range, and only then
// run on the node as an action. A missing node or timeline ends just this row, so the other pieces
// still play.
void run(engine::Node* root, const TitleAnimation& a) {
    engine::Node* node = engine::findChildByPath(root, a.node);
    if (!node) return;
    engine::TimelineAction* timeline = engine::LayoutReader::createTimeline(a.file);
    if (!timeline) return;
    switch (a.play) {
        case Play::Animation: timeline->play(a.animation, a.loop); break;
        case Play::Frames: timeline->play(0, kEntranceLastFrame, a.loop); break;
        case Play::Once: timeline->play(0, a.loop); break;
    }
    node->runAction(timeline);
}

}  // namespace

MainCover* MainCover::create() { return engine::createAutoreleased<MainCover>(); }

MainCover::~MainCover() = default;

void MainCover::onEnter() {
    BaseUI::onEnter();
    uiData* profile = uiData::getInstance();
    // The setter is called only while the flag is still clear, so later entries skip it.
    if (!profile->getm_bHasGetUID()) profile->setm_bHasGetUID(true);
}

bool MainCover::init() {
    if (!BaseUI::init()) return false;
    setName("MainCover");
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    // Without the layout there is nothing to bind or animate: the screen counts as built but stays
    // empty, and neither action chain starts, so the sign-in check is not made either.
    if (!m_pRootNode) return true;
    ScreenParts::setShown(m_pRootNode, "Panel_1", true);
    ScreenParts::onButtonEnded(m_pRootNode, "Button_8", [this] { StartBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, "Button_10", [this] { SettingBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, "Button_4", [this] { LandingGiftBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, "Button_2", [this] { onExitPressed(); });
    ScreenParts::onButtonEnded(m_pRootNode, "Button_6", [this] { OnMailPressed(); });
    ScreenParts::onButtonEnded(m_pRootNode, "Button_5", [this] { OnActivityPressed(); });
    ScreenParts::onButtonEnded(m_pRootNode, "Button_9", [this] { OnRequestPressed(); });
    auto* lock = engine::findChildAs<engine::CheckBox>(m_pRootNode, "UnLockAllChapterBtn");
    if (lock) {
        lock->addEventListener([this](engine::Ref* sender, engine::CheckBox::EventType type) {
            UnLockAllChapterBtnEvent(sender, type == engine::CheckBox::EventType::SELECTED);
        });
        lock->setVisible(false);
    }
    ScreenParts::setShown(m_pRootNode, "UnlockChapterSprite", false);
    // The entrance is the first step of the chain instead of a direct call, so it begins when the
    // root's actions run, not during init. The title text follows after the fixed delay, whether
    // or not the entrance has finished.
    m_pRootNode->runAction(engine::Sequence::create(engine::CallFunc::create([this] { BackAnimateBegin(); }),
                                                    engine::DelayTime::create(kWordDelaySeconds),
                                                    engine::CallFunc::create([this] { WordPlay(); })));
    // Runs beside the chain above, not after it: the 3 s count from the same start, which is 2.5 s
    // after the title text.
    runAction(engine::Sequence::create(engine::DelayTime::create(kLandGiftDelaySeconds),
                                       engine::CallFunc::create([this] { ShowLandGift(); })));
    // The listener only copies the box into the profile, so the stored lock has to be loaded into
    // the box here.
    if (lock) lock->setSelected(uiData::getInstance()->m_bChapterLock);
    return true;
}

void MainCover::onBackKeyPressed() { GameWorld::ExitGame(); }

void MainCover::StartBtnEvent() {
    ScreenParts::playSound(ScreenParts::kClickSound);
    // Set before the page opens, so the hub already finds the flag when it is shown.
    uiData::getInstance()->m_bSelectRole = true;
    uiManager::getInstance()->ShowLayer(page::kSelectRole);
    // Kept last: the removal may release the screen, so no member may be touched after it.
    removeFromParent();
}

void MainCover::SettingBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    uiManager::getInstance()->ShowLayer(page::kSetting);
}

void MainCover::LandingGiftBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    uiManager::getInstance()->ShowLayer(page::kLandingGift);
}

void MainCover::onExitPressed() { GameWorld::ExitGame(); }

void MainCover::UnLockAllChapterBtnEvent(engine::Ref*, bool selected) { uiData::getInstance()->m_bChapterLock = selected; }

void MainCover::BackAnimateBegin() {
    for (const TitleAnimation& a : kEntrance) run(m_pRootNode, a);
}

// The text, the sound and the loops all start in the same call; the loops do not wait for the text
// to end. They repeat until the actions of their nodes are stopped.
void MainCover::WordPlay() {
    run(m_pRootNode, kWord);
    ScreenParts::playSound(kLogoSound);
    for (const TitleAnimation& a : kLoops) run(m_pRootNode, a);
}

void MainCover::ShowLandGift() {
    uiData* profile = uiData::getInstance();
    const bool claimable = profile->GetTime();
    if (!claimable || !profile->m_bAutoShowLandGift) return;
    // Cleared before the search below, so a board opened by hand also uses up the automatic
    // showing.
    profile->m_bAutoShowLandGift = false;
    // A board the player opened by hand is up: a second one would have to be closed twice.
    for (BaseUI* screen : uiManager::getInstance()->getm_Layer_In_Show())
        if (dynamic_cast<LandingGift*>(screen)) return;
    uiManager::getInstance()->ShowLayer(page::kLandingGift);
    // Only the automatic opening hides the panel; LandingGiftBtnEvent leaves it as it is.
    ScreenParts::setShown(m_pRootNode, "Panel_1", false);
}
