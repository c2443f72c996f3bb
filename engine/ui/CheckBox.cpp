/*
 * Builds a check box from five pictures and flips its selection when a tap ends inside. Loading
 * sizes the widget from the plain background; onTappedInside changes m_selected and then calls the
 * listener, if one is set.
 */
#include "engine/ui/CheckBox.h"

namespace engine {

CheckBox* CheckBox::create() { return createAutoreleased<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, PictureSource source) {
    CheckBox* box = create();
    // The short form leaves the selected and disabled pictures empty.
    if (box) box->loadTextures(background, "", cross, "", "", source);
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, PictureSource source) {
    m_background.load(background, source);
    m_backgroundSelected.load(backgroundSelected, source);
    m_cross.load(cross, source);
    m_backgroundDisabled.load(backgroundDisabled, source);
    m_crossDisabled.load(crossDisabled, source);
    if (m_background.getSprite()) adaptContentSize(m_background.getSize());
}

void CheckBox::onTappedInside() {
    // Flipped before the callback, so a handler asking isSelected() gets the new state.
    m_selected = !m_selected;
    if (!m_selectionCallback) return;
    SelectionCallback callback = m_selectionCallback;  // the handler may replace its own listener
    callback(this, m_selected ? EventType::SELECTED : EventType::UNSELECTED);
}

}  // namespace engine
