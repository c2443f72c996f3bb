/*
 * Checks that a draw node records its shapes as data in call order, turns down a polygon with too
 * few points and drops everything on clear. No drawing takes place: the test reads the recorded
 * list directly.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/DrawNode.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {
class DrawNodeTest : public testsupport::SceneFixture {};
}  // namespace

TEST_F(DrawNodeTest, KeepsShapesInOrderUntilCleared) {
    DrawNode* draw = DrawNode::create();
    const Color4F red(1, 0, 0, 1);
    draw->drawDot(Vec2(1, 2), 3.f, red);
    draw->drawSegment(Vec2(0, 0), Vec2(10, 0), 0.5f, red);
    draw->drawSolidRect(Vec2(0, 0), Vec2(4, 4), red);
    draw->drawPolygon({Vec2(0, 0), Vec2(4, 0), Vec2(2, 3)}, red, 1.f, Color4F(0, 0, 1, 1));
    ASSERT_EQ(draw->getShapes().size(), 4u);
    EXPECT_EQ(draw->getShapes()[0].kind, DrawNode::Shape::Kind::Dot);
    // A dot is stored as one point, its centre.
    EXPECT_EQ(draw->getShapes()[0].points, std::vector<Vec2>{Vec2(1, 2)});
    EXPECT_EQ(draw->getShapes()[1].kind, DrawNode::Shape::Kind::Segment);
    // The fourth call sits at index 3 and keeps its three corners and its own border colour, apart
    // from the fill.
    EXPECT_EQ(draw->getShapes()[3].points.size(), 3u);
    EXPECT_EQ(draw->getShapes()[3].border, Color4F(0, 0, 1, 1));

    LogCapture logs;
    draw->drawPolygon({Vec2(0, 0), Vec2(1, 1)}, red, 0.f, red);
    // Two points enclose no area, so the call logs a message and leaves the four earlier shapes as
    // they were.
    EXPECT_EQ(draw->getShapes().size(), 4u);
    EXPECT_TRUE(logs.contains("three points"));

    draw->clear();
    EXPECT_TRUE(draw->getShapes().empty());
}
