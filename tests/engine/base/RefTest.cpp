/*
 * Counts destructor runs to show when the last reference to a Ref goes, whether the autorelease
 * pool, an Array or the test itself held it. It also checks that a failed soft assert logs and
 * lets the code go on.
 */
#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {
// The counter belongs to the test and must outlive the probe, whose destructor writes to it.
struct Probe : Ref {
    explicit Probe(int* deaths) : m_deaths(deaths) {}
    ~Probe() override { ++*m_deaths; }
    int* m_deaths;
};
}  // namespace

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    int deaths = 0;
    int before = Ref::liveObjectCount();
    auto* kept = new Probe(&deaths);
    kept->autorelease();
    // new gives one reference, which autorelease() hands to the pool; this adds a second, so
    // drain() leaves a count of 1.
    kept->retain();
    (new Probe(&deaths))->autorelease();
    EXPECT_EQ(deaths, 0);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST(Array, RetainsItsObjectsAndReleasesOnRemoval) {
    int deaths = 0;
    Array* a = Array::createRetained();
    auto* p = new Probe(&deaths);
    a->addObject(p);
    p->release();  // the array's reference is the last one
    auto* q = new Probe(&deaths);
    a->insertObject(q, 0);
    q->release();
    EXPECT_EQ(a->count(), 2u);
    EXPECT_EQ(a->indexOfObject(q), 0);
    EXPECT_EQ(a->objectAtIndex(5), nullptr);
    a->removeObject(p);
    EXPECT_EQ(deaths, 1);
    a->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Array, ForEachRereadsTheCountSoRemovalDuringTheWalkIsSafe) {
    int deaths = 0;
    Array* a = Array::createRetained();
    for (int i = 0; i < 4; ++i) {
        auto* p = new Probe(&deaths);
        a->addObject(p);
        p->release();
    }
    int visited = 0;
    a->forEach([&](Ref*, std::size_t) {
        ++visited;
        a->removeObjectAtIndex(a->count() - 1);  // drop the tail while walking
    });
    // Visiting index 0 cuts the count from 4 to 3 and index 1 cuts it to 2; index 2 is then no
    // longer below the count, so the walk ends after two visits.
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(a->count(), 2u);
    a->release();
    EXPECT_EQ(deaths, 4);
}

TEST(Log, SoftAssertLogsBothLinesAndContinues) {
    LogCapture capture;
    EXPECT_FALSE(ENGINE_ASSERT(1 == 2, "pool index"));
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].text, "Assert failed: pool index");
    EXPECT_TRUE(capture.lines()[1].platform);
    EXPECT_NE(capture.lines()[1].text.find(" function:"), std::string::npos);
    EXPECT_NE(capture.lines()[1].text.find(" line:"), std::string::npos);
}
