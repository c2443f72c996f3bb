#include "extension/advance/BasePool.h"

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

BasePool::BasePool() : m_pArray(engine::Array::createRetained()) {}

BasePool::~BasePool() { engine::safeRelease(m_pArray); }

void BasePool::init() {
    for (int k = 0; k < kStackSize; ++k) m_nStack[k] = k;
    m_nStackCount = kStackSize;
    for (int i = 0; i < kInitialObjects; ++i) {
        engine::Ref* object = createNewObject(i);
        ENGINE_CHECK(object != nullptr, "BasePool::createNewObject gave null");
        m_pArray->addObject(object);
    }
}

bool BasePool::isAvailable(engine::Ref* object) {
    // A node with a parent is someone's child, whatever the subclass thinks of it.
    auto* node = dynamic_cast<engine::Node*>(object);
    if (node && node->getParent()) return false;
    return isObjectFree(object);
}

engine::Ref* BasePool::pop() {
    // A stacked index is only a hint: the object may have been taken by a scan since (or
    // freed twice and handed out once), so one that is in use now is dropped from the stack.
    while (m_nStackCount > 0) {
        --m_nStackCount;
        engine::Ref* object = m_pArray->objectAtIndex(static_cast<std::size_t>(m_nStack[m_nStackCount]));
        if (object && isAvailable(object)) return object;
    }
    return nullptr;
}

engine::Ref* BasePool::get() {
    if (engine::Ref* object = pop()) return object;

    const int n = static_cast<int>(m_pArray->count());
    for (int i = 0; i < n; ++i) {
        const int position = (m_nScanStart + i) % n;
        engine::Ref* object = m_pArray->objectAtIndex(static_cast<std::size_t>(position));
        if (isAvailable(object)) {
            m_nScanStart = position;
            return object;
        }
    }

    expansion();
    engine::Ref* object = pop();
    ENGINE_CHECK(object != nullptr, "BasePool: no free object after doubling");
    return object;
}

void BasePool::push(int index) {
    if (m_nStackCount >= kStackSize) return;  // the scan finds it
    for (int k = 0; k < m_nStackCount; ++k) {
        if (m_nStack[k] == index) return;  // freed twice: stacking it again would hand it out twice
    }
    m_nStack[m_nStackCount++] = index;
}

void BasePool::free(engine::Ref* object) {
    if (!ENGINE_ASSERT(object != nullptr, "obj is null!")) return;
    if (!ENGINE_ASSERT(isAvailable(object), "obj is still in use!")) return;
    const int index = indexOfObject(object);
    ENGINE_CHECK(index >= 0 && static_cast<std::size_t>(index) < m_pArray->count() &&
                     m_pArray->objectAtIndex(static_cast<std::size_t>(index)) == object,
                 "BasePool::indexOfObject does not match the object's position");
    push(index);
}

void BasePool::expansion() {
    const int n = static_cast<int>(m_pArray->count());
    engine::Array* grown = engine::Array::createRetained();
    for (int i = 0; i < n; ++i) grown->addObject(m_pArray->objectAtIndex(static_cast<std::size_t>(i)));
    engine::Array* old = m_pArray;
    m_pArray = grown;
    old->release();
    for (int i = n; i < 2 * n; ++i) {
        engine::Ref* object = createNewObject(i);
        ENGINE_CHECK(object != nullptr, "BasePool::createNewObject gave null");
        m_pArray->addObject(object);
        free(object);
    }
}
