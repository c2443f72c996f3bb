/*
 * Compares the number of live engine objects before and after one input and aborts when they
 * differ. Both counts follow the same teardown, so cached and pooled objects are not taken for
 * leaks.
 */
#include "InputScope.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/app/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace fuzzsupport {

namespace {

void dropEngineState() {
    // The director drops both caches itself, but a target that made no node has no director.
    engine::Director::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    // Last, so that objects autoreleased during the teardown above are let go as well.
    engine::AutoreleasePool::shared().drain();
}

}  // namespace

InputScope::InputScope() : m_previousSink(engine::setLogSink(engine::LogSink())) {
    dropEngineState();
    m_liveBefore = engine::Ref::liveObjectCount();
}

InputScope::~InputScope() {
    dropEngineState();
    // With 12 objects before and 14 now this is 2; a negative difference stops the run too.
    const int leaked = engine::Ref::liveObjectCount() - m_liveBefore;
    engine::setLogSink(m_previousSink);
    if (leaked != 0) {
        std::fprintf(stderr, "fuzz: %d engine object(s) outlived the input\n", leaked);
        std::abort();
    }
}

}  // namespace fuzzsupport
