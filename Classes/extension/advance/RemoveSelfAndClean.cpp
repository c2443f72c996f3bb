#include "extension/advance/RemoveSelfAndClean.h"

#include "engine/scene/Node.h"

RemoveSelfAndClean* RemoveSelfAndClean::create() { return engine::createAutoreleased<RemoveSelfAndClean>(); }

void RemoveSelfAndClean::update(float) {
    // The action manager keeps the target and this action alive until the step returns.
    if (m_target && m_target->getParent()) m_target->getParent()->removeChild(m_target, true);
}
