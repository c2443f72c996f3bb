/*
 * Shows text through a CharMapLabel but measures it from its own copy of the text and cell size,
 * so the measure does not depend on the label existing. setProperty replaces the map and then goes
 * through setString, which updates the label, if there is one, and the widget's size.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/base/Log.h"
#include "engine/scene/CharMapLabel.h"

namespace engine {

TextAtlas* TextAtlas::create() { return createAutoreleased<TextAtlas>(); }

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             char startChar) {
    TextAtlas* label = create();
    if (label) label->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return label;
}

TextAtlas::~TextAtlas() { safeRelease(m_label); }

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            char startChar) {
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("TextAtlas '%s': cells of %d x %d points in '%s' are not above 0; map not changed", getName().c_str(),
            itemWidth, itemHeight, charMapFile.c_str());
    } else {
        m_charMapFile = charMapFile;
        m_itemWidth = itemWidth;
        m_itemHeight = itemHeight;
        m_startChar = startChar;
        // The start character passes through unsigned char so that codes above 127 do not turn
        // negative.
        assignRetained(m_label, CharMapLabel::create(text, charMapFile, static_cast<unsigned>(itemWidth),
                                                     static_cast<unsigned>(itemHeight),
                                                     static_cast<unsigned char>(startChar)));
    }
    // Runs after a refused map too: the new text is then shown with the previous one.
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    m_text = text;
    if (m_label) m_label->setString(text);
    fit();
}

// "2024" in cells of 16 x 24 measures 64 x 24; before a map is set the size is 0 x 0.
void TextAtlas::fit() {
    adaptContentSize(Size(static_cast<float>(m_text.size()) * static_cast<float>(m_itemWidth),
                          static_cast<float>(m_itemHeight)));
}

}  // namespace engine
