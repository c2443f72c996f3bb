/*
 * Drives one level: while the state is running, each update steps the hero, wingman, shots,
 * enemies and pick-ups, then moves the map to the hero. init publishes the stage in the static
 * stageScene, through which other objects reach it, and the destructor withdraws it. Pausing
 * changes the state and also stops enemies, skeletons, actions and the HUD's schedule one by one,
 * because the state only holds back this class's own step. Shakes, death puffs, dialogues and the
 * return of spent shots to their pool are handled here as well.
 */
#include "StageScene.h"

#include "Bullet.h"
#include "DialogLayer.h"
#include "BulletPool.h"
#include "EnemyManager.h"
#include "GameEventManager.h"
#include "HTMXTiledMap.h"
#include "Hero.h"
#include "HudLayer.h"
#include "MissionManager.h"
#include "PropManager.h"
#include "SecHero.h"
#include "Tools.h"
#include "WeaponManager.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "extension/advance/ScreenShake.h"
#include "engine/base/Array.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

constexpr float kBigShakeSeconds = 0.6f;
constexpr float kBigShakeStrength = 3.f;
constexpr float kLittleShakeSeconds = 0.4f;
constexpr float kLittleShakeStrength = 2.f;
// The death puff stands among the actors in front.
constexpr int kZDiePuff = 400;

}  // namespace

StageScene* StageScene::stageScene = nullptr;
engine::Size StageScene::winSize;
float StageScene::m_FMapWidth = 0.f;
float StageScene::m_FMapHeight = 0.f;

StageScene* StageScene::create() { return engine::createAutoreleased<StageScene>(); }

StageScene::~StageScene() {
    engine::safeRelease(m_pHTMXTiledMap);
    engine::safeRelease(m_pHero);
    engine::safeRelease(m_pSecHero);
    engine::safeRelease(m_pHud);
    engine::safeRelease(m_pEnemyManager);
    engine::safeRelease(m_pWeaponManager);
    delete m_pPropManager;
    m_pPropManager = nullptr;
    MissionManager::destroyInstance();
    GameEventManager::destroyInstance();
    // Cleared only if it still points here: a following stage may already have run init, and its
    // pointer must survive the end of this one.
    if (stageScene == this) stageScene = nullptr;
}

bool StageScene::init() {
    if (!engine::Layer::init()) return false;
    winSize = engine::Director::getInstance()->getWinSize();
    scheduleUpdate();
    // Set only after the base init succeeded, so a stage that failed to initialise is not
    // published.
    stageScene = this;
    m_nGameState = kStateRunning;
    return true;
}

void StageScene::setm_pHero(Hero* hero) { engine::assignRetained(m_pHero, hero); }

void StageScene::setm_pSecHero(SecHero* wingman) { engine::assignRetained(m_pSecHero, wingman); }

void StageScene::setm_pHud(HudLayer* hud) { engine::assignRetained(m_pHud, hud); }

void StageScene::update(float dt) {
    if (m_bHoldFrame) return;
    if (m_nGameState != kStateRunning) return;
    do_GameRunning(dt);
    // Comes after the step, so the map is centred on where the hero stands in this frame, not the
    // previous one.
    if (m_pHTMXTiledMap && m_pHero) m_pHTMXTiledMap->setViewpointCenter(m_pHero->getPosition());
}

void StageScene::do_GameRunning(float dt) {
    m_fGameTime += dt;
    // The hero goes first, so everything stepped after it sees the hero as this frame left it.
    // Each part may be missing, for example while a level is being put together.
    if (m_pHero) m_pHero->update(dt);
    if (m_pSecHero) m_pSecHero->update(dt);
    if (m_pWeaponManager) m_pWeaponManager->update(dt);
    if (m_pEnemyManager) m_pEnemyManager->update(dt);
    if (m_pPropManager) m_pPropManager->update(dt);
}

void StageScene::shake(float seconds, float strength) {
    engine::Node* target = getParent();
    // A shake asked for while one runs is dropped, not queued, so a big one during a little one is
    // lost. Without a parent the mark must stay clear: no sequence would run to reset it, and
    // later shakes would be refused.
    if (m_bShaking || !target) return;
    m_bShaking = true;
    // The parent may outlive this stage: the end clears the mark of whichever stage runs then.
    target->runAction(engine::Sequence::create(ScreenShake::createWithStrength(seconds, strength, strength),
                                               engine::CallFunc::create([] {
                                                   // No `this` is captured, so the call stays valid
                                                   // after the stage that started the shake is gone;
                                                   // the null test covers a moment without a stage.
                                                   if (stageScene) stageScene->m_bShaking = false;
                                               })));
}

void StageScene::doZhengPing() { shake(kBigShakeSeconds, kBigShakeStrength); }

void StageScene::doZhengPingLittle() { shake(kLittleShakeSeconds, kLittleShakeStrength); }

void StageScene::ShowEnemyDiePartical(const engine::Vec2& point) {
    if (!m_pHTMXTiledMap) return;
    engine::ParticleSystem* puff = engine::ParticleSystem::create("particle/die.plist");
    if (!puff) return;
    puff->setPosition(point);
    puff->setPositionType(engine::ParticleSystem::PositionType::Relative);
    puff->setAutoRemoveOnFinish(true);
    m_pHTMXTiledMap->addChild(puff, kZDiePuff);
}

bool StageScene::ShowGameDialog(const std::string& name, std::function<void()> end) {
    engine::TMXTiledMap* tiles = m_pHTMXTiledMap ? m_pHTMXTiledMap->getm_pTileMap() : nullptr;
    engine::TMXObjectGroup* group = tiles ? tiles->getObjectGroup("dialog") : nullptr;
    if (!group) return false;
    bool found = false;
    // This scan only settles whether the name exists, so that an unknown dialogue returns false
    // before a box is made. Objects without a "name" are passed over.
    for (const engine::Value& object : group->getObjects()) {
        const engine::ValueMap& map = object.asValueMap();
        auto it = map.find("name");
        if (it != map.end() && it->second.asString() == name) {
            found = true;
            break;
        }
    }
    if (!found) return false;
    const engine::ValueMap dialog = m_pHTMXTiledMap->getValueMapByName("dialog", name);
    std::vector<std::string> lines;
    // Reads "d1", "d2" and so on up to the first missing key: with d1, d2 and d4 present, the box
    // gets two lines and d4 is not reached.
    for (int k = 1;; ++k) {
        engine::Value line;
        if (!Tools::findKeyInValueMap(dialog, Tools::stringWithFormat("d%d", k), line)) break;
        lines.push_back(line.asString());
    }
    DialogLayer* box = DialogLayer::create(lines, nullptr, std::move(end));
    if (m_pHud) m_pHud->addChild(box, 0);
    else addChild(box, 0);
    return true;
}

void StageScene::onPause() {
    m_nGameState = kStatePaused;
    if (m_pEnemyManager) m_pEnemyManager->pauseAllEnemy();
    if (m_pHero && m_pHero->getm_pSkeleton()) m_pHero->getm_pSkeleton()->pause();
    if (m_pSecHero && m_pSecHero->getm_pSkeleton()) m_pSecHero->getm_pSkeleton()->pause();
    // Keeps the targets that were paused, so that onResume wakes this same set; the RefPtr entries
    // hold them alive meanwhile. Each pause replaces the list, so pauses and resumes should come
    // in pairs.
    m_vPausedTargets = engine::Director::getInstance()->getActionManager()->pauseAllRunningActions();
    // The HUD's scheduled calls do not pass through this stage's update, so the changed state
    // alone would not stop them.
    if (m_pHud) engine::Director::getInstance()->getScheduler()->pauseTarget(m_pHud);
}

void StageScene::onResume() {
    m_nGameState = kStateRunning;
    if (m_pEnemyManager) m_pEnemyManager->resumeAllEnemy();
    if (m_pHero && m_pHero->getm_pSkeleton()) m_pHero->getm_pSkeleton()->resume();
    if (m_pSecHero && m_pSecHero->getm_pSkeleton()) m_pSecHero->getm_pSkeleton()->resume();
    engine::Director::getInstance()->getActionManager()->resumeTargets(m_vPausedTargets);
    // Lets go of the references once the targets run. A resume without a pause before it, as the
    // wingman's rebirth may cause, then works on an empty list.
    m_vPausedTargets.clear();
    if (m_pHud) engine::Director::getInstance()->getScheduler()->resumeTarget(m_pHud);
}

void StageScene::removeABullet(Bullet* bullet) {
    if (!bullet) return;
    bullet->retain();  // the live list and the map may hold its last references
    bullet->destroy();
    if (m_pWeaponManager) m_pWeaponManager->getm_pBullets()->removeObject(bullet);
    if (bullet->getParent()) bullet->removeFromParentAndCleanup(true);
    // Handed to the pool only after it has left the live list and the map, so a shot taken out
    // again is in neither.
    BulletPool::shared()->freeBullet(bullet);
    bullet->release();
}

void StageScene::setm_pHTMXTiledMap(HTMXTiledMap* map) {
    if (map == m_pHTMXTiledMap) return;
    engine::assignRetained(m_pHTMXTiledMap, map);
}
