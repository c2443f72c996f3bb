#pragma once

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {

// A one-line text entry: its text, a placeholder shown while the text is empty, and an
// optional maximum length in characters (UTF-8 code points, so a Chinese character counts
// once). Takes touches by default (a tap would focus it on a device).
class TextField : public Widget {
public:
    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    TextField() = default;
    bool init() override;

    // Cut to the maximum length while that is on.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // Characters in the text.
    int getStringLength() const;
    void setPlaceHolder(const std::string& text) { m_placeholder = text; }
    const std::string& getPlaceHolder() const { return m_placeholder; }
    // The placeholder while the text is empty, else the text.
    const std::string& getShownText() const { return m_text.empty() ? m_placeholder : m_text; }

    // Off by default. Turning it on cuts the current text.
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return m_maxLengthEnabled; }
    // Characters, 0 or more (a negative length is refused with a log line); 10 by default.
    void setMaxLength(int length);
    int getMaxLength() const { return m_maxLength; }

    // Points; 20 by default.
    void setFontSize(float size) { m_fontSize = size; }
    float getFontSize() const { return m_fontSize; }
    void setFontName(const std::string& name) { m_fontName = name; }
    const std::string& getFontName() const { return m_fontName; }
    void setTextColor(const Color4B& color) { m_textColor = color; }
    const Color4B& getTextColor() const { return m_textColor; }

private:
    void cutToMaxLength();

    std::string m_text;
    std::string m_placeholder;
    bool m_maxLengthEnabled = false;
    int m_maxLength = 10;
    float m_fontSize = 20.f;
    std::string m_fontName;
    Color4B m_textColor;
};

}  // namespace engine
