/*
 * Checks the node tree: lookup, the order of lifecycle calls, sorting by z, scheduled updates,
 * transforms and inherited colour and visibility. Probe nodes write their callbacks to a log
 * shared by the fixture, so whole sequences can be compared. The update tests take nodes out of
 * the tree and put them back, holding a reference of their own meanwhile, because stepping frames
 * drains the pool. The remaining tests read values straight from plain nodes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

using namespace engine;
using testsupport::SceneFixture;

namespace {

// Appends "enter:A", "exit:A"... to a shared log.
class Probe : public Node {
public:
    // Like other created nodes it is autoreleased, so it needs a parent or a retain before frames
    // are stepped.
    static Probe* create(const std::string& name, std::vector<std::string>* log) {
        auto* p = new Probe();
        p->setName(name);
        p->m_log = log;
        p->autorelease();
        return p;
    }
    // The enter and exit overrides don't call Node's versions, yet the children's callbacks still
    // run, so the walk down the tree can't depend on them. The hook comes after the log entry,
    // which is written even if the hook removes the node.
    void onEnter() override { m_log->push_back("enter:" + getName()); if (onEnterHook) onEnterHook(); }
    void onEnterTransitionDidFinish() override { m_log->push_back("entered:" + getName()); }
    void onExitTransitionDidStart() override { m_log->push_back("leaving:" + getName()); }
    void onExit() override { m_log->push_back("exit:" + getName()); }
    // This one does pass the call on, so the node's own cleanup still takes place.
    void cleanup() override { m_log->push_back("cleanup:" + getName()); Node::cleanup(); }
    void update(float) override { m_log->push_back("update:" + getName()); }

    std::function<void()> onEnterHook;

private:
    std::vector<std::string>* m_log = nullptr;
};

class NodeTest : public SceneFixture {
protected:
    // Outlives the nodes that write to it: the fixture tears the scene down after the test body.
    std::vector<std::string> log;
};

}  // namespace

TEST_F(NodeTest, ChildrenAreLookedUpAndRemoved) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* a = Node::create();
    // The third argument chooses the overload: an int is a tag, a string is a name.
    parent->addChild(a, 0, 7);
    Node* b = Node::create();
    parent->addChild(b, 1, "b");
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByName("b"), b);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    EXPECT_TRUE(a->isRunning());
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTest, EnterRunsOnParentBeforeChildrenAndExitTheOtherWay) {
    Probe* a = Probe::create("A", &log);
    a->addChild(Probe::create("B", &log));
    a->getChildByName("B")->addChild(Probe::create("C", &log));
    scene->addChild(a);
    a->removeFromParent();
    // Enter passes through the whole subtree before the first "entered". Both leaving phases go
    // from the deepest child up, and cleanup runs last, from the parent down.
    const std::vector<std::string> expected = {
        "enter:A",   "enter:B",   "enter:C",  "entered:A", "entered:B", "entered:C", "leaving:C", "leaving:B",
        "leaving:A", "exit:C",    "exit:B",   "exit:A",    "cleanup:A", "cleanup:B", "cleanup:C"};
    EXPECT_EQ(log, expected);
}

TEST_F(NodeTest, ChildrenSortByZThenArrivalOverTheWholeIntRange) {
    Node* parent = Node::create();
    // INT_MIN and INT_MAX are included because comparing by subtraction would overflow on them.
    // The value 5 appears twice to test how ties are ordered.
    const int zs[] = {5, INT_MIN, 0, INT_MAX, 5, -1};
    std::vector<Node*> made;
    for (int z : zs) {
        Node* n = Node::create();
        parent->addChild(n, z);
        made.push_back(n);
    }
    // Sorted z values are INT_MIN, -1, 0, 5, 5, INT_MAX. Of the two fives, made[0] arrived before
    // made[4].
    std::vector<Node*> expected = {made[1], made[5], made[2], made[0], made[4], made[3]};
    EXPECT_EQ(parent->getChildren(), expected);
    // The z does not change, but reordering counts as a new arrival, so made[0] now comes after
    // made[4].
    parent->reorderChild(made[0], 5);  // to the back of its z
    expected = {made[1], made[5], made[2], made[4], made[0], made[3]};
    EXPECT_EQ(parent->getChildren(), expected);
    std::vector<Node*> drawn;
    parent->collectDrawOrder(drawn);
    // Children with negative z are drawn before their parent: here INT_MIN and -1 take places 0
    // and 1.
    EXPECT_EQ(drawn[2], parent);  // after the two negative children
}

TEST_F(NodeTest, UpdatesWaitUntilTheNodeEntersAndCleanupStopsThem) {
    Probe* p = Probe::create("P", &log);
    p->retain();  // kept out of the tree across frames
    // Scheduling is allowed before the node is in the scene; the request is kept, but no update
    // runs until the node enters.
    p->scheduleUpdate();
    stepFrames(2);
    EXPECT_TRUE(log.empty());
    scene->addChild(p);
    // The scene holds the node by now, so the test's own reference can go.
    p->release();
    stepFrames(1);
    EXPECT_EQ(log.back(), "update:P");
    // Removal drops the scene's reference, so the node is held again first.
    p->retain();
    p->removeFromParentAndCleanup(true);
    // Clearing after the removal discards the exit and cleanup entries and leaves only what
    // re-entry adds.
    log.clear();
    scene->addChild(p);
    p->release();
    stepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter:P", "entered:P"}));  // no updates after cleanup
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsUpdatesForReentry) {
    Probe* p = Probe::create("P", &log);
    scene->addChild(p);
    p->scheduleUpdate();
    p->retain();
    // Without cleanup the update is paused, not cancelled, so it resumes on re-entry without being
    // scheduled again.
    p->removeFromParentAndCleanup(false);
    log.clear();
    stepFrames(1);
    EXPECT_TRUE(log.empty());  // paused while out of the tree
    scene->addChild(p);
    p->release();
    stepFrames(1);
    EXPECT_EQ(log.back(), "update:P");
}

TEST_F(NodeTest, HookMayRemoveItsOwnNodeDuringEnter) {
    Probe* a = Probe::create("A", &log);
    Probe* b = Probe::create("B", &log);
    a->addChild(b);
    // B leaves the list of A's children while that subtree is still entering, so the walk has to
    // cope with the list changing under it.
    b->onEnterHook = [b] { b->removeFromParent(); };
    scene->addChild(a);
    EXPECT_EQ(a->getChildrenCount(), 0u);
}

TEST_F(NodeTest, TransformsAndBoundingBox) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.f);
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);
    Rect box = child->getBoundingBox();
    // The box is in the parent's space, before its scale: the anchor is the middle, so x starts at
    // 10 - 5 = 5 and y ends at 10 + 10 = 20.
    EXPECT_FLOAT_EQ(box.getMinX(), 5);
    EXPECT_FLOAT_EQ(box.getMaxY(), 20);
    Vec2 world = child->convertToWorldSpaceAR(Vec2());
    // The AR form measures from the anchor, so the origin maps to the child's position: 100 + 2 ×
    // 10 = 120 and 50 + 2 × 10 = 70.
    EXPECT_TRUE(world.fuzzyEquals(Vec2(120, 70), 1e-4f));
    EXPECT_TRUE(child->convertToNodeSpaceAR(world).fuzzyEquals(Vec2(), 1e-4f));
    child->setRotation(90);  // clockwise: +x of the child points down in the parent
    // The anchor itself stays at (10, 10) under rotation, and the point one unit to its right ends
    // up one unit below, at (10, 9).
    Vec2 p = child->getNodeToParentTransform().apply(child->getAnchorPointInPoints() + Vec2(1, 0));
    EXPECT_TRUE(p.fuzzyEquals(Vec2(10, 9), 1e-4f));
}

TEST_F(NodeTest, CascadedColourAndOpacity) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(255);
    // The parent's opacity has no effect on the child until the parent turns cascading on. Then
    // the child shows 255 × 128 / 255 = 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setColor(Color3B(255, 0, 0));
    parent->setCascadeColorEnabled(true);
    // Colour has its own switch, separate from opacity. The child's own colour was never set, so
    // it shows the parent's red.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
    parent->setVisible(false);
    // Visibility needs no switch: the child was never hidden itself, but a hidden parent is
    // enough.
    EXPECT_FALSE(child->isVisibleInTree());
}
