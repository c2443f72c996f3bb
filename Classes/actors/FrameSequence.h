#pragma once

#include <string>

namespace engine {
class Animate;
class Sprite;
}  // namespace engine

// Frame-by-frame effects from the sprite-frame cache: the frames are named by a pattern with
// one int ("RPGBAO0%i.png"), numbered first to last, and each shows for `delay` seconds. The
// shots' bursts and the pick-ups' looks are made this way. Never instantiated.
class FrameSequence {
public:
    struct Pattern {
        const char* pattern;  // printf pattern taking the frame's number
        int first;
        int last;
        float delay;  // seconds a frame
        // Seconds of one pass.
        constexpr float seconds() const { return float(last - first + 1) * delay; }
    };

    FrameSequence() = delete;

    // The name of the pattern's first frame.
    static std::string firstFrame(const Pattern& frames);

    // The frames as an Animate (autoreleased); each frame the cache lacks is logged and left
    // out. Null when none of them is known.
    static engine::Animate* createAnimate(const Pattern& frames);
    // A sprite (autoreleased) on the first frame, playing the frames once or, with `forever`,
    // in a loop. Null, after a log line, when the first frame is unknown.
    static engine::Sprite* createPlaying(const Pattern& frames, bool forever);
    // A sprite on the first frame that plays the frames once and then removes itself. Null
    // when the first frame is unknown.
    static engine::Sprite* createPlayingOnce(const Pattern& frames);
};
