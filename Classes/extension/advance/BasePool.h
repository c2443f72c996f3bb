#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Array;
}

// A pool of objects built up front and handed out again and again, so that a level's
// short-lived objects (shots, floating numbers) cost no allocation in play.
//
// A subclass says what an object is and when it is free: it makes objects in
// createNewObject (autoreleased, its index recorded in it), answers isObjectFree and
// indexOfObject. Construct the subclass, then call init(): createNewObject is virtual, so the
// base constructor cannot build the objects.
//
// Free objects are found through a stack of at most 64 indices, and when that is empty by a
// circular scan of every object. An object counts as in use while isObjectFree says no or
// while it is a node with a parent; such an object is never handed out, and freeing it is
// refused, so one object cannot end up in two places at once.
class BasePool : public engine::Ref {
public:
    static constexpr int kStackSize = 64;
    static constexpr int kInitialObjects = 80;

    BasePool();
    ~BasePool() override;

    // Stacks the indices 0 to 63 (63 on top) and builds the objects 0 to 79 in order.
    void init();
    // A free object: the top of the stack, else the first free one of a scan from where the
    // last scan ended, else a fresh one after doubling. Never null.
    engine::Ref* get();
    // Hands an object back: its index goes on the stack when there is room and it is not there
    // already; with a full stack the object stays free for the scan. A null object or one still
    // in use is refused after an engine-style assertion.
    virtual void free(engine::Ref* object);
    // Doubles the pool; every new object is freed at once. Called by get only.
    void expansion();
    // Every object, the one at position i having index i. Weak: the pool owns it.
    engine::Array* getArray() const { return m_pArray; }

protected:
    // A new autoreleased object that records `index`; never null.
    virtual engine::Ref* createNewObject(int index) = 0;
    virtual bool isObjectFree(engine::Ref* object) = 0;
    // The index given to createNewObject when `object` was made.
    virtual int indexOfObject(engine::Ref* object) = 0;

private:
    bool isAvailable(engine::Ref* object);
    engine::Ref* pop();
    void push(int index);

    engine::Array* m_pArray = nullptr;  // retained: released in the destructor
    int m_nStack[kStackSize] = {};      // entries 0 .. m_nStackCount - 1 are valid
    int m_nStackCount = 0;
    int m_nScanStart = 0;
};
