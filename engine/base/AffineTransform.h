#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise by `radians`.
    static AffineTransform rotation(float radians);

    // The transform that applies this one first, then `o`.
    AffineTransform concat(const AffineTransform& o) const;
    AffineTransform inverted() const;
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box holding the transformed rect.
    Rect apply(const Rect& r) const;
};

}  // namespace engine
