/*
 * Loads a single picture into a widget and fits the widget to it.
 */
#include "engine/ui/ImageView.h"

namespace engine {

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& name, PictureSource source) {
    ImageView* view = create();
    if (view) view->loadTexture(name, source);
    return view;
}

void ImageView::loadTexture(const std::string& name, PictureSource source) {
    m_picture.load(name, source);
    // Without a sprite the size stays as it was.
    if (m_picture.getSprite()) adaptContentSize(m_picture.getSize());
}

}  // namespace engine
