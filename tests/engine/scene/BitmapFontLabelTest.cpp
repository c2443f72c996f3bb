/*
 * Checks text measuring with a bitmap font, the errors its parser reports, and how a label fails
 * when its font can't be used. The size test changes the string of one label and compares its
 * content size with sums of glyph advances. The parser test feeds text straight to BitmapFont
 * without files, while the last test writes bad font files and goes through
 * BitmapFontLabel::create. In both failure tests the message matters as much as the refusal, so
 * each row names a piece of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneFilesFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/BitmapFontLabel.h"
#include "engine/scene/Texture.h"

using namespace engine;

namespace {

class BitmapFontLabelTest : public SceneFilesFixture {};

const std::string kCommon = "common lineHeight=18 base=14 scaleW=64 scaleH=16 pages=1\npage id=0 file=\"digits.png\"\n";

}  // namespace

TEST_F(BitmapFontLabelTest, AdvancesAndLineHeightGiveTheSize) {
    BitmapFontLabel* label = BitmapFontLabel::create("0", "fonts/digits.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFntFile(), "fonts/digits.fnt");
    ASSERT_EQ(label->getPageTextures().size(), 1u);
    // The font names its page as plain "digits.png"; the path is resolved against the folder of
    // the font file.
    EXPECT_EQ(label->getPageTextures()[0]->getPath(), "fonts/digits.png");

    struct Case {
        const char* text;
        Size size;
    };
    // Width is the widest line and height is 18 for each line. '0' and '2' advance 9, '1' advances
    // 6 and a space 4, so "0\n12" is max(9, 6 - 1 + 9) = 14 wide and 2 × 18 = 36 high. Empty text
    // still counts as one line.
    const Case cases[] = {
        {"0", Size(9, 18)},
        {"1 2", Size(6 + 4 + 9, 18)},
        {"12", Size(6 - 1 + 9, 18)},  // kerning between '1' and '2'
        {"0\n12", Size(14, 36)},
        {"0x", Size(9, 18)},  // a glyph the font lacks takes no room
        {"", Size(0, 18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->setString(c.text);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getContentSize(), c.size);
    }
}

TEST(BitmapFont, RefusesMalformedFontsWithTheLineAtFault) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    // The first rows are faults of the whole file, the later ones mostly of a single entry. Code
    // point 1114112 is 0x110000, one past the last in Unicode. Page ids must run without holes: 0
    // and 2 leave out 1.
    const Case cases[] = {
        {"empty", "", "no \"common\""},
        {"binary form", "BMF\x03....", "binary"},
        {"xml form", "<?xml version=\"1.0\"?><font/>", "XML"},
        {"no page", "common lineHeight=18\n", "no \"page\""},
        {"zero line height", "common lineHeight=0\npage id=0 file=\"a.png\"\n", "line 1"},
        {"line height not a number", "common lineHeight=abc\npage id=0 file=\"a.png\"\n", "line 1"},
        {"unclosed quote", kCommon + "page id=1 file=\"b.png\n", "line 3"},
        {"pair without value", kCommon + "char id\n", "line 3"},
        {"char without id", kCommon + "char x=0 y=0 xadvance=4\n", "line 3"},
        {"negative width", kCommon + "char id=48 width=-3\n", "line 3"},
        {"huge advance", kCommon + "char id=48 xadvance=99999999999\n", "line 3"},
        {"code point beyond unicode", kCommon + "char id=1114112\n", "line 3"},
        {"char on an unlisted page", kCommon + "char id=48 page=3\n", "page"},
        {"gap in pages", kCommon + "page id=2 file=\"c.png\"\n", "gaps"},
        {"kerning without second", kCommon + "kerning first=48 amount=1\n", "line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapFont font;
        std::string error;
        EXPECT_FALSE(font.parse(c.text, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A failed parse leaves no glyphs behind, even when the fault is not in the glyph entry's
        // own syntax, as with the unlisted page.
        EXPECT_EQ(font.getGlyphCount(), 0u);
    }
}

TEST_F(BitmapFontLabelTest, BadFontFilesGiveNoLabel) {
    struct Case {
        const char* name;
        std::string content;  // empty: no file
        const char* logged;
    };
    // The missing row has to come first: later rows write to the same path, and the file would
    // then exist.
    const Case cases[] = {
        {"missing", "", "fonts/bad.fnt"},
        {"malformed", "common lineHeight=\n", "fonts/bad.fnt"},
        {"page picture missing", "common lineHeight=18\npage id=0 file=\"none.png\"\n", "none.png"},
        {"page outside the root", "common lineHeight=18\npage id=0 file=\"../../digits.png\"\n", "refused"},
        {"absolute page", "common lineHeight=18\npage id=0 file=\"/tmp/digits.png\"\n", "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.content.empty()) addFile("fonts/bad.fnt", c.content);
        // Capturing starts after the file is written, so only messages from creating the label are
        // searched.
        LogCapture logs;
        EXPECT_EQ(BitmapFontLabel::create("12", "fonts/bad.fnt"), nullptr);
        EXPECT_TRUE(logs.contains(c.logged));
    }
}
