/*
 * Turns the progress of an interval action into a frame index and puts that frame on the target
 * sprite. startWithTarget() resets the state of a run, update() changes the sprite only when the
 * index moves, and stop() puts back the saved frame, if there is one. The duration is read once,
 * in init(), while frames and loops are read from the shared Animation at each update.
 */
#include "engine/scene/Animate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation || animation->getFrames().empty()) {
        log("Animate: no animation, or one without frames");
        return false;
    }
    assignRetained(m_animation, animation);
    return initWithDuration(animation->getDuration());
}

Animate::~Animate() {
    safeRelease(m_originalFrame);
    safeRelease(m_animation);
}

Animate* Animate::clone() const { return create(m_animation); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    // No frame has index -1, so the first update() sets a frame even when it is frame 0.
    m_shown = -1;
    safeRelease(m_originalFrame);
    if (!m_sprite) {
        log("Animate: the target is no Sprite; nothing changes");
        return;
    }
    if (m_animation->getRestoreOriginalFrame()) assignRetained(m_originalFrame, m_sprite->getSpriteFrame());
}

void Animate::update(float t) {
    if (!m_sprite || !m_target) return;
    const std::vector<SpriteFrame*>& frames = m_animation->getFrames();
    const unsigned loops = m_animation->getLoops() ? m_animation->getLoops() : 1;
    // With 4 frames and 2 loops there are 8 units: t = 0.7 gives floor(5.6) = 5, and 5 mod 4 is
    // frame 1. At t = 1 unit 8 is cut to 7, frame 3.
    const double units = double(frames.size()) * double(loops);
    // Frame k of the whole run shows from k/units to (k+1)/units; t = 1 keeps the last.
    double unit = std::floor(double(t) * units);
    if (unit >= units) unit = units - 1.0;
    const int index = int(std::fmod(unit, double(frames.size())));
    if (index == m_shown) return;
    m_shown = index;
    m_sprite->setSpriteFrame(frames[std::size_t(index)]);
}

void Animate::stop() {
    if (m_sprite && m_target && m_originalFrame) m_sprite->setSpriteFrame(m_originalFrame);
    safeRelease(m_originalFrame);
    m_sprite = nullptr;
    ActionInterval::stop();
}

}  // namespace engine
