/*
 * Shows a prompt whose picture, button pair and video reward all follow from one type number. init
 * stores the type, gives each button its tag and hides it, then ShowCastInfomation reveals the
 * pair that fits. A press comes back through one shared handler, which looks only at the tag: it
 * either removes the prompt or asks for a video in the currency that the type calls for.
 */
#include "ui/ShowCastView.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "ui/ScreenParts.h"
#include "ui/VideoReward.h"

namespace {

// The buttons under "Node_1" and the tags their handler dispatches on.
struct PromptButton {
    const char* name;
    // Must equal one of the cases in OnBtnPressed; a button with another tag would be shown but do
    // nothing.
    int tag;
};

constexpr int kTagVideoShort = 0;  // place -4
constexpr int kTagCloseShort = 1;
constexpr int kTagCloseOffer = 2;
constexpr int kTagVideoOffer = 4;  // place -5
constexpr PromptButton kButtons[] = {
    {"Button_4", kTagVideoShort},
    {"Button_5", kTagCloseShort},
    {"Button_1", kTagCloseOffer},
    {"Button_2", kTagVideoOffer},
};
constexpr int kTypeCount = 4;  // the pictures "Image_0" to "Image_3"

bool isOfferType(int type) { return type == prompt::kCoinOfferDeclined || type == prompt::kDiamondOfferDeclined; }
// Independent of isOfferType: type 1 pays diamonds without being an offer, type 2 is an offer that
// pays coins.
bool paysDiamonds(int type) { return type == prompt::kDiamondsShort || type == prompt::kDiamondOfferDeclined; }

}  // namespace

ShowCastView* ShowCastView::create(int type, std::function<void()> callback) {
    return engine::createAutoreleased<ShowCastView>(type, std::move(callback));
}

bool ShowCastView::init(int type, std::function<void()> callback) {
    if (!BaseUI::init()) return false;
    setName("ShowCastView");
    m_nType = type;
    m_tCallback = std::move(callback);
    ScreenParts::addModalBackdrop(this, true);
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    for (const PromptButton& b : kButtons) {
        auto* button = engine::findChildAs<engine::Button>(m_pRootNode, std::string("Node_1/") + b.name);
        if (!button) continue;
        button->setTag(b.tag);
        button->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType event) {
            OnBtnPressed(sender, event);
        });
        button->setVisible(false);
    }
    // Needs the type and the layout set above, and has to follow the loop, which leaves every
    // button it found hidden.
    ShowCastInfomation();
    return true;
}

void ShowCastView::ShowCastInfomation() {
    // Type 3 shows "Image_3" alone; a type outside 0 to 3 matches no picture, so all four are
    // hidden.
    for (int i = 0; i < kTypeCount; ++i)
        ScreenParts::setShown(m_pRootNode, "wenzi/Image_" + std::to_string(i), i == m_nType);
    const bool offer = isOfferType(m_nType);
    ScreenParts::setShown(m_pRootNode, "Node_1/Button_1", offer);
    ScreenParts::setShown(m_pRootNode, "Node_1/Button_2", offer);
    ScreenParts::setShown(m_pRootNode, "Node_1/Button_4", !offer);
    ScreenParts::setShown(m_pRootNode, "Node_1/Button_5", !offer);
}

void ShowCastView::OnBtnPressed(engine::Ref* sender, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    switch (node->getTag()) {
        case kTagCloseShort:
        case kTagCloseOffer:
            removeFromParent();  // may release the prompt
            return;
        case kTagVideoShort:
            // The type is read at the press, so a later setm_nType changes the reward at once, but
            // the picture only when ShowCastInfomation runs again.
            VideoReward::askRewardedVideo(this, videoPlace::kShortOfCurrency, paysDiamonds(m_nType));
            return;
        case kTagVideoOffer:
            VideoReward::askRewardedVideo(this, videoPlace::kForcedOffer, paysDiamonds(m_nType));
            return;
        default:
            return;
    }
}
