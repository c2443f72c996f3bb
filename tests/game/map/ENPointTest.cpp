/*
 * Checks the grid cell key: its ordering, which lets it serve as a std::map key, and its copying,
 * where the coordinates carry over but the reference count starts anew.
 */
#include <gtest/gtest.h>

#include <map>

#include "map/ENPoint.h"

TEST(ENPoint, OrdersCellsByColumnTimesTenThousandPlusRow) {
    EXPECT_TRUE(ENPoint(1, 9999) < ENPoint(2, 0));
    EXPECT_TRUE(ENPoint(3, 5) < ENPoint(3, 6));
    EXPECT_FALSE(ENPoint(3, 6) < ENPoint(3, 6));
    // Keys whose sums are equal are one key.
    EXPECT_FALSE(ENPoint(0, 10000) < ENPoint(1, 0));
    EXPECT_FALSE(ENPoint(1, 0) < ENPoint(0, 10000));

    std::map<ENPoint, int> cells;
    // The keys sort as 0, 14 and 1990014, so the walk below meets the cell inserted first last,
    // holding 1 + 10 = 11.
    cells[ENPoint(199, 14)] = 1;
    cells[ENPoint(0, 0)] = 2;
    cells[ENPoint(0, 14)] = 3;
    cells[ENPoint(199, 14)] += 10;
    ASSERT_EQ(cells.size(), 3u);
    auto it = cells.begin();
    EXPECT_TRUE(it->first.equals(ENPoint(0, 0)));
    EXPECT_TRUE((++it)->first.equals(ENPoint(0, 14)));
    EXPECT_EQ((++it)->second, 11);
}

TEST(ENPoint, CopiesAreFreshObjectsWithTheSameCoordinates) {
    const int live = engine::Ref::liveObjectCount();
    {
        ENPoint a(4, 7);
        a.retain();
        ENPoint b(a);
        EXPECT_EQ(b.getReferenceCount(), 1u);
        EXPECT_TRUE(ENPoint::equals(a, b));
        ENPoint c;
        c = a;
        EXPECT_EQ(c.getReferenceCount(), 1u);
        EXPECT_TRUE(c.equals(a));
        c.setPoint(4, 7.5f);
        EXPECT_FALSE(c.equals(a));
        ENPoint* d = a.copyWithZone(nullptr);
        EXPECT_TRUE(d->equals(a));
        EXPECT_EQ(d->getReferenceCount(), 1u);
        d->release();
        EXPECT_EQ(ENPoint(engine::Vec2(2.f, 3.f)).toVec2(), engine::Vec2(2.f, 3.f));
        a.release();
    }
    // By now the inner block has destroyed a, b and c, and release() has freed d, so a leaked copy
    // would show here.
    EXPECT_EQ(engine::Ref::liveObjectCount(), live);
}
