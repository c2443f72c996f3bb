#pragma once

#include <string>

#include "engine/base/Geometry.h"

// A named area of the level map: the name is whichever property the reader takes it from
// ("npcname", "myname", "direction", "trapname", "linkevent").
struct StringRect {
    std::string name;
    engine::Rect rect;
};
