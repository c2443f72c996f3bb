#pragma once

#include <functional>
#include <vector>

#include "GameDefine.h"

class BaseUI;

// The screen manager: which screens are shown right now, and the way the back key reaches
// the topmost of them. Screens register themselves while they are on the stage (BaseUI does
// it on enter and exit); the manager never retains them.
//
// What the shell relies on is here; opening screens by page id, the retained menu
// screens and the back key's busy guard come with the screen framework.
class uiManager {
public:
    static uiManager* getInstance();
    // Destroys the instance (the host between in-process runs; the game never calls it).
    static void destroyInstance();

    // Hands the key to onBackKeyPressed() of the most recently registered screen that is
    // visible; with none, nothing happens. No busy guard here.
    void onBackKeyPressed();
    // Passes both on to GameWorld::ShowTip (currency 0 coins, 1 diamonds).
    static void ShowUITip(int amount, int currency);
    // Page 20: the offer to try `vehicle` of `bear`, on the level's HUD at z 2147483647;
    // `onTry` runs when the player takes it. Nothing without a running level's HUD.
    void ShowTryLayer(RoleType bear, int vehicle, std::function<void()> onTry);

    // Called by BaseUI. Registering twice, or removing a screen that is not registered,
    // changes nothing.
    void registerUI(BaseUI* ui);
    void unregisterUI(BaseUI* ui);
    // Shown screens, first registered first. Weak.
    const std::vector<BaseUI*>& getShownUIs() const { return m_vShownUIs; }

private:
    uiManager() = default;

    static uiManager* s_pInstance;
    std::vector<BaseUI*> m_vShownUIs;  // weak: each screen removes itself on exit
};
