/*
 * Builds the pause overlay from its layout, wires four buttons to member handlers and halts the
 * running stage once the overlay enters the scene. The two panels take turns: quitting swaps in
 * the confirmation, and going back swaps the first panel in again. Every handler first passes its
 * touch through acts, so one listener sees the whole touch but acts only at its end. The stage is
 * looked up at each use, never stored.
 */
#include "level/LayerPause.h"

#include "shell/GameWorld.h"
#include "shell/MusicHelper.h"
#include "level/RunningStage.h"
#include "level/StageScene.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/LayoutReader.h"

namespace {

using TouchType = engine::Widget::TouchEventType;

constexpr const char* kLayout = "layer_pause.csb";
constexpr const char* kClick = "btn_click.mp3";

// Accepts null because a panel that the layout lacks stays null in the members.
void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

LayerPause* LayerPause::create() { return engine::createAutoreleased<LayerPause>(); }

bool LayerPause::init() {
    if (!engine::Layer::init()) return false;
    setName("LayerPause");
    engine::Node* root = engine::LayoutReader::createNode(kLayout);
    if (!root) {
        engine::log("LayerPause: %s did not load", kLayout);
        return true;
    }
    m_pQuitPanel = engine::findChildAs<engine::Node>(root, "panel_quit");
    m_pConfirmPanel = engine::findChildAs<engine::Node>(root, "panel_confirm");
    show(m_pQuitPanel, true);
    show(m_pConfirmPanel, false);
    const struct {
        engine::Node* panel;
        const char* name;
        void (LayerPause::*handler)(engine::Ref*, TouchType);
    } buttons[] = {
        {m_pQuitPanel, "btn_quit", &LayerPause::onQuitPressed},
        {m_pQuitPanel, "btn_resume", &LayerPause::onConsumePressed},
        {m_pConfirmPanel, "btn_cancel", &LayerPause::onSurePressed},
        {m_pConfirmPanel, "btn_sure", &LayerPause::onCancelPressed},
    };
    for (const auto& b : buttons) {
        auto* button = b.panel ? engine::findChildAs<engine::Button>(b.panel, b.name) : nullptr;
        if (!button) continue;
        // Copied out of the table because the listener outlives both the loop variable and the
        // local array.
        auto handler = b.handler;
        button->addTouchEventListener([this, handler](engine::Ref* sender, TouchType type) { (this->*handler)(sender, type); });
    }
    addChild(root);
    return true;
}

void LayerPause::onEnter() {
    engine::Layer::onEnter();
    // Pausing here, not in init, means that an overlay merely created leaves the stage running.
    if (StageScene* stage = RunningStage::stage()) stage->onPause();
}

bool LayerPause::onTouchBegan(engine::Touch*, engine::Event*) {
    engine::log("Touched");
    return false;
}

bool LayerPause::acts(TouchType type) {
    // BEGAN plays the click and returns false, ENDED returns true in silence, and any other type
    // does neither.
    if (type == TouchType::BEGAN) MusicHelper::shared()->playEffect(kClick, false);
    return type == TouchType::ENDED;
}

void LayerPause::onConsumePressed(engine::Ref*, TouchType type) {
    if (!acts(type)) return;
    if (StageScene* stage = RunningStage::stage()) stage->onResume();
    // Last on purpose: the removal may release this layer, so no member may be used after it.
    removeFromParentAndCleanup(true);
}

void LayerPause::onQuitPressed(engine::Ref*, TouchType type) {
    if (!acts(type)) return;
    show(m_pConfirmPanel, true);
    show(m_pQuitPanel, false);
}

void LayerPause::onSurePressed(engine::Ref*, TouchType type) {
    if (!acts(type)) return;
    GameWorld::shared()->replaceToBigLevelUI();
}

void LayerPause::onCancelPressed(engine::Ref*, TouchType type) {
    if (!acts(type)) return;
    show(m_pConfirmPanel, false);
    show(m_pQuitPanel, true);
}
