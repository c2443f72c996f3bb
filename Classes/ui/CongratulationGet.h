#pragma once

#include <string>
#include <vector>

#include "ui/Award.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
class Sprite;
struct FrameEvent;
}

// The treasure draw result (page 12), modal: pays for a draw, rolls it, grants every prize the
// moment it is rolled, and reveals it. The coin draw costs 1000 coins for one prize of eight;
// the diamond draw 50 diamonds for ten prizes of nine, repeats granted each. Draw again repeats
// the screen's kind for as long as the player can pay; short of the price, the
// short-of-currency prompt opens above and the last result stays.
//
// Random numbers: lrand48, seeded (srand48) once per screen from the game clock's whole
// seconds, so two screens built in one second roll alike and draw again goes on in the same
// sequence.
//
// Buttons: both untouchable from the payment until the reveal lets them go: 0.5 s later for
// the coin draw, at the reveal's last frame for the diamond draw. A touch meanwhile is taken
// by the backdrop's swallowing item: with the colour layer alone it reached the treasure
// hunt's draw buttons beneath and could pay for a draw the player never saw. The back key
// closes the screen at any time; the prizes are in the profile already.
//
// Its layout "scene_gongxihuode.csb" holds "button"/"Button_1" (close) and "Button_2" (draw
// again), the coin panel "ui_get_di" ("ui_get_di1_1_4" with the icon "Sprite_3" and the count
// "AtlasLabel_1_3"), and the ten rows "ui_get_di1_N" (N 1-10, each holding a node of its own
// name with "sprite" and "AtlasLabel_N"). Its timeline is the reveal: "find_item.mp3" on each
// "effect2" event in a coin draw and on each "effect" event in a diamond draw.
class CongratulationGet : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_gongxihuode.csb";
    static constexpr int kCoinDrawPrice = 1000;
    static constexpr int kDiamondDrawPrice = 50;
    static constexpr int kDiamondDrawPrizes = 10;
    static constexpr float kCoinRevealSeconds = 0.5f;

    // true: the coin draw; false: the diamond draw.
    static CongratulationGet* create(bool coinDraw);
    CongratulationGet() : BaseUI(page::kCongratulationGet) {}
    // Closes the screen, without a sound.
    void onBackKeyPressed() override { removeFromParent(); }
    // Builds the screen and runs the first draw.
    virtual bool init(bool coinDraw);

    virtual engine::Node* getm_pRootNode() const { return m_pRootNode; }
    virtual const std::vector<Award>& getm_vAwards() const { return m_vAwards; }
    virtual const Award& getm_CoinAward() const { return m_CoinAward; }
    virtual engine::Button* getm_pCloseBtn() const { return m_pCloseBtn; }
    virtual engine::Button* getm_pAgainBtn() const { return m_pAgainBtn; }
    virtual bool getm_bCoinDraw() const { return m_bCoinDraw; }

    // One draw of the screen's kind: pays, then rolls, grants and reveals; short of the price,
    // the prompt (type 0 coins, 1 diamonds) and nothing else changes.
    void JudgeTreasureType();
    // Rolls lrand48() % 8 into m_CoinAward and grants it.
    void GetCoinAwardData();
    // Rolls ten times lrand48() % 9 into m_vAwards, logging "This is award : %d" and granting
    // each.
    void GetDiamondAwardData();
    // Icons and counts of the coin panel, or of the ten rows.
    void ShowCoinAward();
    void ShowDiamondAward();
    // The reveal's sounds.
    void onFrameEventCoin(const engine::FrameEvent& frame);
    void onFrameEventDiamond(const engine::FrameEvent& frame);
    // Buttons, on the touch-ended event; each plays "btn_back.mp3" first.
    // Closes the screen (may release it).
    void BackBtnEvent();
    // The next draw of the same kind.
    void TreasureHuntAgainEvent();

private:
    using BaseUI::init;
    void setButtonsTouchable(bool touchable);
    // A fresh reveal timeline on the layout, in place of the last one.
    void playReveal(bool coinDraw);
    void showIcon(engine::Node* holder, const Award& award, const std::string& spritePath, const std::string& labelPath);

    engine::Node* m_pRootNode = nullptr;        // weak: our child; null without the layout
    std::vector<Award> m_vAwards;               // the latest diamond draw, in the order rolled
    Award m_CoinAward;                          // the latest coin draw
    engine::Sprite* m_pAwardSprite = nullptr;   // weak: the icon being filled, in the layout
    engine::Button* m_pCloseBtn = nullptr;      // weak: in the layout
    engine::Button* m_pAgainBtn = nullptr;      // weak: in the layout
    bool m_bCoinDraw = false;
};
