#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

// One trigger area read from the level map: a copy of the map object's whole value map (name,
// position, size and custom properties), its rect in map coordinates and its kind. Copies are
// deep.
struct GameAreaInfo {
    static constexpr int kWaveArea = 4;
    static constexpr int kSingleEnemyArea = 5;
    static constexpr int kFireLessonArea = 6;

    engine::ValueMap props;
    engine::Rect rect;
    int kind = 0;
};
