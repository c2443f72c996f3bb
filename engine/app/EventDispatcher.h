#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/app/EventListener.h"

namespace engine {

class EventKeyboard;
class EventListenerTouchOneByOne;
class EventTouch;
class Node;

// Touch and keyboard dispatch. The director owns one.
//
// Order of listeners for one event:
//   1. fixed priorities below 0, lowest first;
//   2. scene-graph listeners, front to back: the reverse of Node::collectDrawOrder over the
//      running scene (higher z first, a later sibling before an earlier one, children with
//      z >= 0 before their parent, children with z < 0 after it); several listeners of one
//      node in order of registration;
//   3. fixed priorities above 0, lowest first.
// Equal fixed priorities go in order of registration.
//
// A scene-graph listener is called only while its node runs (is in the running scene); it
// resumes by itself when the node runs again. A listener paused for its target, disabled, or
// of a dispatcher that is disabled is skipped. Nothing is delivered while the director runs a
// transition.
//
// Handlers may add and remove listeners and nodes, their own included, while an event is being
// dispatched: the walk goes over a snapshot of the listeners, each retained for the walk; a
// listener removed meanwhile (also by its node's destructor) is skipped, and one added meanwhile
// hears the next event.
class EventDispatcher : public Ref {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override;

    // Registers `listener` bound to `node` (weak: the node's destructor removes the listener).
    // The listener is retained. A null argument or a listener already registered is refused
    // with a log line.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Registers `listener` at `priority`, which must not be 0 (the scene graph's place).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);

    // May release the listener's last reference. An unregistered listener is ignored.
    void removeEventListener(EventListener* listener);
    // Drops the listeners bound to `target` (and, when recursive, to its subtree). Node's
    // destructor calls it; the target's tree is read only when recursive.
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();

    // Pausing is kept apart from whether the node runs: a paused listener stays skipped until
    // resumed, whatever its node does.
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // A disabled dispatcher delivers nothing; listeners stay registered.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // The touch listeners a touch going down now would go through, in that order (none while
    // input is held back). Weak: for a look at them, not to keep.
    std::vector<EventListenerTouchOneByOne*> getLiveTouchListeners() const;

    // Each touch of the event goes through the one-by-one listeners on its own (see
    // EventListenerTouchOneByOne for claiming and swallowing).
    void dispatchTouchEvent(EventTouch* event);
    // Every keyboard listener in order until a handler calls stopPropagation.
    void dispatchKeyboardEvent(EventKeyboard* event);

private:
    using Snapshot = std::vector<RefPtr<EventListener>>;

    bool addToRegistry(EventListener* listener);
    // Takes the listeners matching `pred` out of the registry, then releases them.
    template <class Pred>
    void removeWhere(Pred pred);
    void setPausedForTarget(Node* target, bool recursive, bool paused);
    bool acceptsInput() const;
    // The listeners of `type` in dispatch order, each retained by the snapshot.
    Snapshot collectInOrder(EventListener::Type type) const;
    // Registered, enabled, not paused and, for a scene-graph listener, its node runs.
    static bool isLive(const EventListener* listener);
    void dropClaimEverywhere(int touchId);

    std::vector<EventListener*> m_listeners;  // each retained: released on removal
    bool m_enabled = true;
};

}  // namespace engine
