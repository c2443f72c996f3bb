/*
 * Taps two linked check boxes and checks which selection events come out and in what order. A tap
 * flips a box and calls its handler, which notes the event in a shared record and sets the other
 * box to the opposite state. That second change is silent, so one tap leaves one entry and the
 * handlers do not call each other back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/FrameDriver.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "support/SceneFixture.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// Two boxes that always hold opposite states, as a screen switching between two choices
// wires them: each handler sets the other box, which raises no event of its own.
class CheckBoxTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        left = addBox("left", Vec2(100, 100));
        right = addBox("right", Vec2(200, 100));
        // Selected before the handlers are attached; the tests start with left on and right off.
        left->setSelected(true);
        wire(left, right);
        wire(right, left);
    }

    CheckBox* addBox(const char* name, const Vec2& at) {
        CheckBox* box = CheckBox::create();
        box->setName(name);
        box->setContentSize(Size(40, 40));
        box->setPosition(at);
        scene->addChild(box);
        return box;
    }

    void wire(CheckBox* box, CheckBox* other) {
        // The lambda keeps plain pointers and uses the fixture's record, so both boxes and the
        // fixture must be alive whenever it runs.
        box->addEventListener([this, box, other](Ref* sender, CheckBox::EventType type) {
            EXPECT_EQ(sender, box);
            const bool selected = type == CheckBox::EventType::SELECTED;
            record.push_back(box->getName() + (selected ? ":selected" : ":unselected"));
            other->setSelected(!selected);
        });
    }

    FrameDriver driver;
    Strings record;
    CheckBox* left = nullptr;   // weak: the scene holds both
    CheckBox* right = nullptr;
};

TEST_F(CheckBoxTest, TapFlipsTheBoxAndReportsIt) {
    driver.tap(Vec2(200, 100));
    EXPECT_EQ(record, Strings{"right:selected"});
    EXPECT_TRUE(right->isSelected());
    EXPECT_FALSE(left->isSelected()) << "set by the handler, silently";

    driver.tap(Vec2(200, 100));
    EXPECT_EQ(record, (Strings{"right:selected", "right:unselected"}));
    EXPECT_TRUE(left->isSelected());
}

TEST_F(CheckBoxTest, ProgrammaticChangesRaiseNoEvent) {
    left->setSelected(false);
    left->setSelected(true);
    // No handler runs here, so left is not switched off in return.
    right->setSelected(true);
    EXPECT_TRUE(record.empty());
}

TEST_F(CheckBoxTest, OnlyATapThatEndsInsideCounts) {
    driver.touchDown(0, Vec2(100, 100));
    // (300, 300) lies outside both 40 x 40 boxes, so this press must not count although it began
    // on left.
    driver.touchUp(0, Vec2(300, 300));
    left->setEnabled(false);
    driver.tap(Vec2(100, 100));
    EXPECT_TRUE(record.empty());
    EXPECT_TRUE(left->isSelected());
}

TEST_F(CheckBoxTest, SelectionEventComesBeforeTheEndedTouch) {
    Strings order;
    left->addEventListener([&](Ref*, CheckBox::EventType) { order.push_back("selection"); });
    left->addTouchEventListener([&](Ref*, Widget::TouchEventType type) {
        // Left starts selected and the tap turns it off; "ended:off" shows that the new state is
        // already set when the touch listener runs.
        if (type == Widget::TouchEventType::ENDED) order.push_back(left->isSelected() ? "ended:on" : "ended:off");
    });
    driver.tap(Vec2(100, 100));
    EXPECT_EQ(order, (Strings{"selection", "ended:off"}));
}

}  // namespace
