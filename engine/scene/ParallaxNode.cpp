/*
 * Moves each child against the node's own motion so that it appears to scroll at its own rate.
 * Every child has an entry with a ratio and an offset, and place turns these and the summed scene
 * position into the child's local position. This is redone each frame, so a position set directly
 * on a child does not last.
 */
#include "engine/scene/ParallaxNode.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

ParallaxNode* ParallaxNode::create() { return createAutoreleased<ParallaxNode>(); }

bool ParallaxNode::init() { return Node::init(); }

void ParallaxNode::addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset) {
    if (!child) {
        log("ParallaxNode: no child to add");
        return;
    }
    Node::addChild(child, localZOrder);
    // A hook run by the add may have removed the child again; an entry for it would dangle.
    if (child->getParent() != this) return;
    m_entries.push_back(Entry{child, ratio, offset});
    place(m_entries.back(), getScenePosition());
}

void ParallaxNode::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("ParallaxNode: no child to add");
        return;
    }
    addChild(child, localZOrder, Vec2(1.f, 1.f), child->getPosition());
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    // The entry goes first, because its pointer is weak and the base call may destroy the child.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [child](const Entry& e) { return e.child == child; }),
                   m_entries.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    m_entries.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

void ParallaxNode::setPosition(const Vec2& position) {
    Node::setPosition(position);
    updateChildPositions();
}

void ParallaxNode::onEnter() {
    Node::onEnter();
    updateChildPositions();
    scheduleUpdate();
}

void ParallaxNode::update(float) { updateChildPositions(); }

Vec2 ParallaxNode::getScenePosition() const {
    Vec2 p;
    for (const Node* n = this; n; n = n->getParent()) p += n->getPosition();
    return p;
}

void ParallaxNode::updateChildPositions() {
    const Vec2 p = getScenePosition();
    for (const Entry& entry : m_entries) place(entry, p);
}

void ParallaxNode::place(const Entry& entry, const Vec2& p) {
    // Ratio 0.1, offset 20 and p 100 give 20 - 0.9 × 100 = -70, which the scene sees at 30.
    entry.child->setPosition(Vec2(entry.offset.x + (entry.ratio.x - 1.f) * p.x, entry.offset.y + (entry.ratio.y - 1.f) * p.y));
}

}  // namespace engine
