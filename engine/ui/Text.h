#pragma once

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextLabel;

// A plain text label widget; it takes the size of its text (TextLabel's estimate) unless
// given one. Takes no touches unless told to.
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    Text() = default;
    ~Text() override;
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    // Points, above 0 (others are ignored after a log line); 20 by default.
    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const;
    // The glyphs' colour (white by default); the node colour tints it further.
    void setTextColor(const Color4B& color) { m_textColor = color; }
    const Color4B& getTextColor() const { return m_textColor; }
    // The label that measures the text; never null after init.
    TextLabel* getLabel() const { return m_label; }

private:
    void fit();

    TextLabel* m_label = nullptr;  // retained: released in the destructor; off the scene graph
    Color4B m_textColor;
};

}  // namespace engine
