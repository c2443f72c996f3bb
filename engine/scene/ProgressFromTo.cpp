/*
 * Runs a ProgressTo whose starting percentage is fixed at creation instead of read from the timer.
 */
#include "engine/scene/ProgressFromTo.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    return createAutoreleased<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to) {
    m_start = from;
    return ProgressTo::init(duration, to);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(m_duration, m_start, m_to); }

void ProgressFromTo::startWithTarget(Node* target) {
    ProgressTo::startWithTarget(target);
    // Must come after the base call, which sets m_from to the timer's current percentage.
    m_from = m_start;
}

}  // namespace engine
