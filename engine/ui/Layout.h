#pragma once

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

// A panel: a widget that holds other widgets, optionally over a background colour or picture.
// With clipping on, a renderer shows its children only inside its rect, and touches outside
// that rect reach none of them (Widget::hitTest). Anchored at its bottom-left corner; takes no
// touches unless told to.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    Layout() = default;
    bool init() override;

    // NONE by default: no colour is drawn.
    void setBackGroundColorType(BackGroundColorType type) { m_backgroundType = type; }
    BackGroundColorType getBackGroundColorType() const { return m_backgroundType; }
    // White by default.
    void setBackGroundColor(const Color3B& color) { m_backgroundColor = color; }
    const Color3B& getBackGroundColor() const { return m_backgroundColor; }
    // 255 by default.
    void setBackGroundColorOpacity(uint8_t opacity) { m_backgroundOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return m_backgroundOpacity; }
    // Empty by default; a picture that cannot be found is logged. The panel keeps its size.
    void setBackGroundImage(const std::string& name, PictureSource source = PictureSource::File);
    const Picture& getBackGroundImage() const { return m_backgroundImage.get(); }

    // Off by default (scroll views turn it on).
    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    bool isClippingEnabled() const { return m_clipping; }

private:
    BackGroundColorType m_backgroundType = BackGroundColorType::NONE;
    Color3B m_backgroundColor;
    uint8_t m_backgroundOpacity = 255;
    WidgetPicture m_backgroundImage;
    bool m_clipping = false;
};

}  // namespace engine
