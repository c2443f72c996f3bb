/*
 * Makes empty records for a parsed animation; whoever keeps one must hold a reference, as the
 * parents' RefPtr lists do.
 */
#include "extension/animation/AnimationCacheRecords.h"

ModuleCache* ModuleCache::create() { return engine::createAutoreleased<ModuleCache>(); }
FrameCache* FrameCache::create() { return engine::createAutoreleased<FrameCache>(); }
SpriteCache* SpriteCache::create() { return engine::createAutoreleased<SpriteCache>(); }
AnimationCache2* AnimationCache2::create() { return engine::createAutoreleased<AnimationCache2>(); }
