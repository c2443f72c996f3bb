#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FlowSupport.h"
#include "HostFlowFixture.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyPool.h"
#include "level/StageScene.h"
#include "engine/base/Array.h"

using namespace flowtest;

// A bomber blown up (or cleared away) with its countdown still running went back to its ring
// with the countdown and the blast's sparks as children, to play them again at its next spawn.
// Played through the host with the stick and fire held: no bomber off the map carries them.
TEST_F(HostFlow, ABomberBackInItsRingCarriesNoCountdownOrSparks) {
    const std::string script = "900 down 1 160 80\n900 down 2 770 70\n";
    options.level = 11;
    boot(script);
    int bombersLeft = 0;   // bombers seen to leave the map
    int carrying = 0;      // frames in which one off the map carried an effect
    std::set<const Enemy*> onMapBefore;
    for (int frame = 0; frame < 6000; ++frame) {
        steps(1);
        StageScene* stage = StageScene::stageScene;
        EnemyManager* enemies = stage ? stage->getm_pEnemyManager() : nullptr;
        if (!enemies || !enemies->getPool(7)) continue;
        engine::Array* ring = enemies->getPool(7)->getm_pEnemys();
        std::set<const Enemy*> onMap;
        for (std::size_t i = 0; i < ring->count(); ++i) {
            auto* bomber = ring->at<Enemy>(i);
            if (bomber->getParent()) {
                onMap.insert(bomber);
                continue;
            }
            if (onMapBefore.count(bomber)) ++bombersLeft;
            for (engine::Node* child : bomber->getChildren())
                if (child->getName() == "zibao_time" || child->getName() == "bomb_sparks") ++carrying;
        }
        onMapBefore = onMap;
    }
    EXPECT_GT(bombersLeft, 0) << out.str();
    EXPECT_EQ(carrying, 0);
}
