#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LiveButtons.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "support/SceneFixture.h"

namespace {

class LiveButtonsTest : public testsupport::SceneFixture {
protected:
    engine::ImageView* control(const std::string& name, float x, float y, engine::Node* parent = nullptr) {
        engine::ImageView* image = engine::ImageView::create();
        image->setName(name);
        image->setContentSize(engine::Size(40, 40));
        image->setPosition(engine::Vec2(x, y));
        image->setTouchEnabled(true);
        (parent ? parent : scene)->addChild(image);
        return image;
    }
    engine::MenuItem* item(const std::string& name, float width, float height) {
        engine::MenuItem* entry = engine::MenuItem::create();
        entry->setName(name);
        entry->setContentSize(engine::Size(width, height));
        scene->addChild(engine::Menu::createWithItem(entry));
        return entry;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const LiveButton& b : LiveButtons::find(scene)) out.push_back(b.name);
        return out;
    }
};

}  // namespace

TEST_F(LiveButtonsTest, OnlyControlsATapWouldReachAreLive) {
    control("plain", 100, 100);
    control("hidden", 200, 100)->setVisible(false);
    control("disabled", 300, 100)->setEnabled(false);
    control("off screen", 900, 100);
    control("no touch", 400, 100)->setTouchEnabled(false);
    engine::Node* hiddenBranch = engine::Node::create();
    hiddenBranch->setVisible(false);
    scene->addChild(hiddenBranch);
    control("under a hidden parent", 500, 100, hiddenBranch);
    item("menu item", 60, 30)->setPosition(engine::Vec2(0, 100));  // the menu's origin is the centre
    engine::MenuItem* off = item("disabled item", 60, 30);
    off->setEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"plain", "menu item"}));
    const std::vector<LiveButton> live = LiveButtons::find(scene);
    EXPECT_EQ(live[0].centre, engine::Vec2(100, 100));
    EXPECT_EQ(live[1].centre, engine::Vec2(427, 340));
}

TEST_F(LiveButtonsTest, AModalCatcherInFrontHidesWhatLiesBehindButNotWhatIsDrawnOverIt) {
    control("behind", 100, 100);
    item("catcher", 854, 480);
    control("on the modal screen", 600, 100);
    EXPECT_EQ(names(), (std::vector<std::string>{"on the modal screen"}));
}
