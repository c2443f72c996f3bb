/*
 * Keeps a label's text and font, and estimates its content size without reading a font. Every
 * accepted change of text or size goes through measure(); the font name plays no part in the
 * estimate, so changing it needs no new measurement.
 */
#include "engine/scene/TextLabel.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Utf8.h"

namespace engine {

namespace {
constexpr float kAsciiWidthEm = 0.5f;
constexpr float kOtherWidthEm = 1.f;
}  // namespace

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createAutoreleased<TextLabel>(text, fontName, fontSize);
}

TextLabel::TextLabel() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

bool TextLabel::init(const std::string& text, const std::string& fontName, float fontSize) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(fontSize > 0.f)) {
        log("TextLabel: font size %g refused, it must be above 0", double(fontSize));
        return false;
    }
    if (!Node::init()) return false;
    m_fontName = fontName;
    // Must be set before setString, whose measurement multiplies by it.
    m_fontSize = fontSize;
    setString(text);
    return true;
}

void TextLabel::setString(const std::string& text) {
    m_text = text;
    measure();
}

void TextLabel::setFontSize(float fontSize) {
    if (!(fontSize > 0.f)) {
        log("TextLabel: font size %g refused, it must be above 0", double(fontSize));
        return;
    }
    m_fontSize = fontSize;
    measure();
}

void TextLabel::measure() {
    float widest = 0.f;
    float width = 0.f;
    int lines = 1;
    for (uint32_t cp : decodeUtf8(m_text)) {
        if (cp == '\n') {
            widest = std::max(widest, width);
            width = 0.f;
            ++lines;
            continue;
        }
        width += m_fontSize * (cp < 0x80 ? kAsciiWidthEm : kOtherWidthEm);
    }
    // The last line has no '\n' to close it, so it is compared here. At size 20, "abc\nde" gives
    // widths 30 and 20 and a size of 30x40; empty text is 0 wide and one line high.
    widest = std::max(widest, width);
    setContentSize(Size(widest, m_fontSize * float(lines)));
}

}  // namespace engine
