#pragma once

#include <memory>

// Reference counting. An object starts with one reference held by whoever constructed it.
// `autorelease()` hands that reference to the pool, which drops it at the end of the frame
// (Director::mainLoop, last phase) unless something retained the object in between.
namespace engine {

class Ref {
public:
    virtual ~Ref();

    void retain();
    // May delete `this` when the count reaches zero.
    void release();
    // Puts one release into the autorelease pool; returns `this` for chaining.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_refCount; }

    // Objects alive right now, for leak checks in tests.
    static int liveObjectCount();

protected:
    Ref();

private:
    unsigned m_refCount = 1;
};

// Releases `p` (if any) and sets it to null.
template <class T>
inline void safeRelease(T*& p) {
    if (p) {
        p->release();
        p = nullptr;
    }
}

// Assigns a retaining member: retains the new value, then releases the old one.
template <class T>
inline void assignRetained(T*& member, T* value) {
    if (value) value->retain();
    if (member) member->release();
    member = value;
}

// The deleter of OwnedRef: drops the owner's reference.
struct ReleaseRef {
    template <class T>
    void operator()(T* p) const { p->release(); }
};

// A hand-over of the one reference on an object made with new (never autoreleased): the
// holder owns it, moving hands the ownership on, and the last holder releases it.
template <class T>
using OwnedRef = std::unique_ptr<T, ReleaseRef>;

// The standard `create()` body: construct, init, autorelease; null when init fails.
template <class T, class... Args>
inline T* createAutoreleased(Args&&... args) {
    T* obj = new T();
    if (obj->init(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace engine
