#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
    m_stopped = false;
}

void Action::stop() {
    m_stopped = true;
    m_target = nullptr;
}

void Action::update(float) {}

bool Action::isDone() const { return true; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    m_done = true;
    update(1.f);
}

bool ActionInterval::initWithDuration(float seconds) {
    m_duration = seconds > 0.f ? seconds : 0.f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_firstStep = true;
}

void ActionInterval::step(float dt) {
    m_firstStep = false;
    m_elapsed += dt;
    float t = 1.f;
    if (m_duration > 0.f && m_elapsed + kTimeEpsilon < m_duration)
        t = static_cast<float>(std::min(1.0, std::max(0.0, m_elapsed / m_duration)));
    update(t);
}

bool ActionInterval::isDone() const {
    if (m_firstStep) return false;
    return m_elapsed + kTimeEpsilon >= m_duration;
}

}  // namespace engine
