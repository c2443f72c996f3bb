#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// A control a tap at its centre would reach now: a button, check box or touch-enabled image
// that would claim a touch there, or an enabled, visible menu item of an enabled menu, with
// nothing in front of it that would take and swallow that touch first (a modal screen's
// full-screen catcher, a panel).
struct LiveButton {
    engine::Vec2 centre;  // design points, origin bottom-left
    std::string name;     // the node's name
};

// The live controls under a node (the running scene) on the design screen, back to front. The
// soak taps them at random; the host lists them for the one writing a script.
class LiveButtons {
public:
    static std::vector<LiveButton> find(engine::Node* root);

private:
    // A node that would claim touches: a touch-enabled widget or a menu item.
    struct Claimer {
        engine::Node* node;
        bool control;  // a button, check box, image or menu item a player would tap
    };
    static bool claims(const Claimer& claimer, const engine::Vec2& point);
    static bool swallows(const Claimer& claimer);
};

