/*
 * Small building blocks for the menu screens: attaching a layout, laying a dark backdrop that
 * holds touches, wiring buttons by path, and answering questions about the profile and the running
 * level. Callers pass in the screen or root node, and the work goes to the engine's director, to
 * uiData and to GameWorld. A swallowing backdrop uses several helpers in turn: colour layer,
 * full-size menu, a second listener for spare touches, and last a cancel of the presses already
 * held. A failed lookup gives null, and the button and visibility helpers then do nothing.
 */
#include "ui/ScreenParts.h"

#include <vector>

#include "shell/DeathInfo.h"
#include "shell/GameWorld.h"
#include "actors/Hero.h"
#include "shell/MusicHelper.h"
#include "level/RunningStage.h"
#include "actors/SecHero.h"
#include "actors/VehicleLook.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/EventListenerTouchOneByOne.h"
#include "engine/app/Touch.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/LayoutReader.h"
#include "profile/uiData.h"

namespace ScreenParts {

namespace {

constexpr unsigned char kBackdropAlpha = 200;
// Chapters that show the second bear after the level.
constexpr int kSecondBearEvery = 3;

// Cuts the folder first and the extension second, so a dot in a folder name does no harm:
// "ui/Setting.csb" gives "Setting". Only the last extension goes, and a name with neither slash
// nor dot comes back unchanged.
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

namespace {

// Goes depth first, a node before its children; nodes that are not widgets are only passed
// through.
void cancelPressesUnder(engine::Node* node) {
    if (auto* widget = dynamic_cast<engine::Widget*>(node)) widget->cancelPress();
    // A cancel handler may change the tree: walk a copy of the children.
    const std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) cancelPressesUnder(child);
}

}  // namespace

void cancelPressesBelow() {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) cancelPressesUnder(scene);
}

// The order of the children matters: the colour layer goes in first and the menu over it. A screen
// adds its own layout after this call, so that its widgets lie above the catcher and hear touches
// first.
void addModalBackdrop(engine::Layer* screen, bool swallow) {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    screen->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kBackdropAlpha), size.width, size.height));
    if (!swallow) return;
    // The item has no picture and no callback; its content size alone gives the menu an area to
    // hit.
    engine::MenuItemImage* catcher = engine::MenuItemImage::create();
    catcher->setContentSize(size);
    engine::Menu* menu = engine::Menu::createWithItem(catcher);
    screen->addChild(menu);
    catchEveryTouch(menu);
    // The screen opens over the running one: a button held there must not act beneath it.
    cancelPressesBelow();
}

void catchEveryTouch(engine::Node* catcher) {
    // The catcher's own listener hears a touch first; this one takes what it leaves.
    engine::EventListenerTouchOneByOne* rest = engine::EventListenerTouchOneByOne::create();
    rest->setSwallowTouches(true);
    rest->onTouchBegan = [catcher](engine::Touch* touch, engine::Event*) {
        // A hidden catcher declines the touch, which then travels on to whatever lies below.
        if (!catcher->isVisibleInTree()) return false;
        // A menu needs no position test, so while enabled it takes touches anywhere on the screen.
        // A widget takes only those inside its own area.
        if (auto* menu = dynamic_cast<engine::Menu*>(catcher)) return menu->isEnabled();
        if (auto* widget = dynamic_cast<engine::Widget*>(catcher))
            return widget->isEnabled() && widget->isTouchEnabled() && widget->hitTest(touch->getLocation());
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(rest, catcher);
}

engine::Button* onButtonEnded(engine::Node* root, const std::string& path, std::function<void()> handler) {
    auto* button = engine::findChildAs<engine::Button>(root, path);
    if (!button) return nullptr;
    // The handler moves into the listener and lives as long as the button keeps it. Began, moved
    // and canceled events are dropped here.
    button->addTouchEventListener([handler = std::move(handler)](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED) handler();
    });
    return button;
}

void closeOnButtons(engine::Node* screen, engine::Node* root, std::initializer_list<const char*> paths) {
    for (const char* path : paths)
        onButtonEnded(root, path, [screen] {
            // The sound comes before the removal because nothing of the screen may be used after
            // it.
            playSound(kBackSound);
            screen->removeFromParent();  // may release the screen
        });
}

void setShown(engine::Node* root, const std::string& path, bool shown) {
    if (engine::Node* node = engine::findChildByPath(root, path)) node->setVisible(shown);
}

void playSound(const char* name) { MusicHelper::shared()->playEffect(name, false); }

const char* modelTimeline(RoleType bear, int vehicle) {
    const VehicleLook* look = VehicleLook::get(bear, vehicle);
    return look ? look->modelTimeline : nullptr;
}

// The reference points into the profile's own array, so a change to it is a change to the profile.
RoleData& currentVehicle(RoleType bear) {
    uiData* profile = uiData::getInstance();
    const int vehicle = bear == Role_QN ? profile->m_nCurRoleIndex : profile->m_nCurPetIndex;
    if (vehicle >= 0 && vehicle < uiData::kVehicleCount)
        return (bear == Role_QN ? profile->m_RoleInfo : profile->m_PetInfo)[vehicle];
    // As uiData's own setters do, a selection outside 0-4 touches no vehicle's record: a blank
    // one stands in, fresh each call, so what a screen writes there goes nowhere.
    engine::log("ScreenParts: the %s bear's current vehicle %d is none of 0-4; a blank record stands in",
                bear == Role_QN ? "first" : "second", vehicle);
    // Static storage keeps the reference valid after the return. Bad selections share this one
    // object, so the next such call wipes what an earlier caller wrote.
    static RoleData blank;
    blank = RoleData();
    return blank;
}

void sendDeathLog(int coins, int seconds, int result) {
    Hero* hero = RunningStage::hero();
    SecHero* wingman = RunningStage::wingman();
    DeathInfo info;
    info.chapter = uiData::getInstance()->m_nCurChapterId;
    // A missing hero or wingman counts as 0: two revivals of the hero without a wingman give 2.
    info.revivals = (hero ? hero->getRebirthTimes() : 0) + (wingman ? wingman->getRebirthTimes() : 0);
    info.coins = coins;
    info.seconds = seconds;
    info.result = result;
    GameWorld::shared()->sendDeathLog(info);
}

// Chapters 3, 6 and 9 give the second bear, 1, 2 and 4 the first. Chapter 0 also gives the second,
// since 0 % 3 is 0.
RoleType bearShownAfterLevel(int chapter) { return chapter % kSecondBearEvery == 0 ? Role_VB : Role_QN; }

}  // namespace ScreenParts
