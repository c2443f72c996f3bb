// Bitmap fonts: the input is written to "fonts/fuzz.fnt" and loaded by a BitmapFontLabel (the
// parser, then the page pictures it names), which then measures texts: a fixed one that uses
// the seed font's glyphs and kerning, and the input itself as UTF-8. The content root holds
// "fonts/digits.png", the seed font's page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ContentRoot.h"
#include "InputScope.h"
#include "engine/scene/BitmapFontLabel.h"

namespace {

const fuzzsupport::ContentRoot& contentRoot() {
    return fuzzsupport::preparedContentRoot([](const fuzzsupport::ContentRoot& root) {
        root.writePicture("fonts/digits.png", 64, 16);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    const std::string text(reinterpret_cast<const char*>(data), size);
    contentRoot().write("fonts/fuzz.fnt", text);
    if (engine::BitmapFontLabel* label = engine::BitmapFontLabel::create("0 12\n21 0", "fonts/fuzz.fnt")) {
        label->setString(text);
    }
    return 0;
}
