#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a tree the director runs. Its size is the director's win size.
class Scene : public Node {
public:
    static Scene* create();
    Scene() = default;
    bool init() override;

    // True for a transition scene.
    virtual bool isTransition() const { return false; }
};

}  // namespace engine
