/*
 * Wraps a TextLabel that holds the string, font and size and measures them, while the widget takes
 * over the measured size. The label is not a child of the widget, so its lifetime rests on the
 * reference taken in init, which must succeed before the setters and getters are used.
 */
#include "engine/ui/Text.h"

#include "engine/scene/TextLabel.h"

namespace engine {

namespace {
constexpr float kDefaultFontSize = 20.f;
}  // namespace

Text* Text::create() { return createAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* label = create();
    if (!label) return nullptr;
    label->setFontName(fontName);
    label->setFontSize(fontSize);
    // Set last, so that the final fit measures the text at the requested size.
    label->setString(text);
    return label;
}

Text::~Text() { safeRelease(m_label); }

bool Text::init() {
    if (!Widget::init()) return false;
    m_label = TextLabel::create("", "", kDefaultFontSize);
    if (!m_label) return false;
    // The label comes autoreleased and has no parent to hold it.
    m_label->retain();
    fit();
    return true;
}

void Text::setString(const std::string& text) {
    m_label->setString(text);
    fit();
}

const std::string& Text::getString() const { return m_label->getString(); }

void Text::setFontSize(float size) {
    m_label->setFontSize(size);
    fit();
}

float Text::getFontSize() const { return m_label->getFontSize(); }

void Text::setFontName(const std::string& name) { m_label->setFontName(name); }

const std::string& Text::getFontName() const { return m_label->getFontName(); }

void Text::fit() { adaptContentSize(m_label->getContentSize()); }

}  // namespace engine
