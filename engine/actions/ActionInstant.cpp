/*
 * Applies one-shot effects to the target node: each update ignores its time argument, does its
 * whole work in one call and does nothing when the action has no target. Parameters are copied in
 * by init, and clone builds the new action from those copies.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return createAutoreleased<Show>(); }

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }

bool Place::init(const Vec2& position) {
    m_position = position;
    return true;
}

void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}

CallFunc* CallFunc::create(const std::function<void()>& function) {
    return createAutoreleased<CallFunc>(function);
}

bool CallFunc::init(const std::function<void()>& function) {
    m_function = function;
    return true;
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw std::bad_function_call, so it is tested here and
    // not refused in init.
    if (m_target && m_function) m_function();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    return createAutoreleased<CallFuncN>(function);
}

bool CallFuncN::init(const std::function<void(Node*)>& function) {
    m_function = function;
    return true;
}

void CallFuncN::update(float) {
    // The target is handed over as it is at the call, so one function can serve many nodes.
    if (m_target && m_function) m_function(m_target);
}

RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }

void RemoveSelf::update(float) {
    // The removal stops this action and clears m_target; the manager keeps both alive until
    // the step returns.
    if (m_target) m_target->removeFromParentAndCleanup(true);
}

}  // namespace engine
