/*
 * Checks that a label drawn from a grid of equal character cells takes its size from the text
 * length alone, and that it is not created without a usable map or cell size. The width is the
 * number of characters times the cell width, and the height stays one cell.
 */
#include <gtest/gtest.h>

#include "SceneFilesFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/CharMapLabel.h"

using namespace engine;

namespace {
class CharMapLabelTest : public SceneFilesFixture {};
}  // namespace

TEST_F(CharMapLabelTest, SizeFollowsTheTextLength) {
    CharMapLabel* label = CharMapLabel::create("09", "labels/digits_11x19.png", 11, 19, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "09");
    EXPECT_EQ(label->getContentSize(), Size(22, 19));
    EXPECT_EQ(label->getCharMapFile(), "labels/digits_11x19.png");
    // The start character belongs to the first cell; later cells follow in code order, which is
    // why ':' comes right after '9'.
    EXPECT_EQ(label->getStartChar(), unsigned('0'));
    EXPECT_EQ(label->getCellCount(), 11u);  // '0' to '9' and ':'

    label->setString(":1500");
    // Five characters of 11 give 55. With no text the width drops to 0 but the height remains 19.
    EXPECT_EQ(label->getContentSize(), Size(55, 19));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 19));
}

TEST_F(CharMapLabelTest, MissingMapOrEmptyCellGivesNoLabel) {
    struct Case {
        const char* name;
        const char* file;
        unsigned width, height;
    };
    const Case cases[] = {
        {"missing map", "labels/missing.png", 11, 19},
        {"zero cell width", "labels/digits_11x19.png", 0, 19},
        {"zero cell height", "labels/digits_11x19.png", 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        EXPECT_EQ(CharMapLabel::create("1", c.file, c.width, c.height, '0'), nullptr);
        // A zero cell side is reported with the map's file name too, not just a map that can't be
        // loaded.
        EXPECT_TRUE(logs.contains(c.file));
    }
}
