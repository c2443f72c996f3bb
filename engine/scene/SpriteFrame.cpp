/*
 * Describes one picture inside a texture: where it lies, whether it is stored turned, and its size
 * before trimming. A frame retains its texture, so the texture lives at least as long as the
 * frame.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/scene/Texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    // Without trimming data the frame counts as untrimmed: no offset, and the rect's size as
    // original size.
    return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame::~SpriteFrame() { safeRelease(m_texture); }

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: no texture");
        return false;
    }
    if (rect.size.width < 0.f || rect.size.height < 0.f || originalSize.width < 0.f || originalSize.height < 0.f) {
        log("SpriteFrame: negative size in frame of [%s]", texture->getPath().c_str());
        return false;
    }
    assignRetained(m_texture, texture);
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

Rect SpriteFrame::getRectInTexture() const {
    if (!m_rotated) return m_rect;
    // m_rect holds the upright size, so a turned frame swaps the sides: 40 x 20 takes up 20 x 40
    // in the texture, from the same origin.
    return Rect(m_rect.origin, Size(m_rect.size.height, m_rect.size.width));
}

}  // namespace engine
