#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "GameWorldTestAccess.h"
#include "HTMXTiledMap.h"
#include "Hero.h"
#include "HeroFixture.h"
#include "HudLayer.h"
#include "Prop.h"
#include "PropManager.h"
#include "StageScene.h"
#include "engine/audio/AudioEngine.h"
#include "DropGood.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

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
        props = new PropManager();
        stage->setm_pPropManager(props);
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
}

TEST_F(PropTest, APassOverNoPickUpsDoesNothing) {
    props->update(1.f / 60);
    EXPECT_EQ(liveCount(), 0u);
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
    // The notice's picture, borrowed from the in-level sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("hp.png"), "zi_ygmlb.png");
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
}
