#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "extension/advance/BasePool.h"
#include "support/SceneFixture.h"

namespace {

// Pooled nodes keep their pool index in their tag; a node is free when it has no parent, as
// both of the game's pools define it.
class NodePool : public BasePool {
public:
    static NodePool* make() {
        auto* pool = new NodePool();
        pool->init();
        return pool;
    }
    int created = 0;

protected:
    engine::Ref* createNewObject(int index) override {
        ++created;
        engine::Node* node = engine::Node::create();
        node->setTag(index);
        return node;
    }
    bool isObjectFree(engine::Ref* object) override {
        return static_cast<engine::Node*>(object)->getParent() == nullptr;
    }
    int indexOfObject(engine::Ref* object) override { return static_cast<engine::Node*>(object)->getTag(); }
};

class BasePoolTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        pool = NodePool::make();
        holder = engine::Node::create();
        holder->retain();
    }
    void TearDown() override {
        holder->removeAllChildren();
        engine::safeRelease(holder);
        engine::safeRelease(pool);
        SceneFixture::TearDown();
    }

    engine::Node* node(int index) const { return pool->getArray()->at<engine::Node>(static_cast<std::size_t>(index)); }
    // Takes one object and puts it to use, as a caller would; returns its index.
    int take() {
        auto* object = static_cast<engine::Node*>(pool->get());
        EXPECT_EQ(object->getParent(), nullptr) << "handed out an object in use";
        holder->addChild(object);
        return object->getTag();
    }
    std::vector<int> take(int count) {
        std::vector<int> got;
        for (int i = 0; i < count; ++i) got.push_back(take());
        return got;
    }
    void giveBack(int index) {
        holder->removeChild(node(index));
        pool->free(node(index));
    }

    NodePool* pool = nullptr;
    engine::Node* holder = nullptr;
};

std::vector<int> countDown(int from, int to) {
    std::vector<int> v;
    for (int i = from; i >= to; --i) v.push_back(i);
    return v;
}

TEST_F(BasePoolTest, HandsOutStackTopFirstThenScans) {
    EXPECT_EQ(pool->created, 80);
    EXPECT_EQ(pool->getArray()->count(), 80u);
    EXPECT_EQ(take(64), countDown(63, 0));
    // Stack empty: the scan finds the 16 objects that were never stacked, in order.
    EXPECT_EQ(take(16), (std::vector<int>{64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79}));
    EXPECT_EQ(pool->getArray()->count(), 80u);
}

TEST_F(BasePoolTest, ScanGoesOnFromWhereTheLastOneEndedAndWraps) {
    take(80);
    // Back in the pool without being stacked: only a scan can find them.
    holder->removeChild(node(5));
    holder->removeChild(node(79));
    EXPECT_EQ(take(), 79);  // the last scan ended at 79
    EXPECT_EQ(take(), 5);   // wraps round to the front
}

TEST_F(BasePoolTest, DoublesWhenEveryObjectIsInUse) {
    take(80);
    EXPECT_EQ(take(), 143);  // 80..159 built, 80..143 stacked, the top popped
    EXPECT_EQ(pool->getArray()->count(), 160u);
    EXPECT_EQ(pool->created, 160);
    EXPECT_EQ(take(63), countDown(142, 80));  // 63 indices were left on the stack
    EXPECT_EQ(take(), 144);  // then the scan finds the new objects that were not stacked
    for (int i = 0; i < 160; ++i) EXPECT_EQ(node(i)->getTag(), i);
}

TEST_F(BasePoolTest, FreeWithFullStackDropsTheIndexAndTheScanFindsTheObject) {
    // Object 70 was never handed out, so it is free, but the stack is full.
    pool->free(node(70));
    EXPECT_EQ(take(64), countDown(63, 0));
    EXPECT_EQ(take(7), (std::vector<int>{64, 65, 66, 67, 68, 69, 70}));
}

TEST_F(BasePoolTest, FreedObjectComesBackFirst) {
    take(3);  // 63, 62, 61
    giveBack(62);
    EXPECT_EQ(take(), 62);
    EXPECT_EQ(take(), 60);
}

TEST_F(BasePoolTest, FreeOfNullIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    pool->free(nullptr);
    EXPECT_TRUE(log.contains("Assert failed: obj is null!"));
    EXPECT_EQ(take(64), countDown(63, 0));
}

TEST_F(BasePoolTest, FreeOfObjectStillInUseIsRefused) {
    EXPECT_EQ(take(), 63);
    engine::LogCapture log;
    pool->free(node(63));  // still on its parent
    EXPECT_TRUE(log.contains("Assert failed: obj is still in use!"));
    EXPECT_EQ(take(), 62);
}

TEST_F(BasePoolTest, NeverHandsOutAnObjectWithAParent) {
    // Someone parented a stacked object behind the pool's back.
    holder->addChild(node(63));
    EXPECT_EQ(take(), 62);
    // And a double free does not put one object on the stack twice.
    giveBack(62);
    pool->free(node(62));
    auto* first = pool->get();
    auto* second = pool->get();
    EXPECT_NE(first, second);
}

}  // namespace
