#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

// A view-sized node that holds the world in an inner container and moves that container so a
// followed node stays on the focus point, without ever showing anything outside the restrain
// region (given in the container's coordinates). Moves are immediate: the speed is kept for
// callers but never applied.
class CameraContainer : public engine::Node {
public:
    static CameraContainer* create();
    bool init() override;

    virtual float getSpeed() const { return m_fSpeed; }
    virtual void setSpeed(float speed) { m_fSpeed = speed; }
    // Not owned: the node must outlive the following (clean() or setTargetPoint end it).
    virtual engine::Node* getFollowTarget() const { return m_pFollowTarget; }
    virtual void setFollowTarget(engine::Node* target) { m_pFollowTarget = target; }
    // Fractions of the content size; sets the focus point too.
    virtual const engine::Vec2& getFocus() const { return m_Focus; }
    virtual void setFocus(const engine::Vec2& focus);
    // In this node's coordinates.
    virtual const engine::Vec2& getFocusPoint() const { return m_FocusPoint; }
    virtual void setFocusPoint(const engine::Vec2& point) { m_FocusPoint = point; }
    // Stored for callers; stops the following.
    virtual const engine::Vec2& getTargetPoint() const { return m_TargetPoint; }
    virtual void setTargetPoint(const engine::Vec2& point);

    // Recomputes the focus point from the focus fractions.
    void setContentSize(const engine::Size& size) override;
    // Keeps the followed node on the focus point.
    void update(float dt) override;

    // Moves the container by `offset` points, then centres or clamps it to the region.
    void moveCamera(const engine::Vec2& offset);
    void clean() { m_pFollowTarget = nullptr; }
    // The node the world goes into. Weak: our child.
    engine::Node* getContainer() const { return m_pContainer; }
    // A region whose min is not below its max on both axes is logged and kept as given.
    void setRestrainRegion(const engine::Vec2& min, const engine::Vec2& max);
    void getRestrainRegion(engine::Vec2& min, engine::Vec2& max) const;

private:
    float m_fSpeed = 100.f;
    engine::Node* m_pFollowTarget = nullptr;  // not owned
    engine::Vec2 m_Focus{0.5f, 0.5f};
    engine::Vec2 m_FocusPoint;
    engine::Vec2 m_TargetPoint;
    engine::Node* m_pContainer = nullptr;  // weak: our child
    engine::Vec2 m_RestrainMin{-5000.f, -5000.f};
    engine::Vec2 m_RestrainMax{5000.f, 5000.f};
};
