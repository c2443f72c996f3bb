/*
 * Records drawing requests as plain data. Each draw call builds one Shape through the shared
 * helper, fills in the fields its kind uses and appends it, so the list order is the call order
 * and readers of getShapes() see later shapes last. Fields a kind does not use keep their
 * defaults.
 */
#include "engine/scene/DrawNode.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {
DrawNode::Shape shape(DrawNode::Shape::Kind kind, std::vector<Vec2> points) {
    DrawNode::Shape s;
    s.kind = kind;
    s.points = std::move(points);
    return s;
}
}  // namespace

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    Shape s = shape(Shape::Kind::Dot, {centre});
    s.radius = radius;
    s.fill = color;
    m_shapes.push_back(s);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Shape s = shape(Shape::Kind::Segment, {from, to});
    s.radius = radius;
    s.fill = color;
    m_shapes.push_back(s);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    // Checked before a Shape is built, so a refused polygon leaves the list as it was.
    if (points.size() < 3) {
        log("DrawNode: a polygon needs three points, got %zu", points.size());
        return;
    }
    Shape s = shape(Shape::Kind::Polygon, points);
    s.fill = fill;
    s.borderWidth = borderWidth;
    s.border = border;
    m_shapes.push_back(s);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Shape s = shape(Shape::Kind::Rect, {origin, destination});
    // An outline keeps its colour in border and leaves fill at its default; drawSolidRect does the
    // reverse, so a reader must pick the field by kind.
    s.border = color;
    m_shapes.push_back(s);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Shape s = shape(Shape::Kind::SolidRect, {origin, destination});
    s.fill = color;
    m_shapes.push_back(s);
}

}  // namespace engine
