#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

// The in-level pause overlay (a plain layer, not a menu screen) that the HUD's pause button
// opens through uiManager::do_Pause, above the stage and the HUD. Its scene entry pauses the
// stage. Two views: the pause panel ("btn_resume", "btn_quit") and the quit confirmation,
// where "btn_cancel" leaves the level for the hub and "btn_sure" goes back to the pause
// panel. Each button plays "btn_click.mp3" when a touch begins on it and acts when it ends.
// The layout's full-screen panel under the buttons keeps touches away from the HUD.
class LayerPause : public engine::Layer {
public:
    static LayerPause* create();
    LayerPause() = default;
    // "layer_pause.csb" with its panels and buttons; a missing one is logged and done without.
    bool init() override;
    // The engine's entry, then the stage's pause (state 14).
    void onEnter() override;
    // Logs "Touched" and declines; the overlay takes no touches of its own.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // "btn_resume": the stage resumes and the overlay goes. May release this overlay.
    void onConsumePressed(engine::Ref* sender, engine::Widget::TouchEventType type);
    // "btn_quit": the confirmation.
    void onQuitPressed(engine::Ref* sender, engine::Widget::TouchEventType type);
    // "btn_cancel": the level is left for the hub; the stage stays paused.
    void onSurePressed(engine::Ref* sender, engine::Widget::TouchEventType type);
    // "btn_sure": back to the pause panel.
    void onCancelPressed(engine::Ref* sender, engine::Widget::TouchEventType type);

    engine::Node* getQuitPanel() const { return m_pQuitPanel; }
    engine::Node* getConfirmPanel() const { return m_pConfirmPanel; }

private:
    // The click at touch begin; true at touch end, when the button acts.
    static bool acts(engine::Widget::TouchEventType type);

    engine::Node* m_pQuitPanel = nullptr;     // weak: the layout holds it
    engine::Node* m_pConfirmPanel = nullptr;  // weak: the layout holds it
};
