#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// What a layout file says about its timeline, read once and shared (read-only) by every
// TimelineAction made from the file. Frames are whole numbers from 0 to `length`.
struct TimelineData {
    static constexpr float kDefaultFrameRate = 60.f;

    struct Animation {
        std::string name;
        int start = 0;  // frames, 0 <= start <= end <= length
        int end = 0;
    };

    struct Event {
        int frame = 0;
        std::string name;
        // Path of the carrying node from the timeline's target ("a/b"); empty: the target.
        std::string node;
    };

    enum class Property { Position, Scale, Rotation, Visible, Opacity };

    struct Keyframe {
        int frame = 0;
        // Position and scale use x and y; rotation (degrees) and opacity (0 to 255) use x;
        // visibility is x != 0.
        Vec2 value;
        // Towards the next keyframe: interpolated when set, held when not. Visibility is
        // always held.
        bool tween = true;
    };

    struct Track {
        std::string node;  // as Event::node
        Property property = Property::Position;
        std::vector<Keyframe> keyframes;  // sorted by frame, frames distinct
    };

    std::string file;  // for log lines
    float frameRate = kDefaultFrameRate;  // frames per second, above 0
    int length = 0;  // the last frame
    std::vector<Animation> animations;
    std::vector<Event> events;  // sorted by frame; file order within a frame
    std::vector<Track> tracks;

    // Null when there is no animation of that name.
    const Animation* findAnimation(const std::string& name) const;
};

// The track's value at `frame`, in the form of Keyframe::value. False before the first
// keyframe, where a track leaves its node alone.
bool sampleTrack(const TimelineData::Track& track, int frame, Vec2* value);

}  // namespace engine
