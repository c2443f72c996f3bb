/*
 * Builds, chains and inverts 2D transforms held as six numbers, and finds the bounds of a
 * transformed rect.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform AffineTransform::rotation(float radians) {
    float s = std::sin(radians), co = std::cos(radians);
    return {co, s, -s, co, 0, 0};
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    // Order matters: translation(10, 0) then scale(2, 2) gives tx = 10 * 2 = 20, so (1, 0) goes to
    // (11, 0) and then (22, 0).
    return {a * o.a + b * o.c,        a * o.b + b * o.d,        c * o.a + d * o.c,
            c * o.b + d * o.d,        tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // A zero determinant flattens the plane and has no inverse; identity is returned instead of
    // dividing by zero.
    if (det == 0.f) return identity();
    float inv = 1.f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, inv * (c * ty - d * tx), inv * (b * tx - a * ty)};
}

Rect AffineTransform::apply(const Rect& r) const {
    // Rotation can make any corner the extreme: a 4x2 rect at the origin turned by 90 degrees
    // spans x -2 to 0, y 0 to 4.
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
