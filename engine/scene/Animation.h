#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

// A sequence of sprite frames for Animate: each frame shows for `delayPerUnit` seconds, the
// whole sequence `loops` times.
class Animation : public Ref {
public:
    // Autoreleased. Null frames are skipped; a negative or NaN delay is logged and taken as 0.
    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    ~Animation() override;
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);
    bool init() { return init({}, 0.f, 1); }

    void addSpriteFrame(SpriteFrame* frame);
    // The frame of that name from the sprite-frame cache; a name it does not know is left out
    // after a log line.
    void addSpriteFrameWithName(const std::string& name);
    const std::vector<SpriteFrame*>& getFrames() const { return m_frames; }

    void setDelayPerUnit(float seconds);
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    // Whether the sprite shows its frame from before the animation once it ends.
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    // Seconds: frames × delay × loops.
    float getDuration() const;

private:
    std::vector<SpriteFrame*> m_frames;  // each retained: released in the destructor
    float m_delayPerUnit = 0.f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace engine
