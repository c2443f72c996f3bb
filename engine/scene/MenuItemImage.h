#pragma once

#include <string>

#include "engine/scene/MenuItem.h"

namespace engine {

class Sprite;

// A menu item drawn with pictures: the normal one, and optionally one shown while selected
// and one shown while disabled (the normal one stands in for a missing look). Its size is the
// normal picture's. Made without pictures, it shows nothing and takes touches over the
// content size it is given (a full-screen catcher under a modal screen).
class MenuItemImage : public MenuItem {
public:
    // Null after a log line when a named picture cannot be read ("" names none).
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const Callback& callback = Callback());
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, const Callback& callback = Callback());
    ~MenuItemImage() override;
    bool initWithImages(const std::string& normal, const std::string& selected, const std::string& disabled,
                        const Callback& callback);

    // The pictures (children of the item; null when not given).
    Sprite* getNormalImage() const { return m_normal; }
    Sprite* getSelectedImage() const { return m_selectedImage; }
    Sprite* getDisabledImage() const { return m_disabled; }
    // The picture the player sees now (null without pictures).
    Sprite* getShownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void showLook();

    // Children of the item, and retained besides (released in the destructor), so that
    // removing the item's children cannot leave them dangling.
    Sprite* m_normal = nullptr;
    Sprite* m_selectedImage = nullptr;
    Sprite* m_disabled = nullptr;
};

}  // namespace engine
