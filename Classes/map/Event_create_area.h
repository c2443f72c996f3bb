#pragma once

#include <string>

#include "engine/base/Geometry.h"

// An enemy-creating area of the level map with the collider, gate, camera and direction bound
// to it; `fired` is false until the area has gone off.
struct Event_create_area {
    bool fired = false;
    std::string entryname;
    std::string bindcolide;
    std::string bindgate;
    std::string bindcamera;
    std::string binddirection;
    engine::Rect rect;
};
