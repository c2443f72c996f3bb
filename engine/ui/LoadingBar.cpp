/*
 * Keeps a fill percentage and a picture, and works out from them which part of the content rect
 * counts as filled; nothing is drawn here.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

LoadingBar* LoadingBar::create() { return createAutoreleased<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& name, float percent) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(name);
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::loadTexture(const std::string& name, PictureSource source) {
    m_picture.load(name, source);
    if (m_picture.getSprite()) adaptContentSize(m_picture.getSize());
}

void LoadingBar::setPercent(float percent) {
    // Tested before the clamp, since NaN fails both comparisons in std::clamp and would be stored
    // as it is.
    if (percent != percent) {
        log("LoadingBar '%s': percent is not a number; kept %f", getName().c_str(), static_cast<double>(m_percent));
        return;
    }
    m_percent = std::clamp(percent, 0.f, 100.f);
}

// A bar 200 wide at 25 percent gives a rect 50 wide, at x 0 for LEFT and at x 150 for RIGHT.
Rect LoadingBar::getFilledRect() const {
    const Size& size = getContentSize();
    const float width = size.width * m_percent / 100.f;
    const float x = m_direction == Direction::LEFT ? 0.f : size.width - width;
    return Rect(x, 0.f, width, size.height);
}

}  // namespace engine
