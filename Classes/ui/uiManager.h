#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/GameDefine.h"
#include "ui/PageIds.h"

class BaseUI;
class ChapterSelect;
class MainCover;
class SelectRole;
class UpGrade;

// The screen manager: the one place through which menu screens open, the four retained menu
// screens, the registry of the screens on the stage and the back key.
//
// Pages. ShowLayer(page, argument) turns a page id into a screen and adds it to the running
// scene (ids in PageIds.h, the pages it opens in uiManager.cpp); the typed openers (CreateShop
// to do_Pause) open the screens that need arguments of their own. A screen opens at its own z
// or above every screen already on the scene, whichever is higher: a repair screen opened from
// the result screen lies over it, also for touches. There is no screen stack: each screen
// removes itself from its parent when it closes, and the registry follows the scene graph.
//
// Retained screens: title, vehicle hub, upgrade screen and chapter map, made once by the boot
// loading screen (the title again by page 25) and added again whenever they are shown. The
// level loader drops them all (destroyLayerPool) once a level is built.
//
// Registry: the BaseUI screens on the stage, in the order they entered it; no references.
//
// Back key: every screen on the stage hears one key release and asks do_backKeyRequest();
// the first request acts and the others of that press find the guard up. The guard is the
// time of the last accepted request on the director's running time, not a flag cleared by a
// node in the running scene: a scene replaced within the 0.3 s took such a node with it and
// left the key dead for the rest of the run.
//
// Made on first use; lives for the whole run. Main thread only.
class uiManager {
public:
    static constexpr int kTopZOrder = 2147483647;
    // The revival, result and failed screens: above the level's stage and HUD, so they are
    // drawn over them and take touches first.
    static constexpr int kLevelScreenZOrder = 100;
    // Requests closer than this to the last accepted one are ignored.
    static constexpr double kBackKeyGuardSeconds = 0.3;

    static uiManager* getInstance();
    // Destroys the instance, dropping the retained screens (the host between in-process runs
    // and tests; the game never calls it).
    static void destroyInstance();

    virtual ~uiManager();

    // Retained screens. A setter keeps a reference on the new screen (when not null), drops
    // the old one (when not null) and stores the new; given the pointer it holds, it does
    // nothing (dropping first would free the screen it is about to keep).
    virtual MainCover* getCoverLayer() const { return m_pCoverLayer; }
    virtual void setCoverLayer(MainCover* layer);
    virtual SelectRole* getSelectRoleLayer() const { return m_pSelectRoleLayer; }
    virtual void setSelectRoleLayer(SelectRole* layer);
    virtual UpGrade* getUpGradeLayer() const { return m_pUpGradeLayer; }
    virtual void setUpGradeLayer(UpGrade* layer);
    virtual ChapterSelect* getChapterSelectLayer() const { return m_pChapterSelectLayer; }
    virtual void setChapterSelectLayer(ChapterSelect* layer);

    // Opens a page (PageIds.h; the pages it opens in uiManager.cpp). The text and the callback are taken and never
    // used. Unknown pages do nothing. A screen that cannot be made, a retained screen that is
    // missing or already on a parent, or no running scene: a log line, nothing changes.
    void ShowLayer(int page, int argument = 0, const std::string& text = "",
                   std::function<void()> callback = nullptr);
    // Shop::create(tab) on the scene (callers pass 1, the coin exchange).
    void CreateShop(int tab);
    // Repair::create(bear, vehicle 0-4) on the scene.
    void CreateRepair(RoleType bear, int vehicle);
    // ChapterUpGrade::create(free, bear, callback) on the scene at the top z-order.
    void CreateChapterUpgrade(bool free, RoleType bear, std::function<void()> callback);
    // Resurrection::create(bear, revive) on the scene, above the level.
    void CreateResurrection(RoleType bear, std::function<void()> revive);
    // TryoutRole::create(bear, vehicle, callback) on the level's HUD at the top z-order;
    // nothing outside a level (logged).
    void ShowTryLayer(RoleType bear, int vehicle, std::function<void()> callback);
    // Settlement::create with the same values on the scene, above the level.
    void ShowGameWin(int clearSeconds, float heroHp, float wingmanHp, int levelCoins);
    // FailGame::create with the same values on the scene, above the level.
    void ShowGameFail(float heroHp, float wingmanHp);
    // LayerPause::create() on the scene.
    void do_Pause();
    // Passes both on to GameWorld::ShowTip (currency 0 coins, 1 diamonds).
    static void ShowUITip(int amount, int currency);
    // Drops the four retained screens: title, hub, upgrade screen, chapter map, in that order.
    void destroyLayerPool();

    // BaseUI's enter appends, its exit erases the first entry equal to the screen (nothing
    // when absent).
    void registerLayerToManager(BaseUI* layer);
    void removeLayerFromManager(BaseUI* layer);
    // The screens on the stage, first entered first. Weak.
    const std::vector<BaseUI*>& getm_Layer_In_Show() const { return m_Layer_In_Show; }

    // The guarded back key (BaseUI's key release). A request that finds no visible screen
    // still arms the guard.
    void do_backKeyRequest();
    // The back key to the most recently entered screen whose own visible flag is on; with
    // none, nothing happens. No guard (the Java side's back key comes here directly).
    void onBackKeyPressed();

protected:
    uiManager() = default;

private:
    // Adds a screen made by an opener to the running scene (during a fade, the scene fading in),
    // at `zOrder` or, when a screen on the scene stands higher, at that screen's z: above it for
    // drawing and touches. False (logged) when it is null or there is no running scene.
    bool addToScene(BaseUI* layer, int zOrder, const char* what);
    // Adds a retained screen; false (logged) when the slot is empty or the screen is on a
    // parent already.
    bool addRetained(BaseUI* layer, const char* what);

    static uiManager* instance;

    MainCover* m_pCoverLayer = nullptr;              // retained
    SelectRole* m_pSelectRoleLayer = nullptr;        // retained
    UpGrade* m_pUpGradeLayer = nullptr;              // retained
    ChapterSelect* m_pChapterSelectLayer = nullptr;  // retained
    std::vector<BaseUI*> m_Layer_In_Show;            // weak: each screen removes itself on exit
    // The running time (seconds) of the last accepted back-key request; none before the first.
    bool m_bBackKeyUsed = false;
    double m_fBackKeyTime = 0.0;
};
