#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/GameWorld.h"
#include "game/actors/GameWorldTestAccess.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "game/support/HeroFixture.h"
#include "level/HudLayer.h"
#include "actors/Prop.h"
#include "actors/PropManager.h"
#include "level/StageScene.h"
#include "engine/audio/AudioEngine.h"
#include "actors/DropGood.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "extension/animation/KestAnimationCache.h"
#include "extension/animation/KestSprite.h"
#include "extension/animation/KestSpriteNode.h"
#include "support/FileSandbox.h"
#include "support/TestPaths.h"

using engine::Vec2;

namespace {

// A level with a hero standing far to the right and a pick-up manager on the stage.
class PropTest : public herotest::HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        ASSERT_NE(startLevel(80), nullptr);
        map->setm_bScrennLocked(true);
        hero = addHero("qn_pikache", Vec2(2000, kGroundY));
        ASSERT_NE(hero, nullptr);
        stage->setm_pPropManager(std::make_unique<PropManager>());
        props = stage->getm_pPropManager();
        // The pick-ups' frame animations and the C4 picture.
        for (const char* folder : {"anim", "gamedrop"}) {
            const std::filesystem::path from = testsupport::resourcePath(folder);
            for (const auto& entry : std::filesystem::directory_iterator(from))
                sandbox->addResource(std::string(folder) + "/" + entry.path().filename().string(),
                                     testsupport::FileSandbox::readFile(entry.path().string()));
        }
    }
    void TearDown() override {
        KestAnimationCache::purgeAll();  // the drop box's file stays parsed otherwise
        HeroFixture::TearDown();
    }

    // A pick-up of `kind` given its kind's look and motion, on the map but outside the
    // manager, so that only the test steps it.
    Prop* lookOf(int kind, Vec2 pos, Vec2 endPos, int value = 0) {
        Prop* prop = Prop::create(kind, pos, endPos, value);
        map->addChild(prop, Prop::kCoinZ);
        EXPECT_TRUE(prop->initProp_byKind());
        return prop;
    }
    void runUntilOnTheGround(Prop* prop) {
        for (int i = 0; i < 60 && prop->getm_eCurActionState() == PropState_Arrive; ++i) stepFrames(1);
        ASSERT_EQ(prop->getm_eCurActionState(), PropState_Ground);
    }

    // A coin dropped by an enemy at x (hopping from 40 points above the ground line).
    Prop* dropCoin(float x, int value = 7) {
        return props->createCoins(Vec2(x, kGroundY + 40), Vec2(x, HTMXTiledMap::HERO_Y), value);
    }

    // The stage's running step drives the pick-ups through the manager.
    void stepUntilLanded(Prop* coin) {
        for (int i = 0; i < 120 && coin->getm_eCurActionState() == PropState_Arrive; ++i) stepFrames(1);
        ASSERT_EQ(coin->getm_eCurActionState(), PropState_Ground);
    }

    std::size_t liveCount() const { return props->getm_pProps()->count(); }

    static bool effectPlayed(const std::string& file) {
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls())
            if (call.op == "playEffect" && call.file == file) return true;
        return false;
    }

    Hero* hero = nullptr;          // weak: the stage holds it
    PropManager* props = nullptr;  // weak: the stage owns it
};

}  // namespace

TEST_F(PropTest, ACoinHopsFallsToTheGroundLineAndWaits) {
    Prop* coin = dropCoin(600);
    EXPECT_EQ(coin->getParent(), map);
    EXPECT_EQ(coin->getLocalZOrder(), Prop::kCoinZ);
    EXPECT_EQ(coin->getm_nClass_Id(), Prop::kKindCoins);
    EXPECT_EQ(coin->getm_nLifeLength(), 300);
    // The spinning coin layout loops.
    ASSERT_EQ(coin->getChildrenCount(), 1u);
    stepFrames(18);  // 0.3 s: the top of the hop
    EXPECT_NEAR(coin->getPositionY(), kGroundY + 70, 0.5f);
    EXPECT_EQ(coin->getm_eCurActionState(), PropState_Arrive);
    stepUntilLanded(coin);
    EXPECT_FLOAT_EQ(coin->getPositionY(), HTMXTiledMap::HERO_Y);
    EXPECT_FLOAT_EQ(coin->getPositionX(), 600.f);
}

TEST_F(PropTest, TheHeroDrawsACoinInFromBelowNinetyPoints) {
    struct Case {
        const char* name;
        float distance;
        bool drawn;
    };
    const Case cases[] = {{"at 90", 90.f, false}, {"at 89.9", 89.9f, true}, {"on it", 0.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prop* coin = dropCoin(600);
        stepUntilLanded(coin);
        hero->setPosition(Vec2(600 + c.distance, HTMXTiledMap::HERO_Y));
        coin->update(1.f / 60);
        EXPECT_EQ(coin->getm_eCurActionState(), c.drawn ? PropState_ToHero : PropState_Ground);
        hero->setPosition(Vec2(2000, kGroundY));
        coin->setm_bRemove(true);
        stepFrames(1);
    }
}

TEST_F(PropTest, ACoinStillHoppingOrFallingCannotBeCollected) {
    Prop* coin = dropCoin(600);
    hero->setPosition(Vec2(600, kGroundY));
    for (int i = 0; i < 60; ++i) {
        hero->setPosition(coin->getPosition());
        stepFrames(1);
        if (coin->getm_eCurActionState() != PropState_Arrive) break;
        EXPECT_EQ(stage->getm_fLevelCoins(), 0);
    }
    // Landed on the hero: collected on its first step on the ground.
    ASSERT_EQ(coin->getm_eCurActionState(), PropState_Ground);
    stepFrames(1);
    EXPECT_EQ(coin->getm_eCurActionState(), PropState_ToHero);
}

TEST_F(PropTest, CollectingPaysTheLevelsCoinsThroughTheHero) {
    Prop* coin = dropCoin(600, 7);
    stepUntilLanded(coin);
    hero->setPosition(Vec2(650, HTMXTiledMap::HERO_Y));
    engine::AudioEngine::getInstance()->clearCalls();
    stepFrames(1);
    EXPECT_EQ(coin->getm_eCurActionState(), PropState_ToHero);
    EXPECT_EQ(stage->getm_fLevelCoins(), 0);
    stepFrames(7);  // 0.1 s of flight
    EXPECT_EQ(stage->getm_fLevelCoins(), 7);
    EXPECT_TRUE(effectPlayed("audio/coin.mp3"));
    // Flagged at the end of its flight, taken away by the next pass.
    stepFrames(1);
    EXPECT_EQ(liveCount(), 0u);
}

TEST_F(PropTest, AnUntouchedCoinExpiresAfterItsUpdatesOnTheGround) {
    Prop* coin = dropCoin(600);
    stepUntilLanded(coin);
    // 300 updates bring its life from 300 to 0; the 301st flags it, and that pass takes it.
    stepFrames(300);
    EXPECT_EQ(coin->getm_nLifeLength(), 0);
    EXPECT_EQ(liveCount(), 1u);
    stepFrames(1);
    EXPECT_EQ(liveCount(), 0u);
    EXPECT_EQ(stage->getm_fLevelCoins(), 0);
}

TEST_F(PropTest, FinishedCoinsLeaveOneAFrameAndTheRemovalSkipsTheRestOfThePass) {
    Prop* first = dropCoin(600);
    Prop* second = dropCoin(700);
    Prop* third = dropCoin(800);
    stepUntilLanded(third);
    engine::RefPtr<Prop> keepFirst(first), keepSecond(second);
    first->setm_bRemove(true);
    second->setm_bRemove(true);
    const int thirdLife = third->getm_nLifeLength();
    stepFrames(1);
    // The first leaves; the pass ends there, so the others get no update this frame.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), map);
    EXPECT_EQ(third->getm_nLifeLength(), thirdLife);
    stepFrames(1);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(third->getm_nLifeLength(), thirdLife);
    stepFrames(1);
    EXPECT_EQ(third->getm_nLifeLength(), thirdLife - 1);
    EXPECT_EQ(liveCount(), 1u);

    // Once the last has left, the passes over the empty list leave the map as it is.
    engine::RefPtr<Prop> keepThird(third);
    third->setm_bRemove(true);
    stepFrames(1);
    EXPECT_EQ(liveCount(), 0u);
    const std::size_t mapChildren = map->getChildrenCount();
    stepFrames(3);
    EXPECT_EQ(liveCount(), 0u);
    EXPECT_EQ(map->getChildrenCount(), mapChildren);
    EXPECT_EQ(stage->getm_fLevelCoins(), 0);
}

TEST_F(PropTest, FactoriesMakeInertPickUpsInDepthOrder) {
    Prop* c4 = props->CreateC4(Vec2(300, 100), Vec2(300, 112));
    EXPECT_EQ(c4->getm_nClass_Id(), 62);
    EXPECT_EQ(c4->getLocalZOrder(), PropManager::depthOrder(100));
    EXPECT_EQ(props->createFullScreenBomb2(Vec2(300, 100), Vec2())->getLocalZOrder(), INT_MAX);
    EXPECT_EQ(props->createGunGift(Vec2(300, 140), 2)->getm_nClass_Id(), 57);
    EXPECT_EQ(props->createGunGift(Vec2(300, 140), 9)->getm_nClass_Id(), 0);
    // Only coins get a look and a motion.
    EXPECT_EQ(c4->getChildrenCount(), 0u);
    stepFrames(30);
    EXPECT_EQ(c4->getPosition(), Vec2(300, 100));
    EXPECT_EQ(liveCount(), 4u);
}

TEST_F(PropTest, DepthOrderIsTwoToTheThirtyOneMinusYInSinglePrecision) {
    struct Case {
        float y;
        int z;
    };
    const Case cases[] = {{0.f, INT_MAX},       {50.f, INT_MAX},           {100.f, 2147483520},
                          {128.f, 2147483520}, {300.f, 2147483392},       {-500.f, INT_MAX},
                          {1e12f, INT_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(PropManager::depthOrder(c.y), c.z);
    }
}

TEST_F(PropTest, TakingAGunGiftLeavesTheLevelRunningWhateverTheGun) {
    GameWorldTestAccess::buy(static_cast<GunType>(1002));
    for (int gift : {1, 2}) {
        SCOPED_TRACE(gift);
        Prop* prop = props->createGunGift(Vec2(2050, kGroundY), gift);
        prop->aiProp_gunGift();
        EXPECT_TRUE(prop->getm_bRemove());
        const float time = stage->getm_fGameTime();
        stepFrames(1);
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
        EXPECT_GT(stage->getm_fGameTime(), time);
    }
    // Only the owned gun (gift 2) shows the notice, which fades away after 3 s.
    int notices = 0;
    for (engine::Node* child : hud->getChildren()) notices += child->getLocalZOrder() == 100;
    EXPECT_EQ(notices, 1);
    stepFrames(190);
    notices = 0;
    for (engine::Node* child : hud->getChildren()) notices += child->getLocalZOrder() == 100;
    EXPECT_EQ(notices, 0);
}

TEST_F(PropTest, ReuseSkipsAFinishedDropBoxThatStillHasAParent) {
    auto* good = new DropGood();
    good->autorelease();
    good->init(DropGoods_DropCoins, 100, 25);
    Prop* spare = Prop::create(3, Vec2(100, 100), Vec2(), 0);
    spare->setm_bRemove(true);
    map->addChild(spare);
    props->getm_pDropGoods()->addObject(spare);
    engine::LogCapture log;
    Prop* box = props->createDropPointGoods(good, Vec2(500, 120), Vec2(500, 112), 4);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box, spare);
    EXPECT_TRUE(log.contains("still has a parent"));
    EXPECT_EQ(box->getm_nClass_Id(), 6);
    EXPECT_EQ(box->getm_nValue(), 25);
    // Once off the map it is readied again: its last argument becomes its delay.
    spare->removeFromParent();
    Prop* reused = props->createDropPointGoods(good, Vec2(600, 120), Vec2(600, 112), 4);
    EXPECT_EQ(reused, spare);
    EXPECT_FALSE(reused->getm_bRemove());
    EXPECT_EQ(reused->getm_nDelayCount(), 4);
    EXPECT_EQ(reused->getParent(), map);
    // It carries a new, hidden holder of its bonus (coins).
    ASSERT_NE(reused->getm_pSprite(), nullptr);
    EXPECT_EQ(reused->getm_pSprite()->getParent(), reused);
    EXPECT_FALSE(reused->getm_pSprite()->isVisible());
    auto* icon = static_cast<engine::Sprite*>(reused->getm_pSprite()->getChildByTag(100));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getSpriteFrameName(), "jiajbi.png");
}

// ------------------------------------------------------------------ the kinds' own looks
//
// init gives a look only to coins; the kinds' own initialisation (initProp_byKind) builds the
// others, and their steps are driven by hand where update does not reach them.

TEST_F(PropTest, DroppedItemsShowTheirLookAndLandByTheirMotion) {
    struct Case {
        int kind;
        const char* look;  // frame, file or layout root
        Vec2 landing;      // from (300, 200) with the end point (340, 112)
    } cases[] = {
        {53, "jiatl.png", {340, 112}},          // arc to the end point
        {54, "rpg.png", {340, 112}},
        {62, "gamedrop/drop_62.png", {300, 220}},  // a hop of 20
        {63, "tianshi", {300, 220}},
        {67, "jiaxue", {300, 220}},
        {73, "yangben", {300, 220}},
        {68, "akq", {340, 102}},  // arc to 10 below the end point
        {72, "hjtq", {340, 102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::LogCapture log;
        Prop* prop = lookOf(c.kind, Vec2(300, 200), Vec2(340, 112));
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        EXPECT_EQ(prop->getm_nLifeLength(), Prop::kPickUpLifeUpdates);
        if (engine::Sprite* picture = prop->getm_pSprite()) {
            EXPECT_EQ(picture->getParent(), prop);
            const std::string shown = c.kind == 62 ? picture->getTextureFile() : picture->getSpriteFrameName();
            EXPECT_EQ(shown, c.look);
        } else {
            engine::Node* layout = prop->getChildByName(c.look);
            ASSERT_NE(layout, nullptr);
            EXPECT_EQ(layout->getAnchorPoint(), Vec2(0.5f, 0.5f));
            stepFrames(20);  // half a pulse of "animation1"
            EXPECT_GT(layout->getChildByName("look")->getScaleX(), 1.1f);
        }
        runUntilOnTheGround(prop);
        EXPECT_NEAR(prop->getPositionX(), c.landing.x, 1e-3f);
        EXPECT_NEAR(prop->getPositionY(), c.landing.y, 1e-3f);
        prop->removeFromParent();
    }
    // A kind without a look of its own stays bare.
    Prop* bare = Prop::create(45, Vec2(300, 200), Vec2(), 0);
    EXPECT_FALSE(bare->initProp_byKind());
    EXPECT_EQ(bare->getChildrenCount(), 0u);
}

TEST_F(PropTest, AGunGiftBobsItsWeaponOverAGlowAndASparkle) {
    Prop* gift = lookOf(61, Vec2(300, 200), Vec2());
    EXPECT_EQ(gift->getm_eCurActionState(), PropState_Ground);
    engine::Sprite* holder = gift->getm_pSprite();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getLocalZOrder(), 3);
    auto* weapon = static_cast<engine::Sprite*>(holder->getChildByTag(100));
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->getSpriteFrameName(), "swuqi_06.png");
    EXPECT_EQ(weapon->getPosition(), Vec2(0, 10));
    EXPECT_EQ(weapon->getLocalZOrder(), 1);
    engine::Sprite* glow = nullptr;
    engine::ParticleSystem* sparkle = nullptr;
    for (engine::Node* child : holder->getChildren()) {
        if (child == weapon) continue;
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) sparkle = p;
        else glow = dynamic_cast<engine::Sprite*>(child);
    }
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getPositionType(), engine::ParticleSystem::PositionType::Relative);
    EXPECT_EQ(sparkle->getLocalZOrder(), 3);
    EXPECT_EQ(glow->getSpriteFrameName(), "fz01.png");
    stepFrames(61);  // 1 s up to 65, the glow round its eight frames and on
    EXPECT_NEAR(weapon->getPositionY(), 65.f, 0.5f);
    EXPECT_EQ(glow->getSpriteFrameName(), "fz03.png");
    stepFrames(60);  // and back down to 40
    EXPECT_NEAR(weapon->getPositionY(), 40.f, 0.5f);
}

TEST_F(PropTest, ADropBoxWaitsItsDelayBurstsOpenAndHandsOutItsBonus) {
    Prop* box = lookOf(3, Vec2(600, kGroundY), Vec2(600, kGroundY), 9);
    box->setm_nDelayCount(2);
    KestSpriteNode* anim = box->getm_pAnim();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(box->getm_pSprite(), nullptr);
    EXPECT_EQ(box->getm_eCurActionState(), PropState_Arrive);
    EXPECT_FLOAT_EQ(box->getm_fLifeLength(), Prop::kDropBoxLifeSeconds);
    EXPECT_FALSE(anim->isVisible());
    EXPECT_FALSE(box->getm_pSprite()->isVisible());
    EXPECT_EQ(static_cast<engine::Sprite*>(box->getm_pSprite()->getChildByTag(100))->getSpriteFrameName(),
              "jiaxue.png");

    box->aiProp_dropGoods(1.f / 60);
    box->aiProp_dropGoods(1.f / 60);
    EXPECT_FALSE(anim->isVisible());  // the delay runs out
    box->aiProp_dropGoods(1.f / 60);
    EXPECT_TRUE(anim->isVisible());
    EXPECT_EQ(anim->getCurrentSprite()->getName(), "posui");
    for (int i = 0; i < 120 && box->getm_eCurActionState() == PropState_Arrive; ++i) {
        box->aiProp_dropGoods(1.f / 60);
        stepFrames(1);
    }
    // "posui" has burst the box open (six units of 0.15 s): the bonus shows.
    ASSERT_EQ(box->getm_eCurActionState(), PropState_Ground);
    EXPECT_FALSE(anim->isVisible());
    EXPECT_TRUE(box->getm_pSprite()->isVisible());

    // Its life runs in seconds while the hero stays 50 points or more away.
    box->setm_fLifeLength(0.05f);
    hero->setPosition(Vec2(650, kGroundY));
    box->aiProp_dropGoods(0.03f);
    EXPECT_FALSE(box->getm_bRemove());
    box->aiProp_dropGoods(0.03f);
    EXPECT_TRUE(box->getm_bRemove());

    // A second box, taken by the hero within 50 points.
    Prop* other = lookOf(6, Vec2(800, kGroundY), Vec2(800, kGroundY), 25);
    while (other->getm_eCurActionState() == PropState_Arrive) {
        other->aiProp_dropGoods(1.f / 60);
        stepFrames(1);
    }
    hero->setPosition(Vec2(849.9f, kGroundY));
    other->aiProp_dropGoods(1.f / 60);
    EXPECT_TRUE(other->getm_bRemove());
}

TEST_F(PropTest, TheBombFallsFasterEachUpdateAndIsDoneBelowItsEndPoint) {
    engine::LogCapture log;
    Prop* bomb = lookOf(51, Vec2(300, 400), Vec2(300, 390));
    EXPECT_EQ(bomb->getm_eCurActionState(), PropState_Bomb);
    ASSERT_NE(bomb->getm_pAnim(), nullptr);
    EXPECT_EQ(bomb->getm_pAnim()->getParent(), bomb);
    EXPECT_EQ(bomb->getm_nAcceleration(), 1);
    bomb->aiProp_bomb();
    bomb->aiProp_bomb();
    bomb->aiProp_bomb();
    EXPECT_FLOAT_EQ(bomb->getPositionY(), 394.f);  // 1 + 2 + 3 points
    EXPECT_EQ(bomb->getm_eCurActionState(), PropState_Bomb);
    bomb->aiProp_bomb();
    bomb->aiProp_bomb();  // 385: below 390
    EXPECT_EQ(bomb->getm_eCurActionState(), PropState_Open);
    // Its animation file is in the XML form, which yields no clips: there is no burst to wait
    // for, so it is done at once.
    EXPECT_TRUE(log.contains("bomb_baozha"));
    EXPECT_TRUE(bomb->getm_bRemove());
    bomb->aiProp_bomb();
    EXPECT_FLOAT_EQ(bomb->getPositionY(), 385.f);
}

TEST_F(PropTest, TheSecondBombFallsToItsEndPointThenBurstsAndGoes) {
    Prop* bomb = lookOf(55, Vec2(300, 400), Vec2(320, 200));
    EXPECT_EQ(bomb->getm_eCurActionState(), PropState_Bomb);
    ASSERT_EQ(bomb->getChildrenCount(), 1u);
    auto* falling = static_cast<engine::Sprite*>(bomb->getChildren()[0]);
    EXPECT_EQ(falling->getSpriteFrameName(), "xl01.png");
    EXPECT_FLOAT_EQ(falling->getScaleX(), 0.7f);
    stepFrames(19);
    EXPECT_EQ(bomb->getPosition(), Vec2(320, 200));
    EXPECT_EQ(bomb->getm_eCurActionState(), PropState_Open);
    ASSERT_EQ(bomb->getChildrenCount(), 1u);
    auto* burst = static_cast<engine::Sprite*>(bomb->getChildren()[0]);
    EXPECT_EQ(burst->getSpriteFrameName(), "hb01.png");
    EXPECT_FLOAT_EQ(burst->getScaleX(), 0.7f);
    stepFrames(60);  // 1 s into the burst: its eleventh frame
    EXPECT_EQ(burst->getSpriteFrameName(), "hb11.png");
    EXPECT_FALSE(bomb->getm_bRemove());
    stepFrames(14);  // 1.2 s of burst
    EXPECT_TRUE(bomb->getm_bRemove());
}

TEST_F(PropTest, TheRocketLauncherIsDrawnInWithinAHundredPointsOrFadesAway) {
    Prop* launcher = lookOf(54, Vec2(600, 200), Vec2(600, kGroundY));
    runUntilOnTheGround(launcher);
    hero->setPosition(Vec2(700, kGroundY));  // 100 away: not yet
    launcher->aiProp_huojiantong();
    EXPECT_EQ(launcher->getm_eCurActionState(), PropState_Ground);
    EXPECT_EQ(launcher->getm_nLifeLength(), Prop::kPickUpLifeUpdates - 1);
    hero->setPosition(Vec2(699.9f, kGroundY));
    launcher->aiProp_huojiantong();
    EXPECT_EQ(launcher->getm_eCurActionState(), PropState_ToHero);
    stepFrames(7);  // the 0.1 s flight
    EXPECT_EQ(launcher->getPosition(), Vec2(699.9f, kGroundY));
    EXPECT_TRUE(launcher->getm_bRemove());

    // Left alone it fades out over 5 s, and can still be drawn in while it fades.
    Prop* other = lookOf(54, Vec2(1200, 200), Vec2(1200, kGroundY));
    runUntilOnTheGround(other);
    other->setm_nLifeLength(1);
    other->aiProp_huojiantong();
    EXPECT_EQ(other->getm_eCurActionState(), PropState_Expire);
    stepFrames(150);
    EXPECT_LT(other->getOpacity(), 255);
    EXPECT_GT(other->getOpacity(), 0);
    hero->setPosition(Vec2(1250, kGroundY));
    other->aiProp_huojiantong();
    EXPECT_EQ(other->getm_eCurActionState(), PropState_ToHero);
    stepFrames(7);
    EXPECT_TRUE(other->getm_bRemove());
}

TEST_F(PropTest, ATakenDiamondFliesToTheHudsCounter) {
    // The diamond's own sheet sits on a zlib-packed PVR texture (".pvr.ccz"), whose header the
    // engine reads: the look is the sheet's first frame in a batch of that texture.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    map->setPosition(Vec2(-100, 0));
    auto diamondIcons = [this] {
        std::vector<engine::Sprite*> icons;
        for (engine::Node* child : hud->getChildren())
            if (child->getLocalZOrder() == HudLayer::kDiamondIconZ) icons.push_back(static_cast<engine::Sprite*>(child));
        return icons;
    };

    Prop* diamond = props->createSunShine(Vec2(600, 200), Vec2(600, 122));
    EXPECT_TRUE(diamond->initProp_byKind());
    ASSERT_NE(diamond->getm_pSprite(), nullptr);
    EXPECT_NE(dynamic_cast<engine::SpriteBatchNode*>(diamond->getm_pSprite()->getParent()), nullptr);
    EXPECT_EQ(diamond->getm_pSprite()->getSpriteFrame(), frames->getSpriteFrameByName("zuanshi01.png"));
    stepFrames(25);  // the 0.4 s arc to 10 below the end point
    ASSERT_EQ(diamond->getm_eCurActionState(), PropState_Ground);
    EXPECT_EQ(diamond->getPosition(), Vec2(600, 112));
    hero->setPosition(Vec2(650, kGroundY));
    stepFrames(1);  // the manager's pass: taken, and away in the same pass
    EXPECT_EQ(liveCount(), 0u);
    EXPECT_EQ(stage->getm_fLevelCoins(), 0);  // a diamond pays no coins
    ASSERT_EQ(diamondIcons().size(), 1u);
    stepFrames(40);
    EXPECT_TRUE(diamondIcons().empty());

    // The icon starts where the player saw the diamond and ends on the counter.
    hud->showHasGotAZuanShi(Vec2(600, 112));
    ASSERT_EQ(diamondIcons().size(), 1u);
    engine::RefPtr<engine::Sprite> icon(diamondIcons()[0]);
    EXPECT_EQ(icon->getSpriteFrame(), frames->getSpriteFrameByName("zuanshi01.png"));
    EXPECT_EQ(icon->getPosition(), Vec2(500, 112));
    stepFrames(18);  // half of its 0.6 s
    EXPECT_NEAR(icon->getPositionX(), (500.f + HudLayer::kDiamondCounterX) / 2, 1.f);
    stepFrames(20);
    EXPECT_EQ(icon->getPosition(), Vec2(HudLayer::kDiamondCounterX, HudLayer::kDiamondCounterY));
    EXPECT_EQ(icon->getParent(), nullptr);
    EXPECT_TRUE(diamondIcons().empty());
}
