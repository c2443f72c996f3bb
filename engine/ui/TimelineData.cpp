/*
 * Finds a timeline's named ranges and works out a track's value at a whole frame, without changing
 * the data.
 */
#include "engine/ui/TimelineData.h"

#include <algorithm>

namespace engine {

const TimelineData::Animation* TimelineData::findAnimation(const std::string& name) const {
    for (const Animation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

bool sampleTrack(const TimelineData::Track& track, int frame, Vec2* value) {
    const auto& keys = track.keyframes;
    if (keys.empty() || frame < keys.front().frame) return false;
    // The last keyframe at or before `frame`.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](int f, const TimelineData::Keyframe& k) { return f < k.frame; });
    const TimelineData::Keyframe& from = *(next - 1);
    const bool held = next == keys.end() || !from.tween || track.property == TimelineData::Property::Visible;
    if (held) {
        *value = from.value;
        return true;
    }
    // Never divides by zero: the search leaves next->frame above `frame`, and from.frame at or
    // below it. Keyframes at 10 and 20 sampled at 15 give t = 0.5, so values 0 and 100 yield 50.
    const float t = static_cast<float>(frame - from.frame) / static_cast<float>(next->frame - from.frame);
    *value = from.value + (next->value - from.value) * t;
    return true;
}

}  // namespace engine
