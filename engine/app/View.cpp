/*
 * Derives the mapping between the frame, in pixels, and the design area, in points, on demand from
 * the two stored sizes, with the frame size standing in until a design size is set.
 */
#include "engine/app/View.h"

namespace engine {

namespace {
SurfaceAttributes g_surfaceAttributes;
}

View* View::create(const std::string& title) { return createWithFrameSize(title, Size(854.f, 480.f)); }

View* View::createWithFrameSize(const std::string& title, const Size& frameSize) {
    auto* v = new View();
    v->m_title = title;
    v->m_frameSize = frameSize;
    v->autorelease();
    return v;
}

void View::setSurfaceAttributes(const SurfaceAttributes& attributes) { g_surfaceAttributes = attributes; }
const SurfaceAttributes& View::getSurfaceAttributes() { return g_surfaceAttributes; }

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A zero or negative size leaves the earlier design size and policy in place.
    if (width <= 0.f || height <= 0.f) return;
    m_designSize = Size(width, height);
    m_policy = policy;
}

Size View::getVisibleSize() const {
    // Only exact fit is used by the game: the whole design area is visible.
    return m_designSize.width > 0.f ? m_designSize : m_frameSize;
}

Vec2 View::getScale() const {
    Size d = getVisibleSize();
    if (d.width <= 0.f || d.height <= 0.f) return Vec2(1.f, 1.f);
    return Vec2(m_frameSize.width / d.width, m_frameSize.height / d.height);
}

Vec2 View::frameToDesign(const Vec2& framePoint) const {
    Vec2 s = getScale();
    Size d = getVisibleSize();
    // With an 854x480 frame and a 427x240 design the scale is 2, so (100, 80) becomes (50, 240 -
    // 40) = (50, 200).
    return Vec2(framePoint.x / s.x, d.height - framePoint.y / s.y);
}

}  // namespace engine
