/*
 * Loads a widget's picture into a retained sprite and reads its size from there. The name is
 * stored before loading, and a null result still replaces the previous sprite.
 */
#include "engine/ui/WidgetPicture.h"

#include "engine/scene/Sprite.h"

namespace engine {

WidgetPicture::~WidgetPicture() { safeRelease(m_sprite); }

void WidgetPicture::load(const std::string& name, PictureSource source) {
    m_picture = Picture{name, source};
    Sprite* sprite = nullptr;
    if (!name.empty())
        sprite = source == PictureSource::Frame ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    assignRetained(m_sprite, sprite);
}

Size WidgetPicture::getSize() const { return m_sprite ? m_sprite->getContentSize() : Size(); }

}  // namespace engine
