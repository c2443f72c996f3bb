#pragma once

#include "engine/ui/Widget.h"

namespace engine {

class BitmapFontLabel;

// A label drawn with a bitmap font (a ".fnt" file, BitmapFontLabel). It takes the font's
// measure of its text unless given a size; with a font that cannot be read it keeps the text
// and measures nothing. Takes no touches unless told to.
class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    TextBMFont() = default;
    ~TextBMFont() override;

    // A font that cannot be read is logged.
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // The label with the font; null when the font could not be read.
    BitmapFontLabel* getLabel() const { return m_label; }

private:
    void fit();

    std::string m_fntFile;
    std::string m_text;
    BitmapFontLabel* m_label = nullptr;  // retained: released when replaced and in the destructor
};

}  // namespace engine
