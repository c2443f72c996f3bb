/*
 * Presents a rewarded video as the way to get one currency, chosen by a type fixed at creation.
 * That type selects the visible reward panel, the reward asked of VideoReward and the prompt shown
 * on refusal. Confirming leaves closing to the video's outcome, while declining opens the prompt
 * and removes the offer at once.
 */
#include "ui/UIForceAD.h"

#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/EventListenerTouchOneByOne.h"
#include "engine/ui/ChildLookup.h"
#include "ui/ScreenParts.h"
#include "ui/VideoReward.h"
#include "ui/uiManager.h"
#include "ui/uiTool.h"

UIForceAD* UIForceAD::create(int type) { return engine::createAutoreleased<UIForceAD>(type); }

bool UIForceAD::init(int type) {
    if (!BaseUI::init()) return false;
    setName("UIForceAD");
    m_nType = type;
    engine::Node* root = ScreenParts::addLayout(this, kLayout);
    m_pCoinPanel = engine::findChildByPath(root, "Panel_1/videoBox_jb_bg_3");
    m_pDiamondPanel = engine::findChildByPath(root, "Panel_1/videoBox_zs_bg_4");
    // The two tests are complementary, so one panel shows and the other hides whatever the type.
    if (m_pCoinPanel) m_pCoinPanel->setVisible(m_nType == offer::kCoins);
    if (m_pDiamondPanel) m_pDiamondPanel->setVisible(m_nType != offer::kCoins);
    if (root) uiTool::RolePlayAni(root, kLayout);
    ScreenParts::onButtonEnded(root, "Panel_1/Button2/Button_1", [this] { OnConfirmPressed(); });
    ScreenParts::onButtonEnded(root, "Panel_1/videoBox_jump_6", [this] { OnCancelPressed(); });
    if (engine::Node* videoButton = engine::findChildByPath(root, "Panel_1/Button2"))
        uiTool::playTimeLineAni(videoButton, kVideoButtonTimeline);

    // Heard after the offer's own buttons (children come first) and before anything beneath.
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, which swallowing then keeps from later listeners; both are
    // needed to block what lies beneath.
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    swallow->setSwallowTouches(true);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, this);
    return true;
}

void UIForceAD::OnConfirmPressed() { VideoReward::askRewardedVideo(this, videoPlace::kForcedOffer, m_nType != offer::kCoins); }

void UIForceAD::OnCancelPressed() {
    // The type is read here, before the removal that may destroy the offer.
    uiManager::getInstance()->ShowLayer(page::kShowCastView, m_nType == offer::kCoins ? prompt::kCoinOfferDeclined : prompt::kDiamondOfferDeclined);
    removeFromParent();  // may release the offer
}
