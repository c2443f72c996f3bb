/*
 * Opens screens by page id or by a dedicated call and hands the back key to the latest visible
 * one. Four long-lived screens sit in retained slots and are added again on request, while the
 * others are made for each opening; the title uses a slot but is made anew through ShowLayer.
 * Nearly everything passes through addToScene, which picks the scene and the z order and logs a
 * failure instead of stopping. Separately, screens register and unregister themselves in
 * m_Layer_In_Show, and the back key follows that list, not the z order.
 */
#include "ui/uiManager.h"

#include <algorithm>

#include "shell/GameWorld.h"
#include "level/HudLayer.h"
#include "level/LayerPause.h"
#include "level/Resurrection.h"
#include "level/RunningStage.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "ui/AddStrength.h"
#include "ui/BaseUI.h"
#include "ui/ChapterSelect.h"
#include "ui/ChapterUpGrade.h"
#include "ui/CongratulationGet.h"
#include "ui/FailGame.h"
#include "ui/LandingGift.h"
#include "ui/MainCover.h"
#include "ui/Repair.h"
#include "ui/RepairPrompt.h"
#include "ui/SelectRole.h"
#include "ui/Setting.h"
#include "ui/Settlement.h"
#include "ui/Shop.h"
#include "ui/ShowCastView.h"
#include "ui/StartGame.h"
#include "ui/TreasureHunt.h"
#include "ui/TryoutRole.h"
#include "ui/UIForceAD.h"
#include "ui/UpGrade.h"

namespace {

// Frame times add up in float steps: 18 frames of 1/60 s come to just under 0.3 s.
constexpr double kBackKeyTolerance = 1e-4;

// Where a screen opens: the running scene, or while a fade runs the scene it brings in (the
// fade's own scene goes when it ends, and a screen on it with it).
engine::Scene* sceneForScreens() {
    // Without a running scene the cast of null gives null as well, so null comes back and the
    // callers have to test for it.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene))
        if (fade->getInScene()) return fade->getInScene();
    return scene;
}

// A screen opens over the screens already on the scene: the repair screen (z 0) opened from the
// result screen (above the level) would lie under it and under its swallowing backdrop. Equal z
// keeps the order of arrival, so the later screen is drawn, and touched, first.
int aboveEveryScreen(engine::Scene* scene, int zOrder) {
    // The requested z is a lower bound: asked for 0 with screens at 0 and 5 it gives 5, asked for
    // 7 it stays 7. Children that are not BaseUI screens do not count.
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<BaseUI*>(child)) zOrder = std::max(zOrder, child->getLocalZOrder());
    return zOrder;
}

// Swaps the layer a slot owns, holding one reference for as long as it stays there. The new layer
// is retained before the old one is released, in case the old one held the last reference to it.
// Null empties the slot, and setting the same layer again leaves its count alone.
template <class T>
void keep(T*& slot, T* layer) {
    if (slot == layer) return;
    if (layer) layer->retain();
    if (slot) slot->release();
    slot = layer;
}

}  // namespace

uiManager* uiManager::instance = nullptr;

uiManager* uiManager::getInstance() {
    if (!instance) instance = new uiManager();
    return instance;
}

// The pointer is cleared only after the delete, so a getInstance() call made while the destructor
// releases the layers still finds this manager instead of making a second one. A later
// getInstance() starts afresh with empty slots.
void uiManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

uiManager::~uiManager() { destroyLayerPool(); }

void uiManager::setCoverLayer(MainCover* layer) { keep(m_pCoverLayer, layer); }
void uiManager::setSelectRoleLayer(SelectRole* layer) { keep(m_pSelectRoleLayer, layer); }
void uiManager::setUpGradeLayer(UpGrade* layer) { keep(m_pUpGradeLayer, layer); }
void uiManager::setChapterSelectLayer(ChapterSelect* layer) { keep(m_pChapterSelectLayer, layer); }

// Can be called repeatedly: an empty slot already equals null, so keep() returns without a second
// release.
void uiManager::destroyLayerPool() {
    setCoverLayer(nullptr);
    setSelectRoleLayer(nullptr);
    setUpGradeLayer(nullptr);
    setChapterSelectLayer(nullptr);
}

// Accepts null so that callers can pass the result of create() directly. False means the layer was
// not added, and the reason is in the log.
bool uiManager::addToScene(BaseUI* layer, int zOrder, const char* what) {
    if (!layer) {
        engine::log("uiManager: %s could not be made", what);
        return false;
    }
    engine::Scene* scene = sceneForScreens();
    if (!scene) {
        engine::log("uiManager: no running scene for %s", what);
        return false;
    }
    scene->addChild(layer, aboveEveryScreen(scene, zOrder));
    return true;
}

// Retained screens are reused, so unlike a fresh one they may still be on the stage when asked for
// again; such a request is logged and ignored.
bool uiManager::addRetained(BaseUI* layer, const char* what) {
    if (!layer) {
        engine::log("uiManager: no retained %s", what);
        return false;
    }
    // Adding a node that has a parent stops the engine.
    if (layer->getParent()) {
        engine::log("uiManager: the retained %s is shown already", what);
        return false;
    }
    return addToScene(layer, 0, what);
}

// The text and the callback are unnamed because no page uses them, and the argument matters only
// to the draw result, the currency prompt and the video offer. An unknown page id does nothing.
void uiManager::ShowLayer(int page, int argument, const std::string&, std::function<void()>) {
    switch (page) {
        // The value is set before the hub is added, and only while it is off the stage. A hub
        // already shown would be refused by addRetained and would keep the value for some later
        // entry.
        case page::kSelectRole:
            // The hub reads the value when it enters the scene.
            if (m_pSelectRoleLayer && !m_pSelectRoleLayer->getParent()) m_pSelectRoleLayer->setpreLayer(page::kHubFromPage5);
            addRetained(m_pSelectRoleLayer, "vehicle hub");
            break;
        case page::kUpGrade: addRetained(m_pUpGradeLayer, "upgrade screen"); break;
        case page::kChapterSelect: addRetained(m_pChapterSelectLayer, "chapter map"); break;
        case page::kAddStrength: addToScene(AddStrength::create(), 0, "the energy purchase"); break;
        case page::kTreasureHunt: addToScene(TreasureHunt::create(), 0, "the treasure hunt"); break;
        case page::kCongratulationGet:
            addToScene(CongratulationGet::create(argument == draw::kCoins), 0, "the draw result");
            break;
        case page::kRepairPrompt: addToScene(RepairPrompt::create(), 0, "the repair prompt"); break;
        case page::kStartGame: addToScene(StartGame::create(), 0, "the briefing"); break;
        // The new title replaces the retained one, whose reference the setter drops. When it
        // cannot be made, the slot keeps the title it had.
        case page::kMainCover: {
            MainCover* title = MainCover::create();
            if (!title) {
                engine::log("uiManager: the title could not be made");
                break;
            }
            setCoverLayer(title);
            addRetained(m_pCoverLayer, "title");
            break;
        }
        case page::kSetting: addToScene(Setting::create(), 0, "the settings"); break;
        case page::kLandingGift: addToScene(LandingGift::create(), 0, "the sign-in board"); break;
        case page::kShowCastView:
            addToScene(ShowCastView::create(argument, std::function<void()>()), kTopZOrder, "the short-of-currency prompt");
            break;
        // The offer becomes a child of the hub, not of the scene, so it is seen only while the hub
        // is shown and takes no part in the z order of addToScene.
        case page::kUIForceAD: {
            if (!m_pSelectRoleLayer) {
                engine::log("uiManager: no retained vehicle hub for the video offer");
                break;
            }
            UIForceAD* offer = UIForceAD::create(argument);
            if (offer)
                m_pSelectRoleLayer->addChild(offer);
            else
                engine::log("uiManager: the video offer could not be made");
            break;
        }
        default:
            break;
    }
}

void uiManager::CreateShop(int tab) { addToScene(Shop::create(tab), 0, "the shop"); }

void uiManager::CreateRepair(RoleType bear, int vehicle) { addToScene(Repair::create(bear, vehicle), 0, "the repair screen"); }

void uiManager::CreateChapterUpgrade(bool free, RoleType bear, std::function<void()> callback) {
    addToScene(ChapterUpGrade::create(free, bear, std::move(callback)), kTopZOrder, "the quick upgrade");
}

void uiManager::CreateResurrection(RoleType bear, std::function<void()> revive) {
    addToScene(Resurrection::create(bear, std::move(revive)), kLevelScreenZOrder, "the revival prompt");
}

// The offer hangs on the level's HUD, so the HUD is looked up before anything is made. The
// callback is only handed to the offer; this method never runs it, not even when the offer fails.
void uiManager::ShowTryLayer(RoleType bear, int vehicle, std::function<void()> callback) {
    HudLayer* hud = RunningStage::hud();
    if (!hud) {
        engine::log("uiManager: no level HUD for the trial offer");
        return;
    }
    TryoutRole* offer = TryoutRole::create(bear, vehicle, std::move(callback));
    if (!offer) {
        engine::log("uiManager: the trial offer could not be made");
        hud->ReleaseTouch();  // the level goes on without the trial, not without input
        return;
    }
    hud->addChild(offer, kTopZOrder);
}

void uiManager::ShowGameWin(int clearSeconds, float heroHp, float wingmanHp, int levelCoins) {
    addToScene(Settlement::create(clearSeconds, heroHp, wingmanHp, levelCoins), kLevelScreenZOrder, "the result screen");
}

void uiManager::ShowGameFail(float heroHp, float wingmanHp) {
    addToScene(FailGame::create(heroHp, wingmanHp), kLevelScreenZOrder, "the failure screen");
}

// Added straight to the scene with its own z order, without being raised above open screens as
// addToScene would do.
void uiManager::do_Pause() {
    LayerPause* pause = LayerPause::create();
    engine::Scene* scene = sceneForScreens();
    if (!pause || !scene) {
        engine::log("uiManager: the pause overlay could not be shown");
        return;
    }
    scene->addChild(pause);
}

void uiManager::ShowUITip(int amount, int currency) { GameWorld::ShowTip(amount, currency); }

// Stored without a retain, so a screen must be taken out again before it is destroyed. New entries
// go to the end, which makes the last one the latest to register.
void uiManager::registerLayerToManager(BaseUI* layer) { m_Layer_In_Show.push_back(layer); }

// Removes one entry, the earliest match, so each registration needs its own removal. A layer that
// is not listed is ignored.
void uiManager::removeLayerFromManager(BaseUI* layer) {
    auto it = std::find(m_Layer_In_Show.begin(), m_Layer_In_Show.end(), layer);
    if (it != m_Layer_In_Show.end()) m_Layer_In_Show.erase(it);
}

// Drops a request that follows the last accepted one too closely. With a guard of 0.3 s, the
// tolerance lets a request through from 0.2999 s on. A dropped request returns before the time is
// stored, so repeated presses do not extend the wait.
void uiManager::do_backKeyRequest() {
    const double now = engine::Director::getInstance()->getRunningTime();
    // A running time behind the last request belongs to a new director: the old guard is void.
    if (m_bBackKeyUsed && now >= m_fBackKeyTime && now - m_fBackKeyTime < kBackKeyGuardSeconds - kBackKeyTolerance)
        return;
    // Stored before the handler runs, so a request raised from inside it at the same running time
    // is dropped too.
    m_bBackKeyUsed = true;
    m_fBackKeyTime = now;
    onBackKeyPressed();
}

void uiManager::onBackKeyPressed() {
    // Walks from the latest registration back and skips hidden screens; the first visible one
    // takes the key alone, and with none visible the key has no effect.
    for (auto it = m_Layer_In_Show.rbegin(); it != m_Layer_In_Show.rend(); ++it) {
        BaseUI* layer = *it;
        if (!layer || !layer->isVisible()) continue;
        // The handler may close screens and so change the registry: nothing of it is used after.
        layer->onBackKeyPressed();
        return;
    }
}
