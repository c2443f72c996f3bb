/*
 * Sets up a label over a grid picture and sizes it by counting bytes. initWithString() checks the
 * cell size and loads the picture before it changes a member, so a refused call leaves the label
 * as it was. It sets the text last, because setString() works out the size from the cell size.
 */
#include "engine/scene/CharMapLabel.h"

#include "engine/base/Log.h"
#include "engine/scene/CreateWith.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

CharMapLabel* CharMapLabel::create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                                   unsigned itemHeight, unsigned startChar) {
    return createWith<CharMapLabel>([&](CharMapLabel* label) {
        return label->init() && label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar);
    });
}

CharMapLabel::CharMapLabel() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

CharMapLabel::~CharMapLabel() { safeRelease(m_texture); }

bool CharMapLabel::initWithString(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                                  unsigned itemHeight, unsigned startChar) {
    if (itemWidth == 0 || itemHeight == 0) {
        log("CharMapLabel [%s]: cell size %u x %u refused, both must be at least 1", charMapFile.c_str(), itemWidth,
            itemHeight);
        return false;
    }
    Texture* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) {
        log("CharMapLabel: cannot load the character map [%s]", charMapFile.c_str());
        return false;
    }
    assignRetained(m_texture, texture);
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startChar;
    setString(text);
    return true;
}

void CharMapLabel::setString(const std::string& text) {
    m_text = text;
    // Counts bytes, not characters: a two-byte UTF-8 letter takes two cells, and '\n' takes one
    // without starting a line. Five bytes with 16 x 24 cells give 80 x 24.
    setContentSize(Size(float(m_text.size()) * float(m_itemWidth), float(m_itemHeight)));
}

std::string CharMapLabel::getCharMapFile() const { return m_texture ? m_texture->getPath() : std::string(); }

unsigned CharMapLabel::getCellCount() const {
    // Before a successful initWithString() the cell sizes are 0 and would be divisors below.
    if (!m_texture || m_itemWidth == 0 || m_itemHeight == 0) return 0;
    // Each division drops the partial cell at the edge: a 100 x 50 picture with 16 x 16 cells
    // holds 6 * 3 = 18.
    return unsigned(m_texture->getPixelsWide()) / m_itemWidth * (unsigned(m_texture->getPixelsHigh()) / m_itemHeight);
}

}  // namespace engine
