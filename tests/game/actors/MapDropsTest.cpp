/*
 * Checks what a running level makes of a fixture map's object groups (props, pooled enemies,
 * rescue markers) and how the map's effects end. The set-up starts the level from that map and
 * hands the stage a new prop manager, so the props a test finds come from the reader it calls
 * itself. Rescue points are the exception: they are already there once the level has started. The
 * effect tests either step frames until the timelines send their events or pass hand-made events
 * straight to the map.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "enemies/EnemyManager.h"
#include "shell/GameWorld.h"
#include "game/actors/GameWorldTestAccess.h"
#include "map/HTMXTiledMap.h"
#include "game/support/HeroFixture.h"
#include "actors/Prop.h"
#include "actors/PropManager.h"
#include "level/StageScene.h"
#include "shell/Tools.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FrameEvent.h"
#include "support/FileSandbox.h"
#include "support/TestPaths.h"

using engine::Rect;
using engine::Vec2;

namespace {

// The readers that put things on the level: the fixture map of the further object groups as a
// running level with an enemy manager and a pick-up manager.
class MapDropsTest : public herotest::HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        // The map has to be in the sandbox before the level starts, because the start names only
        // the file.
        sandbox->addResource("map/readers.tmx",
                             testsupport::FileSandbox::readFile(testsupport::fixturePath("game/wing/readers.tmx")));
        // A fatal failure here also keeps the test body from running, so no test goes on without a
        // level.
        ASSERT_NE(startLevelFrom("readers.tmx"), nullptr);
        stage->setm_pPropManager(std::make_unique<PropManager>());
        props = stage->getm_pPropManager();
    }

    // There is no range check here, so tests assert the count before they index.
    Prop* propAt(std::size_t i) const { return props->getm_pProps()->at<Prop>(i); }

    // Searches every call recorded since the last clearCalls, so clear first or an earlier sound
    // may match.
    static bool effectPlayed(const std::string& file) {
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls())
            if (call.op == "playEffect" && call.file == file) return true;
        return false;
    }

    // Children of the map at z.
    int childrenAt(int z) const {
        int n = 0;
        for (engine::Node* child : map->getChildren()) n += child->getLocalZOrder() == z;
        return n;
    }

    PropManager* props = nullptr;  // weak: the stage owns it
};

}  // namespace

TEST_F(MapDropsTest, AGiftIsPlacedOnTopOfItsObjectAndAnOwnedGunSkipsOnlyItsOwnGift) {
    // The second gift gives gun 1002, which is bought; the reading goes on to the third.
    GameWorldTestAccess::buy(static_cast<GunType>(1002));
    map->addGunGift(map->getm_pTileMap());
    ASSERT_EQ(props->getm_pProps()->count(), 2u);
    Prop* first = propAt(0);
    EXPECT_EQ(first->getm_nClass_Id(), 56);
    // At (300, 100) with height 40: the prop stands at (300, 140).
    EXPECT_EQ(first->getPosition(), Vec2(300, 140));
    EXPECT_EQ(first->getParent(), map);
    EXPECT_EQ(first->getLocalZOrder(), PropManager::depthOrder(140));
    // Gift n becomes class 55 + n: 56 for the first, 58 for the third, which takes index 1 because
    // the second made no prop.
    EXPECT_EQ(propAt(1)->getm_nClass_Id(), 58);
    EXPECT_EQ(propAt(1)->getPosition(), Vec2(700, 80));
    EXPECT_EQ(GameWorld::shared()->getGunGiftPlaced(1), 1);
    EXPECT_EQ(GameWorld::shared()->getGunGiftPlaced(2), 0);
    EXPECT_EQ(GameWorld::shared()->getGunGiftPlaced(3), 1);
}

TEST_F(MapDropsTest, DropsBecomeDropBoxesAtTheirCentres) {
    // The capture must exist before the reader runs, or the message about the incomplete drop is
    // missed.
    engine::LogCapture log;
    map->initMapDrops();
    ASSERT_EQ(props->getm_pProps()->count(), 1u);
    EXPECT_EQ(propAt(0)->getm_nClass_Id(), 3);
    EXPECT_EQ(propAt(0)->getPosition(), Vec2(380, 106));
    EXPECT_TRUE(log.contains("lacks \"dropid\""));
}

TEST_F(MapDropsTest, EnemiesPlacedInTheMapGoIntoTheirKindsPool) {
    engine::LogCapture log;
    map->initEnemysInMap();
    const int kind = Tools::getEnemyTypeByName("LandMonster");
    EXPECT_EQ(enemies->getPoolSize(kind), 1);
    EXPECT_EQ(enemies->getPooledCount(kind), 1);
    // "e2" names no monster; nothing enters the level itself.
    EXPECT_TRUE(log.contains("lacks \"monster\""));
    EXPECT_EQ(enemies->getm_pEnemys()->count(), 0u);
}

TEST_F(MapDropsTest, RescuePointsGetTheirMarkerBeneathEverything) {
    EXPECT_EQ(map->getNPCSave(), (std::vector<Rect>{Rect(440, 96, 40, 40)}));
    engine::Node* marker = nullptr;
    for (engine::Node* child : map->getChildren())
        if (child->getLocalZOrder() == HTMXTiledMap::kZRescueMarker) marker = child;
    ASSERT_NE(marker, nullptr);
    // The centre of the 40 by 40 rectangle at (440, 96): 440 + 20 and 96 + 20.
    EXPECT_EQ(marker->getPosition(), Vec2(460, 116));
    EXPECT_EQ(marker->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(MapDropsTest, EffectsRemoveThemselvesOnTheirRemoveEventAndPlayTheirSounds) {
    engine::AudioEngine::getInstance()->clearCalls();
    map->do_boomAnimation(Vec2(500, 200));
    map->do_heroSkillAnimation(Vec2(700, 300));
    EXPECT_EQ(childrenAt(HTMXTiledMap::kZTopmost), 1);
    // Single precision rounds 2^31 - 300 to 2147483392, so nearby heights can share this order.
    EXPECT_EQ(childrenAt(PropManager::depthOrder(300)), 1);
    // One shake at a time, on the stage's parent.
    EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
    stepFrames(3);
    EXPECT_TRUE(effectPlayed("audio/zhanche_gun.mp3"));
    EXPECT_TRUE(effectPlayed("audio/shoot_yumi.mp3"));
    // 3 + 27 makes 30 frames, a little past the blast's event but well before the missile's.
    stepFrames(27);  // the blast's "remove" at frame 27
    EXPECT_EQ(childrenAt(HTMXTiledMap::kZTopmost), 0);
    EXPECT_EQ(childrenAt(PropManager::depthOrder(300)), 1);
    // 62 frames in all; by now the shake has ended too.
    stepFrames(32);  // the missile's at frame 60
    EXPECT_EQ(childrenAt(PropManager::depthOrder(300)), 0);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
}

TEST_F(MapDropsTest, AnEventOfAnotherNameDoesNothing) {
    // The event will name the inner node, yet its parent, the whole effect, must leave the map.
    engine::Node* effect = engine::Node::create();
    engine::Node* look = engine::Node::create();
    effect->addChild(look);
    map->addChild(effect);
    engine::AudioEngine::getInstance()->clearCalls();
    engine::FrameEvent frame;
    frame.node = look;
    frame.name = "fire";
    map->onFrameEvent(frame);
    EXPECT_EQ(effect->getParent(), map);
    EXPECT_TRUE(engine::AudioEngine::getInstance()->calls().empty());
    // Only the name changes, so it alone decides the removal.
    frame.name = "remove";
    map->onFrameEvent(frame);
    EXPECT_EQ(effect->getParent(), nullptr);
}


TEST_F(MapDropsTest, ARemoveEventOnTheEffectsRootRemovesTheEffectNotTheMap) {
    engine::Node* effect = engine::Node::create();
    map->addChild(effect);
    // Checked for null first, since otherwise the last comparison could pass with the map detached
    // all along.
    engine::Node* mapParent = map->getParent();
    ASSERT_NE(mapParent, nullptr);
    engine::FrameEvent frame;
    frame.node = effect;  // the timeline's target: the event names no node
    frame.name = "remove";
    // Here the node's parent is the map itself, so always removing the parent would take the map
    // out of the level.
    map->onFrameEvent(frame);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(map->getParent(), mapParent);
}
