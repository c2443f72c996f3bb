/*
 * A menu item that shows one of up to three pictures according to its state. The sprites are all
 * children of the item, and each state change goes to the base class first and then to showLook,
 * which makes the matching sprite visible and hides the others. The pictures are optional: an
 * empty name leaves its slot null.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/scene/CreateWith.h"
#include "engine/scene/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create() { return create(std::string(), std::string(), std::string()); }

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const Callback& callback) {
    return create(normal, selected, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback) {
    return createWith<MenuItemImage>(
        [&](MenuItemImage* item) { return item->initWithImages(normal, selected, disabled, callback); });
}

MenuItemImage::~MenuItemImage() {
    safeRelease(m_normal);
    safeRelease(m_selectedImage);
    safeRelease(m_disabled);
}

bool MenuItemImage::initWithImages(const std::string& normal, const std::string& selected,
                                   const std::string& disabled, const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    Sprite* looks[3] = {nullptr, nullptr, nullptr};
    const std::string* names[3] = {&normal, &selected, &disabled};
    for (int i = 0; i < 3; ++i) {
        if (names[i]->empty()) continue;
        looks[i] = Sprite::create(*names[i]);
        if (!looks[i]) {
            log("MenuItemImage: cannot load picture [%s]", names[i]->c_str());
            // One picture that fails to load fails the whole item, and createWith then deletes it;
            // no member has been set yet.
            return false;
        }
    }
    // The item holds its own references besides those of the child list, and the destructor
    // releases them.
    assignRetained(m_normal, looks[0]);
    assignRetained(m_selectedImage, looks[1]);
    assignRetained(m_disabled, looks[2]);
    // The normal picture alone sets the size, and with it the touch area; a larger selected
    // picture does not widen it.
    if (m_normal) setContentSize(m_normal->getContentSize());
    for (Sprite* look : looks) {
        if (!look) continue;
        look->setAnchorPoint(Vec2());
        addChild(look);
    }
    showLook();
    return true;
}

Sprite* MenuItemImage::getShownImage() const {
    // Disabled wins over selected. A disabled item without a disabled picture shows the normal
    // one, even if it is still marked selected.
    if (!isEnabled() && m_disabled) return m_disabled;
    if (isEnabled() && isSelected() && m_selectedImage) return m_selectedImage;
    return m_normal;
}

void MenuItemImage::showLook() {
    Sprite* shown = getShownImage();
    // With only a selected picture given, shown is null while the item is idle and nothing is
    // visible.
    for (Sprite* look : {m_normal, m_selectedImage, m_disabled})
        if (look) look->setVisible(look == shown);
}

void MenuItemImage::selected() {
    // The base call must come first, because showLook reads the flag it sets.
    MenuItem::selected();
    showLook();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showLook();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showLook();
}

}  // namespace engine
