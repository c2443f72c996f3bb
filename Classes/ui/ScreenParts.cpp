#include "ui/ScreenParts.h"

#include "GameWorld.h"
#include "MusicHelper.h"
#include "engine/app/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/LayoutReader.h"
#include "ui/BaseUI.h"
#include "ui/uiData.h"
#include "ui/uiManager.h"

namespace ScreenParts {

namespace {

constexpr unsigned char kBackdropAlpha = 200;
// What one watched video pays, and the tip's currency codes.
constexpr int kVideoCoins = 2000;
constexpr int kVideoDiamonds = 10;
constexpr int kTipCoins = 0;
constexpr int kTipDiamonds = 1;
constexpr int kVehicles = 5;
constexpr const char* kModels[2][kVehicles] = {
    {"PKC_QN.csb", "TK_QN.csb", "TTC_QN.csb", "ZC_QN.csb", "JJ_QN.csb"},
    {"FJ_VB.csb", "ZDJ_VB.csb", "ZCJ_VB.csb", "XJ_VB.csb", "WL_VB.csb"},
};
// Chapters that show the second bear after the level.
constexpr int kSecondBearEvery = 3;

void payVideo(bool diamonds) {
    uiData* profile = uiData::getInstance();
    if (diamonds) {
        profile->alert_diamonds(kVideoDiamonds, 0, 0, 0);
        uiManager::ShowUITip(kVideoDiamonds, kTipDiamonds);
    } else {
        profile->alert_coins(kVideoCoins, 0, 0, 0);
        uiManager::ShowUITip(kVideoCoins, kTipCoins);
    }
}

std::string stemOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    std::string stem = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = stem.rfind('.');
    return dot == std::string::npos ? stem : stem.substr(0, dot);
}

}  // namespace

engine::Node* addLayout(engine::Node* screen, const std::string& file) {
    engine::Node* root = engine::LayoutReader::createNode(file);
    if (!root) return nullptr;
    root->setName(stemOf(file));
    screen->addChild(root);
    return root;
}

void addModalBackdrop(engine::Layer* screen, bool swallow) {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    screen->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kBackdropAlpha), size.width, size.height));
    if (!swallow) return;
    engine::MenuItemImage* catcher = engine::MenuItemImage::create();
    catcher->setContentSize(size);
    screen->addChild(engine::Menu::createWithItem(catcher));
}

engine::Button* onButtonEnded(engine::Node* root, const std::string& path, std::function<void()> handler) {
    auto* button = engine::findChildAs<engine::Button>(root, path);
    if (!button) return nullptr;
    button->addTouchEventListener([handler = std::move(handler)](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED) handler();
    });
    return button;
}

void closeOnButtons(engine::Node* screen, engine::Node* root, std::initializer_list<const char*> paths) {
    for (const char* path : paths)
        onButtonEnded(root, path, [screen] {
            playSound(kBackSound);
            screen->removeFromParent();  // may release the screen
        });
}

void setShown(engine::Node* root, const std::string& path, bool shown) {
    if (engine::Node* node = engine::findChildByPath(root, path)) node->setVisible(shown);
}

void playSound(const char* name) { MusicHelper::shared()->playEffect(name, false); }

void askRewardedVideo(BaseUI* screen, int place, bool diamonds) {
    // The report may come after the screen closed: the reward goes through the profile and
    // only the handle reaches the screen.
    const BaseUI::Handle handle = screen->getHandle();
    auto paid = [handle, diamonds] {
        payVideo(diamonds);
        if (BaseUI* shown = handle.get()) shown->removeFromParent();  // may release it
    };
    GameWorld::shared()->do_video(place, paid, std::function<void()>());
}

void askDiamondVideo(int place) {
    GameWorld::shared()->do_video(place, [] { payVideo(true); }, std::function<void()>());
}

const char* modelTimeline(RoleType bear, int vehicle) {
    if ((bear != Role_QN && bear != Role_VB) || vehicle < 0 || vehicle >= kVehicles) return nullptr;
    return kModels[bear][vehicle];
}

RoleType bearShownAfterLevel(int chapter) { return chapter % kSecondBearEvery == 0 ? Role_VB : Role_QN; }

}  // namespace ScreenParts
