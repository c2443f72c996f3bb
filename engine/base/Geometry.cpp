/*
 * Holds the longer vector and rect calculations, with the segment test built on the line test.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

const Rect Rect::ZERO{};

float Vec2::getAngle(const Vec2& o) const {
    // Cross and dot carry the same factor of the two lengths, so atan2 needs no normalising: from
    // (1, 0) to (0, 2) it gets (2, 0), a quarter turn counter-clockwise.
    float c = cross(o);
    float d = dot(o);
    return std::atan2(c, d);
}

Vec2 Vec2::getNormalized() const {
    float len = length();
    if (len == 0.f) return *this;
    return {x / len, y / len};
}

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float radians) const {
    Vec2 d = *this - pivot;
    float c = std::cos(radians), s = std::sin(radians);
    return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

bool Vec2::isLineIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D, float* s,
                           float* t) {
    if ((A == B) || (C == D)) return false;
    Vec2 r = B - A, q = D - C, ac = C - A;
    float denom = r.cross(q);
    if (denom == 0.f) return false;
    // For A(0, 0), B(4, 0), C(1, -1), D(1, 1) denom is 8, so s = 2 / 8 = 0.25 and t = 4 / 8 = 0.5,
    // meeting at (1, 0).
    if (s) *s = ac.cross(q) / denom;
    if (t) *t = ac.cross(r) / denom;
    return true;
}

bool Vec2::isSegmentIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
    float s = 0.f, t = 0.f;
    if (!isLineIntersect(A, B, C, D, &s, &t)) return false;
    return s >= 0.f && s <= 1.f && t >= 0.f && t <= 1.f;
}

Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
