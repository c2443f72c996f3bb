/*
 * Keeps the state that the action classes share and turns elapsed time into calls of update(t).
 * Starting an action records its target and raises a counter, which composites compare to notice a
 * restart made from inside a callback. An instant action fires once per start, while an interval
 * adds up seconds in double precision and hands on the matching fraction.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
    m_stopped = false;
    ++m_startCount;
}

void Action::stop() {
    m_target = nullptr;
    m_stopped = true;
}

void Action::update(float) {}

bool Action::isDone() const { return true; }

void FiniteTimeAction::advance(double seconds) { step(static_cast<float>(seconds)); }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float dt) { advance(dt); }

void ActionInstant::advance(double) {
    if (m_done) return;
    // Marked first: the effect may stop or restart this action.
    m_done = true;
    update(1.f);
}

bool ActionInterval::initWithDuration(float seconds) {
    // Written as a negated test so that NaN, which fails every ordered comparison, also lands
    // here.
    if (!(seconds >= 0.f)) {
        log("ActionInterval: duration %f out of range, using 0", static_cast<double>(seconds));
        seconds = 0.f;
    }
    m_duration = seconds;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_firstStep = true;
}

void ActionInterval::step(float dt) { advance(dt); }

void ActionInterval::advance(double seconds) {
    m_firstStep = false;
    m_elapsed += seconds;
    update(fractionAt(m_elapsed));
}

bool ActionInterval::isDone() const { return !m_firstStep && reachedEnd(m_elapsed); }

float ActionInterval::fractionAt(double elapsed) const {
    // Tested before the division, so a zero duration gives 1 and never divides by zero.
    if (reachedEnd(elapsed)) return 1.f;
    return static_cast<float>(std::clamp(elapsed / m_duration, 0.0, 1.0));
}

}  // namespace engine
