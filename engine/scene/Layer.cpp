/*
 * Gives a node the window's size and optional touch and key input. Turning input on creates a
 * listener whose callbacks forward to the layer's virtual handlers, keeps it in a member and
 * registers it with the dispatcher; turning it off undoes this. The listener pointer doubles as
 * the on/off state. The default handlers ignore their events, so a subclass overrides those it
 * needs.
 */
#include "engine/scene/Layer.h"

#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/EventListenerKeyboard.h"
#include "engine/app/EventListenerTouchOneByOne.h"

namespace engine {

namespace {

void unregister(EventListener* listener) {
    // Uses peekInstance and skips the removal when there is no director.
    if (Director* director = Director::peekInstance()) director->getEventDispatcher()->removeEventListener(listener);
}

}  // namespace

Layer* Layer::create() {
    auto* layer = new Layer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

Layer::~Layer() {
    safeRelease(m_touchListener);
    safeRelease(m_keyboardListener);
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Read once: a later change of the win size does not resize the layer here.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    if (!enabled) {
        // Unregistered while our reference still keeps the listener alive.
        unregister(m_touchListener);
        safeRelease(m_touchListener);
        return;
    }
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(m_swallowsTouches);
    // The lambdas call virtual methods, so a subclass's overrides are reached without touching the
    // listener.
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    assignRetained(m_touchListener, listener);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Layer::setSwallowsTouches(bool swallows) {
    // Remembered even while touches are off, for setTouchEnabled to apply to the next listener.
    m_swallowsTouches = swallows;
    if (m_touchListener) m_touchListener->setSwallowTouches(swallows);
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == isKeyboardEnabled()) return;
    if (!enabled) {
        unregister(m_keyboardListener);
        safeRelease(m_keyboardListener);
        return;
    }
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [this](EventKeyboard::KeyCode code, Event* e) { onKeyPressed(code, e); };
    listener->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* e) { onKeyReleased(code, e); };
    assignRetained(m_keyboardListener, listener);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// An unclaimed touch brings no moved, ended or cancelled calls.
bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

}  // namespace engine
