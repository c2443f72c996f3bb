#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

// Actions whose whole effect happens in their first step. Inside a sequence, instants that
// follow each other run in the same frame.
namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override { return create(); }
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override { return create(); }
    void update(float t) override;
};

// Sets the position, in points.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override { return create(m_position); }
    void update(float t) override;

private:
    Vec2 m_position;
};

// Calls a function. The function may add or remove actions and nodes, its own target included.
class CallFunc : public ActionInstant {
public:
    // An empty function is allowed and does nothing.
    static CallFunc* create(const std::function<void()>& function);
    bool init(const std::function<void()>& function);
    CallFunc* clone() const override { return create(m_function); }
    void update(float t) override;

private:
    std::function<void()> m_function;
};

// Calls a function with the target (never null when called).
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    bool init(const std::function<void(Node*)>& function);
    CallFuncN* clone() const override { return create(m_function); }
    void update(float t) override;

private:
    std::function<void(Node*)> m_function;
};

// Removes the target from its parent with cleanup, which stops the target's actions (this one
// too). The target may die at the end of the frame.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    RemoveSelf* clone() const override { return create(); }
    void update(float t) override;
};

}  // namespace engine
