#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

// A label drawn with a system or TrueType font, by name and size. Headless, no font is read:
// the content size is an estimate from the text, half the font size across per ASCII
// character and the full size per other character (CJK text is about square), and one font
// size per line (lines split at '\n'). Anchor: centre.
class TextLabel : public Node {
public:
    // Autoreleased; null after a log line for a font size that is not above 0.
    static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize);
    TextLabel();
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getFontName() const { return m_fontName; }
    void setFontName(const std::string& fontName) { m_fontName = fontName; }
    float getFontSize() const { return m_fontSize; }
    // A size that is not above 0 (or NaN) is ignored after a log line.
    void setFontSize(float fontSize);

private:
    void measure();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 0.f;  // points
};

}  // namespace engine
