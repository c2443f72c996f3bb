/*
 * Bends the time of an interval action: update takes the elapsed fraction, maps it through the
 * subclass's curve and passes the result to the inner action, which does the visible work.
 * Starting and stopping go to both actions, and the inner one's target tells whether it is
 * running. The curves read only t and the rate, so they carry nothing from one update to the next,
 * and a clone needs just a copy of the inner action and the rate.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

template <class Ease>
Ease* createEase(const char* name, ActionInterval* action) {
    if (!action) {
        log("%s: no action to ease", name);
        return nullptr;
    }
    return createAutoreleased<Ease>(action);
}

template <class Ease>
Ease* createEase(const char* name, ActionInterval* action, float rate) {
    if (!action) {
        log("%s: no action to ease", name);
        return nullptr;
    }
    return createAutoreleased<Ease>(action, rate);
}

// A copy of the inner action, or null when it cannot be copied.
template <class Ease, class... Args>
Ease* cloneEase(const ActionInterval* inner, Args... args) {
    // The inner action holds its own target and start values, so the two eases must not share one.
    ActionInterval* copy = inner->clone();
    return copy ? Ease::create(copy, args...) : nullptr;
}

}  // namespace

ActionEase::~ActionEase() { safeRelease(m_inner); }

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    assignRetained(m_inner, action);
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    // Ends an earlier run before the new one reads its start values: a Blink, for example, first
    // puts back the visibility it will then record.
    if (m_inner->getTarget()) m_inner->stop();
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (m_inner->getTarget()) m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Passing exactly 1 makes a "To" action take its end branch, even where the curve itself would
    // round to just below 1.
    if (m_inner->getTarget()) m_inner->update(t >= 1.f ? 1.f : ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    // Written as a negated test so that NaN, which fails every comparison, is caught too.
    if (!(rate > 0.f) || std::isinf(rate)) {
        // t^0 or t^-r would jump or run off to infinity.
        log("ease: rate %f out of range, using 1", static_cast<double>(rate));
        rate = 1.f;
    }
    m_rate = rate;
    return ActionEase::initWithAction(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createEase<EaseIn>("EaseIn", action, rate);
}
EaseIn* EaseIn::clone() const { return cloneEase<EaseIn>(m_inner, m_rate); }
float EaseIn::ease(float t) const { return std::pow(t, m_rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createEase<EaseOut>("EaseOut", action, rate);
}
EaseOut* EaseOut::clone() const { return cloneEase<EaseOut>(m_inner, m_rate); }
// The inverse of EaseIn: at rate 2, t = 0.25 gives 0.5.
float EaseOut::ease(float t) const { return std::pow(t, 1.f / m_rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createEase<EaseInOut>("EaseInOut", action, rate);
}
EaseInOut* EaseInOut::clone() const { return cloneEase<EaseInOut>(m_inner, m_rate); }
float EaseInOut::ease(float t) const {
    // At rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both formulas give 0.5 at the
    // middle, so the halves join without a jump.
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, m_rate);
    return 1.f - 0.5f * std::pow(2.f - t, m_rate);
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return createEase<EaseSineIn>("EaseSineIn", action);
}
EaseSineIn* EaseSineIn::clone() const { return cloneEase<EaseSineIn>(m_inner); }
float EaseSineIn::ease(float t) const { return 1.f - std::cos(t * kPi / 2.f); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return createEase<EaseSineOut>("EaseSineOut", action);
}
EaseSineOut* EaseSineOut::clone() const { return cloneEase<EaseSineOut>(m_inner); }
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2.f); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return createEase<EaseSineInOut>("EaseSineInOut", action);
}
EaseSineInOut* EaseSineInOut::clone() const { return cloneEase<EaseSineInOut>(m_inner); }
float EaseSineInOut::ease(float t) const { return 0.5f * (1.f - std::cos(t * kPi)); }

}  // namespace engine
