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

    Node* m_target = nullptr;          // weak: the action manager retains the target
    Node* m_originalTarget = nullptr;  // weak
    int m_tag = kInvalidTag;
    bool m_stopped = false;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }

protected:
    float m_duration = 0.f;
};

// Runs at once: its whole effect happens in the first step.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;

protected:
    bool m_done = false;
};

// Runs over its duration; `update(t)` receives elapsed / duration clamped to [0, 1]. A zero
// duration finishes in its first step.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float seconds);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return m_elapsed; }

protected:
    double m_elapsed = 0.0;
    bool m_firstStep = true;
};

}  // namespace engine
