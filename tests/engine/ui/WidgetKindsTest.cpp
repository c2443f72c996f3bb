/*
 * Checks how widgets size themselves and how they answer values out of range and files that don't
 * exist. The tests create widgets directly and never add them to the scene; the fixture serves to
 * point the resource root at the test pictures, so that the "pics/" names resolve. The pattern for
 * bad input is to set a known good state, capture the log, make the bad call, and then check both
 * the log line and what was kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "UiFixture.h"

using namespace engine;

namespace {

using WidgetKindsTest = testsupport::UiFixture;

TEST_F(WidgetKindsTest, LoadingBarClampsItsPercentAndFillsFromItsSide) {
    LoadingBar* bar = LoadingBar::create("pics/bar.png", 25);
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    // 25 percent of the 200 wide picture is 50. Filling from the right moves the start to 200 - 50
    // = 150.
    EXPECT_EQ(bar->getFilledRect(), Rect(0, 0, 50, 20));
    bar->setDirection(LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getFilledRect(), Rect(150, 0, 50, 20));
    bar->setPercent(140);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.f);
    bar->setPercent(-3);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0.f);
    // A value away from both limits, so that a kept percent can be told from one clamped to 0 or
    // 100. NaN compares false with both limits, so it needs its own check.
    bar->setPercent(60);
    LogCapture logs;
    bar->setPercent(NAN);
    EXPECT_TRUE(logs.contains("not a number"));
    EXPECT_FLOAT_EQ(bar->getPercent(), 60.f);
}

TEST_F(WidgetKindsTest, TextFieldCutsToItsMaximumLengthInCharacters) {
    TextField* field = TextField::create("your name", "", 20);
    EXPECT_EQ(field->getShownText(), "your name");
    field->setString("熊大熊二abc");
    // Four Chinese characters and three letters; in UTF-8 that is 15 bytes, so the length isn't a
    // byte count.
    EXPECT_EQ(field->getStringLength(), 7);
    field->setMaxLength(3);
    EXPECT_EQ(field->getString(), "熊大熊二abc") << "the limit is off until enabled";
    // Enabling the limit cuts the text already there, not only text set later.
    field->setMaxLengthEnabled(true);
    EXPECT_EQ(field->getString(), "熊大熊") << "whole characters, never half of one";
    field->setString("abcdef");
    EXPECT_EQ(field->getString(), "abc");
    EXPECT_EQ(field->getShownText(), "abc");
    LogCapture logs;
    field->setMaxLength(-1);
    EXPECT_TRUE(logs.contains("negative"));
    EXPECT_EQ(field->getMaxLength(), 3);
    field->setString("");
    EXPECT_EQ(field->getShownText(), "your name");
}

TEST_F(WidgetKindsTest, TextAtlasMeasuresItsTextInCells) {
    TextAtlas* atlas = TextAtlas::create("1500", "pics/num.png", 14, 20, '0');
    EXPECT_NE(atlas->getLabel(), nullptr);
    // Four characters of 14 each make 56.
    EXPECT_EQ(atlas->getContentSize(), Size(56, 20));
    atlas->setString("0");
    EXPECT_EQ(atlas->getString(), "0");
    EXPECT_EQ(atlas->getContentSize(), Size(14, 20));

    LogCapture logs;
    // Only the cell map is refused; the new text is still taken.
    atlas->setProperty("12", "pics/num.png", 0, 20, '0');
    EXPECT_TRUE(logs.contains("not above 0"));
    EXPECT_EQ(atlas->getItemWidth(), 14) << "the previous map stays";
    EXPECT_EQ(atlas->getString(), "12");
    atlas->setProperty("12", "pics/none.png", 10, 10, '0');
    EXPECT_TRUE(logs.contains("pics/none.png"));
    EXPECT_EQ(atlas->getLabel(), nullptr);
    // The new cell size is accepted although the picture is missing: 2 x 10 = 20.
    EXPECT_EQ(atlas->getContentSize(), Size(20, 10)) << "measures without its picture";
}

TEST_F(WidgetKindsTest, LabelsTakeTheSizeOfTheirTextUnlessGivenOne) {
    Text* text = Text::create("abcd", "Arial", 20);
    EXPECT_EQ(text->getContentSize(), Size(40, 20));
    text->setString("ab");
    EXPECT_EQ(text->getContentSize(), Size(20, 20));
    text->setContentSize(Size(300, 30));
    text->setString("abcdef");
    // Measured from its text this would be 60 x 20; once set by hand, the size no longer follows
    // the string.
    EXPECT_EQ(text->getContentSize(), Size(300, 30));

    TextBMFont* font = TextBMFont::create("gogo", "pics/font.fnt");
    EXPECT_EQ(font->getContentSize(), Size(38, 18));
    LogCapture logs;
    // A missing font still yields a widget that keeps its text, only without a label to draw it.
    TextBMFont* missing = TextBMFont::create("gogo", "pics/none.fnt");
    EXPECT_TRUE(logs.contains("pics/none.fnt"));
    EXPECT_EQ(missing->getString(), "gogo");
    EXPECT_EQ(missing->getLabel(), nullptr);
}

TEST_F(WidgetKindsTest, ImageViewKeepsTheNameOfAMissingPicture) {
    ImageView* image = ImageView::create("pics/atk.png");
    EXPECT_EQ(image->getContentSize(), Size(64, 64));
    LogCapture logs;
    image->loadTexture("pics/none.png");
    EXPECT_TRUE(logs.contains("pics/none.png"));
    // The name stays for callers to read, while the old sprite is dropped rather than left
    // showing.
    EXPECT_EQ(image->getPicture().name, "pics/none.png");
    EXPECT_EQ(image->getPictureSprite(), nullptr);
    image->loadTexture("");
    EXPECT_TRUE(image->getPicture().empty());
}

}  // namespace
