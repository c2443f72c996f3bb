#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of the listeners the event dispatcher calls. A listener is bound either to a node
// (scene-graph priority: called in the order the nodes are drawn, front first, and only while
// the node runs) or to a fixed priority (called before the scene graph when below 0, after it
// when above 0). The dispatcher retains a listener while it is registered.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return m_type; }

    // A disabled listener stays registered but is skipped.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Paused through EventDispatcher::pauseEventListenersForTarget.
    bool isPaused() const { return m_paused; }
    bool isRegistered() const { return m_registered; }
    // The bound node; null for a fixed-priority listener and once the listener is removed.
    Node* getAssociatedNode() const { return m_node; }
    // 0 for a scene-graph listener.
    int getFixedPriority() const { return m_fixedPriority; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;

    Type m_type;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    Node* m_node = nullptr;  // weak: the node's destructor removes its listeners first
    int m_fixedPriority = 0;
};

}  // namespace engine
