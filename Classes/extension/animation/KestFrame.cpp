/*
 * Holds one frame's data and keeps its module sprites alive in a retained array while they are off
 * screen.
 */
#include "extension/animation/KestFrame.h"

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

KestFrame* KestFrame::create() { return engine::createAutoreleased<KestFrame>(); }

KestFrame::KestFrame() : m_pModuleSprites(engine::Array::createRetained()) {}

KestFrame::~KestFrame() { engine::safeRelease(m_pModuleSprites); }

bool KestFrame::init() { return true; }

void KestFrame::setDuration(int units) {
    // With 0 units a frame would start where the next one does, and getFrameAtUnits would pass
    // over it.
    ENGINE_CHECK(units >= 1, "KestFrame::setDuration-duration must be at least 1!");
    m_nDuration = units;
}

void KestFrame::addModuleSprite(engine::Sprite* sprite) {
    ENGINE_CHECK(sprite != nullptr, "KestFrame::addModuleSprite-sprite cannot be null!");
    m_pModuleSprites->addObject(sprite);
}
