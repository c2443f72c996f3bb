#pragma once

#include <string>

#include "engine/base/Geometry.h"

// A lock of the level map: the collider it belongs to and its area.
struct Lockkey_area {
    std::string colidename;
    engine::Rect rect;
};
