/*
 * Runs the chapter map, a sideways scroller of chapter buttons with arrows, drifting clouds and
 * currency labels. init binds the nodes and jumps to the page of the newest unlocked chapter;
 * onEnter restarts the animations and refreshes stars and locks at each showing. The arrow buttons
 * set a target and a flag, and update then moves the container toward that target one step a
 * frame, deriving arrow visibility and background tilt from where it stands. The manager keeps the
 * map between showings, so whatever must be fresh belongs in onEnter or update.
 */
#include "ui/ChapterSelect.h"

#include <cmath>
#include <string>

#include "shell/GameWorld.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"
#include "ui/ScreenParts.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"
#include "ui/uiTool.h"

namespace {

constexpr int kShopCoinTab = 1;
constexpr int kChaptersAPage = 5;
constexpr int kMaxStars = 3;
constexpr float kScrollSeconds = 4.5f;
constexpr float kTiltDegrees = -16.f;  // the background at the last page
constexpr float kTipRise = 115.f;
constexpr float kTipSeconds = 0.5f;
constexpr float kCloudPause = 0.5f;

constexpr const char* kLeftArrow = "ProjectNode_1/Button_1";
constexpr const char* kRightArrow = "ProjectNode_1_0/Button_1";
constexpr const char* kMarker = "ProjectNode_6";
constexpr const char* kMarkerRing = "ProjectNode_6/ProjectNode_1";
constexpr const char* kArrowTimeline = "button_huangjiantou.csb";

struct Cloud {
    const char* path;
    float distance;  // points to the right
    float seconds;
};
// CloudMove pairs these with m_vCloudPlaces by index, so both must keep the same order and length.
constexpr Cloud kClouds[] = {
    {"yunceng/yunceng_middle_1", 1604.f, 20.f},
    {"yunceng/yunceng_up_2", 2040.f, 25.f},
    {"yunceng/yunceng_down_3", 1576.f, 40.f},
};

// The layout's names count from 1 while the button and star arrays count from 0: chapter n sits at
// index n - 1.
std::string chapterName(int n) { return "Button_" + std::to_string(n); }

}  // namespace

ChapterSelect* ChapterSelect::create() { return engine::createAutoreleased<ChapterSelect>(); }

// The node's own destructor stops the frame step; asking the scheduler here would make a new
// director when the map outlives the old one (the manager drops it after the director's end).
ChapterSelect::~ChapterSelect() { uiData::getInstance()->removeCallback(m_nCallbackId); }

engine::Node* ChapterSelect::find(const char* path) const { return engine::findChildByPath(m_pRootNode, path); }

engine::Button* ChapterSelect::getm_pChapterBtn(int index) const {
    return index >= 0 && index < kChapters ? m_pChapterBtn[index] : nullptr;
}

// Runs ahead of everything else in init, so getm_pChapterBtn gives null, not a stray pointer, if
// init stops early or a button is absent.
void ChapterSelect::initButton() {
    for (engine::Button*& button : m_pChapterBtn) button = nullptr;
}

bool ChapterSelect::init() {
    initButton();
    if (!BaseUI::init()) return false;
    setName("ChapterSelect");
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    ScreenParts::onButtonEnded(m_pRootNode, "exit", [this] { BackBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, kLeftArrow, [this] { LeftBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, kRightArrow, [this] { RightBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, "button/dh_xunbao/Button_3", [this] { TreasureHuntBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, "button/Button_10", [this] { GoTankPanelBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, "button/Button_36", [this] { GoPlanePanelBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, "button/Button_1", [this] { StartGameBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, "Panel_1/StrengthBtn", [this] { ShopBtn1Event(); });
    ScreenParts::onButtonEnded(m_pRootNode, "Panel_1/CoinBtn", [this] { ShopBtn2Event(); });
    initShowData();

    m_pScrollView = engine::findChildAs<engine::ScrollView>(m_pRootNode, "ScrollView_1");
    m_vScrollPercent = engine::Vec2(0.f, 100.f);
    // The map scrolls sideways only, so this both-direction scroll leaves it where it is.
    if (m_pScrollView) m_pScrollView->scrollToPercentBothDirection(m_vScrollPercent, kScrollSeconds, true);

    ScreenParts::setShown(m_pRootNode, "ShowStrength", false);
    m_pEnergyLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "Panel_1/AtlasLabel_1");
    m_pTeachFinger = find("teach_finger");
    // Needs m_pScrollView, set above, and must come before the unlocked chapter's button is looked
    // up below.
    GetChapterBtn();
    // Takes the resting places before any cloud has moved. A cloud absent from the layout still
    // gets an entry, which keeps the later indices in step with kClouds.
    for (const Cloud& cloud : kClouds) {
        engine::Node* layer = find(cloud.path);
        m_vCloudPlaces.push_back(layer ? layer->getPosition() : engine::Vec2());
    }

    const int unlocked = uiData::getInstance()->m_nUnLockChapter;
    // An unlock count outside 1 to kChapters places no marker and leaves the map unscrolled, and
    // it keeps the index below in range.
    if (unlocked >= 1 && unlocked <= kChapters) {
        engine::Button* current = m_pChapterBtn[unlocked - 1];
        engine::Node* marker = m_pScrollView ? m_pScrollView->getChildByName(kMarker) : nullptr;
        if (marker && current) marker->setPosition(current->getPosition());
        if (current) current->setHighlighted(true);
        // Integer division picks the page: chapters 1 to 5 give page 0, and chapter 7 gives (7 -
        // 1) / 5 = 1, so x is -kPageWidth. The container jumps there without a slide.
        m_fTargetX = static_cast<float>((unlocked - 1) / kChaptersAPage) * -kPageWidth;
        setContainerX(m_fTargetX);
    }

    // Called once here, then registered for later changes. It captures this, so the destructor has
    // to remove it by the id kept here.
    std::function<void()> listener = [this] { ChangeCoinsAndDiamond(); };
    listener();
    m_nCallbackId = uiData::getInstance()->addCallback(listener);
    return true;
}

void ChapterSelect::initShowData() {
    m_pCoinsLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "Panel_1/AtlasLabel_2");
    m_pDiamondLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "Panel_1/AtlasLabel_4");
    ChangeCoinsAndDiamond();
}

void ChapterSelect::ChangeCoinsAndDiamond() {
    if (m_pCoinsLabel) uiTool::getInstance()->ShowTextAtlas(m_pCoinsLabel, uiData::getInstance()->getCoins());
    if (m_pDiamondLabel) uiTool::getInstance()->ShowTextAtlas(m_pDiamondLabel, uiData::getInstance()->getDiamond());
}

void ChapterSelect::GetChapterBtn() {
    if (!m_pScrollView) return;
    for (int n = 1; n <= kChapters; ++n) {
        // A child that is absent or not a button is stored as null, and the other methods skip
        // that slot.
        auto* button = dynamic_cast<engine::Button*>(m_pScrollView->getChildByName(chapterName(n)));
        m_pChapterBtn[n - 1] = button;
        if (!button) {
            engine::log("ChapterSelect: no chapter button %s", chapterName(n).c_str());
            continue;
        }
        button->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::ENDED) ChapterBtnEvent(static_cast<engine::Node*>(sender));
        });
    }
}

void ChapterSelect::onEnter() {
    BaseUI::onEnter();
    ShowPanelAni();
    CloudMove();
    // Clears the target without moving the container, so the page set by init or left from the
    // last visit stays. The arrow handlers work out a new target from the real position.
    m_fTargetX = 0.f;
    m_bMoving = false;
    scheduleUpdate();
    ShowChapterInfo();
    GameWorld::shared()->do_AD_QX(advertPlace::kChapterSelect);
}

void ChapterSelect::ShowPanelAni() {
    uiTool* tool = uiTool::getInstance();
    if (m_pScrollView) tool->playTimeLineAni(engine::findChildByPath(m_pScrollView, kMarkerRing), "level_choose.csb");
    tool->playTimeLineAni(find("button/dh_xunbao"), "dh_button_xunbao.csb");
    tool->playTimeLineAni(find("ProjectNode_1_0"), kArrowTimeline);
    tool->playTimeLineAni(find("ProjectNode_1"), kArrowTimeline);
    tool->playTimeLineAni(m_pTeachFinger, "teach_shouzhi.csb");
}

void ChapterSelect::CloudMove() {
    if (m_pScrollView) uiTool::getInstance()->playTimeLineAni(m_pScrollView->getChildByName(kMarker), "level_choose2.csb");
    for (std::size_t i = 0; i < m_vCloudPlaces.size(); ++i) {
        engine::Node* layer = find(kClouds[i].path);
        if (!layer) continue;
        layer->stopAllActions();
        // The loop below uses relative moves, so it must start from the recorded place; a cloud
        // stopped halfway would otherwise repeat its drift from there, further right at each
        // showing.
        layer->setPosition(m_vCloudPlaces[i]);
        const engine::Vec2 away(kClouds[i].distance, 0.f);
        // Drift, pause, then a zero-second move back by the same distance: the first cloud travels
        // 1604 points in 20 seconds, waits half a second and jumps back to its start.
        layer->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(kClouds[i].seconds, away), engine::DelayTime::create(kCloudPause),
            engine::MoveBy::create(0.f, -away))));
    }
}

void ChapterSelect::ShowChapterInfo() {
    uiData* profile = uiData::getInstance();
    for (int i = 0; i < kChapters; ++i) {
        engine::Button* button = m_pChapterBtn[i];
        if (!button) continue;
        for (int k = 1; k <= kMaxStars; ++k)
            ScreenParts::setShown(button, "map_star_" + std::to_string(k), k <= profile->m_nChapterStar[i]);
        // i counts from 0, so with 3 chapters unlocked indices 0 to 2 stop here and their buttons
        // are left as they are. Later ones follow m_bChapterLock: when it is false they can be
        // pressed too.
        if (i < profile->m_nUnLockChapter) continue;
        const bool locked = profile->m_bChapterLock;
        button->setEnabled(!locked);
        button->setBright(!locked);
    }
}

float ChapterSelect::containerX() const {
    return m_pScrollView ? m_pScrollView->getInnerContainerPosition().x : 0.f;
}

void ChapterSelect::setContainerX(float x) {
    if (!m_pScrollView) return;
    m_pScrollView->setInnerContainerPosition(engine::Vec2(x, m_pScrollView->getInnerContainerPosition().y));
}

void ChapterSelect::update(float) {
    // Redrawn every frame, because the listener registered in init refreshes only coins and
    // diamonds.
    if (m_pEnergyLabel) uiTool::getInstance()->ShowTextAtlas(m_pEnergyLabel, uiData::getInstance()->getm_nCurEnergy());
    // Moves before the limits below are applied. A left press on the last page therefore steps off
    // kLastPageX first; applied earlier, the limit would reset the target and cancel the press.
    if (m_bMoving) {
        float x = containerX();
        if (m_fTargetX > x) {
            if (m_fTargetX - x > kStepPoints) {
                setContainerX(x + kStepPoints);
            } else {
                // One step or less remains: landing exactly on the target avoids overshooting it
                // and swinging back and forth.
                m_bMoving = false;
                setContainerX(m_fTargetX);
            }
        }
        // Read again because the block above may have moved the container. A rightward step stops
        // short of the target or lands on it, so this half does not undo it.
        x = containerX();
        if (m_fTargetX < x) {
            if (m_fTargetX - x < -kStepPoints) {
                setContainerX(x - kStepPoints);
            } else {
                m_bMoving = false;
                setContainerX(m_fTargetX);
            }
        }
    }
    const float x = containerX();
    // Pulls back a target beyond the ends. An arrow pressed half a page from the left end aims
    // half a page past it; once x reaches 0 the target becomes 0 as well.
    if (x >= 0.f) m_fTargetX = 0.f;
    ScreenParts::setShown(m_pRootNode, kLeftArrow, x < 0.f);
    if (x <= kLastPageX) m_fTargetX = kLastPageX;
    ScreenParts::setShown(m_pRootNode, kRightArrow, x > kLastPageX);
    // Tilts in proportion to the scroll: 0 degrees at x = 0, -8 halfway, -16 at kLastPageX.
    // Positions outside that range keep the last tilt.
    if (std::fabs(x) <= -kLastPageX && x <= 0.f)
        if (engine::Node* background = find("beijing/Panel_8"))
            background->setRotation(std::fabs(x) / -kLastPageX * kTiltDegrees);
}

void ChapterSelect::LeftBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    // Counts from where the container is now, not from the old target, so a press during a slide
    // aims one page from that point.
    m_fTargetX = containerX();
    if (m_fTargetX < 0.f) {
        m_bMoving = true;
        m_fTargetX += kPageWidth;
    } else {
        m_fTargetX = 0.f;
    }
}

void ChapterSelect::RightBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    m_fTargetX = containerX();
    // Mirror of the left arrow: x is negative and falls toward kLastPageX, so moving right
    // subtracts a page.
    if (m_fTargetX > kLastPageX) {
        m_bMoving = true;
        m_fTargetX -= kPageWidth;
    } else {
        m_fTargetX = kLastPageX;
    }
}

void ChapterSelect::ChapterBtnEvent(engine::Node* sender) {
    const std::string name = sender ? sender->getName() : std::string();
    engine::log("%s", name.c_str());
    for (int n = 1; n <= kChapters; ++n) {
        // Whole names are compared, so "Button_1" does not also match "Button_10". A null sender
        // has an empty name and opens nothing.
        if (name != chapterName(n)) continue;
        ScreenParts::playSound(ScreenParts::kBackSound);
        openBriefing(n);
        return;
    }
}

void ChapterSelect::openBriefing(int chapter) {
    // Stored before the page is shown, so code running while the briefing opens already sees this
    // chapter.
    uiData::getInstance()->m_nCurChapterId = chapter;
    if (m_pTeachFinger) m_pTeachFinger->setVisible(false);
    uiManager::getInstance()->ShowLayer(page::kStartGame);
}

void ChapterSelect::BackBtnEvent() { GameWorld::shared()->onKeyBackPressed(); }

void ChapterSelect::StartGameBtnEvent() {
    ScreenParts::playSound(ScreenParts::kClickSound);
    openBriefing(uiData::getInstance()->m_nUnLockChapter);
}

void ChapterSelect::TreasureHuntBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    if (m_pTeachFinger) m_pTeachFinger->setVisible(false);
    uiManager::getInstance()->ShowLayer(page::kTreasureHunt);
}

void ChapterSelect::ShopBtn1Event() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    // Below the maximum the purchase dialog opens; at the maximum a short tip appears on the map
    // instead.
    if (uiData::getInstance()->getm_nCurEnergy() != uiData::kMaxEnergy) {
        uiManager::getInstance()->ShowLayer(page::kAddStrength);
        return;
    }
    engine::Node* tip = find("ShowStrength");
    if (!tip) return;
    // The tip rises 115 points in half a second, hides, and only then moves back down, so its
    // return is not seen and the next run starts from the same height.
    tip->runAction(engine::Sequence::create(engine::Show::create(),
                                            engine::MoveBy::create(kTipSeconds, engine::Vec2(0.f, kTipRise)),
                                            engine::Hide::create(),
                                            engine::MoveBy::create(0.f, engine::Vec2(0.f, -kTipRise))));
}

void ChapterSelect::ShopBtn2Event() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    uiManager::getInstance()->CreateShop(kShopCoinTab);
}

void ChapterSelect::onBackKeyPressed() {
    uiData* profile = uiData::getInstance();
    // Both flags are set before ShowLayer, so they already hold when the role page is brought up.
    profile->m_bSelectRole = false;
    profile->m_bFromChapterSelect = false;
    uiManager::getInstance()->ShowLayer(page::kSelectRole);
    removeFromParentAndCleanup(true);  // the manager keeps the map
}

// Leaves for the same page as the back key, but with m_bFromChapterSelect true and the caller's
// choice in m_bSelectRole. Removal comes last, once the next page has been requested.
void ChapterSelect::goToHub(bool firstBear) {
    ScreenParts::playSound(ScreenParts::kBackSound);
    uiData* profile = uiData::getInstance();
    profile->m_bFromChapterSelect = true;
    profile->m_bSelectRole = firstBear;
    uiManager::getInstance()->ShowLayer(page::kSelectRole);
    removeFromParentAndCleanup(true);  // the manager keeps the map
}
