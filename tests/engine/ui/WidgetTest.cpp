/*
 * Sends simulated touches at window coordinates to a small scene and checks which objects hear
 * them, and in what order. The fixture builds a button in a panel with a touch-recording layer
 * behind them, and all of these write to one list of strings. The button's listeners add entries
 * such as "began:btn" and "click:btn", while the layer adds "back", so comparing the list checks
 * both the receiver and the sequence. The list grows for the length of a test, so a test that
 * needs a fresh start clears it itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/app/FrameDriver.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "support/SceneFixture.h"

using namespace engine;
using Strings = std::vector<std::string>;
using TouchType = Widget::TouchEventType;

namespace {

// The switch has no default label, so a compiler that warns about unhandled enum values can point
// out a new phase. A value outside the four gives "?".
const char* typeName(TouchType type) {
    switch (type) {
        case TouchType::BEGAN: return "began";
        case TouchType::MOVED: return "moved";
        case TouchType::ENDED: return "ended";
        case TouchType::CANCELED: return "canceled";
    }
    return "?";
}

// A full-window layer behind everything that records the touches reaching it.
class BackLayer : public Layer {
public:
    // The layer keeps the raw pointer, so the list must outlive it. After autorelease the caller
    // has to add the layer to a parent to keep it alive.
    static BackLayer* create(Strings* record) {
        auto* layer = new BackLayer();
        layer->init();
        layer->m_record = record;
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Only the began phase is recorded, so a touch that gets this far leaves a single "back"
    // however many phases follow.
    bool onTouchBegan(Touch*, Event*) override {
        m_record->push_back("back");
        return true;
    }

private:
    Strings* m_record = nullptr;
};

// panel (a Layout) at (100, 100), 300 x 200; in it the button "btn" at (50, 50), 80 x 40,
// anchored at its centre: the button covers x 110..190 and y 130..170 of the window.
class WidgetTest : public testsupport::SceneFixture {
protected:
    // The base SetUp runs first because the scene is used right after it. The order of -1 puts the
    // recording layer behind the panel, so it gets only what the widgets let through.
    void SetUp() override {
        SceneFixture::SetUp();
        scene->addChild(BackLayer::create(&record), -1);
        panel = Layout::create();
        panel->setName("panel");
        panel->setPosition(Vec2(100, 100));
        panel->setContentSize(Size(300, 200));
        scene->addChild(panel);
        button = Button::create();
        button->setName("btn");
        button->setPosition(Vec2(50, 50));
        button->setContentSize(Size(80, 40));
        panel->addChild(button);
        listen(button);
    }

    // Both lambdas hold the raw widget pointer, so the widget must be alive whenever they fire.
    // Phases and clicks go to the same list through separate listeners, which is how a test can
    // tell that the click comes after "ended".
    void listen(Widget* widget) {
        widget->addTouchEventListener([this, widget](Ref* sender, TouchType type) {
            EXPECT_EQ(sender, widget);
            record.push_back(std::string(typeName(type)) + ":" + widget->getName());
        });
        widget->addClickEventListener([this, widget](Ref*) { record.push_back("click:" + widget->getName()); });
    }

    FrameDriver driver;
    Strings record;
    Layout* panel = nullptr;   // weak: the scene holds it
    Button* button = nullptr;  // weak: the panel holds it
};

// The point is the button's centre: panel origin 100 plus button position 50 gives 150 on both
// axes.
TEST_F(WidgetTest, TapOnAButtonReportsBeganEndedThenClick) {
    driver.touchDown(0, Vec2(150, 150));
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_TRUE(button->isPressed());
    driver.touchUp(0, Vec2(150, 150));
    EXPECT_EQ(record, (Strings{"began:btn", "ended:btn", "click:btn"}));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FALSE(button->isPressed());
}

// Moves are reported wherever the finger is; the place of release decides the last phase. At x 300
// the finger is past the button's right edge of 190, though still over the panel, so the release
// counts as canceled. The second finger never leaves the button, and the system's cancel gives the
// same phase, again with no click.
TEST_F(WidgetTest, ReleaseOutsideIsCanceledWithoutClick) {
    driver.touchDown(0, Vec2(150, 150));
    driver.touchMove(0, Vec2(300, 150));
    EXPECT_FALSE(button->isHighlighted()) << "outside: the pressed look goes";
    driver.touchMove(0, Vec2(120, 140));
    EXPECT_TRUE(button->isHighlighted()) << "back inside: it returns";
    driver.touchUp(0, Vec2(300, 150));
    driver.touchDown(1, Vec2(150, 150));
    driver.touchCancel(1);
    EXPECT_EQ(record, (Strings{"began:btn", "moved:btn", "moved:btn", "canceled:btn", "began:btn", "canceled:btn"}));
}

TEST_F(WidgetTest, HitTestOnlyWhileTheWidgetAndEveryAncestorAreVisible) {
    struct Case {
        const char* name;
        Node* hidden;
        Strings expected;
    };
    const Case cases[] = {
        {"all visible", nullptr, {"began:btn", "ended:btn", "click:btn"}},
        {"button hidden", button, {"back"}},
        {"panel hidden", panel, {"back"}},
        {"scene hidden", scene, {"back"}},  // the layer behind does not look at visibility
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.clear();
        if (c.hidden) c.hidden->setVisible(false);
        driver.tap(Vec2(150, 150));
        // Visibility is put back before the check, so the next case starts with everything shown
        // even when this one fails.
        if (c.hidden) c.hidden->setVisible(true);
        EXPECT_EQ(record, c.expected);
    }
}

// With swallowing off, "back" lands between "began:btn" and "ended:btn": the button is still asked
// first, and the layer then receives the same touch.
TEST_F(WidgetTest, SwallowsWhatItClaimsOnly) {
    driver.tap(Vec2(150, 150));
    driver.tap(Vec2(300, 300));  // outside the button: the layer behind gets it
    EXPECT_EQ(record, (Strings{"began:btn", "ended:btn", "click:btn", "back"}));

    record.clear();
    button->setSwallowTouches(false);
    driver.tap(Vec2(150, 150));
    EXPECT_EQ(record, (Strings{"began:btn", "back", "ended:btn", "click:btn"}));
}

// The two switches are tried one at a time, so either alone must let the touch through to the
// layer. The last check looks only at the final entry because the two earlier "back" entries are
// still in the list.
TEST_F(WidgetTest, DisabledOrTouchDisabledWidgetsTakeNoTouch) {
    button->setEnabled(false);
    driver.tap(Vec2(150, 150));
    button->setEnabled(true);
    button->setTouchEnabled(false);
    driver.tap(Vec2(150, 150));
    EXPECT_EQ(record, (Strings{"back", "back"}));
    button->setTouchEnabled(true);
    driver.tap(Vec2(150, 150));
    EXPECT_EQ(record.back(), "click:btn");
}

// The two switches differ in the middle of a press. After setEnabled(false) the button still hears
// the release and reports it as canceled; after setTouchEnabled(false) it reports no closing
// phase, so a handler cannot count on getting one.
TEST_F(WidgetTest, DisablingDuringThePressCancelsTheTap) {
    driver.touchDown(0, Vec2(150, 150));
    button->setEnabled(false);
    driver.touchUp(0, Vec2(150, 150));
    EXPECT_EQ(record, (Strings{"began:btn", "canceled:btn"}));

    record.clear();
    button->setEnabled(true);
    driver.touchDown(0, Vec2(150, 150));
    button->setTouchEnabled(false);  // the claim is gone with the listener
    EXPECT_FALSE(button->isHighlighted());
    driver.touchUp(0, Vec2(150, 150));
    EXPECT_EQ(record, Strings{"began:btn"});
}

TEST_F(WidgetTest, ClippingAncestorHidesTheOutsidePart) {
    ScrollView* view = ScrollView::create();
    view->setPosition(Vec2(500, 100));
    view->setContentSize(Size(200, 200));
    // The inner container is 600 wide, so the button's right edge at 250 lies well within it; only
    // the view's own width of 200 cuts the button off.
    view->setInnerContainerSize(Size(600, 200));
    scene->addChild(view);
    Button* far = Button::create();
    far->setName("far");
    far->setContentSize(Size(100, 100));
    far->setPosition(Vec2(200, 100));  // window x 650..750: half inside the view (500..700)
    view->addChild(far);
    listen(far);
    driver.tap(Vec2(720, 200));  // inside the button, outside the view
    driver.tap(Vec2(690, 200));  // inside both
    EXPECT_EQ(record, (Strings{"back", "began:far", "ended:far", "click:far"}));
}

TEST_F(WidgetTest, HandlersMayRemoveTheWidget) {
    // This replaces the fixture's touch listener, hence the entries without a name, but leaves its
    // click listener in place. Removal drops the panel's hold on the button while the tap is still
    // being delivered, yet the click handler reads the widget's name afterwards, so the button has
    // to live until then.
    button->addTouchEventListener([this](Ref*, TouchType type) {
        record.push_back(typeName(type));
        if (type == TouchType::ENDED) button->removeFromParent();
    });
    driver.tap(Vec2(150, 150));
    EXPECT_EQ(record, (Strings{"began", "ended", "click:btn"})) << "the click still follows";
    driver.tap(Vec2(150, 150));
    EXPECT_EQ(record.back(), "back");
}

TEST_F(WidgetTest, LeavingTheSceneMidPressDropsThePress) {
    // A panel closed while a finger is on its button, shown again later, as popups are.
    RefPtr<Layout> keep(panel);
    driver.touchDown(0, Vec2(150, 150));
    ASSERT_TRUE(button->isPressed());
    // Passing false leaves out the cleanup, as the panel is to be shown and tapped again.
    panel->removeFromParentAndCleanup(false);
    EXPECT_FALSE(button->isPressed());
    EXPECT_FALSE(button->isHighlighted());
    driver.touchUp(0, Vec2(150, 150));  // heard by nothing of the panel's
    scene->addChild(panel);
    record.clear();
    driver.tap(Vec2(150, 150));
    EXPECT_EQ(record, (Strings{"began:btn", "ended:btn", "click:btn"}));
}

// Both points are inside the button, so the second finger is turned away because of the press in
// progress and not by the hit test. Its release must not end the first finger's press.
TEST_F(WidgetTest, OneTouchAtATime) {
    driver.touchDown(0, Vec2(150, 150));
    driver.touchDown(1, Vec2(160, 150));  // a second finger on the pressed button goes behind
    driver.touchUp(1, Vec2(160, 150));
    driver.touchUp(0, Vec2(150, 150));
    EXPECT_EQ(record, (Strings{"began:btn", "back", "ended:btn", "click:btn"}));
}

}  // namespace

// The first call must add nothing, or the list would not start with "began:btn". After the second,
// a finger still bound to the button would add "moved:btn" and another closing phase. The final
// tap shows that cancelling leaves the button usable; its entries follow the first two because the
// list is not cleared.
TEST_F(WidgetTest, ACancelledPressReportsCanceledAndTheFingersLaterPhasesReachNothing) {
    button->cancelPress();  // not pressed: nothing
    driver.touchDown(0, Vec2(150, 150));
    button->cancelPress();
    EXPECT_FALSE(button->isPressed());
    EXPECT_FALSE(button->isHighlighted());
    driver.touchMove(0, Vec2(155, 150));
    driver.touchUp(0, Vec2(150, 150));
    EXPECT_EQ(record, (Strings{"began:btn", "canceled:btn"}));
    driver.tap(Vec2(150, 150));
    EXPECT_EQ(record, (Strings{"began:btn", "canceled:btn", "began:btn", "ended:btn", "click:btn"}));
}
