#pragma once

#include <string>

#include "engine/base/Geometry.h"

// A gate switch of the level map: the gate it opens, its area and how many it needs.
struct Gateswitch_area {
    std::string gatename;
    engine::Rect rect;
    int need = 0;
};
