/*
 * Builds a playable level in small pieces, one numbered frame at a time, so the loading bar can
 * move between them. update counts the frames and runs the step that belongs to the current count;
 * later steps use what earlier ones stored on the stage, so the frame constants must keep their
 * order. fail only sets a flag, which hides the stage from the frames that follow while the count
 * runs on to its end. The last frame then either hands the stage and the HUD to a new scene
 * through changeToGaming or leaves for the hub.
 */
#include "level/Test.h"

#include <memory>

#include "enemies/EnemyHurtFSPool.h"
#include "enemies/EnemyManager.h"
#include "enemies/GameEventManager.h"
#include "level/GameScene.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/HudLayer.h"
#include "level/MissionManager.h"
#include "shell/MusicHelper.h"
#include "actors/PropManager.h"
#include "actors/SecHero.h"
#include "level/StageScene.h"
#include "shell/Tools.h"
#include "actors/WeaponManager.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

namespace {

constexpr const char* kLayout = "scene_loading.csb";

// The frames that do work (the others only move the bar).
constexpr int kMusicFrame = 1;
constexpr int kSheetFrame = 9;
constexpr int kStageFrame = 10;
constexpr int kMapFrame = 20;
// Must stay after kStageFrame, because the manager is stored on the stage, and before frame 45 and
// the 71 to 79 range, which enlarge the pools of that manager.
constexpr int kEnemyFrame = 40;
constexpr int kPoolFrame = 45;
constexpr int kEventFrame = 50;
constexpr int kMapSizeFrame = 60;
// Both ends of the range count: nine frames here and frame 45 make ten calls with kMorePooled, so
// 20 further enemies of a kind are requested in all.
constexpr int kFirstPoolFrame = 71;
constexpr int kLastPoolFrame = 79;
constexpr int kHudFrame = 80;
constexpr int kDelegateFrame = 95;
constexpr int kMissionFrame = 99;
// Pooled enemies of every kind added at frames 45 and 71 to 79.
constexpr int kMorePooled = 2;

// The hero starts this far left of the map's hero entry and drives in (the stage's intro).
constexpr float kHeroLeadIn = 400.f;
// An order among the map's children. kZMap orders the map within the stage, while kZStage and
// kZHud order those two within the level's scene, so the four values are not one scale.
constexpr int kZActors = 400;
constexpr int kZMap = -1;
constexpr int kZStage = -1;
constexpr int kZHud = 0;
constexpr int kStateIntro = 13;
constexpr int kLevelSceneGameState = 6;

}  // namespace

// The position in the table is the vehicle index the profile supplies, so moving an entry changes
// which vehicle an index selects.
const char* const Test::QN[Test::kVehicleCount] = {"qn_pikache", "qn_tanke", "qn_tuituche",
                                                   "qn_penshuiche", "qn_jijia"};
const char* const Test::VB[Test::kVehicleCount] = {"vb_feiji", "vb_zhandouji", "vb_zhenchaji",
                                                   "vb_xinji", "vb_weilai"};

const char* Test::vehicleKey(int bear, int vehicle) {
    // Both indexes are checked before the tables are read. Bear 1 with vehicle 2 gives
    // "vb_zhenchaji", while vehicle 5 gives null, which buildMapAndHeroes turns into a failed
    // load.
    if (vehicle < 0 || vehicle >= kVehicleCount || (bear != 0 && bear != 1)) return nullptr;
    return bear == 0 ? QN[vehicle] : VB[vehicle];
}

Test* Test::create() {
    auto* layer = new Test();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // autorelease has not been called on this path, so the half-made layer is deleted directly.
    delete layer;
    return nullptr;
}

Test::~Test() {
    // These give back the references taken by the two setters; after a successful load the new
    // scene still holds both objects as children.
    engine::safeRelease(m_pStageScene);
    engine::safeRelease(m_pHudLayer);
    unscheduleUpdate();
}

bool Test::init() {
    if (!engine::Layer::init()) return false;
    setName("Test");
    if (engine::Node* root = engine::LayoutReader::createNode(kLayout)) {
        addChild(root);
        m_pLoadingBar = engine::findChildAs<engine::LoadingBar>(root, "LoadingBar_1");
        m_pPercentLabel = engine::findChildAs<engine::TextAtlas>(root, "AtlasLabel_1");
    } else {
        // A missing layout is not an error: the bar and label pointers stay null, showProgress
        // skips them, and the level is still built.
        engine::log("Test: %s did not load; the load goes on without its bar", kLayout);
    }
    showProgress();
    scheduleUpdate();
    return true;
}

void Test::setm_pStageScene(StageScene* stage) { engine::assignRetained(m_pStageScene, stage); }

void Test::setm_pHudLayer(HudLayer* hud) { engine::assignRetained(m_pHudLayer, hud); }

void Test::showProgress() {
    if (m_pLoadingBar) m_pLoadingBar->setPercent(static_cast<float>(m_nLoadTick));
    // The number, then "%" ("%d%" is no format: it printed nothing).
    if (m_pPercentLabel) m_pPercentLabel->setString(Tools::stringWithFormat("%d%%", m_nLoadTick));
}

void Test::fail(const char* what) {
    // Only the first failure is logged, since the flag is already set for later ones. The call
    // does not stop its caller, which has to return by itself.
    if (!m_bFailed) engine::log("Test: %s could not be made; the level is left for the hub", what);
    m_bFailed = true;
}

void Test::buildMapAndHeroes() {
    GameWorld* world = GameWorld::shared();
    uiData* profile = uiData::getInstance();
    // The level ID has to be stored first, because the file name is built from it: chapter 3 loads
    // "map/level3.tmx".
    world->setm_nCurLevelID(profile->m_nCurChapterId);
    const std::string file = Tools::stringWithFormat("map/level%d.tmx", world->getm_nCurLevelID());
    HTMXTiledMap* map = HTMXTiledMap::create(file.c_str());
    if (!map) return fail(file.c_str());
    StageScene* stage = m_pStageScene;
    stage->setm_pHTMXTiledMap(map);
    stage->addChild(map, kZMap);
    map->addParallaxNode();
    stage->AddStateBG();
    stage->setm_pWeaponManager(engine::OwnedRef<WeaponManager>(new WeaponManager()));

    const char* heroKey = vehicleKey(0, profile->m_nCurRoleIndex);
    // An index outside the table gives a null key, which is caught here and never passed to
    // Hero::create.
    Hero* hero = heroKey ? Hero::create(heroKey) : nullptr;
    if (!hero) return fail("the hero");
    stage->setm_pHero(hero);
    // With a hero entry at x 500 the hero starts at x 100. The wingman copies this x below, so the
    // hero must be placed first.
    hero->setPosition(engine::Vec2(map->GetHeroEntry().x - kHeroLeadIn, HTMXTiledMap::HERO_Y));
    const char* wingKey = vehicleKey(1, profile->m_nCurPetIndex);
    SecHero* wingman = wingKey ? SecHero::create(wingKey) : nullptr;
    if (!wingman) return fail("the wingman");
    stage->setm_pSecHero(wingman);
    wingman->setPosition(engine::Vec2(hero->getPositionX(), HTMXTiledMap::HERO_Y1));
    map->addChild(hero, kZActors);
    map->addChild(wingman, kZActors);
    StageScene::YLine = HTMXTiledMap::HERO_Y;
    map->setm_pHero(hero);
}

void Test::update(float) {
    ++m_nLoadTick;
    showProgress();
    // Taken before this frame's step runs. It is therefore still null on frame 10, when the stage
    // is made, and null on every frame after a failure, which skips all the steps inside the block
    // below.
    StageScene* stage = m_bFailed ? nullptr : m_pStageScene;
    const int tick = m_nLoadTick;
    if (tick == kMusicFrame) MusicHelper::shared()->unLoadMusic();
    if (tick == kSheetFrame) GameWorld::shared()->releaseAndRetainCCSpriteFrameCache_UI2Game();
    if (tick == kStageFrame) {
        setm_pStageScene(StageScene::create());
        if (!m_pStageScene) {
            fail("the stage");
        } else {
            EnemyHurtFSPool::shared();
            m_pStageScene->setm_pPropManager(std::make_unique<PropManager>());
        }
    }
    if (stage) {
        if (tick == kMapFrame) buildMapAndHeroes();
        if (tick == kEnemyFrame) {
            stage->setm_pEnemyManager(engine::OwnedRef<EnemyManager>(new EnemyManager()));
            stage->getm_pEnemyManager()->initEnemys();
        }
        // The manager exists only once frame 40 has run, so the pointer is checked before its
        // pools are enlarged.
        if ((tick == kPoolFrame || (tick >= kFirstPoolFrame && tick <= kLastPoolFrame)) && stage->getm_pEnemyManager())
            stage->getm_pEnemyManager()->initEnemysPool(kMorePooled);
        if (tick == kEventFrame) {
            // Whatever manager an earlier level left goes; this level gets a fresh one.
            GameEventManager::getInstance();
            // getInstance runs before this and again after it, so the stage is given the instance
            // made after the old one was destroyed.
            GameEventManager::destroyInstance();
            stage->setm_pEventManger(GameEventManager::getInstance());
        }
        if (tick == kMapSizeFrame && stage->getm_pHTMXTiledMap()) {
            const engine::Size& size = stage->getm_pHTMXTiledMap()->getm_pTileMap()->getContentSize();
            StageScene::m_FMapWidth = size.width;
            StageScene::m_FMapHeight = size.height;
        }
        if (tick == kHudFrame) {
            setm_pHudLayer(HudLayer::create());
            if (!m_pHudLayer) fail("the HUD");
        }
        // Stage and HUD each receive a pointer to the other, which is possible only after frame 80
        // has made the HUD.
        if (tick == kDelegateFrame && m_pHudLayer) {
            m_pHudLayer->setm_pDelegate(stage);
            stage->setm_pHud(m_pHudLayer);
        }
        if (tick == kMissionFrame) {
            uiManager::getInstance()->destroyLayerPool();
            GameEventManager::getInstance()->initTotalEvent();
            stage->setm_pMissionManager(MissionManager::getInstance());
        }
    }
    if (tick >= kLastFrame) {
        // Stops the count before the scene changes, so that a further frame cannot start a second
        // change.
        unscheduleUpdate();
        if (m_bFailed)
            GameWorld::shared()->replaceToBigLevelUI();
        else
            changeToGaming();
    }
}

void Test::changeToGaming() {
    GameScene* scene = GameScene::create();
    // The method is public, so it checks the stage and the HUD itself and does not rely on update
    // having built them.
    if (!scene || !m_pStageScene || !m_pHudLayer) {
        fail("the level's scene");
        GameWorld::shared()->replaceToBigLevelUI();
        return;
    }
    // The stage gets the lower z, so the HUD is drawn over it.
    scene->addChild(m_pStageScene, kZStage);
    scene->addChild(m_pHudLayer, kZHud);
    engine::Director::getInstance()->replaceScene(scene);
    m_pStageScene->setm_nGameState(kStateIntro);
    GameWorld::shared()->m_nGameState = kLevelSceneGameState;
}
