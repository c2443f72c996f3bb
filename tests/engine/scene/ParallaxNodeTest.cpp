/*
 * Checks that a parallax node keeps each layered child, seen from the scene, at its offset plus
 * its ratio times the node's own scene position. The tests add positions up the parent chain,
 * because a child's local position also carries the correction for the node's movement. A move of
 * the node itself shows at once, while a move of an ancestor is checked after a frame has been
 * stepped.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {

class ParallaxNodeTest : public testsupport::SceneFixture {};

// Where a node lies seen from the scene: its position plus its ancestors'.
Vec2 scenePosition(const Node* node) {
    Vec2 p;
    // Adds plain positions only, so it fits trees without scaled or rotated ancestors.
    for (; node; node = node->getParent()) p += node->getPosition();
    return p;
}

}  // namespace

TEST_F(ParallaxNodeTest, ChildLiesAtOffsetPlusRatioTimesThePosition) {
    struct Case {
        const char* name;
        Vec2 ratio;
        Vec2 offset;
        Vec2 moveTo;
        Vec2 expected;  // seen from the scene
    };
    // Far background: 300 + 0.1 * -500 = 250 across and 480 + 1 * -30 = 450 down.
    const Case cases[] = {
        {"far background", Vec2(0.1f, 1.f), Vec2(300, 480), Vec2(-500, -30), Vec2(250, 450)},
        {"still", Vec2(0, 0), Vec2(10, 20), Vec2(-800, 90), Vec2(10, 20)},
        {"with the node", Vec2(1, 1), Vec2(10, 20), Vec2(-800, 90), Vec2(-790, 110)},
        {"foreground faster than the node", Vec2(2, 0.5f), Vec2(0, 0), Vec2(-100, 40), Vec2(-200, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParallaxNode* parallax = ParallaxNode::create();
        scene->addChild(parallax);
        Node* child = Node::create();
        parallax->addChild(child, 1, c.ratio, c.offset);
        // The node is still at the origin, so the ratio adds nothing yet.
        EXPECT_EQ(scenePosition(child), c.offset);
        parallax->setPosition(c.moveTo);
        EXPECT_TRUE(scenePosition(child).fuzzyEquals(c.expected, 1e-3f))
            << scenePosition(child).x << ", " << scenePosition(child).y;
        parallax->removeFromParent();
    }
}

TEST_F(ParallaxNodeTest, FollowsTheMovesOfItsAncestorsByTheNextFrame) {
    // A scrolling map layer holding a far background that hangs from its top edge.
    Node* map = Node::create();
    scene->addChild(map);
    ParallaxNode* parallax = ParallaxNode::create();
    map->addChild(parallax, -1);
    const float width = 100.f;
    const float mapHeight = 480.f;
    for (int i = 0; i < 3; ++i) parallax->addChild(Node::create(), 1, Vec2(0.1f, 1.f), Vec2(i * width, mapHeight));

    map->setPosition(-500.f, -30.f);
    stepFrames(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A tenth of the map's scroll across, all of it down.
        const Vec2 expected(i * width - 50.f, mapHeight - 30.f);
        EXPECT_TRUE(scenePosition(parallax->getChildren()[std::size_t(i)]).fuzzyEquals(expected, 1e-3f));
    }

    // The shift is taken from the origin and not added to the last one: 0.1 * -1000 = -100, where
    // adding up would give -150.
    map->setPosition(-1000.f, -30.f);
    stepFrames(1);
    EXPECT_TRUE(scenePosition(parallax->getChildren()[0]).fuzzyEquals(Vec2(-100.f, 450.f), 1e-3f));
}

TEST_F(ParallaxNodeTest, PlainChildMovesWithTheNodeAndRemovedChildIsLeftAlone) {
    ParallaxNode* parallax = ParallaxNode::create();
    scene->addChild(parallax);
    Node* plain = Node::create();
    plain->setPosition(5.f, 6.f);
    parallax->addChild(plain);
    Node* layer = Node::create();
    parallax->addChild(layer, 0, Vec2(0.5f, 0.5f), Vec2());

    parallax->setPosition(100.f, 100.f);
    EXPECT_EQ(plain->getPosition(), Vec2(5.f, 6.f));
    EXPECT_EQ(scenePosition(layer), Vec2(50.f, 50.f));

    // Keeps the layer alive after it leaves its parent, so its position can still be read;
    // released below.
    layer->retain();
    layer->removeFromParent();
    parallax->setPosition(300.f, 300.f);
    // At 100 the layer had to lie at 50 in the scene, so 50 - 100 = -50 locally. Had the node
    // still steered it, the move to 300 would have made this -150.
    EXPECT_EQ(layer->getPosition(), Vec2(-50.f, -50.f));  // where it was left
    layer->release();

    parallax->removeAllChildren();
    parallax->setPosition(0.f, 0.f);
    EXPECT_EQ(parallax->getChildrenCount(), 0u);
}
