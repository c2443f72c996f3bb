#pragma once

#include "engine/scene/Sprite.h"

// A light spot of a DarknessLayer: a sprite that is only a position (it draws nothing of its
// own), fixed or following a node.
class Light : public engine::Sprite {
public:
    // Null, after a log line, when the picture cannot be read.
    static Light* create(const char* file);

    // Not owned: the node must outlive the following. Null for a fixed light.
    virtual engine::Node* getFollowNode() const { return m_pFollowNode; }
    virtual void setFollowNode(engine::Node* node) { m_pFollowNode = node; }
    // Moves to the followed node's world position. Exact when the light's parent sits at the
    // world origin (the position is taken in the parent's space).
    void update(float dt) override;

private:
    engine::Node* m_pFollowNode = nullptr;  // not owned
};
