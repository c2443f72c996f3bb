#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that keeps the shapes it is asked to draw, in order, until cleared. Points are in
// the node's own space.
class DrawNode : public Node {
public:
    struct Shape {
        enum class Kind { Dot, Segment, Polygon, Rect, SolidRect };
        Kind kind = Kind::Dot;
        std::vector<Vec2> points;  // dot: centre; segment: ends; rects: two opposite corners
        float radius = 0.f;        // dot radius, segment half-width; points
        Color4F fill;              // dot, segment, solid rect and polygon inside
        float borderWidth = 0.f;   // polygon; points
        Color4F border;            // polygon border, rect outline
    };

    static DrawNode* create();

    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Fewer than three points draw nothing (after a log line).
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth, const Color4F& border);
    // An outline, and a filled rect, between two opposite corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void clear() { m_shapes.clear(); }

    const std::vector<Shape>& getShapes() const { return m_shapes; }

private:
    std::vector<Shape> m_shapes;
};

}  // namespace engine
