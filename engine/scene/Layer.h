#pragma once

#include "engine/app/EventKeyboard.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Touch;

// A full-window node that can take touches and keys. Its position names its bottom-left
// corner (the anchor, at the centre, is ignored for positioning) and its size is the
// director's win size.
//
// Input goes through listeners bound to the layer, so it arrives only while the layer runs, in
// the scene graph's order (front first), and stops when the layer is destroyed.
class Layer : public Node {
public:
    static Layer* create();
    ~Layer() override;
    bool init() override;

    // Touches one at a time: the virtual touch callbacks below. Off by default.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchListener != nullptr; }
    // Whether a touch the layer claims goes no further. On by default.
    virtual void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    // Keys: the virtual key callbacks below. Off by default.
    virtual void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return m_keyboardListener != nullptr; }

    // A touch goes down; returning true claims it, and then the moved, ended and cancelled
    // calls of that touch follow. The layer claims nothing unless a subclass says otherwise.
    // Handlers may remove this layer or any other node; `this` may be gone after the call, so
    // a handler that removes its layer must return at once.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // Every enabled layer in the running scene hears every key, pressed and released.
    virtual void onKeyPressed(EventKeyboard::KeyCode code, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode code, Event* event);

protected:
    Layer() = default;

private:
    // Both retained while input is on: released when it is turned off and in the destructor
    // (the node's destructor then unregisters them).
    EventListenerTouchOneByOne* m_touchListener = nullptr;
    EventListenerKeyboard* m_keyboardListener = nullptr;
    bool m_swallowsTouches = true;
};

}  // namespace engine
