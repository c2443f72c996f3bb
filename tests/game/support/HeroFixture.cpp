#include "game/support/HeroFixture.h"

#include <cstdlib>
#include <filesystem>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "shell/GameSingletons.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/HudLayer.h"
#include "level/MissionManager.h"
#include "actors/SecHero.h"
#include "level/StageScene.h"
#include "actors/WeaponManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/ui/LayoutReader.h"
#include "extension/animation/KestAnimationCache.h"
#include "support/TestPaths.h"
#include "profile/uiData.h"

namespace herotest {

namespace {

// Copies the regular files below a resource folder into the sandbox under the same relative names,
// so code under test finds them by their usual paths: picInGameBlood.plist in folder "pic" becomes
// "pic/picInGameBlood.plist".
void copyTree(testsupport::FileSandbox& sandbox, const std::string& folder) {
    const std::string from = testsupport::resourcePath(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        std::string rel = folder + "/" + std::filesystem::relative(entry.path(), from).string();
        sandbox.addResource(rel, testsupport::FileSandbox::readFile(entry.path().string()));
    }
}

void endGameSingletons() {
    GameSingletons::resetAll();
    engine::AudioEngine::end();
    engine::LayoutReader::purgeCache();
}

// A real enemy of kind 0 whose own step only reports it to the manager: it keeps the place and
// the boxes the test gives it, and the hero tests stay free of the enemies' behaviour.
class StandInEnemy : public Enemy {
public:
    // The base update is not called, so nothing here moves the enemy. A paused, dying or removed
    // one is not reported either, and the static stage pointer is checked because it may be null.
    void update(float) override {
        if (getm_bPauseUpdate() || getm_eCurActionState() == EnemyState_Die || getm_bRemove()) return;
        if (EnemyManager* enemies = StageScene::stageScene ? StageScene::stageScene->getm_pEnemyManager() : nullptr)
            enemies->UpdateEnemyInfoToMgr(getpositionXToHero(), 0.f, this);
    }
};

}  // namespace

void HeroFixture::SetUp() {
    MapFixture::SetUp();
    for (const char* folder : {"skeleton", "bullets", "particle", "pic", "extension", "data", "plist", "UI", "animation"})
        copyTree(*sandbox, folder);
    // As start-up does: layouts are also found under these folders.
    engine::FileUtils::getInstance()->addSearchPath("UI");
    engine::FileUtils::getInstance()->addSearchPath("bullets");
    engine::Clock::setFixedTime(1700000000, 0);
    srand48(8);
    {
        engine::LogCapture quiet;  // the tables' sounds are not shipped with the tests
        GameWorld::shared();
    }
    uiData::getInstance();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pic/picInGameBlood.plist");
}

void HeroFixture::TearDown() {
    // The stage (and with it the map, the heroes and the managers) goes first.
    if (stage) stage->removeFromParent();
    // Cleared so that MapFixture::TearDown does not remove the stage a second time.
    stage = nullptr;
    stepFrames(1);
    standIns.clear();
    endGameSingletons();
    engine::Clock::useSystemTime();
    MapFixture::TearDown();
}

HTMXTiledMap* HeroFixture::startLevel(int columns, const std::vector<maptest::Group>& extra) {
    using maptest::Group;
    using maptest::Object;
    // The two "y" objects are 32 high and centred on their lines: 96 + 16 = 112 for the ground and
    // 272 + 16 = 288 for flying. The extra groups follow these two in the file.
    std::vector<Group> groups = {
        Group("y", {Object("y1", 0, 96, 0, 32), Object("y2", 0, 272, 0, 32)}),
        Group("hero", {Object("out", 480, 112)}),
    };
    groups.insert(groups.end(), extra.begin(), extra.end());
    // 15 rows of 32 points make the map 480 high.
    writeMap("level.tmx", columns, 15, 32.f, groups);
    return startLevelFrom("level.tmx");
}

HTMXTiledMap* HeroFixture::startFixtureLevel(const std::string& file) {
    // Stored under "map/" because loadMap puts that folder in front of the name it is given.
    sandbox->addResource("map/" + file,
                         testsupport::FileSandbox::readFile(testsupport::fixturePath("game/hero/" + file)));
    return startLevelFrom(file);
}

HTMXTiledMap* HeroFixture::startLevelFrom(const std::string& mapName) {
    map = loadMap(mapName);
    // On failure nothing else is set up: hud, enemies and weapons keep their old values, so
    // callers check the result before adding actors.
    if (!map) return nullptr;
    hud = HudLayer::create();
    stage->setm_pHud(hud);
    // The HUD's entry is the level's set-up: it reads the mission from the level table and
    // sets the mission's camera. The actor tests set both themselves, so both are put back.
    MissionManager* mission = MissionManager::getInstance();
    // Read before the HUD joins the scene, because its entry overwrites them; once addChild has
    // returned they are written back.
    const int missionType = mission->getm_nMissionType();
    const bool lock = map->getm_bIsDirectionLock();
    const float lookAhead = map->getm_fDisToScreenBridge();
    const engine::Vec2 view = map->getm_pViewPoint(), at = map->getPosition();
    scene->addChild(hud, 1);
    mission->setm_nMissionType(missionType);
    map->setm_bIsDirectionLock(lock);
    map->setm_fDisToScreenBridge(lookAhead);
    map->setm_pViewPoint(view);
    map->setPosition(at);
    // The stage takes ownership of both managers, so the fixture fetches plain pointers back and
    // must not use them once the stage is gone.
    stage->setm_pEnemyManager(engine::OwnedRef<EnemyManager>(new EnemyManager()));
    enemies = stage->getm_pEnemyManager();
    stage->setm_pWeaponManager(engine::OwnedRef<WeaponManager>(new WeaponManager()));
    weapons = stage->getm_pWeaponManager();
    return map;
}

// Null when the key makes no hero, and then neither map nor stage is changed. Otherwise the hero
// is a child of the map and is also registered with both map and stage.
Hero* HeroFixture::addHero(const std::string& key, engine::Vec2 position) {
    Hero* hero = Hero::create(key);
    if (!hero) return nullptr;
    hero->setPosition(position);
    map->addChild(hero, 400);
    map->setm_pHero(hero);
    stage->setm_pHero(hero);
    return hero;
}

SecHero* HeroFixture::addWingman(engine::Rect body) {
    SecHero* wingman = SecHero::create("vb_feiji");
    wingman->setm_rBodyGreenRect(body);
    wingman->setm_fMaxHP(100.f);
    // Current and maximum HP are equal, so the wingman starts at full health and a test can read
    // damage as a percentage.
    wingman->setm_fHP(100.f);
    map->addChild(wingman, 400);
    stage->setm_pSecHero(wingman);
    return wingman;
}

Enemy* HeroFixture::addEnemy(engine::Rect body, int hp) {
    Enemy* enemy = engine::createAutoreleased<StandInEnemy>(0, 0.f, nullptr);
    enemy->setm_eCurActionState(EnemyState_Walk);
    enemy->setm_nBlood(hp);
    enemy->setm_nHP(hp);
    enemy->setm_rGreenRect(body);
    enemy->setm_rColliderRect(body);
    // Bottom middle of the box: a body at (400, 112) sized 80 by 60 puts the enemy at (440, 112).
    // Both boxes above are set to the same rectangle.
    enemy->setPosition(engine::Vec2(body.getMidX(), body.getMinY()));
    map->addChild(enemy, 240);
    // Being a child of the map does not put an enemy in the manager's live list, so it is added
    // here by hand.
    enemies->getm_pEnemys()->addObject(enemy);
    standIns.emplace_back(enemy);
    return enemy;
}

void HeroFixture::setHeroRow(const std::string& key,
                             const std::vector<std::pair<std::string, float>>& columns) {
    // The row is made if the key is new. Clearing it drops the shipped columns, so those not
    // passed in are absent. Scale is set before the loop, which lets a test's own "scale" replace
    // the 100.
    auto& row = GameWorld::shared()->m_HeroInfo[key];
    row.clear();
    row["scale"] = 100.f;
    for (const auto& [column, value] : columns) row[column] = value;
}

}  // namespace herotest
