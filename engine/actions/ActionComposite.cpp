/*
 * Builds larger actions out of retained child actions: one after another, side by side, or in
 * loops. Each composite adds a step's seconds to its own clock, works out how far its children
 * must move to catch up, and drives them through advance(). A child that reports done is stopped
 * by its composite, and time it did not use goes to the next child or loop. Since a child's effect
 * may stop or restart the composite itself, the start count is read before the children run and
 * compared afterwards.
 */
#include "engine/actions/ActionComposite.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A trailing null ends a caller's list; any other null is a failed create upstream.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions,
                                            const char* who) {
    // The list {a, null, b, null} gives {a, b} and logs position 1 only, as the null at the end is
    // the terminator.
    std::vector<FiniteTimeAction*> out;
    out.reserve(actions.size());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i]) {
            out.push_back(actions[i]);
        } else if (i + 1 < actions.size()) {
            log("%s: null action at position %zu skipped", who, i);
        }
    }
    return out;
}

void retainAll(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->retain();
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
    actions.clear();
}

// Clones of every action, or an empty list when one cannot be copied.
bool cloneAll(const std::vector<FiniteTimeAction*>& actions, std::vector<FiniteTimeAction*>& out) {
    out.clear();
    for (FiniteTimeAction* a : actions) {
        FiniteTimeAction* copy = a->clone();
        if (!copy) return false;  // the copies made so far are autoreleased
        out.push_back(copy);
    }
    return true;
}

// Relies on startWithTarget() setting the target and stop() clearing it, so a child already
// stopped is not stopped a second time.
bool isRunning(const Action* a) { return a->getTarget() != nullptr; }

// The delta that takes a child from the time it was given so far to `local` (never backwards).
double deltaTo(double local, double& given) {
    // With 0.3 s given so far, a local time of 0.5 returns 0.2 and records 0.5. A later call with
    // 0.4 returns 0 and leaves 0.5 recorded, so a child is never handed the same time twice.
    local = std::max(local, 0.0);
    double delta = std::max(local - given, 0.0);
    given = std::max(local, given);
    return delta;
}

}  // namespace

// --- Sequence ---

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(withoutNulls(actions, "Sequence"));
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    releaseAll(m_actions);
    m_starts.clear();
    double total = 0.0;
    // Each child's nominal start is the sum of the durations before it: 0.5, 0 and 1 s give starts
    // of 0, 0.5 and 0.5 and a total of 1.5.
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        m_actions.push_back(a);
        m_starts.push_back(total);
        total += a->getDuration();
    }
    retainAll(m_actions);
    return initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() { releaseAll(m_actions); }

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    return cloneAll(m_actions, copies) ? create(copies) : nullptr;
}

void Sequence::startWithTarget(Node* target) {
    // The child in progress must be stopped before m_current goes back to 0. Left with its target
    // set, it would look running when its turn came again, and runUntil would go on with it
    // instead of starting it afresh.
    if (m_current < m_actions.size() && isRunning(m_actions[m_current])) m_actions[m_current]->stop();
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentTime = 0.0;
}

void Sequence::stop() {
    // Only the current child can need this: runUntil has stopped the earlier ones and has not yet
    // started the later ones.
    if (m_current < m_actions.size() && isRunning(m_actions[m_current])) m_actions[m_current]->stop();
    ActionInterval::stop();
}

void Sequence::advance(double seconds) {
    m_firstStep = false;
    m_elapsed += seconds;
    runUntil(m_elapsed);
}

// Lets the sequence be driven by a fraction: t = 0.5 of a 2 s sequence runs it up to 1 s. A
// smaller t later does not rewind the children.
void Sequence::update(float t) { runUntil(static_cast<double>(t) * m_duration); }

// Decided by the children and not by the clock, so an empty sequence is done from the outset.
bool Sequence::isDone() const { return m_current >= m_actions.size(); }

// Brings the children up to `time`, passing through as many as finish on the way. With children of
// 0.3 and 0.5 s and a time of 0.4, the first is advanced by 0.4, finishes and is stopped, and the
// second is started and advanced by 0.1.
void Sequence::runUntil(double time) {
    if (!m_target) return;
    const unsigned starts = m_startCount;
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current];
        if (!isRunning(action)) {
            // Started only when its turn comes, so a child that reads the target's state on
            // starting sees what the earlier ones left.
            action->startWithTarget(m_target);
            m_currentTime = 0.0;
        }
        // Measured from the action's nominal start, so time a finished action did not use
        // carries into this one.
        action->advance(deltaTo(time - m_starts[m_current], m_currentTime));
        if (interruptedSince(starts) || !action->isDone()) return;
        action->stop();
        ++m_current;
        if (interruptedSince(starts)) return;
    }
}

// --- Spawn ---

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(withoutNulls(actions, "Spawn"));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    releaseAll(m_actions);
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        m_actions.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    retainAll(m_actions);
    m_finished.assign(m_actions.size(), false);
    return initWithDuration(longest);
}

Spawn::~Spawn() { releaseAll(m_actions); }

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    return cloneAll(m_actions, copies) ? create(copies) : nullptr;
}

// Children begin together here, unlike in a sequence, and any still running from an earlier start
// are stopped first.
void Spawn::startWithTarget(Node* target) {
    for (FiniteTimeAction* a : m_actions) {
        if (isRunning(a)) a->stop();
    }
    ActionInterval::startWithTarget(target);
    m_time = 0.0;
    m_finished.assign(m_actions.size(), false);
    for (FiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_finished[i] && isRunning(m_actions[i])) m_actions[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::advance(double seconds) {
    m_firstStep = false;
    m_elapsed += seconds;
    runUntil(m_elapsed);
}

void Spawn::update(float t) { runUntil(static_cast<double>(t) * m_duration); }

// An empty spawn counts as done, since all_of over nothing is true.
bool Spawn::isDone() const {
    return std::all_of(m_finished.begin(), m_finished.end(), [](bool f) { return f; });
}

void Spawn::runUntil(double time) {
    if (!m_target) return;
    const unsigned starts = m_startCount;
    // One delta serves every child because they share a start time. After 0.3 s, children of 0.2
    // and 0.5 s have both been advanced by 0.3; the first is then finished and skipped from now
    // on.
    const double delta = deltaTo(time, m_time);
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* action = m_actions[i];
        action->advance(delta);
        if (interruptedSince(starts)) return;
        if (action->isDone()) {
            // Marked before stop(), so that if the child's stop() leads to the spawn being
            // stopped, Spawn::stop() passes over this child.
            m_finished[i] = true;
            action->stop();
            if (interruptedSince(starts)) return;
        }
    }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    assignRetained(m_inner, action);
    m_times = times;
    // Multiplied in double and narrowed once at the end. Zero times gives a zero duration.
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat::~Repeat() { safeRelease(m_inner); }

Repeat* Repeat::clone() const {
    FiniteTimeAction* copy = m_inner->clone();
    return copy ? create(copy, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    if (isRunning(m_inner)) m_inner->stop();
    ActionInterval::startWithTarget(target);
    m_loopsDone = 0;
    m_loopStart = 0.0;
    m_loopTime = 0.0;
    // With zero repeats the inner action is never started, and isDone() is true at once.
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    if (isRunning(m_inner)) m_inner->stop();
    ActionInterval::stop();
}

void Repeat::advance(double seconds) {
    m_firstStep = false;
    m_elapsed += seconds;
    runUntil(m_elapsed);
}

void Repeat::update(float t) { runUntil(static_cast<double>(t) * m_duration); }

bool Repeat::isDone() const { return m_loopsDone >= m_times; }

// Runs as many loops as fit into `time`. For a 0.5 s action repeated 3 times and a time of 1.2,
// the loops are advanced by 1.2, 0.7 and 0.2, which leaves two loops done and the third under way.
void Repeat::runUntil(double time) {
    if (!m_target) return;
    const unsigned starts = m_startCount;
    const double loopLength = m_inner->getDuration();
    while (m_loopsDone < m_times) {
        m_inner->advance(deltaTo(time - m_loopStart, m_loopTime));
        if (interruptedSince(starts) || !m_inner->isDone()) return;
        m_inner->stop();
        if (interruptedSince(starts)) return;
        ++m_loopsDone;
        // Moves on by the nominal length, not by the time handed over, so the overshoot of one
        // loop becomes the opening of the next.
        m_loopStart += loopLength;
        m_loopTime = 0.0;
        // After the last loop the inner action stays stopped, so a later stop() of the repeat
        // finds nothing running.
        if (m_loopsDone < m_times) m_inner->startWithTarget(m_target);
    }
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    assignRetained(m_inner, action);
    return initWithDuration(0.f);
}

RepeatForever::~RepeatForever() { safeRelease(m_inner); }

RepeatForever* RepeatForever::clone() const {
    ActionInterval* copy = m_inner->clone();
    return copy ? create(copy) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    if (isRunning(m_inner)) m_inner->stop();
    ActionInterval::startWithTarget(target);
    m_loopTime = 0.0;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (isRunning(m_inner)) m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::advance(double seconds) {
    if (!m_target) return;
    m_firstStep = false;
    // m_elapsed counts from the running loop's start; it may dip a few microseconds below 0
    // after a loop ends early within the tolerance, which the next loop then makes up.
    m_elapsed += seconds;
    const unsigned starts = m_startCount;
    // Several loops may pass in one call. With a 0.5 s loop, 0.4 s already elapsed and a step of
    // 0.3, the inner action gets 0.3 and finishes, is restarted, and then gets the 0.2 left over.
    const double loopLength = m_inner->getDuration();
    for (;;) {
        m_inner->advance(deltaTo(m_elapsed, m_loopTime));
        if (interruptedSince(starts) || !m_inner->isDone()) return;
        m_inner->stop();
        if (interruptedSince(starts)) return;
        m_loopTime = 0.0;
        m_inner->startWithTarget(m_target);
        // The inner action has already been restarted, so the next step can run it straight away.
        if (loopLength <= kTimeEpsilon) {
            // Without duration every loop would finish at once: one loop a step.
            m_elapsed = 0.0;
            return;
        }
        m_elapsed -= loopLength;
    }
}

}  // namespace engine
