#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// Base of the UI widgets: a node that can take touches one at a time.
//
// A touch-enabled widget claims a touch that goes down inside its content rect (node space,
// origin bottom-left) while the widget is enabled, the widget and every ancestor are visible,
// and the point is also inside every clipping ancestor (a Layout with clipping on: a scroll
// view shows only its own rect). It swallows what it claims unless told otherwise, so nothing
// behind it sees that touch. One touch at a time: while pressed it claims no other.
//
// Events of a claimed touch, each to the touch listener with the widget as sender:
//   began: highlighted on;
//   moved: highlighted while the finger is inside, off while outside;
//   ended: highlighted off; inside (and still enabled) it is reported as ended, followed by
//          the click listener; outside it is reported as canceled;
//   canceled (the touch was taken away): highlighted off, reported as canceled.
// Listeners may remove or destroy the widget and anything else: the widget is kept alive until
// its own handler returns.
//
// Looks: `bright` off asks for the dimmed (disabled) look, `highlighted` for the pressed look;
// each kind says what it shows for them.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    Widget() = default;
    ~Widget() override;
    // Anchor at the centre, as the editor places widgets.
    bool init() override;

    // Off for a plain widget; each kind says its own default.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchListener != nullptr; }
    // On by default.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallowTouches; }
    // Each replaces the previous listener; an empty function removes it.
    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

    // Whether a point in world space (design points) is inside the content rect and inside
    // every clipping ancestor. Visibility and enabled are not looked at.
    bool hitTest(const Vec2& worldPoint) const;
    // Whether a touch going down at the point would be claimed now.
    bool canClaimTouchAt(const Vec2& worldPoint) const;

    // A disabled widget takes no touches. On by default.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Off: the dimmed look. On by default.
    void setBright(bool bright) { m_bright = bright; }
    bool isBright() const { return m_bright; }
    // The pressed look; touches set and clear it, and so may callers.
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool isHighlighted() const { return m_highlighted; }
    // Whether a claimed touch is down on the widget right now.
    bool isPressed() const { return m_pressedTouchId >= 0; }
    // Takes the claimed touch away as a cancel does (highlight off, reported as canceled);
    // what that finger does afterwards reaches nothing. Nothing when not pressed.
    void cancelPress();

    // A size set here is kept; until then a widget that shows a picture or a text takes the
    // size of what it shows.
    void setContentSize(const Size& size) override;
    bool hasCustomSize() const { return m_customSize; }

    // Leaving the running tree drops a press: the claimed touch will not reach the widget.
    void onExit() override;

protected:
    // When a claimed touch starts (true) and when it leaves the widget, ends or is canceled
    // (false); a move back inside calls it with true again.
    virtual void onPressChanged(bool /*inside*/) {}
    // A tap: a claimed touch ended inside, before the ended event is reported.
    virtual void onTappedInside() {}

    // The size of what the widget shows, taken unless a size was set.
    void adaptContentSize(const Size& size);

private:
    // Forgets the claimed touch (highlight off, onPressChanged(false)) without reporting it.
    void dropPress();
    void reportTouch(TouchEventType type);
    bool handleTouchBegan(Touch* touch);
    void handleTouchMoved(Touch* touch);
    void handleTouchEnded(Touch* touch, bool cancelled);

    // Retained while touch is on: released when it is turned off and in the destructor (the
    // node's destructor unregisters it).
    EventListenerTouchOneByOne* m_touchListener = nullptr;
    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
    bool m_swallowTouches = true;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_pressInside = false;
    bool m_customSize = false;
    int m_pressedTouchId = -1;  // the claimed touch, -1 when none
};

}  // namespace engine
