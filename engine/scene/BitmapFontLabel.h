#pragma once

#include <string>
#include <vector>

#include "engine/scene/BitmapFont.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

// A label drawn with a bitmap font (".fnt", text form). Its content size is the font's
// measure of the text: glyph advances (with kerning) across, one line height per line.
// Anchor: centre.
class BitmapFontLabel : public Node {
public:
    // Autoreleased; null after a log line when the font file is missing or malformed, names
    // a page outside the resource root, or a page picture cannot be read.
    static BitmapFontLabel* create(const std::string& text, const std::string& fntFile);
    BitmapFontLabel();
    ~BitmapFontLabel() override;
    bool initWithString(const std::string& text, const std::string& fntFile);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getFntFile() const { return m_fntFile; }
    const BitmapFont& getFont() const { return m_font; }
    // The page pictures, in page order.
    const std::vector<Texture*>& getPageTextures() const { return m_pages; }

private:
    void releasePages();

    std::string m_text;
    std::string m_fntFile;
    BitmapFont m_font;
    std::vector<Texture*> m_pages;  // each retained: released in the destructor
};

}  // namespace engine
