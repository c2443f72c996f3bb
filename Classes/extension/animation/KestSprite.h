#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Array;
}

class KestFrame;

// One clip: its frames in order, and where each frame starts in delay units. A node only to
// group frames; it never joins the scene graph. The clip's name is the node's name.
class KestSprite : public engine::Node {
public:
    static KestSprite* create();
    KestSprite();
    ~KestSprite() override;
    bool init() override;

    using engine::Node::setName;
    // The name must not be null.
    virtual void setName(const char* name);

    // Appends a frame (must not be null); refreshFrameInfo must follow before playing.
    void addFrame(KestFrame* frame);
    // Weak: the clip owns the array and the frames in it.
    engine::Array* getAllFrames() const { return m_pFrames; }
    KestFrame* getFrameAtIndex(int index) const;
    // Recounts the frames and rebuilds the start list: start(0) = 0, start(i + 1) =
    // start(i) + duration of frame i; the last entry is the clip's total.
    void refreshFrameInfo();
    int getFrameCount() const { return m_nFrameCount; }
    float getTotalDelayUnits() const { return static_cast<float>(m_nTotalDelayUnits); }
    // frame count + 1 entries, in delay units.
    const std::vector<int>& getFrameStartUnits() const { return m_vFrameStartUnits; }
    // The frame i with start(i) <= units < start(i + 1); the last frame for units at or past
    // the end, the first below 0; null for a clip without frames.
    KestFrame* getFrameAtUnits(float units) const;

private:
    int m_nFrameCount = 0;
    int m_nTotalDelayUnits = 0;
    std::vector<int> m_vFrameStartUnits{0};
    engine::Array* m_pFrames = nullptr;  // retained: released in the destructor
};
