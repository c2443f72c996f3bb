#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

// Actions made of actions. They drive their children by time in double precision, so that the
// time a finished child did not use carries into the next child (or the next loop): one huge
// step runs a whole sequence in one frame, in order, and at 1/60 s a sequence of 0.2 s, an
// instant and 0.3 s finishes on frame 30.
//
// Children are retained by their composite, started with the composite's target when their
// turn comes, and stopped once when they finish or when the composite stops. A child's
// callback may stop or restart the composite; the composite then goes no further.
namespace engine {

// Runs its actions one after the other; lasts the sum of their durations.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c) or with a trailing nullptr, as callers like to end their lists.
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return create({first, static_cast<FiniteTimeAction*>(more)...});
    }
    // A null entry is logged and skipped, except a last one (the list end); an empty sequence
    // finishes in its first step.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double seconds) override;
    // From an ease: moves to t × duration.
    void update(float t) override;
    bool isDone() const override;

private:
    void runUntil(double time);

    std::vector<FiniteTimeAction*> m_actions;  // each retained: released in the destructor
    std::vector<double> m_starts;              // start of each action, seconds from our start
    std::size_t m_current = 0;                 // the running or next action
    double m_currentTime = 0.0;                // time given to the current action so far
};

// Runs its actions side by side, all started together; lasts as long as the longest one.
class Spawn : public ActionInterval {
public:
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return create({first, static_cast<FiniteTimeAction*>(more)...});
    }
    // Null entries as in Sequence::create.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double seconds) override;
    void update(float t) override;
    bool isDone() const override;

private:
    void runUntil(double time);

    std::vector<FiniteTimeAction*> m_actions;  // each retained: released in the destructor
    std::vector<bool> m_finished;              // per action, since our start
    double m_time = 0.0;                       // time given to the actions so far
};

// Runs its action `times` times in a row (0: finishes at once); lasts times × its duration.
class Repeat : public ActionInterval {
public:
    // Null when `action` is null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double seconds) override;
    void update(float t) override;
    bool isDone() const override;
    FiniteTimeAction* getInnerAction() const { return m_inner; }

private:
    void runUntil(double time);

    FiniteTimeAction* m_inner = nullptr;  // retained: released in the destructor
    unsigned m_times = 0;
    unsigned m_loopsDone = 0;
    double m_loopStart = 0.0;  // start of the running loop, seconds from our start
    double m_loopTime = 0.0;   // time given to the running loop so far
};

// Runs its action again and again; never done. An action without duration runs once a step.
class RepeatForever : public ActionInterval {
public:
    // Null when `action` is null.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double seconds) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return m_inner; }

private:
    ActionInterval* m_inner = nullptr;  // retained: released in the destructor
    double m_loopTime = 0.0;            // time given to the running loop so far
};

}  // namespace engine
