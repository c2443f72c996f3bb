#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

// A label drawn from a character map: one picture holding equal glyph cells, row by row, the
// first cell showing `startChar` and each next cell the next character code. Each byte of the
// text takes one cell, so the content size is (length × item width, item height). A byte
// outside the map is still counted (the renderer would draw an empty cell). Anchor: centre.
class CharMapLabel : public Node {
public:
    // Autoreleased; null after a log line when the map cannot be read or a cell size is 0.
    static CharMapLabel* create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                                unsigned itemHeight, unsigned startChar);
    CharMapLabel();
    ~CharMapLabel() override;
    // For subclasses made with create() first: sets the map and the text.
    bool initWithString(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                        unsigned itemHeight, unsigned startChar);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    Texture* getTexture() const { return m_texture; }
    std::string getCharMapFile() const;
    unsigned getItemWidth() const { return m_itemWidth; }
    unsigned getItemHeight() const { return m_itemHeight; }
    unsigned getStartChar() const { return m_startChar; }
    // How many cells the map holds (whole cells only).
    unsigned getCellCount() const;

private:
    std::string m_text;
    Texture* m_texture = nullptr;  // retained: released in the destructor
    unsigned m_itemWidth = 0;      // points
    unsigned m_itemHeight = 0;     // points
    unsigned m_startChar = 0;
};

}  // namespace engine
