/*
 * Counts references per object and live objects across the program; the count starts at one, and
 * the release that takes it to zero deletes the object, so callers must not touch it afterwards.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
int g_liveObjects = 0;
}

Ref::Ref() { ++g_liveObjects; }

Ref::~Ref() { --g_liveObjects; }

void Ref::retain() {
    ENGINE_CHECK(m_refCount > 0, "retain of a released object");
    ++m_refCount;
}

void Ref::release() {
    ENGINE_CHECK(m_refCount > 0, "release of a released object");
    if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

int Ref::liveObjectCount() { return g_liveObjects; }

}  // namespace engine
