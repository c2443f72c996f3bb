#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FlowSupport.h"
#include "HostFlowFixture.h"
#include "actors/Hero.h"
#include "actors/WeaponManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "level/MissionManager.h"
#include "level/StageScene.h"
#include "profile/uiData.h"

using namespace flowtest;

namespace {

constexpr const char* kRepair = "Resurrection/scene_fuhuojiemian/Node_1/Button_2";

// One frame of a level in which the hero is destroyed and the level is won: set up between
// frames, played by the next frame.
struct WinWithALoss {
    const char* name;
    long chapter;
    std::function<void(StageScene*)> frame;
};

// The hero destroyed first in the frame, then `report` as the enemies or the waves make it.
std::function<void(StageScene*)> lossThen(std::function<void(MissionManager*)> report) {
    return [report](StageScene* stage) {
        Hero* hero = stage->getm_pHero();
        hero->do_Hurt(hero->getm_fHP() + 1.f, false);
        report(MissionManager::getInstance());
    };
}

}  // namespace

// The hero is destroyed and, later in the same frame, the boss dies, the last wave is cleared
// or the last kill is made. The revival prompt comes first; the win comes after the paid
// revival, once the level runs again, and never while the prompt is up.
TEST_F(HostFlow, AWinInTheFrameOfALossComesAfterThePaidRevival) {
    const WinWithALoss cases[] = {
        {"the first boss", 5, lossThen([](MissionManager* m) { m->SendKillOneEnemy(14); })},
        // All of it the game's own: boss_2's death animation has ended (its removal flag is
        // up) and a shot sits on the hero with HP 1. In the frame, the shots' step destroys the
        // hero, then the enemies' step reports the boss.
        {"the second boss", 10,
         [](StageScene* stage) {
             Hero* hero = stage->getm_pHero();
             Enemy* boss = stage->getm_pEnemyManager()->createAEnemy(0.f, "boss_2", 0, hero->getPosition() + engine::Vec2(600, 0),
                                                                    EnemyState_Walk, 0.f, false);
             ASSERT_NE(boss, nullptr);
             hero->setm_fHP(1.f);
             const engine::Rect body = hero->getm_rBodyGreenRect();
             stage->getm_pWeaponManager()->createABullet(64, engine::Vec2(body.getMidX(), body.getMidY()), 0.f, 50.f,
                                                         3.14159274f, "bullet_boss", 0, 0.f, nullptr);
             boss->removeFromScene();
         }},
        {"the last wave", 6, lossThen([](MissionManager* m) {
             m->setm_fNumAboutMission(1.f);
             m->SendKillWaveEnemy();
         })},
        {"the last kill", 7, lossThen([](MissionManager* m) {
             m->setm_fNumAboutMission(1.f);
             m->SendKillOneEnemy(0);
         })},
    };
    for (const WinWithALoss& c : cases) {
        SCOPED_TRACE(c.name);
        out.str("");
        options.level = c.chapter;
        boot();
        auto playing = [] {
            StageScene* s = StageScene::stageScene;
            return s && s->isRunning() && s->getm_nGameState() == StageScene::kStateRunning;
        };
        for (int i = 0; i < 1500 && !playing(); ++i) steps(1);
        StageScene* stage = StageScene::stageScene;
        ASSERT_TRUE(playing()) << out.str();
        steps(30);
        c.frame(stage);
        steps(1);
        MissionManager* mission = MissionManager::getInstance();
        ASSERT_TRUE(mission->isFailurePending());
        EXPECT_TRUE(mission->isWinWaiting());
        steps(300);  // the player reads the prompt
        std::string text = out.str();
        EXPECT_TRUE(contains(text, "revival: bear 0")) << text;
        EXPECT_FALSE(contains(text, "result: ")) << "never over the revival prompt";

        uiData::getInstance()->m_nCoins = 3000;
        HostScript::Event tap;
        tap.kind = HostScript::Kind::TapNode;
        tap.path = kRepair;
        tap.text = std::string("tap ") + kRepair;
        host->post(tap);
        steps(900);  // the banner, the "end" dialogue read by no one on some maps
        text = out.str();
        EXPECT_TRUE(mission == MissionManager::peekInstance() && mission->getm_bMissonComplete())
            << "the kept win";
        const std::size_t revival = text.find("revival: bear 0");
        const std::size_t result = text.find("result: ");
        EXPECT_NE(result, std::string::npos) << text;
        EXPECT_LT(revival, result);
        EXPECT_EQ(text.find("result: ", result + 1), std::string::npos) << "once";
        host.reset();
    }
}
