#include "LiveButtons.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr float kDesignWidth = 854.f;
constexpr float kDesignHeight = 480.f;

bool onScreen(const engine::Vec2& p) { return p.x >= 0 && p.x <= kDesignWidth && p.y >= 0 && p.y <= kDesignHeight; }

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

engine::Menu* liveMenuOf(engine::MenuItem* item) {
    if (!item->isEnabled() || !item->isVisibleInTree()) return nullptr;
    auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
    return menu && menu->isEnabled() ? menu : nullptr;
}

// A modal screen's touch catcher: a menu item over (nearly) the whole screen.
bool isCatcher(const engine::MenuItem* item) {
    const engine::Size& size = item->getContentSize();
    return size.width >= kDesignWidth * 0.9f && size.height >= kDesignHeight * 0.9f;
}

}  // namespace

bool LiveButtons::claims(const Claimer& claimer, const engine::Vec2& point) {
    if (auto* widget = dynamic_cast<engine::Widget*>(claimer.node)) return widget->canClaimTouchAt(point);
    auto* item = static_cast<engine::MenuItem*>(claimer.node);
    engine::Menu* menu = liveMenuOf(item);
    return menu && item->rect().containsPoint(menu->convertToNodeSpace(point));
}

bool LiveButtons::swallows(const Claimer& claimer) {
    auto* widget = dynamic_cast<engine::Widget*>(claimer.node);
    return !widget || widget->isSwallowTouches();  // a menu swallows what it claims
}

std::vector<LiveButton> LiveButtons::find(engine::Node* root) {
    std::vector<LiveButton> out;
    if (!root) return out;
    std::vector<engine::Node*> order;
    root->collectDrawOrder(order);
    std::vector<Claimer> claimers;
    for (engine::Node* node : order) {
        if (!node->isVisibleInTree()) continue;
        if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
            if (!widget->isTouchEnabled()) continue;
            const bool control = dynamic_cast<engine::Button*>(widget) || dynamic_cast<engine::CheckBox*>(widget) ||
                                 dynamic_cast<engine::ImageView*>(widget);
            claimers.push_back({node, control});
        } else if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
            if (liveMenuOf(item)) claimers.push_back({node, !isCatcher(item)});
        }
    }
    // Drawn later is in front: it hears the touch first.
    for (std::size_t i = 0; i < claimers.size(); ++i) {
        if (!claimers[i].control) continue;
        const engine::Vec2 centre = centreOf(claimers[i].node);
        if (!onScreen(centre) || !claims(claimers[i], centre)) continue;
        bool covered = false;
        for (std::size_t j = i + 1; j < claimers.size() && !covered; ++j)
            covered = claims(claimers[j], centre) && swallows(claimers[j]);
        if (!covered) out.push_back({centre, claimers[i].node->getName()});
    }
    return out;
}

