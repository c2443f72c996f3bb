/*
 * Moves a timer's percentage in a straight line from the value read at start to the one given at
 * creation.
 */
#include "engine/scene/ProgressTo.h"

#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percent) {
    return createAutoreleased<ProgressTo>(duration, percent);
}

bool ProgressTo::init(float duration, float percent) {
    m_to = percent;
    return ActionInterval::initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const { return create(m_duration, m_to); }

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_timer = dynamic_cast<ProgressTimer*>(target);
    if (!m_timer) {
        log("ProgressTo: the target is no ProgressTimer; nothing changes");
        return;
    }
    m_from = m_timer->getPercentage();
}

void ProgressTo::update(float t) {
    // From 20 to 80, t = 0.25 gives 35. An end of 150 is not refused: setPercentage clamps, so
    // from 0 the timer is full at t = 2/3.
    if (m_timer && m_target) m_timer->setPercentage(m_from + (m_to - m_from) * t);
}

}  // namespace engine
