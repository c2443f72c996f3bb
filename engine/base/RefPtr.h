/*
 * Ties one reference of a Ref-style object to a scope, moving it along when the holder is moved.
 */
#pragma once

#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Holds one reference for as long as it lives; copies retain again.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds its own reference: wrapping a fresh `new` object makes the count 2, and the creator
    // still owes one release.
    RefPtr(T* p) : m_p(p) { if (m_p) m_p->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
    RefPtr(RefPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    ~RefPtr() { if (m_p) m_p->release(); }
    // The by-value parameter leaves with the old pointer and releases it, so self-assignment needs
    // no test.
    RefPtr& operator=(RefPtr o) noexcept { std::swap(m_p, o.m_p); return *this; }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const RefPtr& o) const { return m_p == o.m_p; }
    bool operator!=(const RefPtr& o) const { return m_p != o.m_p; }
    void reset(T* p = nullptr) { RefPtr(p).swapWith(*this); }

private:
    void swapWith(RefPtr& o) { std::swap(m_p, o.m_p); }
    T* m_p = nullptr;
};

}  // namespace engine
