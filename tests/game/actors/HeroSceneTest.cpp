#include <gtest/gtest.h>

#include "actors/Bullet.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "game/support/HeroFixture.h"
#include "level/HudLayer.h"
#include "level/StageScene.h"
#include "actors/WeaponManager.h"
#include "engine/scene/Scene.h"
#include "engine/base/Array.h"

using engine::Rect;
using engine::Vec2;

namespace {

class HeroSceneTest : public herotest::HeroFixture {};

// The level runs as the stage drives it: the HUD's stick and fire flags, the hero's walk-fire
// loop, its skeleton's shot events, the pooled shots and the stand-in target's hits.
TEST_F(HeroSceneTest, TheMechWalksAimsAtATargetFiresAndDamagesIt) {
    ASSERT_NE(startFixtureLevel("walk.tmx"), nullptr);
    Hero* hero = addHero("qn_jijia", Vec2(400, HTMXTiledMap::HERO_Y));
    ASSERT_NE(hero, nullptr);
    // A tall target ahead, its aim point above the muzzle.
    Enemy* target = addEnemy(Rect(820, HTMXTiledMap::HERO_Y, 60, 300), 100000);

    HudLayer::m_bIsHeld = true;
    HudLayer::m_bIsShooting = true;
    hud->setm_nMoveRight(1);
    hero->changeAction(HeroState_WalkFire, Dir_Right, false);
    int shotsSeen = 0;
    for (int frame = 0; frame < 60; ++frame) {
        stepFrames(1);
        shotsSeen = std::max(shotsSeen, int(weapons->getm_pBullets()->count()));
    }

    EXPECT_NEAR(hero->getPositionX(), 550.f, 1.f);  // one second at 150 points per second
    EXPECT_EQ(hero->getm_pTargetEnemy(), target);
    EXPECT_GT(hero->getm_fTargetRotation(), 5.f);   // the aim bone turns up toward it
    EXPECT_GT(hero->getm_fCurRotation(), 5.f);
    EXPECT_GT(shotsSeen, 0);
    EXPECT_LT(target->getm_nHP(), 100000);          // the shots reach it
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_WalkFire);

    // Letting go: the hero stands, the live shots finish on their own.
    HudLayer::m_bIsHeld = false;
    HudLayer::m_bIsShooting = false;
    hero->changeAction(HeroState_Stand, Dir_Right, false);
    float x = hero->getPositionX();
    stepFrames(90);
    EXPECT_FLOAT_EQ(hero->getPositionX(), x);
    EXPECT_EQ(weapons->getm_pBullets()->count(), 0u);
    EXPECT_FLOAT_EQ(hero->getm_fCurRotation(), hero->getm_fStartRotation());
}

}  // namespace

namespace {

// A frame animation's end takes the hero from fire back to walking the way the stick points
// now: the HUD's direction, not the one the shot faced.
TEST_F(HeroSceneTest, FireEndsInAWalkTheWayTheStickPointsNow) {
    ASSERT_NE(startFixtureLevel("walk.tmx"), nullptr);
    Hero* hero = addHero("qn_pikache", Vec2(400, HTMXTiledMap::HERO_Y));
    ASSERT_NE(hero, nullptr);
    hero->changeAction(HeroState_Fire, Dir_Right, true);
    HudLayer::m_bIsHeld = true;
    HudLayer::m_bIsShooting = false;
    hud->setm_eDir(Dir_Left);
    hero->animationDone(nullptr);
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Walk);
    EXPECT_EQ(hero->getm_eDirection(), Dir_Left);
    HudLayer::m_bIsHeld = false;
}

}  // namespace
