/*
 * Stores the entered text and keeps it within an optional length counted in UTF-8 code points.
 * Whatever changes the text or the limit ends in cutToMaxLength, which cuts only between code
 * points.
 */
#include "engine/ui/TextField.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

// UTF-8 continuation bytes have the top bits 10: 0xB8 is one, while the lead byte 0xE4 is not.
bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The offset just past the code point that starts at `i`; stray continuation bytes count as
// code points of their own.
std::size_t nextCodePoint(const std::string& text, std::size_t i) {
    // Steps on before looking, so that the callers' loops advance even on a malformed byte.
    ++i;
    while (i < text.size() && isContinuationByte(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

// The offset just past the first `count` code points.
std::size_t prefixBytes(const std::string& text, int count) {
    std::size_t i = 0;
    // For "a" followed by a three-byte character and "b", a count of 2 gives offset 4; a count
    // beyond the end gives the text's size.
    for (int n = 0; n < count && i < text.size(); ++n) i = nextCodePoint(text, i);
    return i;
}

}  // namespace

TextField* TextField::create() { return createAutoreleased<TextField>(); }

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* field = create();
    if (!field) return nullptr;
    field->setPlaceHolder(placeholder);
    field->setFontName(fontName);
    field->setFontSize(fontSize);
    return field;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void TextField::setString(const std::string& text) {
    m_text = text;
    cutToMaxLength();
}

int TextField::getStringLength() const {
    int count = 0;
    for (std::size_t i = 0; i < m_text.size(); ++count) i = nextCodePoint(m_text, i);
    return count;
}

void TextField::setMaxLengthEnabled(bool enabled) {
    m_maxLengthEnabled = enabled;
    cutToMaxLength();
}

void TextField::setMaxLength(int length) {
    if (length < 0) {
        log("TextField '%s': maximum length %d is negative; kept %d", getName().c_str(), length, m_maxLength);
        return;
    }
    // Kept even while the limit is off, and applied once it is turned on. Raising it later does
    // not bring back text already cut.
    m_maxLength = length;
    cutToMaxLength();
}

void TextField::cutToMaxLength() {
    if (!m_maxLengthEnabled) return;
    // The prefix is never longer than the text, so this only shortens; a maximum of 0 empties it.
    m_text.resize(prefixBytes(m_text, m_maxLength));
}

}  // namespace engine
