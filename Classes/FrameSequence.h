#pragma once

namespace engine {
class Animate;
class Sprite;
}  // namespace engine

// Frame-by-frame effects from the sprite-frame cache: the frames are named by a pattern with
// one int ("RPGBAO0%i.png"), numbered first to last, and each shows for `delay` seconds. The
// shots' bursts and the pick-ups' looks are made this way. Never instantiated.
class FrameSequence {
public:
    FrameSequence() = delete;

    // The frames as an Animate (autoreleased); each frame the cache lacks is logged and left
    // out. Null when none of them is known.
    static engine::Animate* createAnimate(const char* pattern, int first, int last, float delay);
    // A sprite (autoreleased) on the first frame, playing the frames once or, with `forever`,
    // in a loop. Null, after a log line, when the first frame is unknown.
    static engine::Sprite* createPlaying(const char* pattern, int first, int last, float delay, bool forever);
};
