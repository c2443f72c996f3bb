/*
 * Maps a point in a clip, given in delay units, to the frame shown there. Frames are appended
 * first, refreshFrameInfo turns their durations into start positions, and getFrameAtUnits searches
 * those positions.
 */
#include "extension/animation/KestSprite.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "extension/animation/KestFrame.h"

KestSprite* KestSprite::create() { return engine::createAutoreleased<KestSprite>(); }

KestSprite::KestSprite() : m_pFrames(engine::Array::createRetained()) { setCascadeColorEnabled(true); }

KestSprite::~KestSprite() { engine::safeRelease(m_pFrames); }

bool KestSprite::init() { return true; }

void KestSprite::setName(const char* name) {
    ENGINE_CHECK(name != nullptr, "KestSprite::setName-name cannot be null!");
    engine::Node::setName(name);
}

void KestSprite::addFrame(KestFrame* frame) {
    ENGINE_CHECK(frame != nullptr, "KestSprite::addFrame-frame cannot be null!");
    m_pFrames->addObject(frame);
}

KestFrame* KestSprite::getFrameAtIndex(int index) const {
    return index < 0 ? nullptr : m_pFrames->at<KestFrame>(static_cast<std::size_t>(index));
}

void KestSprite::refreshFrameInfo() {
    m_nFrameCount = static_cast<int>(m_pFrames->count());
    m_vFrameStartUnits.assign(1, 0);
    // Durations 2, 3 and 1 give the starts 0, 2, 5 and 6, where 6 is the total.
    for (int i = 0; i < m_nFrameCount; ++i) {
        m_vFrameStartUnits.push_back(m_vFrameStartUnits.back() + getFrameAtIndex(i)->getDuration());
    }
    m_nTotalDelayUnits = m_vFrameStartUnits.back();
}

KestFrame* KestSprite::getFrameAtUnits(float units) const {
    if (m_nFrameCount == 0) return nullptr;
    // First start above `units`; the frame before it holds the point.
    auto above = std::upper_bound(m_vFrameStartUnits.begin(), m_vFrameStartUnits.end(), units,
                                  [](float u, int start) { return u < static_cast<float>(start); });
    int index = static_cast<int>(above - m_vFrameStartUnits.begin()) - 1;
    // With starts 0, 2, 5 and 6, the point 4.5 gives index 1. The point 6 gives 3, which is cut to
    // the last frame, 2; a negative point gives -1, which becomes 0.
    index = std::clamp(index, 0, m_nFrameCount - 1);
    return getFrameAtIndex(index);
}
