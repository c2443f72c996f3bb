#pragma once

#include "ui/BaseUI.h"

namespace engine {
class Node;
}

// The broken-vehicle prompt before a level (page 16), modal. So far: its layout
// "scene_xiufutishi.csb" with one text per bear ("wenzi"/"BitmapFontLabel_3" the first bear's,
// "BitmapFontLabel_3_1" the second's), and the give-up: "Node_1"/"Button_1_6" and, without the
// sound, the back key. The paid repair comes with the repair prompt's own work. It never
// removes itself: the level's scene replaces it.
class RepairPrompt : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_xiufutishi.csb";

    static RepairPrompt* create();
    RepairPrompt() : BaseUI(16) {}
    bool init() override;
    // The give-up without the sound.
    void onBackKeyPressed() override { giveUp(); }

    // The first bear's text when its current vehicle is broken, else the second bear's.
    void SetPromptContent();
    // "btn_back.mp3"; when the second bear's vehicle is broken too and the first text shows,
    // the second text; otherwise the level starts (GameWorld::replaceToLoading).
    void AbandonRepairBtnEvent();

    // A vehicle at or below 1 % of its maximum durability.
    static bool isBroken(int hp, int maxHp);

private:
    void giveUp();

    engine::Node* m_pRootNode = nullptr;  // weak: our child; null without the layout
};
