#pragma once

#include "engine/ui/Widget.h"
#include "ui/BaseUI.h"

namespace engine {
class Node;
}

// The broken-vehicle prompt before a level (page 16), modal, opened by the briefing's start
// button when a bear's current vehicle is broken (RoleData::isBroken). Its layout
// "scene_xiufutishi.csb" holds one text per bear ("wenzi"/"BitmapFontLabel_3" the first bear's,
// "BitmapFontLabel_3_1" the second's), exactly one shown. Every way out starts the level:
// giving up ("Node_1"/"Button_1_6", or the back key without the sound) once per broken
// vehicle, or paying 3000 coins once ("Node_1"/"Button_2_8") for every broken current vehicle.
// It never removes itself: the level's scene replaces it.
class RepairPrompt : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_xiufutishi.csb";

    // Null when init fails.
    static RepairPrompt* create();
    RepairPrompt() : BaseUI(page::kRepairPrompt) {}
    // Backdrop, layout, the two buttons and the text. False only when BaseUI's fails.
    bool init() override;
    // The give-up without the sound.
    void onBackKeyPressed() override { giveUp(); }

    // The first bear's text when its current vehicle is broken, else the second bear's.
    void SetPromptContent();
    // On touch ended: "btn_back.mp3"; when the second bear's vehicle is broken too and the
    // first text shows, the second text; otherwise the level starts (GameWorld::replaceToLoading).
    void AbandonRepairBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    // On touch ended: "btn_back.mp3", 3000 coins; refused, the coin prompt (page 30) opens over
    // the prompt and nothing else changes. Paid: each broken current vehicle is filled to its
    // maximum and saved, then the level starts.
    void CastCoinRepairBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

    engine::Node* getm_pRootNode() const { return m_pRootNode; }

private:
    void giveUp();

    engine::Node* m_pRootNode = nullptr;  // weak: our child; null without the layout
};
