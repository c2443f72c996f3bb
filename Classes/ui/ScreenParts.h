#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "shell/GameDefine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"

struct RoleData;

namespace engine {
class Layer;
}

// The pieces every menu screen builds from: its layout, the dark backdrop of a modal screen
// and its button handlers.
namespace ScreenParts {

// The sound most buttons play first; start buttons play the click instead.
constexpr const char* kBackSound = "btn_back.mp3";
constexpr const char* kClickSound = "btn_click.mp3";

// Loads the layout `file`, names its root after the file's name without folder and ".csb"
// (so a screen's nodes read "Setting/scene_shezhi/sure") and adds it to `screen`. Null when
// the file cannot be read (the reader logs it); the screen then goes on without it.
engine::Node* addLayout(engine::Node* screen, const std::string& file);

// A modal screen's backdrop: a black colour layer with alpha 200 of the visible size and,
// when `swallow`, over it a menu with one invisible item of the visible size that takes every
// touch no widget above it takes (a second finger too) and does nothing with it.
void addModalBackdrop(engine::Layer* screen, bool swallow);
// A full-screen touch catcher (a backdrop's menu, a screen's touch panel) takes one touch at a
// time, so a second finger would reach the screen below: this takes and swallows every touch
// the catcher leaves while it is shown and takes touches.
void catchEveryTouch(engine::Node* catcher);
// Takes away every press held on a widget of the running scene (reported as canceled), as a
// screen opens over it: a finger resting on a button beneath would otherwise act there when it
// lifts. A modal backdrop does it as it is made.
void cancelPressesBelow();

// Runs `handler` on the touch-ended event of the button at `path` under `root`. A missing
// button is logged by the lookup and gets nothing. The handler may close the screen and so
// release it: it must return at once after that.
engine::Button* onButtonEnded(engine::Node* root, const std::string& path, std::function<void()> handler);

// Hands every touch event of the button at `path` under `root` to `screen`'s member
// `handler`, which acts on the events it wants (the screens' XxxBtnEvent(sender, type)). A
// missing root or button is logged by the lookup and gets nothing.
template <class Screen>
engine::Button* bindTouch(engine::Node* root, const std::string& path, Screen* screen,
                          void (Screen::*handler)(engine::Ref*, engine::Widget::TouchEventType)) {
    auto* button = root ? engine::findChildAs<engine::Button>(root, path) : nullptr;
    if (button)
        button->addTouchEventListener(
            [screen, handler](engine::Ref* sender, engine::Widget::TouchEventType type) { (screen->*handler)(sender, type); });
    return button;
}

// Each button at `paths` under `root` closes `screen`: "btn_back.mp3", then the screen removes
// itself from its parent with clean-up.
void closeOnButtons(engine::Node* screen, engine::Node* root, std::initializer_list<const char*> paths);

// Shows or hides the node at `path` under `root`; a missing node changes nothing.
void setShown(engine::Node* root, const std::string& path, bool shown);

// The effect once, through MusicHelper.
void playSound(const char* name);

// The model timeline of a bear's vehicle 0-4, as VehicleLook has it. Null for another vehicle.
const char* modelTimeline(RoleType bear, int vehicle);
// The bear whose vehicle the screens after a level show: the second bear's for a chapter
// divisible by 3, else the first bear's.
RoleType bearShownAfterLevel(int chapter);
// The profile's record of a bear's current vehicle. A selection outside 0-4 is logged and gets
// a blank record that belongs to no vehicle.
RoleData& currentVehicle(RoleType bear);
// The level's end to GameWorld::sendDeathLog: the current chapter, the hero's and the wingman's
// revivals of the running level (0 outside one), the coins, the seconds and the result.
void sendDeathLog(int coins, int seconds, int result);

}  // namespace ScreenParts
