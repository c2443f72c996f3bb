/*
 * Keeps the frames and timing that Animate plays. Frames from init() and from the name lookup both
 * pass through addSpriteFrame(), which skips nulls and takes one reference per entry; the
 * destructor gives back one per entry.
 */
#include "engine/scene/Animation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

Animation::~Animation() {
    for (SpriteFrame* f : m_frames) f->release();
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    // Appends, so frames already held stay in front.
    for (SpriteFrame* f : frames) addSpriteFrame(f);
    setDelayPerUnit(delayPerUnit);
    m_loops = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    m_frames.push_back(frame);
}

void Animation::addSpriteFrameWithName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Animation: no sprite frame named [%s]", name.c_str());
        return;
    }
    addSpriteFrame(frame);
}

void Animation::setDelayPerUnit(float seconds) {
    // The negated comparison also catches NaN, for which >= is false.
    if (!(seconds >= 0.f) || std::isinf(seconds)) {
        log("Animation: delay %g refused, using 0", double(seconds));
        seconds = 0.f;
    }
    m_delayPerUnit = seconds;
}

// 6 frames at 0.1 s over 2 loops last 1.2 s. Zero loops give 0, though Animate still counts them
// as one pass.
float Animation::getDuration() const { return float(m_frames.size()) * m_delayPerUnit * float(m_loops); }

}  // namespace engine
