#pragma once

#include <string>

#include "engine/base/Geometry.h"

// One spawn of a wave, as the level map's wave groups give it.
struct Entry_info {
    // The enemy kind's name (a row of the monster table).
    std::string name;
    // The map object's x and y; the bosses spawn there.
    engine::Vec2 position;
    // Horizontal offset from the screen's middle, in tenths of the screen width.
    float point = 0.f;
    // Seconds to wait since the wave's start or the previous spawn.
    float delay = 0.f;
};
