#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Touch and keyboard dispatch. (The full interface is in progress.)
class EventDispatcher : public Ref {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override = default;

    // Drops the listeners bound to `target` (and, when recursive, to its subtree).
    void removeEventListenersForTarget(Node*, bool = false) {}
};

}  // namespace engine
