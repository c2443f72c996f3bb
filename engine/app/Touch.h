#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger on the screen, from the moment it goes down until it lifts. The same object is
// handed to every event of that finger, so handlers may keep it (in an Array) and compare it
// later. Locations are in design points, origin bottom-left, y up.
class Touch : public Ref {
public:
    Touch() = default;

    // The finger goes down at `point`: location, previous and start location all become it.
    void setTouchInfo(int id, const Vec2& point);
    // The finger moves to `point`; the old location becomes the previous one.
    void moveTo(const Vec2& point);

    int getId() const { return m_id; }
    const Vec2& getLocation() const { return m_location; }
    const Vec2& getPreviousLocation() const { return m_previousLocation; }
    const Vec2& getStartLocation() const { return m_startLocation; }
    // Location minus previous location, points.
    Vec2 getDelta() const { return m_location - m_previousLocation; }

private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previousLocation;
    Vec2 m_startLocation;
};

}  // namespace engine
