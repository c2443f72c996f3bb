/*
 * Keeps the shots in flight for one level: a bullet comes from the shared pool, is set up, put on
 * the map and appended to the live list, then stepped once a frame until its removal flag is up.
 * Removal goes through the stage, and both the frame step and the full clear count on that call to
 * shorten the list. The pool is global, so the constructor signs this manager in as its owner and
 * the destructor tests that claim before clearing. A second part works out muzzle flashes, shot
 * timing and ammunition from the hero's gun id.
 */
#include "actors/WeaponManager.h"

#include <climits>
#include <cstdlib>

#include "actors/Bullet.h"
#include "actors/BulletPool.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/HudLayer.h"
#include "level/RunningStage.h"
#include "level/StageScene.h"
#include "shell/Tools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"

namespace {


// Muzzle flash frame of a gun id, by class; null for ids without a frame of their own.
const char* flashFrame(GunType gun) {
    if (Tools::isShouQiang(gun)) return "kaihuo2.png";
    if (Tools::isJujiQiang(gun)) {
        if (gun == 1005) return "kaihuo3.png";
        if (gun == 1007) return "kaihuo7.png";
        return "kaihuo3.png";
    }
    if (Tools::isBigSandanQiang(gun) || Tools::isSanDanQiang(gun)) return "kaihuo1.png";
    if (Tools::isJiaTeLing(gun)) return "kaihuo4.png";
    if (Tools::isHuojian(gun)) return gun == 1006 ? "kaihuo6.png" : "kaihuo5.png";
    if (Tools::isJiQiang(gun)) return gun == 1002 ? "kaihuo2.png" : "kaihuo8.png";
    return "kaihuo1.png";
}

}  // namespace

// Taking ownership of the pool here is what makes an older manager, destroyed later, leave it
// alone.
WeaponManager::WeaponManager() {
    m_pBullets = engine::Array::createRetained();
    createBulletPool()->setm_pOwner(this);
    m_bShotBurst = false;
    m_nBurstCount = 0;
    m_fTimeBulletInterval = kDefaultBulletInterval;
    m_fShotTimer = 0.f;
}

// Asks exists() before shared(), because shared() would make a new pool just to have it deleted.
WeaponManager::~WeaponManager() {
    engine::safeRelease(m_pBullets);
    engine::safeRelease(m_pBulletPool);
    // Only the pool this manager still uses: a next level's manager may have taken it over.
    if (BulletPool::exists() && BulletPool::shared()->getm_pOwner() == this) {
        BulletPool::shared()->clear();
        BulletPool::purgeData();
    }
}

void WeaponManager::setm_pBullets(engine::Array* v) { engine::assignRetained(m_pBullets, v); }

void WeaponManager::setm_pBulletPool(engine::Array* v) { engine::assignRetained(m_pBulletPool, v); }

BulletPool* WeaponManager::createBulletPool() { return BulletPool::shared(); }

Bullet* WeaponManager::getABulletFromBulletPool() {
    Bullet* bullet = BulletPool::shared()->getBullet();
    bullet->initData();
    return bullet;
}

Bullet* WeaponManager::createABullet(int kind, engine::Vec2 pos, float speed, float damage,
                                     float rotate, std::string name, int showHurtType,
                                     float sleeptime, std::function<void()> onHit) {
    HTMXTiledMap* map =
        RunningStage::map();
    // Tested before a bullet is taken, so a call without a map leaves the pool as it was.
    if (!map) return nullptr;
    Bullet* bullet = getABulletFromBulletPool();
    bullet->init(kind, pos, rotate, sleeptime, speed, damage, std::move(name), showHurtType,
                 std::move(onHit));
    map->addChild(bullet, kBulletZ);
    m_pBullets->addObject(bullet);
    return bullet;
}

void WeaponManager::update(float dt) {
    // Index walk re-reading the count: a removal shifts the next bullet into this slot, which
    // is then stepped without moving on, so every live bullet gets one step a frame.
    std::size_t i = 0;
    while (i < m_pBullets->count()) {
        auto* bullet = m_pBullets->at<Bullet>(i);
        bullet->update(dt);
        StageScene* stage = RunningStage::stage();
        // Without a stage a flagged bullet stays in the list and the index moves on, which keeps
        // the loop from spinning on the same slot.
        if (bullet->getm_bRemove() && stage) {
            stage->removeABullet(bullet);
            continue;
        }
        ++i;
    }
}

// Ends when the list is empty, so it depends on removeABullet taking the bullet out of m_pBullets.
// Without a stage nothing is removed.
void WeaponManager::rebirth() {
    StageScene* stage = RunningStage::stage();
    if (!stage) return;
    while (!m_pBullets->empty()) {
        stage->removeABullet(static_cast<Bullet*>(m_pBullets->lastObject()));
    }
}

// ------------------------------------------------------------------ gun model
// Dormant: no running path reaches it.

GunType WeaponManager::getCurGunType() const {
    Hero* hero = RunningStage::hero();
    return hero ? hero->getcurGunType() : Gun_Default;
}

void WeaponManager::bulletLogic(float dt) {
    m_fShotTimer += dt;
    m_CurTime = engine::Clock::now();
    StageScene* stage = RunningStage::stage();
    if (!stage) return;
    WeaponManager* self = stage->getm_pWeaponManager();
    // Two ways to be due: the summed frame time passes the interval, or no shot has been counted
    // yet and the wall clock has passed it. The clock side is in milliseconds, so 0.05 s is
    // compared as 50.
    bool byTimer = m_fShotTimer > m_fTimeBulletInterval;
    bool byClock = self && self->getm_nCurHasShootNum() == 0 &&
                   Tools::timersubMs(&m_LastShotTime, &m_CurTime) > m_fTimeBulletInterval * 1000.f;
    if (!byTimer && !byClock) return;
    m_fShotTimer = 0.f;
    Hero* hero = stage->getm_pHero();
    if (!hero) return;
    hero->changeAction(HeroState_Fire, hero->getDir_From_To_Point(hero->getm_fRadians()), false);
    createABullet(getCurGunType(), hero, stage->getm_pHTMXTiledMap());
    ++m_nCurHasShootNum;
    m_LastShotTime = m_CurTime;
}

void WeaponManager::createABullet(GunType gun, Hero* hero, HTMXTiledMap* map) {
    if (!hero || !map) return;
    hero->updateGunBoundingBox();
    engine::Rect melee = hero->getm_rBodyRedRect();
    engine::Vec2 muzzle(melee.getMinX(), melee.getMaxY());
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(flashFrame(gun));
    // Without its flash frame the shot ends here, before the factory calls below.
    if (!flash) return;
    flash->setAnchorPoint(engine::Vec2(0.0451977f, 0.5f));
    flash->setPosition(muzzle);
    // Source and destination factors of one add the flash's colour to what lies under it.
    flash->setBlendFunc({1, 1});
    // Above everything, lower muzzles in front; kept in range for muzzles below y 60.
    long long z = (long long)INT_MAX - (long long)(muzzle.y - 60.f);
    // The 64-bit sum is cut to the int range: a muzzle at y 100 gives INT_MAX - 40, one at y 20
    // would give INT_MAX + 40 and gets INT_MAX.
    map->addChild(flash, int(z > INT_MAX ? INT_MAX : (z < INT_MIN ? INT_MIN : z)));
    // Radians to degrees with the sign turned: half pi becomes about -90.
    flash->setRotation(-(hero->getm_fRadians() * 57.29578f));
    // Each draw picks one of three sizes: 0.3, 0.4 or 0.5 wide and 0.3, 0.33 or 0.36 high. The
    // isHuojian branch draws again and adds 0.1 to both.
    float sx = 0.3f + 0.1f * float(lrand48() % 3);
    float sy = 0.3f + 0.03f * float(lrand48() % 3);
    if (Tools::isHuojian(gun)) {
        sx = 0.3f + 0.1f * float(lrand48() % 3) + 0.1f;
        sy = 0.3f + 0.03f * float(lrand48() % 3) + 0.1f;
    }
    flash->setScale(0.3f);
    // Grows, holds and fades in 0.08 s altogether, then the last step takes the flash off the map.
    flash->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.04f, sx, sy), engine::DelayTime::create(0.01f),
        engine::FadeOut::create(0.03f),
        engine::CallFuncN::create(&WeaponManager::juJiDanDaoCallBack)));
    if (Tools::isShouQiang(gun)) createAShouQiangB();
    else if (Tools::isJujiQiang(gun)) createAJuJiQiangB();
    else if (Tools::isBigSandanQiang(gun)) createABigSanDanQiangB();
    else if (Tools::isSanDanQiang(gun)) createASanDanQiangB();
    else if (Tools::isJiaTeLing(gun)) createAJiaTeLingB();
    else if (Tools::isHuojian(gun)) createAHuoJianB();
    else if (Tools::isJiQiang(gun)) createAJiQiangB();
}

void WeaponManager::juJiDanDaoCallBack(engine::Node* flash) {
    if (flash) flash->removeFromParentAndCleanup(true);
}

// The tests run in order and the first match wins; a gun that none of these six accepts gets 1022.
int WeaponManager::getGunCLass(GunType gun) {
    if (Tools::isShouQiang(gun)) return 1018;
    if (Tools::isJujiQiang(gun)) return 1021;
    if (Tools::isSanDanQiang(gun)) return 1020;
    if (Tools::isJiaTeLing(gun)) return 999;
    if (Tools::isHuojian(gun)) return 1004;
    if (Tools::isJiQiang(gun)) return 1019;
    return 1022;
}

float WeaponManager::getAttributeOfCurGunByID(GunType gun, int index) const {
    return GameWorld::shared()->getGunAttributeCache(gun, index);
}

// The cache holds floats, so the count is cut toward zero: 0.5 reads as 0 and counts as empty.
int WeaponManager::getCurGunBulletNum() const {
    return int(getAttributeOfCurGunByID(getCurGunType(), GameWorld::kGunBulletCountEntry));
}

bool WeaponManager::isCurIdBulletIsNULL() const { return getCurGunBulletNum() <= 0; }

// Has no lower bound: at 0 the count becomes -1, which isCurIdBulletIsNULL still reads as empty.
void WeaponManager::reduceCurGunBulletNum() {
    const GunType gun = getCurGunType();
    GameWorld::shared()->setGunAttributeCache(gun, GameWorld::kGunBulletCountEntry,
                                              getAttributeOfCurGunByID(gun, GameWorld::kGunBulletCountEntry) - 1.f);
}

void WeaponManager::topUpCurGunBullet() {
    const GunType gun = getCurGunType();
    GameWorld::shared()->setGunAttributeCache(gun, GameWorld::kGunBulletCountEntry, getAttributeOfCurGunByID(gun, GameWorld::kGunMagazineEntry));
    if (HudLayer* hud = RunningStage::hud()) hud->updateGunCapacityValue(gun);
}

// Restarts the burst and the frame timer but keeps m_nCurHasShootNum, so the wall-clock path in
// bulletLogic stays shut once a shot has been counted.
void WeaponManager::changeCurGunShootAttribute() {
    m_bShotBurst = false;
    m_nBurstCount = 0;
    m_fShotTimer = 0.f;
}
