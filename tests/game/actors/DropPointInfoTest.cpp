/*
 * Builds drop points from property maps and checks the rectangle, the index and the optional bonus
 * that init() takes from them. The tests call read(), which leaves the newest point in the
 * fixture's RefPtr while the autorelease pool still holds a reference of its own. The fixture
 * compares the number of live Ref objects before and after each test, so a point or bonus that
 * outlives its test fails it.
 */
#include <gtest/gtest.h>

#include "actors/DropGood.h"
#include "actors/DropPointInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

using engine::Rect;
using engine::Value;
using engine::ValueMap;

namespace {

class DropPointInfoTest : public ::testing::Test {
protected:
    void SetUp() override { m_liveBefore = engine::Ref::liveObjectCount(); }
    // The order matters: the test's own reference goes first, then the pool's. Counting before the
    // drain would still find the autoreleased objects alive.
    void TearDown() override {
        point.reset();
        engine::AutoreleasePool::shared().drain();
        EXPECT_EQ(engine::Ref::liveObjectCount(), m_liveBefore);
    }

    // A point read from `properties` with number `number`, kept alive by the test.
    DropPointInfo* read(const ValueMap& properties, int number = 1) {
        // The new object's first reference is handed to the pool and the RefPtr adds its own, so
        // the point survives a drain. Another read() replaces it, so a pointer from an earlier
        // call should not be kept.
        auto* made = new DropPointInfo();
        made->autorelease();
        point = made;
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(point->init(properties, number));
        return point.get();
    }

    engine::RefPtr<DropPointInfo> point;
    int m_liveBefore = 0;
};

ValueMap geometry() {
    return ValueMap{{"x", Value(40.f)}, {"y", Value(80.f)}, {"width", Value(64.f)}, {"height", Value(32.f)}};
}

}  // namespace

TEST_F(DropPointInfoTest, ReadsTheRectAndTheBonusOfEachKey) {
    struct Case {
        const char* key;
        const char* value;
        DropGoodsType type;
        int probability;
        int num;
    };
    const Case cases[] = {
        {"add_hurt", "10", DropGoods_AddHurt, 10, 0},       {"add_fangyu", "20", DropGoods_AddFangyu, 20, 0},
        {"add_movespeed", "5", DropGoods_AddMoveSpeed, 5, 0}, {"add_hp", "30", DropGoods_AddHp, 30, 0},
        {"drop_huo", "15", DropGoods_DropHuo, 15, 0},       {"drop_jl", "25", DropGoods_DropJl, 25, 0},
        // Coins: the value is the amount and the chance is always 100.
        {"drop_coins", "25", DropGoods_DropCoins, 100, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ValueMap properties = geometry();
        properties[c.key] = Value(c.value);
        DropPointInfo* info = read(properties);
        EXPECT_EQ(info->getm_rBoundingBox(), Rect(40, 80, 64, 32));
        DropGood* good = info->getm_pDropGood();
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(good->getm_eType(), c.type);
        EXPECT_EQ(good->getm_nProbability(), c.probability);
        EXPECT_EQ(good->getm_nNum(), c.num);
    }
}

TEST_F(DropPointInfoTest, NoBonusKeyLeavesTheBonusNullButReadsTheRect) {
    ValueMap properties = geometry();
    properties["name"] = Value("drop1");
    // Removing one key shows that the other three sides are still read.
    properties.erase("width");
    DropPointInfo* info = read(properties);
    EXPECT_EQ(info->getm_pDropGood(), nullptr);
    // A missing key reads as 0.
    EXPECT_EQ(info->getm_rBoundingBox(), Rect(40, 80, 0, 32));
}

TEST_F(DropPointInfoTest, TheIndexCountsFromZero) {
    EXPECT_EQ(read(geometry(), 1)->getm_nDropIndex(), 0);
    // The index is the number minus one with no clamp, so 0 gives -1.
    EXPECT_EQ(read(geometry(), 0)->getm_nDropIndex(), -1);
    EXPECT_EQ(read(geometry(), 7)->getm_nDropIndex(), 6);
}

TEST_F(DropPointInfoTest, WithSeveralBonusKeysTheLastInKeyOrderWins) {
    ValueMap properties = geometry();
    // Coins go in first although "add_hp" sorts before "drop_coins", so the result can't come from
    // insertion order.
    properties["drop_coins"] = Value("9");
    properties["add_hp"] = Value("30");
    DropPointInfo* info = read(properties);
    ASSERT_NE(info->getm_pDropGood(), nullptr);
    EXPECT_EQ(info->getm_pDropGood()->getm_eType(), DropGoods_DropCoins);
    EXPECT_EQ(info->getm_pDropGood()->getm_nNum(), 9);
}

TEST_F(DropPointInfoTest, TheSetterKeepsTheBonusAliveAndTheSameBonusChangesNothing) {
    DropPointInfo* info = read(geometry());
    auto* good = new DropGood();
    good->autorelease();
    info->setm_pDropGood(good);
    info->setm_pDropGood(good);
    engine::AutoreleasePool::shared().drain();
    // Only the point holds it now; a second retain would leak it past the point.
    EXPECT_EQ(good->getReferenceCount(), 1u);
}
