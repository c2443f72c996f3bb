/*
 * Creates autoreleased light sprites and, while their update is scheduled, moves them to the world
 * position of the node they follow.
 */
#include "extension/advance/Light.h"

Light* Light::create(const char* file) {
    auto* light = new Light();
    if (!file || !light->initWithFile(file)) {
        // Not yet in the autorelease pool, so it is deleted directly.
        delete light;
        return nullptr;
    }
    light->autorelease();
    return light;
}

void Light::update(float) {
    if (!m_pFollowNode) return;
    engine::Node* parent = m_pFollowNode->getParent();
    const engine::Vec2 world = parent ? parent->convertToWorldSpace(m_pFollowNode->getPosition()) : m_pFollowNode->getPosition();
    if (world.x != getPositionX() || world.y != getPositionY()) setPosition(world);
}
