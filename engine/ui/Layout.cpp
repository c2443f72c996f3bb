/*
 * Sets up a panel anchored at its bottom-left corner and loads its background picture without
 * resizing it.
 */
#include "engine/ui/Layout.h"

namespace engine {

Layout* Layout::create() { return createAutoreleased<Layout>(); }

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.f, 0.f));
    return true;
}

void Layout::setBackGroundImage(const std::string& name, PictureSource source) {
    m_backgroundImage.load(name, source);
}

}  // namespace engine
