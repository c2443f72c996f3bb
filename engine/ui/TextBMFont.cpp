/*
 * Keeps the text and font name itself and rebuilds the BitmapFontLabel whenever the font is set,
 * so text set without a usable font is picked up by the next one.
 */
#include "engine/ui/TextBMFont.h"

#include "engine/scene/BitmapFontLabel.h"

namespace engine {

TextBMFont* TextBMFont::create() { return createAutoreleased<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* label = create();
    if (!label) return nullptr;
    label->setString(text);
    label->setFntFile(fntFile);
    return label;
}

TextBMFont::~TextBMFont() { safeRelease(m_label); }

void TextBMFont::setFntFile(const std::string& fntFile) {
    m_fntFile = fntFile;
    // The new label starts with the current text; an empty name just drops the old label.
    assignRetained(m_label, fntFile.empty() ? nullptr : BitmapFontLabel::create(m_text, fntFile));
    fit();
}

void TextBMFont::setString(const std::string& text) {
    m_text = text;
    if (m_label) m_label->setString(text);
    fit();
}

void TextBMFont::fit() { adaptContentSize(m_label ? m_label->getContentSize() : Size()); }

}  // namespace engine
