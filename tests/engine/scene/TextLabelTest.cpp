/*
 * Checks that a label keeps its text, font and size, estimates its extent from them, and refuses
 * font sizes that are not above zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/TextLabel.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {
class TextLabelTest : public testsupport::SceneFixture {};
}  // namespace

TEST_F(TextLabelTest, KeepsTextFontAndSizeAndEstimatesItsExtent) {
    TextLabel* label = TextLabel::create("Level 3", "Arial", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Level 3");
    EXPECT_EQ(label->getFontName(), "Arial");
    EXPECT_EQ(label->getFontSize(), 20.f);
    // Each of the 7 characters, the space included, counts half the font size; below, each CJK
    // character counts the full 20 and two lines stack to 40.
    EXPECT_EQ(label->getContentSize(), Size(7 * 10, 20));

    label->setString("\xE5\x85\xB3\xE5\x8D\xA1\n1");  // two CJK characters, then a second line
    EXPECT_EQ(label->getContentSize(), Size(40, 40));
}

TEST_F(TextLabelTest, RefusesSizesThatAreNotAboveZero) {
    LogCapture logs;
    EXPECT_EQ(TextLabel::create("x", "Arial", 0.f), nullptr);
    EXPECT_EQ(TextLabel::create("x", "Arial", -3.f), nullptr);
    EXPECT_EQ(TextLabel::create("x", "Arial", std::nanf("")), nullptr);
    TextLabel* label = TextLabel::create("x", "Arial", 12.f);
    // Every ordered comparison with NaN is false, so a plain test for size <= 0 would let it
    // through; the old size must stay.
    label->setFontSize(std::nanf(""));
    EXPECT_EQ(label->getFontSize(), 12.f);
    EXPECT_TRUE(logs.contains("font size"));
}
