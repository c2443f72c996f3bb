#pragma once

#include "engine/actions/Action.h"

// Ends an action sequence by taking its target out of the scene graph with cleanup, which
// stops the target's actions and timers (this action's sequence among them). The target may
// die at the end of the frame. A target without a parent is left alone.
class RemoveSelfAndClean : public engine::ActionInstant {
public:
    static RemoveSelfAndClean* create();
    static RemoveSelfAndClean* action() { return create(); }
    bool init() { return true; }
    void update(float t) override;
};
