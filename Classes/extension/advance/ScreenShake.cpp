/*
 * Shakes a node by giving it a new random offset from its starting position at each step.
 * startWithTarget() records that position, update() places the node relative to it, and stop()
 * puts the node back there.
 */
#include "extension/advance/ScreenShake.h"

#include <cstdlib>
#include <new>

#include "engine/scene/Node.h"

namespace {

// Uniform in [low, high): lrand48 gives 31 random bits.
float randomBetween(float low, float high) {
    return low + (high - low) * (static_cast<float>(lrand48()) / 2147483648.f);
}

}  // namespace

ScreenShake* ScreenShake::createWithStrength(float duration, float strengthX, float strengthY) {
    auto* shake = new (std::nothrow) ScreenShake();
    if (!shake) return nullptr;
    if (!shake->initWithStrength(duration, strengthX, strengthY)) {
        delete shake;
        return nullptr;
    }
    shake->autorelease();
    return shake;
}

ScreenShake* ScreenShake::create(float duration, float strength) {
    return createWithStrength(duration, strength, strength);
}

bool ScreenShake::initWithStrength(float duration, float strengthX, float strengthY) {
    if (!initWithDuration(duration)) return false;
    m_fStrengthX = strengthX;
    m_fStrengthY = strengthY;
    return true;
}

void ScreenShake::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a repeated run shakes around where the node stands then.
    m_fStartX = target->getPositionX();
    m_fStartY = target->getPositionY();
}

void ScreenShake::update(float t) {
    if (!m_target) return;
    // With a strength of 10 and a quarter of the time gone, the offset lies within 2.5 points
    // either way.
    const float dx = randomBetween(-m_fStrengthX, m_fStrengthX) * t;
    const float dy = randomBetween(-m_fStrengthY, m_fStrengthY) * t;
    // Set from the start position, not the current one, so offsets do not add up; other moves made
    // during the shake are overwritten.
    m_target->setPosition(m_fStartX + dx, m_fStartY + dy);
}

void ScreenShake::stop() {
    // Done first, while the target is still at hand.
    if (m_target) m_target->setPosition(m_fStartX, m_fStartY);
    ActionInterval::stop();
}
