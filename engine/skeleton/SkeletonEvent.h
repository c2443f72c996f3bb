#pragma once

#include <string>

namespace engine::skel {

// An event key reached while an animation plays: the event's defaults from the skeleton file,
// with what the key itself sets in their place.
struct SkeletonEvent {
    std::string name;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
    float time = 0.f;  // seconds into the animation where the key stands
};

}  // namespace engine::skel
