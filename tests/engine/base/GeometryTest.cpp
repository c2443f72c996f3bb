/*
 * Pins the edge cases of Rect and Vec2: closed rectangle edges, which segment pairs count as
 * meeting, and vector results that are easy to check by hand.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"

using namespace engine;

TEST(Rect, ContainsAndIntersectsWithClosedEdges) {
    Rect r(10, 20, 30, 40);
    EXPECT_FLOAT_EQ(r.getMidX(), 25);
    EXPECT_FLOAT_EQ(r.getMaxY(), 60);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 60}));
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));   // shares a corner
    // The y ranges overlap, but x starts 0.5 past the right edge at 10 + 30 = 40.
    EXPECT_FALSE(r.intersectsRect(Rect(40.5f, 0, 5, 100)));
}

TEST(Vec2, SegmentIntersection) {
    struct Case {
        const char* name;
        Vec2 a, b, c, d;
        bool meets;
    };
    // The lines through the "apart" pair cross at (2.5,2.5), outside both segments. Collinear
    // segments count as not meeting even when they overlap, here from 5 to 10, and so does a point
    // that lies on the other segment.
    const Case cases[] = {
        {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
        {"touching at an end", {0, 0}, {10, 0}, {10, 0}, {10, 10}, true},
        {"apart", {0, 0}, {1, 1}, {5, 0}, {6, -1}, false},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false},
        {"collinear overlap", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false},
        {"zero length", {3, 3}, {3, 3}, {0, 0}, {10, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Vec2::isSegmentIntersect(c.a, c.b, c.c, c.d), c.meets);
    }
}

TEST(Vec2, ArithmeticAndAngles) {
    Vec2 v(3, 4);
    EXPECT_FLOAT_EQ(v.length(), 5);
    EXPECT_FLOAT_EQ(v.distanceSquared({0, 0}), 25);
    EXPECT_FLOAT_EQ(v.getNormalized().length(), 1);
    EXPECT_EQ(Vec2().getNormalized(), Vec2());
    EXPECT_FLOAT_EQ(Vec2(0, 1).getAngle(), kPi / 2);
    Vec2 r = Vec2(1, 0).rotateByAngle({0, 0}, kPi / 2);
    // The cosine of kPi / 2 is not exactly 0 in floats, hence the tolerance.
    EXPECT_TRUE(r.fuzzyEquals({0, 1}, 1e-6f));
    EXPECT_FLOAT_EQ(Vec2(1, 0).cross({0, 1}), 1);
}
