/*
 * Keeps a followed node at a fixed spot of the view by shifting the inner container that holds the
 * world. Each frame update() takes the world-space gap between the focus point and the target and
 * hands it to moveCamera(), which adds it to the container's position and limits each axis with
 * restrain(). The focus point depends on the content size, so a resize derives it again from the
 * fractions.
 */
#include "extension/advance/CameraContainer.h"

#include "engine/base/Log.h"

namespace {

// One axis of a camera move: centre the region when the view is at least as big as it,
// otherwise keep the region covering the whole view.
float restrain(float position, float viewSize, float min, float max) {
    const float extent = max - min;
    // A region point p appears at p + position. With a view of 800 and a region from -100 to 500,
    // this gives (800 - 600) / 2 + 100 = 200, so the region spans 100 to 700 with equal margins.
    if (viewSize >= extent) return (viewSize - extent) / 2.f - min;
    // With a view of 800 and a region from -5000 to 5000, the position stays between -4200 and
    // 5000.
    if (position > -min) position = -min;
    if (position < viewSize - max) position = viewSize - max;
    return position;
}

}  // namespace

CameraContainer* CameraContainer::create() { return engine::createAutoreleased<CameraContainer>(); }

bool CameraContainer::init() {
    if (!engine::Node::init()) return false;
    m_pContainer = engine::Node::create();
    m_pContainer->setAnchorPoint(engine::Vec2(0.f, 0.f));
    addChild(m_pContainer);
    scheduleUpdate();
    return true;
}

void CameraContainer::setFocus(const engine::Vec2& focus) {
    m_Focus = focus;
    m_FocusPoint = engine::Vec2(focus.x * getContentSize().width, focus.y * getContentSize().height);
}

void CameraContainer::setTargetPoint(const engine::Vec2& point) {
    m_TargetPoint = point;
    clean();
}

void CameraContainer::setContentSize(const engine::Size& size) {
    engine::Node::setContentSize(size);
    // Replaces a point given directly through setFocusPoint() as well.
    setFocus(m_Focus);
}

void CameraContainer::update(float) {
    if (!m_pFollowTarget) return;
    engine::Node* parent = m_pFollowTarget->getParent();
    // A node's position is in its parent's space, so the parent converts it.
    const engine::Vec2 target =
        parent ? parent->convertToWorldSpace(m_pFollowTarget->getPosition()) : m_pFollowTarget->getPosition();
    const engine::Vec2 focus = convertToWorldSpace(m_FocusPoint);
    // The world moves against the target: a target at x 500 with the focus at 400 shifts the
    // container by -100.
    moveCamera(focus - target);
}

void CameraContainer::moveCamera(const engine::Vec2& offset) {
    // Returns before the limits are applied, so a new region takes hold with the next move that is
    // not zero.
    if (offset.x == 0.f && offset.y == 0.f) return;
    const engine::Vec2 moved = m_pContainer->getPosition() + offset;
    m_pContainer->setPosition(restrain(moved.x, getContentSize().width, m_RestrainMin.x, m_RestrainMax.x),
                              restrain(moved.y, getContentSize().height, m_RestrainMin.y, m_RestrainMax.y));
}

void CameraContainer::setRestrainRegion(const engine::Vec2& min, const engine::Vec2& max) {
    ENGINE_ASSERT(min.x < max.x && min.y < max.y, "");
    m_RestrainMin = min;
    m_RestrainMax = max;
}

void CameraContainer::getRestrainRegion(engine::Vec2& min, engine::Vec2& max) const {
    min = m_RestrainMin;
    max = m_RestrainMax;
}
