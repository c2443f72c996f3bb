#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "game/support/HeroFixture.h"
#include "level/HudLayer.h"
#include "actors/Prop.h"
#include "actors/PropManager.h"
#include "actors/SecHero.h"
#include "level/StageScene.h"
#include "engine/base/Array.h"
#include "support/FileSandbox.h"
#include "support/TestPaths.h"

using engine::Rect;
using engine::Vec2;

namespace {

// The first level's shipped map with the hero and the wingman at the hero's entry point, the
// managers of a running level and stand-in enemies ahead of them.
class WingSceneTest : public herotest::HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        const std::string maps = testsupport::resourcePath("map");
        for (const auto& entry : std::filesystem::directory_iterator(maps))
            sandbox->addResource("map/" + entry.path().filename().string(),
                                 testsupport::FileSandbox::readFile(entry.path().string()));
        ASSERT_NE(startLevelFrom("level1.tmx"), nullptr);
        stage->setm_pPropManager(std::make_unique<PropManager>());
        props = stage->getm_pPropManager();
        const float entryX = map->GetHeroEntry().x;
        hero = addHero("qn_pikache", Vec2(entryX, HTMXTiledMap::HERO_Y));
        ASSERT_NE(hero, nullptr);
        hero->changeAction(HeroState_Stand, Dir_Right, true);
        wingman = SecHero::create("vb_feiji");
        ASSERT_NE(wingman, nullptr);
        wingman->setPosition(Vec2(entryX, HTMXTiledMap::HERO_Y1));
        map->addChild(wingman, 400);
        stage->setm_pSecHero(wingman);
    }

    // A stand-in target on the ground line that drops `coins` when it dies.
    Enemy* target(float x, int hp, int coins) {
        Enemy* enemy = addEnemy(Rect(x - 30, HTMXTiledMap::HERO_Y, 60, 90), hp);
        enemy->setm_nGoldMin(coins);
        enemy->setm_nGoldMax(coins);
        enemy->setm_fHPHeight(100.f);
        return enemy;
    }

    Hero* hero = nullptr;          // weak: the stage holds it
    SecHero* wingman = nullptr;    // weak: the stage holds it
    PropManager* props = nullptr;  // weak: the stage owns it
};

}  // namespace

TEST_F(WingSceneTest, HeroAndWingmanShootTargetsWhoseCoinsTheHeroCollects) {
    const float x = hero->getPositionX();
    // The wingman takes the first hurtable target on screen in the live list, the hero the
    // nearest one ahead: listed far first, the two choose different targets.
    Enemy* far = target(x + 380, 150, 6);
    Enemy* near = target(x + 250, 150, 4);

    HudLayer::m_bIsShooting = true;
    hero->changeAction(HeroState_Fire, Dir_Right, false);
    // While the hero's target stands, only the wingman can bring the far one down: the hero's
    // shots stop at the near one.
    int frames = 0;
    for (; frames < 900 && near->getm_nHP() > 0; ++frames) {
        stepFrames(1);
        ASSERT_EQ(wingman->getm_pCurTarget(), far) << "frame " << frames;
        ASSERT_EQ(hero->getm_pTargetEnemy(), near) << "frame " << frames;
    }
    ASSERT_LE(near->getm_nHP(), 0) << "the hero's target should fall";
    EXPECT_LT(far->getm_nHP(), 150) << "the wingman's shots should reach its own target";
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_Fire);
    // The clock stands still, so every one of the wingman's hits counted towards its rage.
    EXPECT_GT(wingman->getm_nCurAngry(), 0);

    for (; frames < 900 && far->getm_nHP() > 0; ++frames) stepFrames(1);
    ASSERT_LT(frames, 900) << "the targets should fall";
    // Each target dropped its coins as one pick-up.
    EXPECT_EQ(props->getm_pProps()->count(), 2u);
    EXPECT_EQ(stage->getm_fLevelCoins(), 0);

    // The coins land 250 and 380 points ahead; the hero drives over to them.
    HudLayer::m_bIsShooting = false;
    hud->setm_nMoveRight(1);
    hero->changeAction(HeroState_Walk, Dir_Right, false);
    for (frames = 0; frames < 600 && stage->getm_fLevelCoins() < 10; ++frames) stepFrames(1);
    EXPECT_EQ(stage->getm_fLevelCoins(), 10);
    stepFrames(2);
    EXPECT_EQ(props->getm_pProps()->count(), 0u);
    // The wingman went along with the walk.
    EXPECT_GT(wingman->getPositionX(), x);
}
