/*
 * Delivers touch and key events to listeners kept in one list in registration order, each retained
 * while registered. A dispatch checks once that input is accepted, orders the listeners into a
 * retained snapshot and tests each with isLive just before its call, so handlers may remove or
 * pause listeners midway. A touch listener that accepts the began phase claims the touch id, and
 * later phases of that touch go to claimants only. Removals all pass through removeWhere, which
 * keeps flags, nodes and claims in step with the list. Nodes are not retained, so their listeners
 * must be removed before they die.
 */
#include "engine/app/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/app/EventKeyboard.h"
#include "engine/app/EventListenerKeyboard.h"
#include "engine/app/EventListenerTouchOneByOne.h"
#include "engine/app/EventTouch.h"
#include "engine/app/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Parent first, then each child's subtree. The pointers are not retained, so the list is good only
// while the tree stays unchanged.
void collectSubtree(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (Node* child : node->getChildren()) collectSubtree(child, out);
}

bool contains(const std::vector<Node*>& nodes, const Node* node) {
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    // Nodes may already be gone here (the director drops its scenes first), so the listeners'
    // node pointers are only cleared, never read.
    removeWhere([](const EventListener*) { return true; });
}

// A refusal changes nothing, and the callers then leave node and priority alone, so adding a
// registered listener again cannot move it to another node.
bool EventDispatcher::addToRegistry(EventListener* listener) {
    if (!listener) {
        log("EventDispatcher: cannot add a null listener");
        return false;
    }
    if (listener->m_registered) {
        log("EventDispatcher: the listener is already registered; not added again");
        return false;
    }
    listener->retain();
    listener->m_registered = true;
    // A listener that was removed while paused starts afresh; its enabled flag is kept as it is.
    listener->m_paused = false;
    m_listeners.push_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("EventDispatcher: a scene-graph listener needs a node; not added");
        return;
    }
    if (!addToRegistry(listener)) return;
    listener->m_node = node;
    // Zero is what makes collectInOrder place the listener by its node.
    listener->m_fixedPriority = 0;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // With priority 0 and no node the listener would be filed under a null node, which the draw
    // order never matches, so it would not be called.
    if (priority == 0) {
        log("EventDispatcher: fixed priority 0 is the scene graph's; listener not added");
        return;
    }
    if (!addToRegistry(listener)) return;
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
}

// Splits the list in one pass without reordering it, so registration order still decides between
// equals. The predicate runs while the node pointers are still set.
template <class Pred>
void EventDispatcher::removeWhere(Pred pred) {
    std::vector<EventListener*> removed;
    std::vector<EventListener*> kept;
    kept.reserve(m_listeners.size());
    for (EventListener* l : m_listeners) (pred(l) ? removed : kept).push_back(l);
    if (removed.empty()) return;
    m_listeners.swap(kept);
    for (EventListener* l : removed) {
        // A dispatch in progress may still hold these listeners in its snapshot; the cleared flag
        // makes isLive skip them.
        l->m_registered = false;
        l->m_node = nullptr;
        // Otherwise a listener registered again while the finger is down would go on receiving
        // that touch.
        if (l->m_type == EventListener::Type::TOUCH_ONE_BY_ONE)
            static_cast<EventListenerTouchOneByOne*>(l)->m_claimedTouchIds.clear();
    }
    // Released only once the registry is consistent again: a listener's last release destroys
    // its callbacks, and whatever they held may die and call back into the dispatcher.
    for (EventListener* l : removed) l->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_registered) return;
    removeWhere([listener](const EventListener* l) { return l == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    if (!recursive) {
        // The target is only compared here, not read, whereas the recursive path walks its
        // children.
        removeWhere([target](const EventListener* l) { return l->m_node == target; });
        return;
    }
    std::vector<Node*> nodes;
    collectSubtree(target, nodes);
    removeWhere([&nodes](const EventListener* l) { return l->m_node && contains(nodes, l->m_node); });
}

void EventDispatcher::removeAllEventListeners() {
    removeWhere([](const EventListener*) { return true; });
}

// The state is stored on the listeners, not on the node: one added to the node later starts
// unpaused, and fixed-priority listeners, having no node, are unaffected.
void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    if (!target) return;
    std::vector<Node*> nodes;
    if (recursive) collectSubtree(target, nodes);
    else nodes.push_back(target);
    for (EventListener* l : m_listeners)
        if (l->m_node && contains(nodes, l->m_node)) l->m_paused = paused;
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, false);
}

bool EventDispatcher::acceptsInput() const {
    if (!m_enabled) return false;
    Director* director = Director::peekInstance();
    // A fading scene change holds input back: neither the old nor the new scene may react.
    return !(director && director->isInTransition());
}

bool EventDispatcher::isLive(const EventListener* listener) {
    // Registered first: only a registered listener's node is known to be alive.
    if (!listener->m_registered || !listener->m_enabled || listener->m_paused) return false;
    // A fixed-priority listener has no node to wait for; any other needs its node to be running.
    return !listener->m_node || listener->m_node->isRunning();
}

// Negative priorities come first, ascending, then scene-graph listeners from the topmost node
// down, then positive priorities. With fixed priorities 10, -1, 2, -5 and node A drawn before node
// B, the order is -5, -1, B, A, 2, 10. A listener whose node is outside the running scene's draw
// order is left out.
EventDispatcher::Snapshot EventDispatcher::collectInOrder(EventListener::Type type) const {
    std::vector<EventListener*> below;
    std::vector<EventListener*> above;
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
    for (EventListener* l : m_listeners) {
        if (l->m_type != type) continue;
        if (l->m_fixedPriority < 0) below.push_back(l);
        else if (l->m_fixedPriority > 0) above.push_back(l);
        else byNode[l->m_node].push_back(l);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->m_fixedPriority < b->m_fixedPriority;
    };
    // Stable, so listeners of equal priority are called in the order they were registered.
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);

    Snapshot order;
    order.reserve(below.size() + above.size() + byNode.size());
    for (EventListener* l : below) order.emplace_back(l);
    Director* director = Director::peekInstance();
    Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!byNode.empty() && scene) {
        std::vector<Node*> drawOrder;
        scene->collectDrawOrder(drawOrder);
        // Walked backwards because what is drawn last lies on top and should get the input first.
        for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
            auto found = byNode.find(*it);
            if (found == byNode.end()) continue;
            for (EventListener* l : found->second) order.emplace_back(l);
        }
    }
    for (EventListener* l : above) order.emplace_back(l);
    return order;
}

void EventDispatcher::dropClaimEverywhere(int touchId) {
    for (EventListener* l : m_listeners)
        if (l->m_type == EventListener::Type::TOUCH_ONE_BY_ONE)
            static_cast<EventListenerTouchOneByOne*>(l)->dropClaim(touchId);
}

// The snapshot is gone on return, so the pointers are not held and last only as long as the
// listeners stay registered or are retained elsewhere.
std::vector<EventListenerTouchOneByOne*> EventDispatcher::getLiveTouchListeners() const {
    std::vector<EventListenerTouchOneByOne*> out;
    if (!acceptsInput()) return out;
    for (const RefPtr<EventListener>& ref : collectInOrder(EventListener::Type::TOUCH_ONE_BY_ONE))
        if (isLive(ref.get())) out.push_back(static_cast<EventListenerTouchOneByOne*>(ref.get()));
    return out;
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    if (!event || !acceptsInput()) return;
    const EventTouch::EventCode code = event->getEventCode();
    // Taken once for all touches of the event: a listener added by a handler waits for the next
    // event, and one removed by a handler stays allocated until this one ends.
    const Snapshot order = collectInOrder(EventListener::Type::TOUCH_ONE_BY_ONE);

    for (Touch* touch : event->getTouches()) {
        if (!touch) continue;
        const int id = touch->getId();
        // A claim left over from a touch whose end never arrived (held back by a transition or
        // a disabled dispatcher) must not hand the new touch's moves to a listener that refused.
        if (code == EventTouch::EventCode::BEGAN) dropClaimEverywhere(id);

        for (const RefPtr<EventListener>& ref : order) {
            if (event->isStopped()) break;
            if (!isLive(ref.get())) continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(ref.get());
            event->m_currentTarget = listener->m_node;

            if (code == EventTouch::EventCode::BEGAN) {
                if (!listener->onTouchBegan) continue;
                // A copy: the handler may replace or drop the listener's own callback.
                EventListenerTouchOneByOne::BeganCallback began = listener->onTouchBegan;
                if (!began(touch, event)) continue;
                // A handler may have removed its own listener; a claim made now would stay behind,
                // since dropClaimEverywhere visits registered listeners only.
                if (listener->m_registered) listener->claimTouch(id);
                // Swallowing counts only after acceptance; a listener that refused has already let
                // the touch pass on.
                if (listener->m_swallowTouches) break;
                continue;
            }

            // If A refused touch 3 and B accepted it, a move of touch 3 passes over A and reaches
            // B.
            if (!listener->hasClaimedTouch(id)) continue;
            EventListenerTouchOneByOne::Callback callback;
            switch (code) {
                case EventTouch::EventCode::MOVED: callback = listener->onTouchMoved; break;
                case EventTouch::EventCode::ENDED: callback = listener->onTouchEnded; break;
                case EventTouch::EventCode::CANCELLED: callback = listener->onTouchCancelled; break;
                case EventTouch::EventCode::BEGAN: break;
            }
            // Dropped before the call, and even without a callback, so an event dispatched from
            // inside the handler finds the touch already finished for this listener.
            if (code != EventTouch::EventCode::MOVED) listener->dropClaim(id);
            if (callback) callback(touch, event);
            if (listener->m_swallowTouches) break;
        }
        event->m_currentTarget = nullptr;
        // Listeners the loop did not reach or skipped as paused may still hold the claim.
        if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED)
            dropClaimEverywhere(id);
        // A stop covers the whole event, so the touches after this one are not delivered.
        if (event->isStopped()) break;
    }
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    if (!event || !acceptsInput()) return;
    const Snapshot order = collectInOrder(EventListener::Type::KEYBOARD);
    for (const RefPtr<EventListener>& ref : order) {
        if (event->isStopped()) break;
        if (!isLive(ref.get())) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(ref.get());
        // Copied for the same reason as the touch callbacks. Keys have no claims: a release goes
        // to every live listener in order until one stops the event, whoever saw the press.
        EventListenerKeyboard::Callback callback =
            event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (!callback) continue;
        event->m_currentTarget = listener->m_node;
        callback(event->getKeyCode(), event);
    }
    event->m_currentTarget = nullptr;
}

}  // namespace engine
