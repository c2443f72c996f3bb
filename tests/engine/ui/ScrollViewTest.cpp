/*
 * Drives a scroll view and reads where its inner container ends up, since scrolling here means
 * moving that container to negative offsets behind the view. The fixture puts a fresh view into
 * the scene for each test, which then jumps, scrolls over time or sets the position outright.
 * Timed scrolls move as stepFrames runs, so a test steps first and reads the position afterwards.
 * Some refused requests are also checked by the log line they leave.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/ScrollView.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {

// An 854 x 480 view over five pages side by side (4270 x 960 of content).
class ScrollViewTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        view = ScrollView::create();
        view->setName("ScrollView_1");
        view->setContentSize(Size(854, 480));
        // The inner size less the view's own size is the scroll range: 4270 - 854 = 3416 across
        // and 960 - 480 = 480 up and down. The expected positions below come from these two
        // numbers.
        view->setInnerContainerSize(Size(4270, 960));
        scene->addChild(view);
    }

    float x() const { return view->getInnerContainerPosition().x; }
    float y() const { return view->getInnerContainerPosition().y; }

    ScrollView* view = nullptr;  // weak: the scene holds it
};

TEST_F(ScrollViewTest, NewInnerSizeKeepsTheTopEdgeInPlace) {
    EXPECT_FLOAT_EQ(y(), -480.f) << "the top of the content shows first";
    view->setInnerContainerPosition(Vec2(-854, -100));
    view->setInnerContainerSize(Size(100, 100));
    EXPECT_EQ(view->getInnerContainerSize(), Size(854, 480)) << "never smaller than the view";
    // y follows the view height less the inner height: 480 - 960 = -480 at first, 480 - 480 = 0
    // now. x is left at -854.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-854, 0));
}

TEST_F(ScrollViewTest, JumpsActOnlyAlongTheViewsDirections) {
    struct Case {
        const char* name;
        ScrollView::Direction direction;
        Vec2 expected;  // after jumping to (100, 100) percent from (0, 0) percent
    };
    // Vertical percentages count from the top, so 0 percent is y = -480 and 100 percent is y = 0,
    // while 100 percent across is x = -3416.
    const Case cases[] = {
        {"horizontal", ScrollView::Direction::HORIZONTAL, Vec2(-3416, -480)},
        {"vertical", ScrollView::Direction::VERTICAL, Vec2(0, 0)},
        {"both", ScrollView::Direction::BOTH, Vec2(-3416, 0)},
        {"none", ScrollView::Direction::NONE, Vec2(0, -480)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset needs BOTH, because the two-way jump does nothing on a view that scrolls along
        // one axis.
        view->setDirection(ScrollView::Direction::BOTH);
        view->jumpToPercentBothDirection(Vec2(0, 0));
        view->setDirection(c.direction);
        view->jumpToPercentHorizontal(100);
        view->jumpToPercentVertical(100);
        EXPECT_EQ(view->getInnerContainerPosition(), c.expected);
    }
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    // x is still 0 from the last case; an accepted jump would have given -1708.
    view->jumpToPercentBothDirection(Vec2(50, 50));
    EXPECT_FLOAT_EQ(x(), 0.f) << "both directions need a view that scrolls both ways";
    view->jumpToPercentHorizontal(250);
    EXPECT_FLOAT_EQ(x(), -3416.f) << "percentages are clamped";
    view->jumpToPercentHorizontal(-10);
    EXPECT_FLOAT_EQ(x(), 0.f);
}

TEST_F(ScrollViewTest, ScrollMovesOverTimeAndPausesWithAllActions) {
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->scrollToPercentHorizontal(50, 1.f, false);
    EXPECT_TRUE(view->isAutoScrolling());
    stepFrames(30);
    // Half of the one second covers half of the 1708 that 50 percent stands for.
    EXPECT_NEAR(x(), -854.f, 0.01f);
    auto paused = Director::getInstance()->getActionManager()->pauseAllRunningActions();
    stepFrames(30);
    EXPECT_NEAR(x(), -854.f, 0.01f);
    Director::getInstance()->getActionManager()->resumeTargets(paused);
    stepFrames(30);
    EXPECT_FLOAT_EQ(x(), -1708.f);
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, AttenuatedScrollSlowsTowardsItsEnd) {
    view->setDirection(ScrollView::Direction::BOTH);
    view->scrollToPercentBothDirection(Vec2(100, 100), 1.f, true);
    stepFrames(30);
    // x runs towards negative values, so "less than" means further along; -1708 is the midpoint of
    // 3416.
    EXPECT_LT(x(), -1708.f) << "past half the way at half the time";
    stepFrames(30);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-3416, 0));
}

TEST_F(ScrollViewTest, SettingThePositionEndsARunningScroll) {
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->scrollToPercentHorizontal(100, 4.5f, true);
    stepFrames(5);
    view->setInnerContainerPosition(Vec2(-854, -480));
    // Enough steps for a scroll that was still alive to drag x away from -854.
    stepFrames(60);
    EXPECT_FLOAT_EQ(x(), -854.f);

    LogCapture logs;
    view->scrollToPercentHorizontal(0, NAN, false);
    EXPECT_TRUE(logs.contains("jumping instead"));
    EXPECT_FLOAT_EQ(x(), 0.f);
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainer) {
    Node* button = Node::create();
    button->setName("Button_3");
    Node* star = Node::create();
    star->setName("map_star_1");
    button->addChild(star);
    view->addChild(button, 2);
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    // Lookups by name and by path pass over the inner container, so callers needn't know it sits
    // between the view and its children.
    EXPECT_EQ(view->getChildByName("Button_3"), button);
    EXPECT_EQ(findChildByName(view, "Button_3"), button);
    EXPECT_EQ(findChildByPath(scene, "ScrollView_1/Button_3/map_star_1"), star);
    view->setInnerContainerPosition(Vec2(-854, 0));
    button->setPosition(Vec2(900, 10));
    // -854 + 900 = 46 across.
    EXPECT_EQ(button->convertToWorldSpace(Vec2()), Vec2(46, 10)) << "moves with the container";

    LogCapture logs;
    view->removeChild(view->getInnerContainer());
    EXPECT_TRUE(logs.contains("cannot be removed"));
    view->removeChild(button);
    EXPECT_EQ(view->getChildByName("Button_3"), nullptr);
}

}  // namespace
