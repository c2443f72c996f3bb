/*
 * Holds one reference per stored entry: adding retains, removing releases, and the destructor
 * releases whatever is left, so an object added twice is retained twice.
 */
#include "engine/base/Array.h"

#include "engine/base/Log.h"

namespace engine {

Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Array::~Array() { removeAllObjects(); }

Ref* Array::objectAtIndex(std::size_t index) const {
    return index < m_items.size() ? m_items[index] : nullptr;
}

long Array::indexOfObject(const Ref* object) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == object) return static_cast<long>(i);
    return -1;
}

void Array::addObject(Ref* object) {
    if (!ENGINE_ASSERT(object != nullptr, "Array::addObject: null object")) return;
    object->retain();
    m_items.push_back(object);
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (!ENGINE_ASSERT(object != nullptr, "Array::insertObject: null object")) return;
    object->retain();
    if (index >= m_items.size())
        m_items.push_back(object);
    else
        m_items.insert(m_items.begin() + static_cast<long>(index), object);
}

void Array::removeObject(Ref* object) {
    long i = indexOfObject(object);
    if (i >= 0) removeObjectAtIndex(static_cast<std::size_t>(i));
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= m_items.size()) return;
    Ref* object = m_items[index];
    // The entry leaves the vector before the release, because that release may run the object's
    // destructor, which would otherwise find a dying object still in the array.
    m_items.erase(m_items.begin() + static_cast<long>(index));
    object->release();
}

void Array::removeAllObjects() {
    std::vector<Ref*> items;
    // Swapping first leaves the array already empty while destructors run, so one that calls back
    // into this array cannot disturb the loop over items.
    items.swap(m_items);
    for (Ref* object : items) object->release();
}

}  // namespace engine
