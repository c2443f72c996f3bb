#pragma once

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

// A button: a picture for each state and a title. It takes the normal picture's size unless
// given one. Takes touches by default.
//
// The look shown: Disabled while the button is disabled or not bright, else Pressed while
// highlighted, else Normal. A state without a picture of its own shows the normal picture.
//
// Pressed zoom (on by default): while a claimed touch is inside, the button's own picture and
// title are drawn at 1 + zoom scale. With scaling children on, the button node itself is
// scaled by that factor instead, so its children grow with it; its scale goes back to what it
// was when the press ends. The switch is immediate.
class Button : public Widget {
public:
    enum class Look { Normal, Pressed, Disabled };
    static constexpr float kDefaultZoomScale = 0.1f;

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", PictureSource source = PictureSource::File);
    Button() = default;
    bool init() override;

    // An empty name leaves that state without a picture of its own; a picture that cannot be
    // found is logged.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      PictureSource source = PictureSource::File);
    void loadTextureNormal(const std::string& name, PictureSource source = PictureSource::File);
    void loadTexturePressed(const std::string& name, PictureSource source = PictureSource::File);
    void loadTextureDisabled(const std::string& name, PictureSource source = PictureSource::File);
    const Picture& getNormalPicture() const { return m_normal.get(); }
    const Picture& getPressedPicture() const { return m_pressed.get(); }
    const Picture& getDisabledPicture() const { return m_disabled.get(); }
    Look getLook() const;
    // The picture the player sees now.
    const Picture& getShownPicture() const { return shown().get(); }
    // Its loaded sprite; null when it could not be found.
    Sprite* getShownSprite() const { return shown().getSprite(); }

    void setTitleText(const std::string& text) { m_titleText = text; }
    const std::string& getTitleText() const { return m_titleText; }
    // Points; 14 by default.
    void setTitleFontSize(float size) { m_titleFontSize = size; }
    float getTitleFontSize() const { return m_titleFontSize; }
    void setTitleFontName(const std::string& name) { m_titleFontName = name; }
    const std::string& getTitleFontName() const { return m_titleFontName; }
    // White by default.
    void setTitleColor(const Color3B& color) { m_titleColor = color; }
    const Color3B& getTitleColor() const { return m_titleColor; }

    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return m_zoomOnPress; }
    // Added to 1 while pressed: 0.1 draws the pressed button at 1.1. Values at or below -1, and
    // NaN, are refused with a log line.
    void setZoomScale(float scale);
    float getZoomScale() const { return m_zoomScale; }
    // Scale the whole button, children included, when pressed. Off by default.
    void setScaleChildrenOnPress(bool enabled) { m_scaleChildren = enabled; }
    bool isScaleChildrenOnPress() const { return m_scaleChildren; }
    // The scale the button's own picture and title are drawn at (1 unless zoomed without
    // scaling children).
    float getPictureScale() const { return m_pictureScale; }

protected:
    void onPressChanged(bool inside) override;

private:
    void applyZoom(bool zoomed);
    const WidgetPicture& shown() const;

    WidgetPicture m_normal;
    WidgetPicture m_pressed;
    WidgetPicture m_disabled;
    std::string m_titleText;
    float m_titleFontSize = 14.f;
    std::string m_titleFontName;
    Color3B m_titleColor;
    bool m_zoomOnPress = true;
    float m_zoomScale = kDefaultZoomScale;
    bool m_scaleChildren = false;
    float m_pictureScale = 1.f;
    bool m_zoomed = false;
    float m_scaleBeforeZoomX = 1.f;  // the node's scale when a scaling-children zoom began
    float m_scaleBeforeZoomY = 1.f;
    bool m_zoomedNode = false;  // the current zoom scaled the node (not just the picture)
};

}  // namespace engine
