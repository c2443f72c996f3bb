#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

// Runs actions per target. The director steps it once per frame (after scheduled updates).
// A target with actions is retained until its last action is gone, so an action may remove
// its own target from the tree (RemoveSelf) and callbacks may add or remove actions and nodes
// during the step: the step walks a snapshot and skips what was removed meanwhile.
class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Retains the action and starts it on the target. `paused` holds it until resumeTarget.
    void addAction(Action* action, Node* target, bool paused);
    // Removal calls the action's stop().
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Pauses every target that is not paused now and returns exactly those (held), so that a
    // later resumeTargets restores this set only.
    std::vector<RefPtr<Node>> pauseAllRunningActions();
    void resumeTargets(const std::vector<RefPtr<Node>>& targets);

    // One frame: steps each action of each unpaused target, in the order targets got their
    // first action and actions were added. Finished actions are stopped and removed.
    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;        // retained while the element exists
        std::vector<Action*> actions;  // each retained
        bool paused = false;
    };
    Element* find(const Node* target) const;
    void removeElementIfEmpty(Element* element);

    std::vector<std::unique_ptr<Element>> m_elements;  // in order of first action
    bool m_updating = false;
};

}  // namespace engine
