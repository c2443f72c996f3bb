#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// A bitmap font read from the text form of the ".fnt" format (see engine/scene/FORMATS.md):
// line height, page pictures, glyphs by code point and kerning pairs.
class BitmapFont {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // rect in the page picture, pixels
        int xOffset = 0, yOffset = 0;             // where the glyph is drawn from the pen
        int xAdvance = 0;                         // how far the pen moves after it
        int page = 0;
    };

    // False, with `error` naming the line and the fault, for a document that is not the text
    // form, lacks its "common" line or a page, or has a malformed or out-of-range value.
    bool parse(const std::string& text, std::string* error);

    int getLineHeight() const { return m_lineHeight; }
    int getBase() const { return m_base; }
    // Page picture names as the file gives them (relative to the font file's folder), by id.
    const std::vector<std::string>& getPages() const { return m_pages; }
    // Null for a code point the font lacks.
    const Glyph* findGlyph(uint32_t codePoint) const;
    int getKerning(uint32_t first, uint32_t second) const;
    std::size_t getGlyphCount() const { return m_glyphs.size(); }

    // The size a text takes: each line (split at '\n') as wide as its glyphs' advances plus
    // kerning, glyphs the font lacks taking no room; one line height per line (an empty text
    // is one empty line).
    Size measure(const std::string& utf8) const;

private:
    int m_lineHeight = 0;
    int m_base = 0;
    std::vector<std::string> m_pages;
    std::map<uint32_t, Glyph> m_glyphs;
    std::map<std::pair<uint32_t, uint32_t>, int> m_kerning;
};

}  // namespace engine
