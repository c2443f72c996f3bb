#include "engine/scene/MenuItem.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/CreateWith.h"

namespace engine {

MenuItem* MenuItem::create(const Callback& callback) {
    return createWith<MenuItem>([&](MenuItem* item) { return item->initWithCallback(callback); });
}

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    m_callback = callback;
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // A copy: the callback may replace itself or drop the item.
    Callback callback = m_callback;
    RefPtr<MenuItem> keep(this);
    callback(this);
}

}  // namespace engine
