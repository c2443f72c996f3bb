/*
 * Drives a hero through fights in a small test level: rage, skeleton events, specials, the skill,
 * damage, revival, the trial swap and coins. Tests put the hero into a state with changeAction(),
 * feed it events by hand or step frames, then read the effects on enemies, the bullet list, the
 * HUD, the stage and the recorded audio calls. The level, its managers and the profile come from
 * HeroFixture. Many results depend on frame counts at 60 frames per second, so changed effect or
 * animation lengths also change the numbers here.
 */
#include <gtest/gtest.h>

#include "actors/Bullet.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "game/support/HeroFixture.h"
#include "level/HudLayer.h"
#include "level/MissionManager.h"
#include "level/Resurrection.h"
#include "level/StageScene.h"
#include "actors/WeaponManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/LayoutReader.h"
#include "profile/uiData.h"

using engine::Rect;
using engine::Vec2;

namespace {

class HeroCombatTest : public herotest::HeroFixture {
protected:
    // Returns null when the level can't start, so callers assert on the hero before using it. The
    // screen lock keeps the camera still, and tests about the lock itself have to clear it first.
    Hero* level(const char* key) {
        if (!startLevel(60)) return nullptr;
        map->setm_bScrennLocked(true);
        return addHero(key, Vec2(400, kGroundY));
    }
    // Calls the hero's listener directly, so a test needs no animation that reaches the event's
    // key frame.
    void event(Hero* hero, const std::string& name) {
        engine::skel::SkeletonEvent e;
        e.name = name;
        hero->SkeletonAniEventListener(0, e);
    }
    // Meant for a list known to hold a shot; check the count first, since the cast does no type
    // check.
    Bullet* lastShot() const { return static_cast<Bullet*>(weapons->getm_pBullets()->lastObject()); }
    // Finds the revive prompt by type among the scene's direct children. Null means that no prompt
    // is open, which tests use to see that it has closed.
    Resurrection* prompt() const {
        for (engine::Node* child : scene->getChildren())
            if (auto* r = dynamic_cast<Resurrection*>(child)) return r;
        return nullptr;
    }
};

// Counts the recorded calls whose operation and path both match exactly. The record keeps growing,
// so tests call clearCalls() before the part they measure.
int audioCalls(const char* op, const std::string& file) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getInstance()->calls())
        if (call.op == op && call.file == file) ++n;
    return n;
}

// ------------------------------------------------------------------ rage

TEST_F(HeroCombatTest, RageCountsHitsWithinTwoSecondsAndStartsTheSpecial) {
    ASSERT_TRUE(startLevel(60));
    // The row has to be in place before the hero is made, which level() leaves no room for. With 1
    // per hit and a maximum of 3, the third hit fills the rage.
    setHeroRow("qn_tanke", {{"base_hp", 1000}, {"base_damage", 20}, {"max_angry", 3}, {"angry_add", 1}});
    Hero* hero = addHero("qn_tanke", Vec2(400, kGroundY));
    ASSERT_NE(hero, nullptr);
    struct Step {
        double afterMs;
        int count;
        ActionState_Hero state;
    } steps[] = {
        {2500, 1, HeroState_Walk},     // the first hit, long after creation
        {500, 2, HeroState_Walk},
        {1999, 0, HeroState_Special},  // the third starts the special and resets
        {2000, 1, HeroState_Special},  // 2000 ms or more: starts again at 1
        {2500, 1, HeroState_Special},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.afterMs);
        // Each step is the gap since the previous hit, not since the first. The gaps of 500 and
        // 1999 ms add up to 2499 ms, yet all three hits count. No frames are stepped, so the
        // special can't end and the last two rows still see it.
        engine::Clock::advance(s.afterMs);
        hero->bulletHitEnemyCallback();
        EXPECT_EQ(hero->getm_nAngryNum(), s.count);
        EXPECT_EQ(hero->getm_eCurActionState(), s.state);
    }
}

TEST_F(HeroCombatTest, NormalShotsThatHitCountTowardTheRage) {
    Hero* hero = level("qn_pikache");
    ASSERT_NE(hero, nullptr);
    engine::Clock::advance(3000);
    hero->updateBodyTwoBoundingBox();
    Vec2 muzzle = hero->GetShootPoint();
    // The box starts 20 points ahead of the muzzle and spans 30 points below to 30 above it, so a
    // level shot meets it.
    Enemy* target = addEnemy(Rect(muzzle.x + 20, muzzle.y - 30, 40, 60));
    hero->changeAction(HeroState_Fire, Dir_Right, false);
    event(hero, "shoot");
    stepFrames(2);
    EXPECT_LT(target->getm_nHP(), 1000);
    EXPECT_EQ(hero->getm_nAngryNum(), 1);
}

TEST_F(HeroCombatTest, AShotAfterItsTargetLeftTheLevelDoesNotAimAtIt) {
    Hero* hero = level("qn_pikache");
    ASSERT_NE(hero, nullptr);
    hero->updateBodyTwoBoundingBox();
    Vec2 muzzle = hero->GetShootPoint();
    // The target sits 50 to 110 points above the muzzle, so a shot still aimed at it would be
    // tilted and a rotation of 0 tells the two cases apart.
    Enemy* target = addEnemy(Rect(muzzle.x + 100, muzzle.y + 50, 40, 60));
    hero->changeAction(HeroState_Fire, Dir_Right, false);
    hero->update(1.f / 60.f);
    ASSERT_EQ(hero->getm_pTargetEnemy(), target);
    // Removal takes two steps: the flag marks the enemy, and the manager's next update takes it
    // out and clears the hero's pointer to it. The hero isn't updated in between, so it can't drop
    // the target by choosing again.
    target->setm_bRemove(true);
    enemies->update(1.f / 60.f);  // killed and gone, before the hero's skeleton fires again
    EXPECT_EQ(hero->getm_pTargetEnemy(), nullptr);
    event(hero, "shoot");
    ASSERT_EQ(weapons->getm_pBullets()->count(), 1u);
    EXPECT_FLOAT_EQ(lastShot()->getm_fRotate(), 0.f);  // level, as without a target
}

// ------------------------------------------------------------------ events

TEST_F(HeroCombatTest, EventsFireByState) {
    Hero* hero = level("qn_pikache");
    ASSERT_NE(hero, nullptr);
    struct Case {
        ActionState_Hero state;
        bool fires;
    } cases[] = {{HeroState_WalkFire, true}, {HeroState_Fire, true},   {HeroState_BackFire, true},
                 {HeroState_StandFire, false}, {HeroState_Walk, false}, {HeroState_Stand, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        hero->changeAction(c.state, Dir_Right, true);
        // No frame is stepped, so shots pile up from case to case and the count is compared with
        // its value just before the event.
        std::size_t before = weapons->getm_pBullets()->count();
        event(hero, "shoot");
        EXPECT_EQ(weapons->getm_pBullets()->count(), before + (c.fires ? 1 : 0));
    }
}

TEST_F(HeroCombatTest, SoundCuesArePlayedOnlyAsBareNames) {
    Hero* hero = level("qn_pikache");
    ASSERT_NE(hero, nullptr);
    hero->changeAction(HeroState_Fire, Dir_Right, false);
    engine::AudioEngine::getInstance()->clearCalls();
    engine::LogCapture log;
    // A bare file name gets the "audio/" folder in front. A name with a path in it is logged and
    // not played, even when it ends in the same file.
    event(hero, "zhanche_gun.mp3");
    event(hero, "../../etc/x.mp3");
    event(hero, "sound/zhanche_gun.mp3");
    EXPECT_EQ(audioCalls("playEffect", "audio/zhanche_gun.mp3"), 1);
    // The total shows that the two refused names weren't played under some other path either.
    EXPECT_EQ(engine::AudioEngine::getInstance()->calls().size(), 1u);
    EXPECT_TRUE(log.contains("../../etc/x.mp3"));
    EXPECT_TRUE(log.contains("sound/zhanche_gun.mp3"));
    EXPECT_EQ(weapons->getm_pBullets()->count(), 0u);  // a sound cue does nothing else
    hero->onFrameEvent("wo.mp3");
    hero->onFrameEvent("not a sound");
    EXPECT_EQ(audioCalls("playEffect", "audio/wo.mp3"), 1);
}

TEST_F(HeroCombatTest, SpecialsOfTheVehicles) {
    Hero* hero = level("qn_tuituche");
    ASSERT_NE(hero, nullptr);
    // No frame has run since the hero was added, so the hit boxes have to be brought to its
    // position before they are read.
    hero->updateBodyTwoBoundingBox();
    Rect reach = hero->getm_rBodyRedRect();
    // One enemy starts 10 points inside the melee box and the other 50 points past its right edge,
    // so damage to the first alone shows that the box decides.
    Enemy* close = addEnemy(Rect(reach.getMinX() + 10, kGroundY, 40, 60));
    Enemy* far = addEnemy(Rect(reach.getMaxX() + 50, kGroundY, 40, 60));
    hero->changeAction(HeroState_Special, Dir_Right, true);
    event(hero, "attack");
    // A lower bound on the damage, with the product cut to a whole number. A base damage of 23
    // gives 62.1, so at least 62 HP must go and at most 938 may remain.
    EXPECT_LE(close->getm_nHP(), 1000 - int(2.7f * hero->getm_fBaseDamage()));
    EXPECT_EQ(far->getm_nHP(), 1000);
    EXPECT_EQ(weapons->getm_pBullets()->count(), 0u);
}

TEST_F(HeroCombatTest, ThePickupsSpecialPlaysNothingAndEndsWithTheNextCompletion) {
    Hero* hero = level("qn_pikache");
    ASSERT_NE(hero, nullptr);
    // Standing first puts "idle" on the track. The special leaves it running, so the end of that
    // loop is the completion that ends the special.
    hero->changeAction(HeroState_Stand, Dir_Right, false);
    hero->changeAction(HeroState_Special, Dir_Right, true);
    EXPECT_EQ(hero->getm_pSkeleton()->getCurrent(0)->getAnimationName(), "idle");
    // The special isn't a firing state for this vehicle, so the cue makes no shot.
    event(hero, "shoot");
    EXPECT_EQ(weapons->getm_pBullets()->count(), 0u);
    stepFrames(62);  // one loop of "idle"
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Stand);
}

TEST_F(HeroCombatTest, TheWaterTruckSpraysAStreamThatHitsWithItsMeleeBox) {
    Hero* hero = level("qn_penshuiche");
    ASSERT_NE(hero, nullptr);
    hero->updateBodyTwoBoundingBox();
    Rect reach = hero->getm_rBodyRedRect();
    // Covers the last 40 points of the melee box, within the stream's reach.
    Enemy* target = addEnemy(Rect(reach.getMaxX() - 40, kGroundY, 40, 60));
    hero->changeAction(HeroState_WalkFire, Dir_Right, false);
    engine::AudioEngine::getInstance()->clearCalls();
    event(hero, "attack");
    ASSERT_NE(hero->getm_pBulletNode(), nullptr);
    EXPECT_EQ(hero->getm_pBulletNode()->getParent(), hero);
    EXPECT_EQ(audioCalls("playEffect", "audio/zhanche_gun.mp3"), 1);
    EXPECT_LT(target->getm_nHP(), 1000);
    // The sound count stays at 1 since clearCalls(), which shows that the second cue didn't start
    // the stream again.
    event(hero, "attack");  // the stream is made once
    EXPECT_EQ(audioCalls("playEffect", "audio/zhanche_gun.mp3"), 1);
    EXPECT_EQ(weapons->getm_pBullets()->count(), 0u);
    // Leaving the attack states takes the stream down.
    hero->changeAction(HeroState_Stand, Dir_Right, false);
    EXPECT_EQ(hero->getm_pBulletNode(), nullptr);
}

// ------------------------------------------------------------------ the skill

TEST_F(HeroCombatTest, TheMechsSkillLocksTheScreenUntilItEnds) {
    Hero* hero = level("qn_jijia");
    ASSERT_NE(hero, nullptr);
    // level() has locked the screen, so the lock is cleared here; otherwise the check below would
    // pass without the skill doing anything.
    map->setm_bScrennLocked(false);
    hero->changeAction(HeroState_Skill, Dir_Right, true);
    EXPECT_TRUE(map->getm_bScrennLocked());
    EXPECT_EQ(hero->getm_pSkeleton()->getCurrent(0)->getAnimationName(), "skill");
    float hp = hero->getm_fHP();
    hero->do_Hurt(100, false);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), hp);  // no damage during the skill
    // A turn is ignored during the skill, so the skeleton keeps its scale of 1.
    hero->doChangeDir(Dir_Left);
    EXPECT_FLOAT_EQ(hero->getm_pSkeleton()->getScaleX(), 1.f);
    // Stands 200 points ahead of the hero, and the skill's attack still reaches it.
    Enemy* onScreen = addEnemy(Rect(600, kGroundY, 40, 60));
    event(hero, "attack");
    EXPECT_LT(onScreen->getm_nHP(), 1000);
    // 260 frames are about 4.33 s, just past the animation's end. No input is held, and the lock
    // has to be gone once the state has changed.
    stepFrames(260);  // 4.17 s
    EXPECT_NE(hero->getm_eCurActionState(), HeroState_Skill);
    EXPECT_FALSE(map->getm_bScrennLocked());
}

TEST_F(HeroCombatTest, ASpecialThatInterruptsTheSkillReleasesTheLock) {
    Hero* hero = level("qn_jijia");
    ASSERT_NE(hero, nullptr);
    map->setm_bScrennLocked(false);
    hero->changeAction(HeroState_Skill, Dir_Right, true);
    // Half a second in, the skill is still running and holds the lock.
    stepFrames(30);
    ASSERT_TRUE(map->getm_bScrennLocked());
    hero->changeAction(HeroState_Special, Dir_Right, true);
    EXPECT_FALSE(map->getm_bScrennLocked());
    EXPECT_EQ(hero->getm_pSkeleton()->getCurrent(0)->getAnimationName(), "special_attack");
    // Five seconds is longer than the whole skill, so a leftover effect of the interrupted one
    // would show up here as a lock.
    stepFrames(300);
    EXPECT_FALSE(map->getm_bScrennLocked());
}

// ------------------------------------------------------------------ damage, death, revival

TEST_F(HeroCombatTest, DamageByStateAndKnock) {
    Hero* hero = level("qn_pikache");
    ASSERT_NE(hero, nullptr);
    float max = hero->getm_fMaxHP();
    ASSERT_FLOAT_EQ(hero->getm_fHP(), max);
    hero->do_Hurt(100, false);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), max - 100);
    EXPECT_FLOAT_EQ(hero->getm_fChangeRedTime(), 0.1f);
    // The bar is refreshed in the same call as the damage, before a frame runs.
    EXPECT_FLOAT_EQ(hero->getm_pHP_green()->getScaleX(), (max - 100) / max);
    // The tint is applied by the update, not by the hit. After 8 frames, about 0.13 s, the 0.1 s
    // are over and the colour is white again.
    stepFrames(1);
    EXPECT_EQ(hero->getm_pSkeleton()->getColor(), engine::Color3B(255, 123, 123));
    stepFrames(7);
    EXPECT_EQ(hero->getm_pSkeleton()->getColor(), engine::Color3B(255, 255, 255));
    // The second argument asks for the knock, which puts the hero into the hurt state. The earlier
    // hit passed false and left the action alone.
    hero->do_Hurt(100, true);
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Hurt);
    // Paused, invincible or shielded: nothing.
    float hp = hero->getm_fHP();
    // The guards are tried one at a time, each switched off before the next, so a failure isn't
    // hidden by another guard that is still on.
    stage->setm_nGameState(StageScene::kStatePaused);
    hero->do_Hurt(100, false);
    stage->setm_nGameState(StageScene::kStateRunning);
    hero->setm_bInvincible(true);
    hero->do_Hurt(100, false);
    hero->setm_bInvincible(false);
    // The shield time starts at -1, so adding 2 leaves 1 s. No frame runs before the hit, so it
    // can't have expired.
    hero->addOneHeroState(Hero::kShieldState, 2.f);
    hero->do_Hurt(100, false);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), hp);
    // HP never goes above the maximum.
    hero->alter_m_nHP(1e6f);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), max);
}

TEST_F(HeroCombatTest, ALethalHitOpensTheRevivePromptEvenWhileHurt) {
    Hero* hero = level("qn_pikache");
    ASSERT_NE(hero, nullptr);
    // Death asks for an unforced change, which the hurt state refuses. The prompt, the failed
    // stage and the sound therefore must not depend on the action changing.
    hero->changeAction(HeroState_Hurt, Dir_Right, true);
    engine::AudioEngine::getInstance()->clearCalls();
    hero->do_Hurt(1e6f, false);
    // HP stops at 0 however large the hit is.
    EXPECT_FLOAT_EQ(hero->getm_fHP(), 0.f);
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Hurt);  // refused: the action stays
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateFailed);
    EXPECT_EQ(audioCalls("playEffect", "audio/qn_die_word.mp3"), 1);
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(prompt()->getm_eRoleType(), Role_QN);
    EXPECT_FLOAT_EQ(hero->getm_pHP_green()->getScaleX(), 0.f);
}

TEST_F(HeroCombatTest, TheFreeRevivalShowsTheRecordsHPOnTheBar) {
    Hero* hero = level("qn_pikache");
    ASSERT_NE(hero, nullptr);
    RoleData& record = uiData::getInstance()->m_RoleInfo[0];
    // The record is set to a quarter of its maximum, so a revival at full HP would be told apart
    // from one that uses the record.
    record.m_nHp = record.m_nMaxHp / 4;
    hero->do_Hurt(1e6f, false);
    ASSERT_NE(prompt(), nullptr);
    // Calls the button's handler directly in place of a touch. It closes the prompt and sets the
    // stage running again.
    prompt()->FreeRepairBtnEvent();
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), float(record.m_nHp));
    EXPECT_FLOAT_EQ(hero->getm_pHP_green()->getScaleX(), hero->getm_fHP() / hero->getm_fMaxHP());
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Stand);
    EXPECT_EQ(hero->getRebirthTimes(), 1);
    EXPECT_FALSE(uiData::getInstance()->m_bMenuTeach);
    // Invincible until the revival effect's last frame (2 s).
    EXPECT_TRUE(hero->getm_bInvincible());
    float hp = hero->getm_fHP();
    hero->do_Hurt(10, false);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), hp);
    // 125 frames are about 2.08 s, just past the end of the effect that clears the flag.
    stepFrames(125);
    EXPECT_FALSE(hero->getm_bInvincible());
    hero->do_Hurt(10, false);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), hp - 10);
}

TEST_F(HeroCombatTest, ThePaidRepairRevivesAtFullDurability) {
    Hero* hero = level("qn_pikache");
    ASSERT_NE(hero, nullptr);
    uiData* profile = uiData::getInstance();
    profile->m_RoleInfo[0].m_nHp = 10;
    // One coin short of the price. Going from 3500 to 500 below shows that the price is 3000.
    profile->m_nCoins = 2999;
    hero->do_Hurt(1e6f, false);
    ASSERT_NE(prompt(), nullptr);
    prompt()->RepairBtnEvent();  // refused: too few coins
    // The prompt has to stay open after a refusal, because the second attempt goes through it.
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateFailed);
    EXPECT_EQ(profile->m_RoleInfo[0].m_nHp, 10);
    profile->m_nCoins = 3500;
    prompt()->RepairBtnEvent();
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(profile->getCoins(), 500);
    // The paid repair fills the vehicle's record, not just the hero, so the durability stays in
    // the profile.
    EXPECT_EQ(profile->m_RoleInfo[0].m_nHp, profile->m_RoleInfo[0].m_nMaxHp);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), hero->getm_fMaxHP());
    EXPECT_FLOAT_EQ(hero->getm_pHP_green()->getScaleX(), 1.f);
}

TEST_F(HeroCombatTest, ALayoutlessRevivalDoesNotLeaveTheHeroInvincible) {
    Hero* hero = level("qn_pikache");
    ASSERT_NE(hero, nullptr);
    // The text can't be parsed as a layout. The cache has to be purged as well, or a copy read
    // earlier would hide the replaced file.
    sandbox->addResource("bullets/alive.csb", "not json");
    engine::LayoutReader::purgeCache();
    engine::LogCapture log;
    hero->rebirth();
    EXPECT_TRUE(log.contains("alive.csb"));
    // The invincibility normally ends with the effect's last frame. Without an effect nothing
    // would end it, so the flag has to be off at once.
    EXPECT_FALSE(hero->getm_bInvincible());
}

// ------------------------------------------------------------------ the trial swap and coins

TEST_F(HeroCombatTest, TheTrialSwapWhileTheWaterTruckSpraysLeavesNothingOfTheOldSkeleton) {
    Hero* hero = level("qn_penshuiche");
    ASSERT_NE(hero, nullptr);
    hero->changeAction(HeroState_WalkFire, Dir_Right, false);
    // The stream is running when the swap comes, so there is a node tied to the old skeleton that
    // has to go with it.
    event(hero, "attack");
    ASSERT_NE(hero->getm_pBulletNode(), nullptr);
    hero->do_Hurt(200, false);
    float hp = hero->getm_fHP();
    // Kept just to compare addresses; it must not be used after the swap.
    engine::skel::SkeletonNode* old = hero->getm_pSkeleton();
    // Input is switched off here so that finding it on at the end must come from the entry effect.
    hud->TouchEnable(false);

    hero->ChangeHeroSkeleton("qn_tuituche");
    EXPECT_EQ(hero->getm_pBulletNode(), nullptr);
    EXPECT_EQ(hero->getAimBone(), nullptr);  // the bulldozer has none; nothing points into the old one
    EXPECT_NE(hero->getm_pSkeleton(), old);
    EXPECT_EQ(hero->getm_sKey(), "qn_tuituche");
    EXPECT_TRUE(hero->getm_bIsTry());
    // The saved HP is a whole number with the fraction cut off: 812.6 would be saved as 812.
    EXPECT_FLOAT_EQ(hero->getSavedHP(), float(int(hp)));
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Stand);
    EXPECT_NE(hero->getChildByTag(Hero::kHPBarTag), nullptr);
    // Counts the skeleton children to show that the old one was removed and not merely replaced in
    // the hero's pointer.
    int skeletons = 0;
    for (engine::Node* child : hero->getChildren())
        if (dynamic_cast<engine::skel::SkeletonNode*>(child)) ++skeletons;
    EXPECT_EQ(skeletons, 1);
    stepFrames(70);  // the entry effect's last frame gives the HUD its input back
    EXPECT_TRUE(hud->isTouchEnable());
}

TEST_F(HeroCombatTest, TheMechTrialStartsItsMusic) {
    Hero* hero = level("qn_tanke");
    ASSERT_NE(hero, nullptr);
    hero->ChangeHeroSkeleton("qn_jijia");
    ASSERT_NE(hero->getAimBone(), nullptr);
    EXPECT_EQ(hero->getAimBone(), hero->getm_pSkeleton()->findBone("rbone"));
    engine::AudioEngine::getInstance()->clearCalls();
    // 58 frames stop just short of the 1 s effect and 4 more pass its end, so the two checks
    // bracket the moment when the music starts.
    stepFrames(58);
    EXPECT_EQ(audioCalls("playBackgroundMusic", "audio/try_jijia.mp3"), 0);
    stepFrames(4);  // the entry effect's last frame (1 s)
    EXPECT_EQ(audioCalls("playBackgroundMusic", "audio/try_jijia.mp3"), 1);
}

TEST_F(HeroCombatTest, CoinsAddToTheLevelAndOtherKindsChangeNothing) {
    Hero* hero = level("qn_pikache");
    ASSERT_NE(hero, nullptr);
    engine::AudioEngine::getInstance()->clearCalls();
    // The first argument is the kind and the second the amount. Kind 50 adds its 3 coins with a
    // sound; kind 52 adds nothing, so the total stays 3 and not 6.
    hero->hitProps(50, 3);
    hero->hitProps(52, 3);
    EXPECT_EQ(stage->getm_fLevelCoins(), 3);
    EXPECT_EQ(audioCalls("playEffect", "audio/coin.mp3"), 1);
}

}  // namespace
