#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// One touchable entry of a Menu: a node whose bounding box (in the menu's space) is where it
// takes touches. The menu selects it while a finger is down on it and activates it when the
// finger lifts there. Anchor: centre.
class MenuItem : public Node {
public:
    // Runs on activation with the item as sender. It may remove the item, its menu or their
    // screen: the menu holds both until the call returns.
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = Callback());
    MenuItem();
    bool initWithCallback(const Callback& callback);

    void setCallback(const Callback& callback) { m_callback = callback; }
    // Runs the callback when the item is enabled.
    virtual void activate();
    // A finger is down on the item (selected) or has left it or lifted (unselected).
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    // A disabled item takes no touches.
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Where the item takes touches, in its parent's space.
    Rect rect() const { return getBoundingBox(); }

private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

}  // namespace engine
