#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    for (const auto& e : m_elements)
        if (e->target == target) return e.get();
    return nullptr;
}

void ActionManager::removeElementIfEmpty(Element* element) {
    if (!element->actions.empty()) return;
    auto it = std::find_if(m_elements.begin(), m_elements.end(),
                           [element](const std::unique_ptr<Element>& e) { return e.get() == element; });
    if (it == m_elements.end()) return;
    std::unique_ptr<Element> gone = std::move(*it);
    m_elements.erase(it);
    gone->target->release();  // may delete the target, whose destructor calls back: harmless now
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        m_elements.push_back(std::make_unique<Element>());
        e = m_elements.back().get();
        e->target = target;
        e->paused = paused;
        target->retain();
    }
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (const auto& up : m_elements) {
        Element* e = up.get();
        auto it = std::find(e->actions.begin(), e->actions.end(), action);
        if (it == e->actions.end()) continue;
        e->actions.erase(it);
        if (!action->isStopped()) action->stop();
        action->release();
        removeElementIfEmpty(e);
        return;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    std::vector<Action*> actions;
    actions.swap(e->actions);
    target->retain();  // the element's release below must not end the target mid-walk
    removeElementIfEmpty(e);
    for (Action* a : actions) {
        if (!a->isStopped()) a->stop();
        a->release();
    }
    target->release();
}

void ActionManager::removeAllActions() {
    while (!m_elements.empty()) removeAllActionsFromTarget(m_elements.front()->target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e || tag == Action::kInvalidTag) return nullptr;
    for (Action* a : e->actions)
        if (a->getTag() == tag) return a;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    return e ? e->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

std::vector<RefPtr<Node>> ActionManager::pauseAllRunningActions() {
    std::vector<RefPtr<Node>> paused;
    for (const auto& e : m_elements) {
        if (e->paused) continue;
        e->paused = true;
        paused.emplace_back(e->target);
    }
    return paused;
}

void ActionManager::resumeTargets(const std::vector<RefPtr<Node>>& targets) {
    for (const RefPtr<Node>& t : targets) resumeTarget(t.get());
}

void ActionManager::update(float dt) {
    // Snapshot of targets and their actions, all held for the walk: callbacks may remove
    // actions, targets and nodes, and add new actions (which start stepping next frame).
    std::vector<RefPtr<Node>> targets;
    targets.reserve(m_elements.size());
    for (const auto& e : m_elements) targets.emplace_back(e->target);

    for (const RefPtr<Node>& target : targets) {
        Element* e = find(target.get());
        if (!e || e->paused) continue;
        std::vector<RefPtr<Action>> actions(e->actions.begin(), e->actions.end());
        for (const RefPtr<Action>& action : actions) {
            e = find(target.get());
            if (!e || e->paused) break;
            if (std::find(e->actions.begin(), e->actions.end(), action.get()) == e->actions.end()) continue;
            if (action->isStopped()) continue;
            action->step(dt);
            if (action->isDone()) removeAction(action.get());
        }
    }
}

}  // namespace engine
