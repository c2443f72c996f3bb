#include "level/StageScene.h"

#include <utility>

#include "map/BGNode.h"
#include "actors/Bullet.h"
#include "level/DialogLayer.h"
#include "actors/BulletPool.h"
#include "enemies/EnemyManager.h"
#include "enemies/GameEventManager.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/HudLayer.h"
#include "level/MissionManager.h"
#include "actors/PropManager.h"
#include "actors/SecHero.h"
#include "shell/Tools.h"
#include "actors/WeaponManager.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "extension/advance/ScreenShake.h"
#include "engine/base/Array.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

// The heroes' drive-in: seconds and points to the right (the loader put the hero this far
// left of the map's hero entry).
constexpr float kComeInSeconds = 2.f;
constexpr float kComeInDistance = 400.f;
// The sky lies behind everything of the stage.
constexpr int kZSky = -9999;

constexpr float kBigShakeSeconds = 0.6f;
constexpr float kBigShakeStrength = 3.f;
constexpr float kLittleShakeSeconds = 0.4f;
constexpr float kLittleShakeStrength = 2.f;
// The death puff stands among the actors in front.
constexpr int kZDiePuff = 400;

// An owned member takes `handed` and ends the one it held. The one it holds, handed again,
// stays as it is: ending it would leave the member dangling.
template <class Owner>
void handOver(Owner& member, Owner handed) {
    if (handed.get() == member.get()) {
        (void)handed.release();
        return;
    }
    member = std::move(handed);
}

}  // namespace

StageScene* StageScene::stageScene = nullptr;
engine::Size StageScene::winSize;
float StageScene::m_FMapWidth = 0.f;
float StageScene::m_FMapHeight = 0.f;
float StageScene::YLine = 0.f;

StageScene* StageScene::create() { return engine::createAutoreleased<StageScene>(); }

StageScene::~StageScene() {
    engine::safeRelease(m_pHTMXTiledMap);
    engine::safeRelease(m_pHero);
    engine::safeRelease(m_pSecHero);
    engine::safeRelease(m_pHud);
    m_pEnemyManager.reset();
    m_pPropManager.reset();
    m_pWeaponManager.reset();
    // Only this level's: a next level already loading keeps the ones it made.
    MissionManager::destroyInstanceOwnedBy(this);
    GameEventManager::destroyInstanceOwnedBy(this);
    m_pMissionManager = nullptr;
    m_pEventManger = nullptr;
    unscheduleUpdate();
    m_vPausedTargets.clear();
    if (stageScene == this) stageScene = nullptr;
}

bool StageScene::init() {
    if (!engine::Layer::init()) return false;
    winSize = engine::Director::getInstance()->getWinSize();
    scheduleUpdate();
    stageScene = this;
    setName("StageScene");
    m_nGameState = kStateRunning;
    return true;
}

void StageScene::setm_pMissionManager(MissionManager* manager) {
    m_pMissionManager = manager;
    if (manager) manager->setm_pOwner(this);
}

void StageScene::setm_pEventManger(GameEventManager* manager) {
    m_pEventManger = manager;
    if (manager) manager->setm_pOwner(this);
}

void StageScene::onEnter() {
    engine::Layer::onEnter();
    // The children have not entered yet (the engine enters them after this hook), which no
    // step below needs; the box goes onto the HUD, which enters after the stage.
    if (!ShowGameDialog("start", [] {
            if (stageScene) stageScene->HeroComein();
        }))
        HeroComein();
}

void StageScene::onExit() {
    engine::Layer::onExit();
    m_vPausedTargets.clear();
}

void StageScene::HeroComein() {
    const engine::Vec2 by(kComeInDistance, 0.f);
    if (m_pHero) m_pHero->runAction(engine::Sequence::create(engine::MoveBy::create(kComeInSeconds, by)));
    if (m_pSecHero)
        m_pSecHero->runAction(engine::Sequence::create(engine::MoveBy::create(kComeInSeconds, by),
                                                       engine::CallFunc::create([this] { OnGamePrepareFinished(); })));
}

void StageScene::OnGamePrepareFinished() {
    if (m_pHero) m_pHero->changeAction(HeroState_Stand, m_pHero->getm_eDirection(), false);
    if (m_pSecHero) m_pSecHero->changeAction(HeroState_Stand, m_pSecHero->getm_eDirection(), false);
    if (m_pHud) m_pHud->HeroIntroduce();
}

void StageScene::AddStateBG() {
    BGNode* sky = BGNode::create();
    if (!sky) {
        engine::log("StageScene: the sky could not be made");
        return;
    }
    m_pBGNode = sky;
    sky->setPosition(engine::Vec2(0.f, 0.f));
    addChild(sky, kZSky);
}

void StageScene::setm_pEnemyManager(engine::OwnedRef<EnemyManager> manager) {
    handOver(m_pEnemyManager, std::move(manager));
}

void StageScene::setm_pWeaponManager(engine::OwnedRef<WeaponManager> manager) {
    handOver(m_pWeaponManager, std::move(manager));
}

void StageScene::setm_pPropManager(std::unique_ptr<PropManager> manager) {
    handOver(m_pPropManager, std::move(manager));
}

void StageScene::setm_pHero(Hero* hero) { engine::assignRetained(m_pHero, hero); }

void StageScene::setm_pSecHero(SecHero* wingman) { engine::assignRetained(m_pSecHero, wingman); }

void StageScene::setm_pHud(HudLayer* hud) { engine::assignRetained(m_pHud, hud); }

void StageScene::update(float dt) {
    if (m_bHoldFrame) return;
    switch (m_nGameState) {
        case kStateRunning:
            do_GameRunning(dt);
            if (m_pHTMXTiledMap && m_pHero) m_pHTMXTiledMap->setViewpointCenter(m_pHero->getPosition());
            break;
        case kStateIntro:
            if (m_pBGNode) m_pBGNode->update(dt);
            break;
        default:
            break;
    }
}

void StageScene::do_GameRunning(float dt) {
    m_fGameTime += dt;
    if (m_pHero) m_pHero->update(dt);
    if (m_pSecHero) m_pSecHero->update(dt);
    if (m_pWeaponManager) m_pWeaponManager->update(dt);
    if (m_pEnemyManager) m_pEnemyManager->update(dt);
    if (m_pMissionManager) m_pMissionManager->update(dt);
    if (m_pPropManager) m_pPropManager->update(dt);
    if (m_pBGNode) m_pBGNode->update(dt);
}

void StageScene::shake(float seconds, float strength) {
    engine::Node* target = getParent();
    if (m_bIsZhengPing || !target) return;
    m_bIsZhengPing = true;
    // The parent may outlive this stage: the end clears the mark of whichever stage runs then.
    target->runAction(engine::Sequence::create(ScreenShake::createWithStrength(seconds, strength, strength),
                                               engine::CallFunc::create([] {
                                                   if (stageScene) stageScene->zhengpingCallBack();
                                               })));
}

void StageScene::zhengpingCallBack() { m_bIsZhengPing = false; }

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
    for (int k = 1;; ++k) {
        engine::Value line;
        if (!Tools::findKeyInValueMap(dialog, Tools::stringWithFormat("d%d", k), line)) break;
        lines.push_back(line.asString());
    }
    // A box with no line would never show anything to close: the caller goes on at once.
    if (lines.empty()) {
        engine::log("StageScene: the dialogue \"%s\" has no line \"d1\"", name.c_str());
        return false;
    }
    DialogLayer* box = DialogLayer::create(lines, nullptr, std::move(end));
    // No key gave a text (each logged by the box): the caller goes on at once, and the box,
    // never shown, never runs the end function.
    if (!box || !box->hasLines()) return false;
    if (m_pHud) m_pHud->addChild(box, 0);
    else addChild(box, 0);
    return true;
}

void StageScene::onPause() {
    m_nGameState = kStatePaused;
    engine::Director* director = engine::Director::getInstance();
    if (m_vPausedTargets.empty()) {
        if (m_pEnemyManager) m_pEnemyManager->pauseAllEnemy();
        if (m_pHero && m_pHero->getm_pSkeleton()) m_pHero->getm_pSkeleton()->pause();
        if (m_pSecHero && m_pSecHero->getm_pSkeleton()) m_pSecHero->getm_pSkeleton()->pause();
    }
    // Only what is not paused yet: an inner pause's record holds what it added.
    m_vPausedTargets.push_back(director->getActionManager()->pauseAllRunningActions());
    if (m_pHud) director->getScheduler()->pauseTarget(m_pHud);
}

void StageScene::onResume() {
    engine::Director* director = engine::Director::getInstance();
    if (!m_vPausedTargets.empty()) {
        director->getActionManager()->resumeTargets(m_vPausedTargets.back());
        m_vPausedTargets.pop_back();
        // An inner resume: the outer pause still holds the level.
        if (!m_vPausedTargets.empty()) return;
    }
    // The last resume, or a resume with nothing paused (the revivals and trial offers rely on
    // it for state 1). A level won meanwhile (a kill in the frame a lesson or an offer paused
    // it) stays complete: running it again would step the heroes under the result screen.
    MissionManager* mission = MissionManager::peekInstance();
    m_nGameState = mission && mission->getm_bMissonComplete() ? kStateComplete : kStateRunning;
    if (m_pEnemyManager) m_pEnemyManager->resumeAllEnemy();
    if (m_pHero && m_pHero->getm_pSkeleton()) m_pHero->getm_pSkeleton()->resume();
    if (m_pSecHero && m_pSecHero->getm_pSkeleton()) m_pSecHero->getm_pSkeleton()->resume();
    if (m_pHud) director->getScheduler()->resumeTarget(m_pHud);
}

// ---------------------------------------------------------------- the HUD's pad calls
//
// Every change goes through Hero::changeAction (not forced), which refuses it while the hero is
// hurt, dying, in its special attack or its skill. Under the map's direction lock the hero faces
// right and moving left is backing off. The pad never chooses stand-fire (2).

bool StageScene::backingOff(EightDirection dir) const {
    return m_pHTMXTiledMap && m_pHTMXTiledMap->getm_bIsDirectionLock() && dir != Dir_Right;
}

void StageScene::didChangeDirectionTo(HudLayer*, EightDirection dir, float) {
    if (!m_pHero) return;
    const bool shooting = HudLayer::m_bIsShooting;
    ActionState_Hero action;
    if (backingOff(dir))
        action = shooting ? HeroState_BackFire : HeroState_Back;
    else
        action = shooting ? HeroState_WalkFire : HeroState_Walk;
    m_pHero->changeAction(action, dir, false);
}

void StageScene::isHoldingDirection(HudLayer* hud, EightDirection dir, float) {
    // Only a move that crossed the stick's centre turns the hero.
    if (m_pHero && hud && hud->getm_eDir() != hud->getm_ePreDir()) m_pHero->doChangeDir(dir);
}

void StageScene::simpleDPadTouchEnded(HudLayer*) {
    if (!m_pHero) return;
    m_pHero->changeAction(HudLayer::m_bIsShooting ? HeroState_Fire : HeroState_Stand, m_pHero->getm_eDirection(), false);
}

void StageScene::didChangeShootingDir(HudLayer*, engine::Vec2 point) {
    if (!m_pHero) return;
    const engine::Vec2 view = m_pHTMXTiledMap ? m_pHTMXTiledMap->getm_pViewPoint() : engine::Vec2();
    const EightDirection dir = m_pHero->getDir_From_To_Point(m_pHero->getPosition(), point - view);
    m_pHero->changeAction(HudLayer::m_bIsHeld ? HeroState_Walk : HeroState_Stand, dir, false);
}

void StageScene::isHoldingShooting(HudLayer* hud, engine::Vec2 point) { didChangeShootingDir(hud, point); }

void StageScene::stopShooting(HudLayer*) {
    if (!m_pHero) return;
    const EightDirection cur = m_pHero->getm_eDirection();
    ActionState_Hero action = HeroState_Stand;
    if (HudLayer::m_bIsHeld) action = backingOff(cur) ? HeroState_Back : HeroState_Walk;
    m_pHero->changeAction(action, cur, false);
}

void StageScene::didChangeShootingDir(HudLayer*, float radians) {
    if (!m_pHero) return;
    m_pHero->setm_fRadians(radians);
    m_pHero->changeAction(HudLayer::m_bIsHeld ? HeroState_Walk : HeroState_Stand,
                          m_pHero->getDir_From_To_Point(radians), false);
}

void StageScene::isHoldingShooting(HudLayer* hud, float radians) { didChangeShootingDir(hud, radians); }

void StageScene::didTouchShooting() {
    if (!m_pHero) return;
    const EightDirection cur = m_pHero->getm_eDirection();
    ActionState_Hero action = HeroState_Fire;
    if (HudLayer::m_bIsHeld) action = backingOff(cur) ? HeroState_BackFire : HeroState_WalkFire;
    m_pHero->changeAction(action, cur, false);
}

void StageScene::removeABullet(Bullet* bullet) {
    if (!bullet) return;
    bullet->retain();  // the live list and the map may hold its last references
    bullet->destroy();
    if (m_pWeaponManager) m_pWeaponManager->getm_pBullets()->removeObject(bullet);
    if (bullet->getParent()) bullet->removeFromParentAndCleanup(true);
    BulletPool::shared()->freeBullet(bullet);
    bullet->release();
}

void StageScene::playOneFullBomb() {
    if (!m_pPropManager || !m_pHero || !m_pHTMXTiledMap) return;
    const engine::Vec2 centre = m_pHTMXTiledMap->getMapPosFromScreenPos(
        engine::Vec2(winSize.width / 2.f, winSize.height / 2.f));
    m_pPropManager->createFullScreenBomb2(m_pHero->getPosition(), centre);
}

void StageScene::rebirth() {
    if (m_pPropManager) m_pPropManager->rebirth();
}

void StageScene::showPromptOnHero(int type) {
    if (m_pHero) m_pHero->showPromptOnBody(type, 0);
}

void StageScene::setm_pHTMXTiledMap(HTMXTiledMap* map) {
    if (map == m_pHTMXTiledMap) return;
    engine::assignRetained(m_pHTMXTiledMap, map);
}
