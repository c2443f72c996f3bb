#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// A control a tap at its centre would reach now: a button, check box or touch-enabled image
// that would claim a touch there, or an enabled, visible menu item of an enabled menu, with
// nothing in front of it that would take and swallow that touch first (a modal screen's
// full-screen catcher, a panel, a screen or layer that swallows the touches it takes).
struct LiveButton {
    LiveButton() = default;
    LiveButton(const engine::Vec2& at, std::string nodeName, std::string tapPath = std::string(),
               engine::Node* screen = nullptr)
        : centre(at), name(std::move(nodeName)), path(std::move(tapPath)), owner(screen) {}

    engine::Vec2 centre;  // design points, origin bottom-left
    std::string name;     // the node's name
    // The node path a script's `tap` names it by ("" when no path names it alone: a step
    // without a name, or a sibling of the same name before it).
    std::string path;
    // The screen it belongs to (the nearest ancestor that is one, else the scene's child it is
    // under); weak, for a look now.
    engine::Node* owner = nullptr;
};

// The live controls under a node (the running scene) on the design screen, back to front. The
// soak taps them at random; the host lists them for the one writing a script.
class LiveButtons {
public:
    static std::vector<LiveButton> find(engine::Node* root);

    // The node a script's path names under `root`: child names separated by '/', a leading
    // '/' allowed, a scroll view's children named through it; null when it names none.
    static engine::Node* nodeAt(engine::Node* root, const std::string& path);
    // The path nodeAt() reads back as `node`; "" when there is none.
    static std::string pathOf(engine::Node* root, engine::Node* node);

private:
    // A node that would claim touches: a touch-enabled widget, a menu item, or a node whose
    // swallowing touch listener may take a touch anywhere in its box (a layer or a screen that
    // reads touches itself; without a node, one heard before the scene: the whole screen).
    struct Claimer {
        engine::Node* node;
        bool control;  // a button, check box, image or menu item a player would tap
        bool area = false;
    };
    static bool claims(const Claimer& claimer, const engine::Vec2& point);
    static bool swallows(const Claimer& claimer);
};
