/*
 * Builds a label from a font file and the page pictures it names. create() runs init() and then
 * initWithString(), which parses the font, loads the pages and sets the text. New data is gathered
 * in locals and moves into the members only when everything has loaded, so a failed call leaves
 * the label's font, pages and text as they were.
 */
#include "engine/scene/BitmapFontLabel.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ContentPath.h"
#include "engine/scene/CreateWith.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

BitmapFontLabel* BitmapFontLabel::create(const std::string& text, const std::string& fntFile) {
    return createWith<BitmapFontLabel>(
        [&](BitmapFontLabel* label) { return label->init() && label->initWithString(text, fntFile); });
}

BitmapFontLabel::BitmapFontLabel() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

BitmapFontLabel::~BitmapFontLabel() { releasePages(); }

void BitmapFontLabel::releasePages() {
    for (Texture* t : m_pages) t->release();
    m_pages.clear();
}

bool BitmapFontLabel::initWithString(const std::string& text, const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    if (files->fullPathForFilename(fntFile).empty()) {
        log("BitmapFontLabel: cannot find font [%s]", fntFile.c_str());
        return false;
    }
    BitmapFont font;
    std::string error;
    if (!font.parse(files->getStringFromFile(fntFile), &error)) {
        log("BitmapFontLabel: font [%s]: %s", fntFile.c_str(), error.c_str());
        return false;
    }
    std::vector<Texture*> pages;
    for (const std::string& page : font.getPages()) {
        const std::string path = pathBesideContent(fntFile, page, "BitmapFontLabel");
        Texture* texture = path.empty() ? nullptr : TextureCache::getInstance()->addImage(path);
        if (!texture) {
            log("BitmapFontLabel: font [%s]: cannot load page [%s]", fntFile.c_str(), page.c_str());
            // Gives back the references taken by earlier turns of this loop; the label does not
            // own them yet.
            for (Texture* t : pages) t->release();
            return false;
        }
        texture->retain();
        pages.push_back(texture);
    }
    // The old pages go only after the new ones are retained, so a texture in both lists keeps a
    // reference throughout.
    releasePages();
    m_pages = pages;
    m_font = font;
    m_fntFile = fntFile;
    // Must follow the font assignment, because setString() measures with m_font.
    setString(text);
    return true;
}

void BitmapFontLabel::setString(const std::string& text) {
    m_text = text;
    setContentSize(m_font.measure(m_text));
}

}  // namespace engine
