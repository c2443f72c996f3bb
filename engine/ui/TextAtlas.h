#pragma once

#include "engine/ui/Widget.h"

namespace engine {

class CharMapLabel;

// A label drawn from a character map (CharMapLabel): a picture of equal cells, one character
// each, in character order from the start character. Its size follows the text, one cell per
// character (byte), unless it was given one; it measures so even when the map picture cannot
// be read. Takes no touches unless told to.
class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             char startChar);
    TextAtlas() = default;
    ~TextAtlas() override;

    // Cell sizes in points, above 0; others are refused with a log line and the label keeps
    // its previous map. A map picture that cannot be read is logged.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     char startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getCharMapFile() const { return m_charMapFile; }
    int getItemWidth() const { return m_itemWidth; }
    int getItemHeight() const { return m_itemHeight; }
    char getStartChar() const { return m_startChar; }
    // The label over the map picture; null when the picture could not be read.
    CharMapLabel* getLabel() const { return m_label; }

private:
    void fit();

    std::string m_text;
    std::string m_charMapFile;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    char m_startChar = '0';
    CharMapLabel* m_label = nullptr;  // retained: released when replaced and in the destructor
};

}  // namespace engine
