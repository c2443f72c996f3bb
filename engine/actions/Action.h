#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// An action changes its target over time. The action manager starts it with its target, calls
// `step(dt)` once per frame while the target is not paused, and calls `stop()` exactly once:
// when the action is done, or earlier when it is removed.
//
// Timing is exact to the frame: durations are compared with a small tolerance so that at 1/60 s
// a 0.3 s action finishes on frame 18. The first step already counts its dt.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // Tolerance of duration comparisons, seconds.
    static constexpr double kTimeEpsilon = 1e-5;

    // A fresh copy that has not been started; null for actions that cannot be copied.
    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    // Called once, when done or removed early. Sets the target to null.
    virtual void stop();
    virtual void step(float dt) = 0;
    // t from 0 to 1 over the action's life.
    virtual void update(float t);
    virtual bool isDone() const;

    Node* getTarget() const { return m_target; }
    // The node the action was started on (kept after stop, for the manager).
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    bool isStopped() const { return m_stopped; }

protected:
    Action() = default;
    // True when stop() or a new startWithTarget() ran since `startCount` was read: a callback
    // run by a composite stopped or restarted it, and the composite must not go on.
    bool interruptedSince(unsigned startCount) const { return m_stopped || m_startCount != startCount; }

    Node* m_target = nullptr;          // weak: the action manager retains the target
    Node* m_originalTarget = nullptr;  // weak
    int m_tag = kInvalidTag;
    bool m_stopped = false;
    unsigned m_startCount = 0;  // startWithTarget calls so far
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* clone() const override = 0;
    // Moves a started action on by `seconds` (0 or more). Composites drive their children with
    // it in double precision, so that time left over by one child carries into the next one
    // without float drift. step(dt) is advance(dt).
    virtual void advance(double seconds);
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }

protected:
    float m_duration = 0.f;
};

// Runs at once: its whole effect happens in the first step.
class ActionInstant : public FiniteTimeAction {
public:
    // Null: subclasses that can be copied override it.
    ActionInstant* clone() const override { return nullptr; }
    void step(float dt) override;
    // Calls update(1) in the first call after start, nothing later.
    void advance(double seconds) override;
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;

protected:
    bool m_done = false;
};

// Runs over its duration; `update(t)` receives elapsed / duration clamped to [0, 1]. A zero
// duration finishes in its first step.
class ActionInterval : public FiniteTimeAction {
public:
    // A negative or NaN duration is logged and taken as 0.
    bool initWithDuration(float seconds);
    // Null: subclasses that can be copied override it.
    ActionInterval* clone() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Adds `seconds` to the elapsed time and calls update(t).
    void advance(double seconds) override;
    // Done after a step once elapsed >= duration - kTimeEpsilon.
    bool isDone() const override;
    double getElapsed() const { return m_elapsed; }

protected:
    // elapsed / duration clamped to [0, 1]; exactly 1 once within kTimeEpsilon of the end.
    float fractionAt(double elapsed) const;
    bool reachedEnd(double elapsed) const { return elapsed >= m_duration - kTimeEpsilon; }

    double m_elapsed = 0.0;  // seconds since start
    bool m_firstStep = true;  // no step since start
};

}  // namespace engine
