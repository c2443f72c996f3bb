#pragma once

namespace engine {

class Node;

// What the dispatcher hands to listeners. Events live on the stack of whoever dispatches them;
// handlers must not keep them.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD };

    virtual ~Event() = default;

    Type getType() const { return m_type; }
    // No listener after the current one receives this event (none of its touches either).
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    // The node of the listener being called; null for a fixed-priority listener.
    Node* getCurrentTarget() const { return m_currentTarget; }

protected:
    explicit Event(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;

    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;  // weak: valid only during the handler's call
};

}  // namespace engine
