#pragma once

#include <array>

#include "engine/base/Geometry.h"

// A four-corner collision polygon of the level map: the corners in the order the map object
// lists them, and their axis-aligned bounding rect. A default polygon has every corner and the
// rect at zero.
struct MyPolygon {
    std::array<engine::Vec2, 4> points{};
    engine::Rect rect;
};
