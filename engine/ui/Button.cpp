/*
 * Chooses which of three pictures a button shows and enlarges it while pressed. Loading fills the
 * three pictures and sizes the widget from the normal one. Widget state goes in through getLook,
 * which shown() turns into a picture; press changes arrive at onPressChanged and go to applyZoom,
 * whose fields remember how to undo the zoom.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"

namespace engine {

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       PictureSource source) {
    Button* button = create();
    if (button) button->loadTextures(normal, pressed, disabled, source);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          PictureSource source) {
    loadTextureNormal(normal, source);
    loadTexturePressed(pressed, source);
    loadTextureDisabled(disabled, source);
}

void Button::loadTextureNormal(const std::string& name, PictureSource source) {
    m_normal.load(name, source);
    if (m_normal.getSprite()) adaptContentSize(m_normal.getSize());
}

void Button::loadTexturePressed(const std::string& name, PictureSource source) { m_pressed.load(name, source); }

void Button::loadTextureDisabled(const std::string& name, PictureSource source) { m_disabled.load(name, source); }

Button::Look Button::getLook() const {
    if (!isEnabled() || !isBright()) return Look::Disabled;
    return isHighlighted() ? Look::Pressed : Look::Normal;
}

const WidgetPicture& Button::shown() const {
    switch (getLook()) {
        // The fallback asks whether the Picture is empty, not whether its sprite loaded.
        case Look::Disabled: return m_disabled.get().empty() ? m_normal : m_disabled;
        case Look::Pressed: return m_pressed.get().empty() ? m_normal : m_pressed;
        case Look::Normal: break;
    }
    return m_normal;
}

void Button::setPressedActionEnabled(bool enabled) {
    m_zoomOnPress = enabled;
    // Ends a zoom in progress at once; switching the action on waits for the next press change.
    if (!enabled) applyZoom(false);
}

void Button::setZoomScale(float scale) {
    // Written as a negation so that NaN, for which the comparison is false, is refused too.
    if (!(scale > -1.f)) {
        log("Button '%s': zoom scale %f would shrink the button to nothing; kept %f", getName().c_str(),
            static_cast<double>(scale), static_cast<double>(m_zoomScale));
        return;
    }
    m_zoomScale = scale;
}

void Button::onPressChanged(bool inside) { applyZoom(inside && m_zoomOnPress); }

void Button::applyZoom(bool zoomed) {
    if (zoomed == m_zoomed) return;
    m_zoomed = zoomed;
    const float factor = 1.f + m_zoomScale;
    if (zoomed) {
        // Kept for the whole zoom, so changing m_scaleChildren during a press still undoes the
        // kind of zoom that began.
        m_zoomedNode = m_scaleChildren;
        if (m_zoomedNode) {
            // Saved rather than divided back out later: 2 at factor 1.1 becomes 2.2 and returns to
            // exactly 2.
            m_scaleBeforeZoomX = getScaleX();
            m_scaleBeforeZoomY = getScaleY();
            setScale(m_scaleBeforeZoomX * factor, m_scaleBeforeZoomY * factor);
        } else {
            m_pictureScale = factor;
        }
        return;
    }
    if (m_zoomedNode) {
        setScale(m_scaleBeforeZoomX, m_scaleBeforeZoomY);
    } else {
        m_pictureScale = 1.f;
    }
    m_zoomedNode = false;
}

}  // namespace engine
