#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A retaining array of reference-counted objects: every object in it holds one reference
// from the array. Used where the game keeps live lists (enemies, bullets, coins).
class Array : public Ref {
public:
    static Array* create();
    // Not autoreleased: the caller owns the one reference.
    static Array* createRetained() { return new Array(); }
    ~Array() override;

    std::size_t count() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // Null for an index out of range.
    Ref* objectAtIndex(std::size_t index) const;
    template <class T>
    T* at(std::size_t index) const { return static_cast<T*>(objectAtIndex(index)); }
    Ref* lastObject() const { return m_items.empty() ? nullptr : m_items.back(); }
    // -1 when absent.
    long indexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }

    void addObject(Ref* object);
    // An index past the end appends.
    void insertObject(Ref* object, std::size_t index);
    // Removes the first occurrence; may release the object's last reference.
    void removeObject(Ref* object);
    void removeObjectAtIndex(std::size_t index);
    void removeAllObjects();

    // Walks by index and re-reads the count at each step, so the callback may remove the
    // current or later objects (an object removed before the cursor shifts the rest: the
    // walk then skips one, as index walks over live lists do).
    template <class F>
    void forEach(F&& f) const {
        for (std::size_t i = 0; i < m_items.size(); ++i) f(m_items[i], i);
    }

    const std::vector<Ref*>& data() const { return m_items; }

private:
    Array() = default;
    std::vector<Ref*> m_items;  // each retained: released on removal and in the destructor
};

}  // namespace engine
