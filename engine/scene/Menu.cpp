/*
 * Turns one touch at a time into the selection and activation of menu items. A touch that begins
 * on a usable item is claimed, moves reselect whatever lies under the finger, and the end
 * activates the item if the finger is still on it. m_touching and m_selected carry this state
 * between the callbacks, and cancelling or leaving the tree resets both.
 */
#include "engine/scene/Menu.h"

#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/app/Touch.h"
#include "engine/scene/CreateWith.h"
#include "engine/scene/MenuItem.h"

namespace engine {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItem(MenuItem* item) { return createWithItems({item}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    return createWith<Menu>([&](Menu* menu) { return menu->initWithItems(items); });
}

Menu::~Menu() = default;

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2.f, win.height / 2.f);
    for (MenuItem* item : items)
        if (item) addChild(item);
    setTouchEnabled(true);
    return true;
}

void Menu::addChild(Node* child, int localZOrder) {
    // itemForTouch casts children to MenuItem without a check and relies on this refusal. A null
    // child is refused too.
    if (!dynamic_cast<MenuItem*>(child)) {
        log("Menu: only menu items can be added");
        return;
    }
    Layer::addChild(child, localZOrder);
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (m_selected.get() == child) {
        m_selected->unselected();
        m_selected.reset();
    }
    Layer::removeChild(child, cleanup);
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    // Item rects are in the menu's space, so the touch is converted to it first.
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    // Front to back: later children draw over earlier ones.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        auto* item = static_cast<MenuItem*>(*it);
        if (item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (m_selected.get() == item) return;
    if (m_selected) m_selected->unselected();
    m_selected.reset(item);
    if (item) item->selected();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // While one finger is held, a second one is refused.
    if (m_touching || !m_enabled || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    m_touching = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (m_touching) select(itemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!m_touching) return;
    m_touching = false;
    // The callback may drop the last other reference to the menu or the item; these two keep them
    // alive until this method returns.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = m_selected;
    // Tested again at the lift, since the item may have been removed, hidden, disabled or covered
    // after it was selected.
    const bool liftedOnIt = item && item->getParent() == this && itemForTouch(touch) == item.get();
    // The selection is cleared before the callback runs, so no menu state has to be touched after
    // it.
    select(nullptr);
    if (liftedOnIt) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    m_touching = false;
    select(nullptr);
}

void Menu::onExit() {
    // Off the running tree the touch's end is not delivered to us: without this a menu added
    // back later would still wait for it and claim no touch again.
    m_touching = false;
    select(nullptr);
    Layer::onExit();
}

}  // namespace engine
