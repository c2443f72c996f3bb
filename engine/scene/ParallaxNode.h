#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// A node whose children scroll at their own rates as the tree around it moves (far
// backgrounds). Let P be where this node lies in the scene: its own position plus the
// positions of all its ancestors (scales and rotations of the ancestors are not applied).
// Each child is kept where, seen from the scene, it lies at
//     offset + ratio × P          (component-wise)
// so a ratio of 0.1 moves it a tenth as far as the node, and a ratio of 1 moves it with the
// node like a plain child. Its own position is therefore offset + (ratio − 1) × P.
//
// Positions are recomputed when a child is added, when this node is moved, when it enters the
// scene, and in its update each frame (which catches the moves of its ancestors; those that
// happen after this node's update in a frame show on the next frame).
class ParallaxNode : public Node {
public:
    static ParallaxNode* create();
    bool init() override;

    // Adds `child` at `localZOrder` with its ratio and offset (points).
    void addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset);
    using Node::addChild;
    // A child added the plain way keeps its current position as its offset, with ratio (1, 1).
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    void onEnter() override;
    void update(float dt) override;

    // Puts every child where the rule above says for the tree as it is now.
    void updateChildPositions();
    // Where this node lies in the scene (P above).
    Vec2 getScenePosition() const;

private:
    struct Entry {
        Node* child;  // weak: m_children retains it
        Vec2 ratio;
        Vec2 offset;
    };
    void place(const Entry& entry, const Vec2& scenePosition);

    std::vector<Entry> m_entries;
};

}  // namespace engine
