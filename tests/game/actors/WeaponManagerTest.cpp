#include <gtest/gtest.h>

#include <set>

#include "actors/Bullet.h"
#include "actors/BulletPool.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "game/support/HeroFixture.h"
#include "level/HudLayer.h"
#include "level/StageScene.h"
#include "actors/WeaponManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/ui/TextAtlas.h"

using engine::Vec2;

namespace {

class WeaponManagerTest : public herotest::HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        ASSERT_NE(startLevel(60), nullptr);
        map->setm_bScrennLocked(true);
    }

    // A shot that stays where it is (speed 0) in the middle of the screen.
    Bullet* still() { return weapons->createABullet(53, Vec2(400, 300), 0, 1, 0, "qn_pikache", 105, 0, nullptr); }
    std::size_t live() const { return weapons->getm_pBullets()->count(); }
    int bulletsOnMap() const {
        int n = 0;
        for (engine::Node* child : map->getChildren())
            if (dynamic_cast<Bullet*>(child)) ++n;
        return n;
    }
};

TEST_F(WeaponManagerTest, FiringTakesAPooledBulletOntoTheMapAndTheLiveList) {
    EXPECT_EQ(BulletPool::shared()->size(), 80);
    Bullet* b = still();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getParent(), map);
    EXPECT_EQ(b->getLocalZOrder(), 320);
    EXPECT_EQ(live(), 1u);
    EXPECT_TRUE(BulletPool::shared()->getArray()->containsObject(b));
}

TEST_F(WeaponManagerTest, TwoFlaggedNeighboursLeaveTogetherAndTheNextIsStillStepped) {
    Bullet* a = still();
    Bullet* b = still();
    Bullet* c = weapons->createABullet(53, Vec2(400, 300), 60, 1, 0, "qn_pikache", 105, 0, nullptr);
    Bullet* d = still();
    a->setm_bRemove(true);
    b->setm_bRemove(true);
    weapons->update(1.f / 60);
    ASSERT_EQ(live(), 2u);
    EXPECT_EQ(weapons->getm_pBullets()->at<Bullet>(0), c);
    EXPECT_EQ(weapons->getm_pBullets()->at<Bullet>(1), d);
    EXPECT_FLOAT_EQ(c->getPositionX(), 401.f);  // stepped in the same pass
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(a->getChildrenCount(), 0u);  // destroyed before going back to the pool
}

TEST_F(WeaponManagerTest, TheEightyFirstLiveBulletGrowsThePoolTo160) {
    std::set<Bullet*> seen;
    for (int i = 0; i < 81; ++i) {
        Bullet* b = still();
        EXPECT_TRUE(seen.insert(b).second) << "bullet " << i << " handed out twice";
    }
    EXPECT_EQ(BulletPool::shared()->size(), 160);
    EXPECT_EQ(live(), 81u);
    // A removed bullet comes back and is handed out again before any other.
    Bullet* first = weapons->getm_pBullets()->at<Bullet>(0);
    first->setm_bRemove(true);
    weapons->update(1.f / 60);
    EXPECT_EQ(live(), 80u);
    EXPECT_EQ(still(), first);
}

TEST_F(WeaponManagerTest, EachLevelStartsWithAFreshPool) {
    for (int i = 0; i < 81; ++i) still();
    ASSERT_EQ(BulletPool::shared()->size(), 160);
    ASSERT_EQ(bulletsOnMap(), 81);
    // The level ends: its weapon manager takes every bullet off the map and ends the pool.
    stage->setm_pWeaponManager(nullptr);
    weapons = nullptr;
    EXPECT_FALSE(BulletPool::exists());
    EXPECT_EQ(bulletsOnMap(), 0);
    // The next level's manager builds 80 new ones.
    stage->setm_pWeaponManager(engine::OwnedRef<WeaponManager>(new WeaponManager()));
    weapons = stage->getm_pWeaponManager();
    EXPECT_EQ(BulletPool::shared()->size(), 80);
    EXPECT_EQ(live(), 0u);
}

TEST_F(WeaponManagerTest, RebirthRemovesEveryLiveBullet) {
    for (int i = 0; i < 5; ++i) still();
    weapons->rebirth();
    EXPECT_EQ(live(), 0u);
    EXPECT_EQ(bulletsOnMap(), 0);
}

TEST_F(WeaponManagerTest, ReturningANullOrPlacedBulletIsRefusedWithTheAssertion) {
    engine::LogCapture log;
    BulletPool::shared()->freeBullet(nullptr);
    EXPECT_TRUE(log.contains("bullet is null!"));
    EXPECT_TRUE(log.contains("Classes/WeaponManager function:freeBullet line:931"));
    log.clear();
    Bullet* b = still();
    BulletPool::shared()->freeBullet(b);
    EXPECT_TRUE(log.contains("bullet cannot have parent!"));
    EXPECT_TRUE(log.contains("Classes/WeaponManager function:freeBullet line:932"));
    // It stays in use: the next shot is another bullet.
    EXPECT_NE(still(), b);
}

TEST_F(WeaponManagerTest, AMuzzleFlashGoesAfterItsFadeAndMakesNoShotOfItsOwn) {
    Hero* hero = addHero("qn_pikache", Vec2(300, 100));
    ASSERT_NE(hero, nullptr);
    auto flashes = [this, hero] {
        int n = 0;
        for (engine::Node* child : map->getChildren())
            if (dynamic_cast<engine::Sprite*>(child) && !dynamic_cast<Bullet*>(child) && child != hero) ++n;
        return n;
    };
    const int before = flashes();
    // A pistol, a sniper, a shotgun, the gatling, a rocket, a machine gun and an id of no class.
    for (int gun : {1008, 1005, 1001, 999, 1004, 1000, 3}) {
        SCOPED_TRACE(gun);
        weapons->createABullet(GunType(gun), hero, map);
        EXPECT_EQ(flashes(), before + 1);
        EXPECT_EQ(live(), 0u) << "the factories make no shot";
        stepFrames(6);  // 0.04 s growing, 0.01 s held, 0.03 s fading, then its end call-back
        EXPECT_EQ(flashes(), before);
    }
    engine::Sprite* flash = engine::Sprite::create();
    map->addChild(flash);
    WeaponManager::juJiDanDaoCallBack(flash);
    EXPECT_EQ(flash->getParent(), nullptr);
}

TEST_F(WeaponManagerTest, GunClassesOfTheDormantModel) {
    struct Case {
        int gun;
        int cls;
    } cases[] = {{1008, 1018}, {1005, 1021}, {1001, 1020}, {999, 999}, {1004, 1004}, {1000, 1019}, {3, 1022}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        EXPECT_EQ(WeaponManager::getGunCLass(GunType(c.gun)), c.cls);
    }
}

// The ammunition of the current gun lives in entry 12 of its attribute cache: a shot takes one,
// a top-up refills the magazine ("bulletnum", entry 3) and shows both counters on the HUD.
TEST_F(WeaponManagerTest, TheDormantAmmunitionCountsDownAndTopsUpOnTheHud) {
    Hero* hero = addHero("qn_pikache", Vec2(300, 100));
    ASSERT_NE(hero, nullptr);
    hero->setcurGunType(Gun_ak47);
    GameWorld* world = GameWorld::shared();
    world->setGunAttributeCache(Gun_ak47, GameWorld::kGunMagazineEntry, 30.f);
    world->setGunAttributeCache(Gun_ak47, GameWorld::kGunBulletCountEntry, 2.f);
    world->setGunAttributeCache(Gun_ak47, 13, 90.f);

    weapons->reduceCurGunBulletNum();
    EXPECT_EQ(weapons->getCurGunBulletNum(), 1);
    EXPECT_FALSE(weapons->isCurIdBulletIsNULL());
    weapons->reduceCurGunBulletNum();
    EXPECT_TRUE(weapons->isCurIdBulletIsNULL());

    weapons->topUpCurGunBullet();  // no counters on the HUD yet: only the count changes
    EXPECT_EQ(weapons->getCurGunBulletNum(), 30);

    engine::TextAtlas* left = engine::TextAtlas::create();
    engine::TextAtlas* total = engine::TextAtlas::create();
    hud->addChild(left);
    hud->addChild(total);
    hud->setm_pNBCurBulletResidue(left);
    hud->setm_pNBCurBulletAll(total);
    weapons->reduceCurGunBulletNum();
    EXPECT_EQ(left->getString(), "") << "a shot alone does not redraw the counters";
    weapons->topUpCurGunBullet();
    EXPECT_EQ(left->getString(), "30");
    EXPECT_EQ(total->getString(), "90");
    EXPECT_FLOAT_EQ(world->getGunAttributeCache(Gun_mp5, GameWorld::kGunBulletCountEntry), 0.f)
        << "other guns keep their counts";
}

}  // namespace
