/*
 * Turns one claimed touch into highlight changes, subclass hook calls and listener reports.
 * setTouchEnabled registers a listener whose callbacks lead to the handlers; handleTouchBegan
 * stores the touch id, and the move and end handlers ignore a touch with another id. An id of -1
 * means no press, so clearing it is enough to make later events of that finger fall through.
 * Handlers that report hold a reference to the widget until they return, since a callback may drop
 * the last other one.
 */
#include "engine/ui/Widget.h"

#include "engine/base/RefPtr.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/EventListenerTouchOneByOne.h"
#include "engine/app/Touch.h"
#include "engine/ui/Layout.h"

namespace engine {

namespace {

bool insideContent(const Node* node, const Vec2& worldPoint) {
    const Vec2 local = node->convertToNodeSpace(worldPoint);
    const Size& size = node->getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

}  // namespace

Widget* Widget::create() { return createAutoreleased<Widget>(); }

Widget::~Widget() {
    // The node's destructor unregisters the listener; our reference goes here.
    safeRelease(m_touchListener);
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        // Done while the widget still counts as pressed, because no end event comes once the
        // listener is gone. Touch listeners get no report of it; only onPressChanged(false) is
        // called.
        dropPress();
        dispatcher->removeEventListener(m_touchListener);
        safeRelease(m_touchListener);
        return;
    }
    m_touchListener = EventListenerTouchOneByOne::create();
    m_touchListener->retain();
    m_touchListener->setSwallowTouches(m_swallowTouches);
    // The lambdas hold a bare `this`, so the listener must be unregistered before the widget's
    // memory goes.
    m_touchListener->onTouchBegan = [this](Touch* touch, Event*) { return handleTouchBegan(touch); };
    m_touchListener->onTouchMoved = [this](Touch* touch, Event*) { handleTouchMoved(touch); };
    m_touchListener->onTouchEnded = [this](Touch* touch, Event*) { handleTouchEnded(touch, false); };
    m_touchListener->onTouchCancelled = [this](Touch* touch, Event*) { handleTouchEnded(touch, true); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

void Widget::dropPress() {
    if (!isPressed()) return;
    // Cleared before the hook runs, so onPressChanged already sees isPressed() as false.
    m_pressedTouchId = -1;
    m_pressInside = false;
    setHighlighted(false);
    onPressChanged(false);
}

void Widget::cancelPress() {
    if (!isPressed()) return;
    RefPtr<Widget> keep(this);  // the listener may remove the widget
    dropPress();
    reportTouch(TouchEventType::CANCELED);
}

void Widget::onExit() {
    // Off the running tree the claimed touch's end is not delivered to us: without this the
    // widget, added back later, would stay pressed and never claim a touch again.
    dropPress();
    Node::onExit();
}

void Widget::setSwallowTouches(bool swallow) {
    m_swallowTouches = swallow;
    if (m_touchListener) m_touchListener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    if (!insideContent(this, worldPoint)) return false;
    for (const Node* p = getParent(); p; p = p->getParent()) {
        const auto* layout = dynamic_cast<const Layout*>(p);
        // Ancestors that do not clip are passed over: a child sticking out of a plain layout can
        // still be hit there.
        if (layout && layout->isClippingEnabled() && !insideContent(layout, worldPoint)) return false;
    }
    return true;
}

bool Widget::canClaimTouchAt(const Vec2& worldPoint) const {
    return isTouchEnabled() && m_enabled && !isPressed() && isVisibleInTree() && hitTest(worldPoint);
}

void Widget::setContentSize(const Size& size) {
    // Set only in this override. adaptContentSize calls the Node version directly, so sizing to a
    // picture or text does not count as a custom size.
    m_customSize = true;
    Node::setContentSize(size);
}

void Widget::adaptContentSize(const Size& size) {
    if (!m_customSize) Node::setContentSize(size);
}

void Widget::reportTouch(TouchEventType type) {
    if (!m_touchCallback) return;
    // Calling the member itself would destroy the running function if the handler replaced it.
    TouchCallback callback = m_touchCallback;  // the handler may replace its own listener
    callback(this, type);
}

bool Widget::handleTouchBegan(Touch* touch) {
    if (!canClaimTouchAt(touch->getLocation())) return false;
    RefPtr<Widget> keep(this);
    m_pressedTouchId = touch->getId();
    m_pressInside = true;
    setHighlighted(true);
    onPressChanged(true);
    reportTouch(TouchEventType::BEGAN);
    // Still true when a listener cancelled the press during BEGAN: the finger stays claimed, but
    // its later events no longer match the stored id.
    return true;
}

void Widget::handleTouchMoved(Touch* touch) {
    if (touch->getId() != m_pressedTouchId) return;
    RefPtr<Widget> keep(this);
    const bool inside = hitTest(touch->getLocation());
    // The hook and highlight change only when the finger crosses the edge, while MOVED is reported
    // for every move, inside or out.
    if (inside != m_pressInside) {
        m_pressInside = inside;
        setHighlighted(inside);
        onPressChanged(inside);
    }
    reportTouch(TouchEventType::MOVED);
}

void Widget::handleTouchEnded(Touch* touch, bool cancelled) {
    if (touch->getId() != m_pressedTouchId) return;
    RefPtr<Widget> keep(this);
    // Decided before the hooks and listeners below run, so one that moves or disables the widget
    // cannot change the outcome of this touch.
    const bool tapped = !cancelled && m_enabled && hitTest(touch->getLocation());
    m_pressedTouchId = -1;
    m_pressInside = false;
    setHighlighted(false);
    // Also called when the finger had already left, so a subclass may get false twice in a row.
    onPressChanged(false);
    if (!tapped) {
        reportTouch(TouchEventType::CANCELED);
        return;
    }
    onTappedInside();
    reportTouch(TouchEventType::ENDED);
    if (m_clickCallback) {
        ClickCallback callback = m_clickCallback;
        callback(this);
    }
}

}  // namespace engine
