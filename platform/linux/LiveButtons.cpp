/*
 * Works out which controls a tap would reach at this moment by modelling the order in which
 * touches are heard. find() asks the event dispatcher which listeners are live, walks the nodes in
 * draw order into a list of claimers, back to front, and reports a control only if no later
 * claimer takes and swallows a touch at its centre. pathOf() names each control found, and
 * nodeAt() goes from such a path back to the node, so the two must look names up alike. Results
 * hold plain node pointers and are good only while those nodes live.
 */
#include "LiveButtons.h"

#include <algorithm>
#include <unordered_map>

#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/EventListenerTouchOneByOne.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "ui/BaseUI.h"

namespace {

constexpr float kDesignWidth = 854.f;
constexpr float kDesignHeight = 480.f;

// The edges count as on the screen.
bool onScreen(const engine::Vec2& p) { return p.x >= 0 && p.x <= kDesignWidth && p.y >= 0 && p.y <= kDesignHeight; }

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// The menu that would hear a touch for this item, or null. Only the direct parent is tried, so an
// item nested deeper in a menu does not count as live.
engine::Menu* liveMenuOf(engine::MenuItem* item) {
    if (!item->isEnabled() || !item->isVisibleInTree()) return nullptr;
    auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
    return menu && menu->isEnabled() ? menu : nullptr;
}

// A modal screen's touch catcher: a menu item over (nearly) the whole screen.
bool isCatcher(const engine::MenuItem* item) {
    // Both sides must reach nine tenths, that is 768.6 by 432: an item of 800 by 300 still counts
    // as a control.
    const engine::Size& size = item->getContentSize();
    return size.width >= kDesignWidth * 0.9f && size.height >= kDesignHeight * 0.9f;
}

// The listeners the walk models itself: a widget's and a menu's own.
bool readsTouchesAsAControl(const engine::Node* node) {
    return dynamic_cast<const engine::Widget*>(node) || dynamic_cast<const engine::Menu*>(node);
}

engine::Node* ownerOf(engine::Node* root, engine::Node* node) {
    // Trails one step behind the walk, so when no BaseUI is met before the root it holds the
    // root's child above the node.
    engine::Node* top = node;
    for (engine::Node* n = node; n && n != root; n = n->getParent()) {
        if (dynamic_cast<BaseUI*>(n)) return n;
        top = n;
    }
    return top;
}

}  // namespace

engine::Node* LiveButtons::nodeAt(engine::Node* root, const std::string& path) {
    engine::Node* node = root;
    std::size_t start = 0;
    while (node && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty names are skipped, so "/a//b/" reads as "a/b". A name not found makes the node
        // null and ends the loop.
        if (!name.empty()) node = engine::findChildByName(node, name);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // A path without any name, such as "" or "/", leaves the walk at the root, which counts as
    // naming nothing.
    return node == root ? nullptr : node;
}

std::string LiveButtons::pathOf(engine::Node* root, engine::Node* node) {
    if (!root || !node || node == root) return std::string();
    std::vector<std::string> names;
    engine::Node* n = node;
    while (n != root) {
        engine::Node* parent = n->getParent();
        // Running out of parents means the node is not under this root; a step without a name
        // could not be looked up by nodeAt().
        if (!parent || n->getName().empty()) return std::string();
        // A scroll view's children are named through it, past its inner container.
        if (auto* scroll = dynamic_cast<engine::ScrollView*>(parent->getParent()))
            if (scroll->getInnerContainer() == parent) parent = scroll;
        // The look-up takes the first child of a name: a later one of the same has no path.
        if (engine::findChildByName(parent, n->getName()) != n) return std::string();
        names.push_back(n->getName());
        n = parent;
    }
    // The names were gathered from the node upwards, so they are joined in reverse.
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

bool LiveButtons::claims(const Claimer& claimer, const engine::Vec2& point) {
    // Has to come first: such a claimer may have no node, or one that is neither widget nor menu
    // item, which the cast further down relies on.
    if (claimer.area) {
        if (!claimer.node) return true;
        const engine::Size& size = claimer.node->getContentSize();
        const engine::Vec2 p = claimer.node->convertToNodeSpace(point);
        return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
    }
    if (auto* widget = dynamic_cast<engine::Widget*>(claimer.node)) return widget->canClaimTouchAt(point);
    // find() adds only widgets and menu items outside the area case, so what is not a widget here
    // is a menu item. Its rectangle is compared in the menu's space, not its own.
    auto* item = static_cast<engine::MenuItem*>(claimer.node);
    engine::Menu* menu = liveMenuOf(item);
    return menu && item->rect().containsPoint(menu->convertToNodeSpace(point));
}

bool LiveButtons::swallows(const Claimer& claimer) {
    // find() adds an area claimer only when its listener swallows.
    if (claimer.area) return true;
    auto* widget = dynamic_cast<engine::Widget*>(claimer.node);
    return !widget || widget->isSwallowTouches();  // a menu swallows what it claims
}

std::vector<LiveButton> LiveButtons::find(engine::Node* root) {
    std::vector<LiveButton> out;
    if (!root) return out;
    // Only what a listener hears now takes a touch: nothing while a scene transition runs, not
    // a widget whose listener is paused.
    std::unordered_map<const engine::Node*, bool> heard;  // node -> one of its listeners swallows
    bool swallowedBeforeTheScene = false;
    // Without a director nothing is heard, and the list comes out empty.
    if (engine::Director* director = engine::Director::peekInstance()) {
        for (engine::EventListenerTouchOneByOne* listener : director->getEventDispatcher()->getLiveTouchListeners()) {
            engine::Node* node = listener->getAssociatedNode();
            if (!node) {
                // Other listeners without a node are passed over: they either come later than the
                // scene's or let the touch through.
                if (listener->getFixedPriority() < 0 && listener->isSwallowTouches()) swallowedBeforeTheScene = true;
                continue;
            }
            // Being in the map means the node is heard; the value adds whether any of its
            // listeners swallows. A new entry starts as false.
            heard[node] = heard[node] || listener->isSwallowTouches();
        }
    }
    std::vector<engine::Node*> order;
    root->collectDrawOrder(order);
    std::vector<Claimer> claimers;
    for (engine::Node* node : order) {
        if (!node->isVisibleInTree()) continue;
        const auto listened = heard.find(node);
        if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
            if (!widget->isTouchEnabled() || listened == heard.end()) continue;
            // Other widgets, such as panels, still become claimers, because they can cover a
            // control, but they are not reported.
            const bool control = dynamic_cast<engine::Button*>(widget) || dynamic_cast<engine::CheckBox*>(widget) ||
                                 dynamic_cast<engine::ImageView*>(widget);
            claimers.push_back({node, control});
        } else if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
            // A menu item has no listener of its own here: its menu's is the one looked up. A
            // catcher goes in as a cover only.
            if (liveMenuOf(item) && heard.count(item->getParent())) claimers.push_back({node, !isCatcher(item)});
        } else if (listened != heard.end() && listened->second && !readsTouchesAsAControl(node)) {
            claimers.push_back({node, false, true});
        }
    }
    // A listener heard before the scene graph (a dialogue that takes every touch) is in front.
    if (swallowedBeforeTheScene) claimers.push_back({nullptr, false, true});
    // Drawn later is in front: it hears the touch first.
    for (std::size_t i = 0; i < claimers.size(); ++i) {
        if (!claimers[i].control) continue;
        const engine::Vec2 centre = centreOf(claimers[i].node);
        // A control whose centre is off the screen is left out even when part of it shows, since
        // the centre is the point to be tapped.
        if (!onScreen(centre) || !claims(claimers[i], centre)) continue;
        bool covered = false;
        // Only claimers further forward can take the touch first. A panel over a button hides it
        // if it swallows; if it lets touches through, the button is still listed.
        for (std::size_t j = i + 1; j < claimers.size() && !covered; ++j)
            covered = claims(claimers[j], centre) && swallows(claimers[j]);
        if (!covered)
            out.push_back({centre, claimers[i].node->getName(), pathOf(root, claimers[i].node),
                           ownerOf(root, claimers[i].node)});
    }
    return out;
}
