#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

// Removal protocol: every change first brings the element lists into a consistent state and
// only then calls stop() or releases anything. A stop, a release or a destructor it triggers
// (a node's, or that of a function an action captured) may call back into the manager, and
// then finds nothing half removed. While `update` runs, elements are never erased, only
// emptied, so the frame can address them by index; emptied ones go after the frame.
namespace engine {

namespace {

bool contains(const std::vector<Action*>& actions, const Action* action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

}  // namespace

ActionManager::~ActionManager() {
    removeAllActions();
    // Only left when a stop() started new actions; drop them without running more code.
    for (auto& e : m_elements) {
        for (Action* a : e->actions) a->release();
        e->target->release();
    }
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    for (const auto& e : m_elements) {
        if (e->target == target) return e.get();
    }
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!ENGINE_ASSERT(action && target, "addAction needs an action and a target")) return;
    if (!ENGINE_ASSERT(!action->getTarget(), "addAction: the action is already running")) return;
    Element* e = find(target);
    if (!e) {
        auto element = std::make_unique<Element>();
        element->target = target;
        target->retain();
        e = element.get();
        m_elements.push_back(std::move(element));
        e->paused = paused;
    } else if (e->actions.empty()) {
        // Left over from this frame's removals: as good as new.
        e->paused = paused;
    }
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it == e->actions.end()) return;
    RefPtr<Node> target(e->target);
    e->actions.erase(it);
    if (!action->isStopped()) action->stop();
    action->release();
    if (Element* again = find(target.get())) removeElementIfEmpty(again);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!ENGINE_ASSERT(tag != Action::kInvalidTag, "removeActionByTag: invalid tag")) return;
    Element* e = find(target);
    if (!e) return;
    for (Action* a : e->actions) {
        if (a->getTag() == tag) {
            removeAction(a);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    RefPtr<Node> keep(e->target);
    std::vector<Action*> actions;
    actions.swap(e->actions);
    for (Action* a : actions) {
        if (!a->isStopped()) a->stop();
    }
    for (Action* a : actions) a->release();
    if (Element* again = find(target)) removeElementIfEmpty(again);
}

void ActionManager::removeAllActions() {
    std::vector<RefPtr<Node>> targets;
    targets.reserve(m_elements.size());
    for (const auto& e : m_elements) targets.emplace_back(e->target);
    for (const auto& t : targets) removeAllActionsFromTarget(t.get());
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!ENGINE_ASSERT(tag != Action::kInvalidTag, "getActionByTag: invalid tag")) return nullptr;
    const Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions) {
        if (a->getTag() == tag) return a;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    return e ? e->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* e = find(target);
    return e && e->paused;
}

std::vector<RefPtr<Node>> ActionManager::pauseAllRunningActions() {
    std::vector<RefPtr<Node>> paused;
    for (const auto& e : m_elements) {
        if (e->paused || e->actions.empty()) continue;
        e->paused = true;
        paused.emplace_back(e->target);
    }
    return paused;
}

void ActionManager::resumeTargets(const std::vector<RefPtr<Node>>& targets) {
    for (const auto& t : targets) resumeTarget(t.get());
}

void ActionManager::removeElementIfEmpty(Element* element) {
    if (m_updating || !element->actions.empty()) return;
    auto it = std::find_if(m_elements.begin(), m_elements.end(),
                           [element](const std::unique_ptr<Element>& e) { return e.get() == element; });
    if (it == m_elements.end()) return;
    Node* target = element->target;
    m_elements.erase(it);
    target->release();  // may delete the node, which may call back: the list is consistent
}

void ActionManager::update(float dt) {
    // What runs this frame: the actions present now, each held so that a callback removing it
    // (or its target, or the last reference to either) cannot free it under our feet. Actions
    // added during the frame start on the next one.
    struct Entry {
        std::size_t element;
        RefPtr<Action> action;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        for (Action* a : m_elements[i]->actions) entries.push_back({i, RefPtr<Action>(a)});
    }

    m_updating = true;
    for (const Entry& entry : entries) {
        Element* e = m_elements[entry.element].get();
        Action* a = entry.action.get();
        // Skip what was paused or removed meanwhile.
        if (e->paused || !contains(e->actions, a)) continue;
        a->step(dt);
        if (a->isDone() && contains(e->actions, a)) removeAction(a);
    }
    // Releasing the held actions may run destructors that call back; still no erasing.
    entries.clear();
    m_updating = false;

    // Drop the elements that were emptied, then release their targets.
    std::vector<Node*> released;
    std::vector<std::unique_ptr<Element>> kept;
    kept.reserve(m_elements.size());
    for (auto& e : m_elements) {
        if (e->actions.empty()) {
            released.push_back(e->target);
        } else {
            kept.push_back(std::move(e));
        }
    }
    m_elements.swap(kept);
    kept.clear();
    for (Node* t : released) t->release();
}

}  // namespace engine
