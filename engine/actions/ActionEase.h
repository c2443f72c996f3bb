#pragma once

#include "engine/actions/Action.h"

// Eases wrap an interval action and pass it eased time: the inner action gets update(f(t))
// where t is the ease's own elapsed fraction. The ease lasts as long as its inner action,
// starts it with itself and stops it once when it stops.
namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    ActionInterval* getInnerAction() const { return m_inner; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // False (and create gives null) for a null action.
    bool initWithAction(ActionInterval* action);
    // The eased time; called with t in [0, 1), never with 1 (which stays 1).
    virtual float ease(float t) const = 0;

    ActionInterval* m_inner = nullptr;  // retained: released in the destructor
};

// Eases with a rate above 0 (others are logged and taken as 1); a rate of 1 passes t unchanged.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return m_rate; }

protected:
    bool initWithAction(ActionInterval* action, float rate);

    float m_rate = 1.f;
};

// t^rate: starts slowly.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate) { return initWithAction(action, rate); }
    EaseIn* clone() const override;

protected:
    float ease(float t) const override;
};

// t^(1/rate): ends slowly.
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate) { return initWithAction(action, rate); }
    EaseOut* clone() const override;

protected:
    float ease(float t) const override;
};

// EaseIn over the first half, its mirror over the second.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate) { return initWithAction(action, rate); }
    EaseInOut* clone() const override;

protected:
    float ease(float t) const override;
};

// 1 - cos(t × pi/2).
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseSineIn* clone() const override;

protected:
    float ease(float t) const override;
};

// sin(t × pi/2).
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseSineOut* clone() const override;

protected:
    float ease(float t) const override;
};

// (1 - cos(t × pi)) / 2.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseSineInOut* clone() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
