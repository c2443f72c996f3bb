// What each vehicle's traits make a hero of it do: one row a ground vehicle, what a player sees
// it do, and one test a trait that drives a hero of each row through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Bullet.h"
#include "actors/Hero.h"
#include "actors/VehicleTraits.h"
#include "actors/WeaponManager.h"
#include "enemies/Enemy.h"
#include "game/support/HeroFixture.h"
#include "game/support/HudProbe.h"
#include "level/HudLayer.h"
#include "level/StageScene.h"
#include "map/HTMXTiledMap.h"
#include "engine/base/Array.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/TrackEntry.h"

using engine::Rect;
using engine::Vec2;

namespace {

constexpr float kRadiansPerDegree = 3.14159265f / 180.f;

struct Vehicle {
    const char* key;
    int shot;                  // kind of the bullet a shooting frame fires; 0: none
    bool stream;               // a shooting frame raises the water stream
    bool shotAlongAim;         // the shot leaves along the aim bone's turn, not at the target
    const char* specialClip;   // the animation of the special ("idle": the standing one goes on)
    int specialShot;           // kind of the special's bullets; 0: none
    int specialShots;          // how many the special fires
    bool specialHits;          // the special hits an enemy in the melee box
    bool specialKnocksBack;    // ... and knocks it back
    bool ownSkill;             // the HUD's skill button starts the hero's own skill
    bool skillHoldsDirection;  // a direction change during the skill is ignored
    float reviveScale;         // scale of the revive effect
    const char* trialMusic;    // music once a trial swap to it ends; null: none
};

constexpr Vehicle kVehicles[] = {
    {"qn_pikache", 53, false, false, "idle", 0, 0, false, false, false, false, 1.f, nullptr},
    {"qn_tanke", 54, false, false, "special_attack", 57, 1, false, false, false, false, 1.f, nullptr},
    {"qn_tuituche", 55, false, false, "special_attack", 0, 0, true, true, false, false, 1.f, nullptr},
    {"qn_penshuiche", 0, true, false, "special_attack", 58, 4, false, false, false, false, 1.f, nullptr},
    {"qn_jijia", 56, false, true, "special_attack", 0, 0, true, false, true, true, 1.3f, "try_jijia.mp3"},
};

class VehicleTraitsTest : public herotest::HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        ASSERT_TRUE(startLevel(60));
        map->setm_bScrennLocked(true);  // a still camera: screen x is map x
        stage->setm_nGameState(StageScene::kStateRunning);
        hud->TouchEnable(true);
    }
    // A hero of the row standing at x 400; the last one goes first.
    Hero* drive(const Vehicle& v) {
        if (hero) map->removeChild(hero);
        weapons->rebirth();
        hero = addHero(v.key, Vec2(400, kGroundY));
        if (!hero) return nullptr;
        hero->changeAction(HeroState_Stand, Dir_Right, true);
        hero->updateBodyTwoBoundingBox();
        engine::AudioEngine::getInstance()->clearCalls();
        return hero;
    }
    void frame(const std::string& name) {
        engine::skel::SkeletonEvent e;
        e.name = name;
        hero->SkeletonAniEventListener(0, e);
    }
    int bulletsOfKind(int kind) const {
        int n = 0;
        for (engine::Ref* object : weapons->getm_pBullets()->data())
            if (static_cast<Bullet*>(object)->getm_nClass_Id() == kind) ++n;
        return n;
    }

    Hero* hero = nullptr;
};

}  // namespace

TEST_F(VehicleTraitsTest, AShootingFrameFiresTheVehiclesShotOrRaisesItsStream) {
    for (const Vehicle& v : kVehicles) {
        SCOPED_TRACE(v.key);
        ASSERT_NE(drive(v), nullptr);
        hero->changeAction(HeroState_Fire, Dir_Right, true);
        frame("shoot");
        EXPECT_EQ(weapons->getm_pBullets()->count(), v.shot ? 1u : 0u);
        if (v.shot) {
            EXPECT_EQ(bulletsOfKind(v.shot), 1);
        }
        EXPECT_EQ(hero->getm_pBulletNode() != nullptr, v.stream);
    }
}

TEST_F(VehicleTraitsTest, TheShotFollowsTheAimBoneOrTheTarget) {
    for (const Vehicle& v : kVehicles) {
        if (!v.shot) continue;
        SCOPED_TRACE(v.key);
        ASSERT_NE(drive(v), nullptr);
        const Vec2 muzzle = hero->GetShootPoint();
        Enemy* below = addEnemy(Rect(muzzle.x + 200, muzzle.y - 100, 40, 40));  // a target below flies level
        hero->setm_pTargetEnemy(below);
        hero->changeAction(HeroState_Fire, Dir_Right, true);
        hero->setm_fCurRotation(30.f);
        frame("shoot");
        auto* shot = static_cast<Bullet*>(weapons->getm_pBullets()->lastObject());
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(shot->getm_fRotate(), v.shotAlongAim ? 30.f * kRadiansPerDegree : 0.f, 1e-4f);
        hero->setm_pTargetEnemy(nullptr);
    }
}

TEST_F(VehicleTraitsTest, TheSpecialPlaysFiresAndStrikesAsTheVehicleDoes) {
    for (const Vehicle& v : kVehicles) {
        SCOPED_TRACE(v.key);
        ASSERT_NE(drive(v), nullptr);
        const Rect reach = hero->getm_rBodyRedRect();
        Enemy* close = addEnemy(Rect(reach.getMinX() + 10, kGroundY, 40, 60));
        hero->changeAction(HeroState_Special, Dir_Right, true);
        EXPECT_EQ(hero->getm_pSkeleton()->getCurrent(0)->getAnimationName(), v.specialClip);
        hero->getm_pSkeleton()->pause();  // its own events would strike again
        frame("shoot");
        EXPECT_EQ(close->getm_nHP() < 1000, v.specialHits);
        EXPECT_EQ(close->getm_eCurActionState() == EnemyState_HitBack, v.specialKnocksBack);
        stepFrames(40);  // the sprays leave 0.2 s apart
        EXPECT_EQ(bulletsOfKind(v.specialShot), v.specialShots);
        if (!v.specialShot) {
            EXPECT_EQ(weapons->getm_pBullets()->count(), 0u);
        }
        map->removeChild(close);
    }
}

TEST_F(VehicleTraitsTest, TheSkillButtonStartsTheVehiclesOwnSkillOrTheStrikes) {
    for (const Vehicle& v : kVehicles) {
        SCOPED_TRACE(v.key);
        ASSERT_NE(drive(v), nullptr);
        hud->getQNSkillTimer()->setPercentage(0.f);
        hud->OnQNSkillPressed(nullptr, engine::Widget::TouchEventType::ENDED);
        EXPECT_EQ(hero->getm_eCurActionState() == HeroState_Skill, v.ownSkill);
        EXPECT_EQ(hudprobe::played("qn_skill_word.mp3"), v.ownSkill ? 0 : 1) << "the strikes' voice";
        hud->stopAllActions();  // the strikes to come
        hero->changeAction(HeroState_Stand, Dir_Right, true);
    }
}

TEST_F(VehicleTraitsTest, ADirectionChangeDuringTheSkillIsHeldOrTaken) {
    for (const Vehicle& v : kVehicles) {
        SCOPED_TRACE(v.key);
        ASSERT_NE(drive(v), nullptr);
        hero->changeAction(HeroState_Skill, Dir_Right, true);
        hero->doChangeDir(Dir_Left);
        EXPECT_EQ(hero->getm_pSkeleton()->getScaleX() == 1.f, v.skillHoldsDirection);
        hero->changeAction(HeroState_Stand, Dir_Right, true);
    }
}

TEST_F(VehicleTraitsTest, TheReviveEffectTakesTheVehiclesScale) {
    for (const Vehicle& v : kVehicles) {
        SCOPED_TRACE(v.key);
        ASSERT_NE(drive(v), nullptr);
        const std::vector<engine::Node*> before = hero->getChildren();
        hero->rebirth();
        std::vector<engine::Node*> added;
        for (engine::Node* child : hero->getChildren())
            if (std::find(before.begin(), before.end(), child) == before.end()) added.push_back(child);
        ASSERT_EQ(added.size(), 1u) << "the effect";
        EXPECT_FLOAT_EQ(added[0]->getScale(), v.reviveScale);
        stage->setm_nGameState(StageScene::kStateRunning);
    }
}

TEST_F(VehicleTraitsTest, ATrialSwapEndsInTheVehiclesMusic) {
    for (const Vehicle& v : kVehicles) {
        SCOPED_TRACE(v.key);
        ASSERT_NE(drive(kVehicles[0]), nullptr);
        hero->ChangeHeroSkeleton(v.key);
        stepFrames(62);  // the entry effect's last frame (1 s)
        int music = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->calls())
            if (call.op == "playBackgroundMusic") ++music;
        EXPECT_EQ(music, v.trialMusic ? 1 : 0);
        if (v.trialMusic) {
            EXPECT_EQ(hudprobe::played(v.trialMusic, "playBackgroundMusic"), 1);
        }
    }
}

// The aircraft and a key of no vehicle have none of the hero's traits.
TEST(VehicleTraits, TheAircraftAndAnUnknownKeyHaveNoneOfTheHerosTraits) {
    for (const char* key : {"vb_feiji", "vb_zhandouji", "vb_zhenchaji", "vb_xinji", "vb_weilai", "qn_unknown", ""}) {
        SCOPED_TRACE(key);
        const VehicleTraits& t = VehicleTraits::getTraitsByKey(key);
        EXPECT_EQ(t.normalShotKind, 0);
        EXPECT_FALSE(t.stream || t.shotAlongAim || t.ownSkill || t.skillHoldsDirection || t.bossTrial);
        EXPECT_EQ(t.aimBone, VehicleTraits::kAimNone);
        EXPECT_EQ(t.special, VehicleTraits::kSpecialNone);
        EXPECT_EQ(t.trialMusic, nullptr);
    }
}
