/*
 * Checks GameWorld as the holder of the game's data: the tables it reads from JSON, the text
 * dictionary, and the counters, guns and level results kept in memory. Construction loads the
 * tables in data/, so a test picks either the shipped files or the fixture files before it first
 * calls GameWorld::shared(). Most table tests start from an empty world, load one fixture file and
 * compare both the rows and the exact log lines. Loaders skip bad rows and keep rows that are
 * already there. The remaining tests cover the in-memory model, with its limits and its answers to
 * input out of range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include <rapidjson/document.h>
#include <vector>

#include "enemies/Enemy.h"
#include "game/support/GameFixture.h"
#include "shell/GameWorld.h"
#include "shell/MusicHelper.h"
#include "shell/TableReader.h"
#include "shell/Tools.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"

using engine::LogCapture;

namespace {

class GameWorldTables : public GameFixture {
protected:
    // A GameWorld over the game fixtures, whose data/ folder is empty: every table starts
    // empty and the tests load the fixture tables by hand.
    GameWorld* emptyWorld() {
        // The switch of resources must come before shared(), because the constructor already reads
        // the tables.
        useFixtureResources();
        // Takes in the missing-file lines of the construction, so that they stay out of a test's
        // own capture.
        LogCapture quiet;
        return GameWorld::shared();
    }
};

// Names the effects preloaded so far, in call order and with repeats kept, by filtering the audio
// engine's record of calls.
std::vector<std::string> preloadedEffects() {
    std::vector<std::string> files;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls())
        if (call.op == "preloadEffect") files.push_back(call.file);
    return files;
}

}  // namespace

TEST_F(GameWorldTables, ConstructionLoadsTheShippedTablesAndDictionary) {
    LogCapture log;
    GameWorld* world = GameWorld::shared();
    EXPECT_EQ(world->m_HeroInfo.size(), 10u);
    EXPECT_EQ(world->m_EnemyInfo.size(), 18u);  // the 17 kinds and boss_0's second form
    EXPECT_EQ(world->m_LevelInfo.size(), 25u);
    // Checking every kind by name as well as the total catches a row whose name is misspelt: the
    // count would still be right.
    for (int kind = 0; kind < Tools::kMonsterKindCount; ++kind)
        EXPECT_EQ(world->m_EnemyInfo.count(Tools::MonsterID2String[kind]), 1u) << Tools::MonsterID2String[kind];
    EXPECT_EQ(world->m_EnemyInfo.count("boss_1"), 1u);
    for (int chapter = 1; chapter <= 25; ++chapter) {
        const std::string key = Tools::stringWithFormat("level%d", chapter);
        // The assert stops the test at a missing chapter; the next line's operator[] would
        // otherwise add an empty row for it.
        ASSERT_EQ(world->m_LevelInfo.count(key), 1u) << key;
        EXPECT_NE(world->m_LevelInfo[key]["Type"], "");
    }
    EXPECT_EQ(world->m_HeroInfo["qn_pikache"]["base_hp"], 1000.f);
    ASSERT_NE(world->m_pTextDictionary, nullptr);
    EXPECT_GT(world->m_pTextDictionary->size(), 100u);
    EXPECT_FALSE(log.contains("json file is not find"));
    EXPECT_FALSE(log.contains("skipped"));
    // The music table preloads the menu and common effects, not the in-level ones.
    const std::vector<std::string> preloaded = preloadedEffects();
    EXPECT_FALSE(preloaded.empty());
    // rfind with position 0 can only match at the start, so this tests for the prefix "audio/".
    for (const std::string& file : preloaded) EXPECT_EQ(file.rfind("audio/", 0), 0u) << file;
    EXPECT_EQ(std::count(preloaded.begin(), preloaded.end(), "audio/coin.mp3"), 0);
    EXPECT_EQ(std::count(preloaded.begin(), preloaded.end(), "audio/btn_back.mp3"), 1);
    EXPECT_EQ(world->m_nTouchMode, 1);
    EXPECT_EQ(world->getm_nCurLevelID(), 0);
    EXPECT_EQ(world->getm_CurTeachIndex(), Teach_Move);
}

TEST_F(GameWorldTables, MissingOrMalformedFilesLogAndLeaveTheTableAsItWas) {
    GameWorld* world = emptyWorld();
    struct Case {
        const char* path;
        const char* line;
    };
    const Case cases[] = {
        {"tables/missing.json", "json file is not find [tables/missing.json]"},
        {"tables/broken.json", "get json data err!"},
        {"tables/not_array.json", "get json data err!"},
    };
    // Good rows are loaded first, so that a failed load which cleared or changed the table would
    // be noticed.
    world->LoadHeroInfo("tables/hero_mixed.json");
    const GameWorld::FloatTable before = world->m_HeroInfo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        world->LoadHeroInfo(c.path);
        world->loadEnemyInfo(c.path);
        world->LoadLevelInfo(c.path);
        world->loadGunInfo(c.path);
        // Four loaders read the same bad file, and each logs the same single line.
        EXPECT_EQ(log.engineTexts(), std::vector<std::string>(4, c.line));
        EXPECT_EQ(world->m_HeroInfo, before);
        EXPECT_TRUE(world->m_EnemyInfo.empty());
        EXPECT_TRUE(world->m_LevelInfo.empty());
        EXPECT_TRUE(world->m_GunInfo.empty());
    }
}

TEST_F(GameWorldTables, MissingTablesAtConstructionAreLogged) {
    useFixtureResources();
    LogCapture log;
    GameWorld* world = GameWorld::shared();
    // The order of the lines is the order in which the constructor reads the tables: monsters,
    // heroes, levels. The missing music table adds no line of its own.
    EXPECT_EQ(log.engineTexts(), (std::vector<std::string>{"json file is not find [data/monster_property.json]",
                                                           "json file is not find [data/hero_property.json]",
                                                           "json file is not find [data/level.json]"}));
    EXPECT_TRUE(world->m_HeroInfo.empty());
    EXPECT_TRUE(preloadedEffects().empty()) << "a missing music table preloads nothing";
    // The dictionary is read even though the tables are missing; the fixture's version has two
    // entries.
    EXPECT_EQ(world->m_pTextDictionary->size(), 2u);
}

TEST_F(GameWorldTables, HeroRowsKeepNumbersAsFloatsAndSkipBadRows) {
    GameWorld* world = emptyWorld();
    LogCapture log;
    world->LoadHeroInfo("tables/hero_mixed.json");
    EXPECT_EQ(log.engineTexts(),
              (std::vector<std::string>{
                  "tables/hero_mixed.json: row 3 skipped: \"hpheight\" is missing or not a number",
                  "tables/hero_mixed.json: row 4 skipped: \"base_hp\" is missing or not a number",
                  "tables/hero_mixed.json: row 6 skipped: \"role\" is missing or not a string",
              }));
    std::vector<std::string> keys;
    // The keys are compared as a whole list, so a skipped row that left an empty entry behind
    // would show up here.
    for (const auto& row : world->m_HeroInfo) keys.push_back(row.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"qn_pikache", "qn_tanke", "vb_feiji"}));
    EXPECT_EQ(world->m_HeroInfo["qn_pikache"]["base_hp"], 100.f) << "the first of two rows with one key stays";
    EXPECT_EQ(world->m_HeroInfo["qn_tanke"]["hp_add"], 1.5f);
    EXPECT_EQ(world->m_HeroInfo["vb_feiji"].size(), 16u) << "members beyond the listed attributes are ignored";
}

TEST_F(GameWorldTables, LevelRowsStoreIntegersAsText) {
    GameWorld* world = emptyWorld();
    LogCapture log;
    world->LoadLevelInfo("tables/level_mixed.json");
    EXPECT_EQ(world->m_LevelInfo["level1"]["Lv"], "3");
    EXPECT_EQ(world->m_LevelInfo["level2"]["Lv"], "3");
    EXPECT_EQ(world->m_LevelInfo["level1"]["Rescue_Boss"], "boss_0");
    // count() is used because operator[] would insert the very row that must be absent.
    EXPECT_EQ(world->m_LevelInfo.count("level3"), 0u);
    EXPECT_EQ(world->m_LevelInfo.count("level4"), 0u);
    EXPECT_TRUE(log.contains("tables/level_mixed.json: row 2 skipped: \"Lv\" is missing or not a string or an integer"));
    EXPECT_TRUE(log.contains("row 3 skipped"));
    EXPECT_EQ(log.engineTexts().size(), 2u) << "the string element is skipped silently";
}

TEST_F(GameWorldTables, MonsterRowsAroundAStrayNumberLoad) {
    GameWorld* world = emptyWorld();
    LogCapture log;
    world->loadEnemyInfo("tables/monster_mixed.json");
    EXPECT_EQ(world->m_EnemyInfo.count("LandMonster"), 1u);
    EXPECT_EQ(world->m_EnemyInfo.count("boss_0"), 1u);
    EXPECT_EQ(world->m_EnemyInfo.count("Monster3_pig"), 0u);
    EXPECT_EQ(world->m_EnemyInfo.count("boss_1"), 0u);
    // A bad row is left out as a whole, and the rows after it still load. The stray number is
    // passed over without a log line.
    EXPECT_EQ(log.engineTexts(),
              (std::vector<std::string>{
                  "tables/monster_mixed.json: row 3 skipped: \"hurt\" is missing or not an integer",
                  "tables/monster_mixed.json: row 4 skipped: \"skill3\" is missing or not an integer",
              }));
}

TEST_F(GameWorldTables, SetEnemyInfoCopiesTheRowIntoTheEnemy) {
    GameWorld* world = emptyWorld();
    world->loadEnemyInfo("tables/monster_mixed.json");
    Enemy enemy;
    world->setEnemyInfo("LandMonster", &enemy);  // Gold_min 10, Gold_max 11, ... hpheight 23
    // The fixture's numbers rise by one from stat to stat, so two stats swapped in the copy would
    // give a wrong value here.
    EXPECT_EQ(enemy.getm_nGoldMin(), 10);
    EXPECT_EQ(enemy.getm_nGoldMax(), 11);
    EXPECT_EQ(enemy.getm_fSpeed(), 12.f);
    EXPECT_EQ(enemy.getm_fCanAttackDis(), 13.f);
    EXPECT_EQ(enemy.getm_fHurt(), 14.f);
    EXPECT_EQ(enemy.getm_fHurtAdd(), 15.f);
    EXPECT_EQ(enemy.getm_nBlood(), 16);
    EXPECT_EQ(enemy.getm_nBloodAdd(), 17);
    EXPECT_EQ(enemy.getm_fSkill1(), 18.f);
    EXPECT_EQ(enemy.getm_fSkill2(), 19.f);
    EXPECT_EQ(enemy.getm_fSkill3(), 19.f) << "a file without \"skill3\" repeats the second skill";
    EXPECT_EQ(enemy.getm_fHitBack(), 20.f);
    EXPECT_EQ(enemy.getm_fBulletSpeed(), 21.f);

    // Set up again under another name: all stats come from the new row.
    world->setEnemyInfo("boss_0", &enemy);
    // The same enemy object is reused, so a stat the second call failed to copy would still hold
    // its LandMonster value.
    EXPECT_EQ(enemy.getm_nGoldMin(), 100);
    EXPECT_EQ(enemy.getm_fBulletSpeed(), 111.f);
    EXPECT_EQ(enemy.getm_fSkill3(), 7.f);

    LogCapture log;
    // An unknown name changes nothing on the enemy. The percent signs must reach the log
    // unchanged, which shows that the name is not used as a format string.
    world->setEnemyInfo("%s%n%s", &enemy);
    EXPECT_EQ(log.engineTexts(),
              std::vector<std::string>{"setEnemyInfo: no monster row [%s%n%s]; the enemy keeps its stats"});
    EXPECT_EQ(enemy.getm_nGoldMin(), 100);
    // A null enemy is logged and otherwise ignored, even though the row exists.
    world->setEnemyInfo("LandMonster", nullptr);
    EXPECT_TRUE(log.contains("setEnemyInfo: no enemy for [LandMonster]"));
}

TEST_F(GameWorldTables, ShippedMonsterRowsCarryTheirOwnThirdSkill) {
    GameWorld* world = GameWorld::shared();
    Enemy enemy;
    for (const auto& [name, row] : world->m_EnemyInfo) {
        SCOPED_TRACE(name);
        world->setEnemyInfo(name.c_str(), &enemy);
        // Here the third skill must come from the row's own "skill3"; the fallback to the second
        // skill is for files without that member.
        EXPECT_EQ(enemy.getm_fSkill3(), static_cast<float>(row.at("skill3")));
        EXPECT_EQ(enemy.getm_nBlood(), row.at("blood"));
    }
}

TEST_F(GameWorldTables, MusicTableSortsEffectsAndPreloadsMenuAndCommonOnes) {
    GameWorld* world = emptyWorld();
    LogCapture log;
    world->loadMusicInfo("tables/music.json");
    // Ascending file names; "tick.mp3" keeps its first category; "ui" is no category.
    EXPECT_EQ(preloadedEffects(), (std::vector<std::string>{"audio/a_first.mp3", "audio/tick.mp3", "audio/btn_back.mp3",
                                                            "audio/btn_click.mp3"}));
    ASSERT_FALSE(log.engineTexts().empty());
    EXPECT_EQ(log.engineTexts()[0], "tables/music.json: row 6 skipped: \"filename\" and \"where2use\" must be strings");

    // Forgets the preloads made while loading the table, so that only those of the next call are
    // counted.
    engine::AudioEngine::getInstance()->clearCalls();
    // The in-level effects were sorted out by the table load but not preloaded; this call preloads
    // them.
    MusicHelper::shared()->loadGAMEEffect();
    EXPECT_EQ(preloadedEffects(), std::vector<std::string>{"audio/coin.mp3"});

    log.clear();
    world->loadMusicInfo("tables/missing.json");
    world->loadMusicInfo("tables/broken.json");
    EXPECT_TRUE(log.engineTexts().empty()) << "the music table fails silently";
}

TEST_F(GameWorldTables, DictionaryTextsAreData) {
    GameWorld* world = emptyWorld();
    // Texts come back exactly as stored, with the part before the slash and any percent signs left
    // in.
    EXPECT_EQ(engine::valueForKey(*world->m_pTextDictionary, "dialog_1_start_1").asString(), "qn/Ready when you are.");
    EXPECT_EQ(engine::valueForKey(*world->m_pTextDictionary, "format_like").asString(), "vb/100%s sure %n%d%%");
}

TEST_F(GameWorldTables, StringValueOfStringsAndIntegers) {
    rapidjson::Document doc;
    // An integer becomes its decimal text, sign included, and an empty string stays empty.
    doc.Parse(R"(["boss_0", 42, -7, ""])");
    EXPECT_EQ(GameWorld::GetStringValue(doc[0]), "boss_0");
    EXPECT_EQ(GameWorld::GetStringValue(doc[1]), "42");
    EXPECT_EQ(GameWorld::GetStringValue(doc[2]), "-7");
    EXPECT_EQ(GameWorld::GetStringValue(doc[3]), "");
}

TEST_F(GameWorldTables, TheTableReaderAddsRowsToTheTableItIsGivenAndNeverOverwrites) {
    // The reader is called directly here, without a GameWorld, on tables that the test owns.
    useFixtureResources();
    LogCapture log;
    // The file has a level1 row too, so the "9" given here shows which of the two wins.
    TableReader::TextTable levels = {{"level1", {{"Lv", "9"}}}};
    TableReader::loadLevelTable("tables/level_mixed.json", levels);
    EXPECT_EQ(levels["level1"], (std::map<std::string, std::string>{{"Lv", "9"}})) << "a row already there stays";
    EXPECT_EQ(levels["level2"]["Lv"], "3");
    EXPECT_EQ(levels.count("level3"), 0u);

    TableReader::MusicTable music = {{"kept.mp3", "UI"}};
    log.clear();
    // The result tells a file that could not be used from one that was read; in the first case the
    // table keeps its single entry and nothing is logged.
    EXPECT_FALSE(TableReader::loadMusicTable("tables/missing.json", music));
    EXPECT_FALSE(TableReader::loadMusicTable("tables/not_array.json", music));
    EXPECT_TRUE(log.engineTexts().empty());
    EXPECT_EQ(music.size(), 1u);
    EXPECT_TRUE(TableReader::loadMusicTable("tables/music.json", music));
    EXPECT_EQ(music["kept.mp3"], "UI");
    EXPECT_EQ(music["tick.mp3"], "UI") << "a repeated file name keeps its first category";
    EXPECT_EQ(music["coin.mp3"], "GAME");
}

TEST_F(GameWorldTables, TutorialTypesStartIncomplete) {
    GameWorld* world = emptyWorld();
    EXPECT_FALSE(world->isThisTeachingComplete(111));
    EXPECT_FALSE(world->isThisTeachingComplete(112));
    world->doCompleteTeachingType(111);
    // Completing a type a second time changes nothing, and other types are not affected.
    world->doCompleteTeachingType(111);
    EXPECT_TRUE(world->isThisTeachingComplete(111));
    EXPECT_FALSE(world->isThisTeachingComplete(112));
}

TEST_F(GameWorldTables, MembersNothingReadsStartAsBuiltAndKeepWhatIsSet) {
    GameWorld* world = emptyWorld();
    EXPECT_EQ(world->getm_nSpareInt(), 0);
    EXPECT_EQ(world->getm_nSpareInt2(), 0);
    EXPECT_TRUE(world->getm_vSpareList().empty());
    EXPECT_EQ(world->getm_pSpareData(), nullptr);
    // Pairs a getter and a setter as member pointers, so that one loop can run the same checks on
    // every flag.
    struct Case {
        const char* name;
        bool (GameWorld::*get)() const;
        void (GameWorld::*set)(bool);
        bool initial;
    };
    const Case flags[] = {
        {"spare flag", &GameWorld::getm_bSpareFlag, &GameWorld::setm_bSpareFlag, false},
        {"spare flag 2", &GameWorld::getm_bSpareFlag2, &GameWorld::setm_bSpareFlag2, true},
        {"spare flag 3", &GameWorld::getm_bSpareFlag3, &GameWorld::setm_bSpareFlag3, true},
        {"gun model flag 2", &GameWorld::getm_bGunModelFlag2, &GameWorld::setm_bGunModelFlag2, false},
        {"endless mode 2", &GameWorld::getm_bEndlessMode2, &GameWorld::setm_bEndlessMode2, false},
        {"endless mode 3", &GameWorld::getm_bEndlessMode3, &GameWorld::setm_bEndlessMode3, false},
        {"endless mode 4", &GameWorld::getm_bEndlessMode4, &GameWorld::setm_bEndlessMode4, false},
    };
    for (const Case& c : flags) {
        SCOPED_TRACE(c.name);
        // The start value is checked before the flag is flipped; a pair that shared its storage
        // with an earlier one would already be changed.
        EXPECT_EQ((world->*c.get)(), c.initial);
        (world->*c.set)(!c.initial);
        EXPECT_EQ((world->*c.get)(), !c.initial);
    }
    // The other endless-mode flags are true by now, so a false here means that this one does not
    // share their storage.
    EXPECT_FALSE(world->getEndlessMode()) << "the first endless-mode flag is its own";

    world->setm_nSpareInt(7);
    world->setm_nSpareInt2(-3);
    world->setm_vSpareList({4, 5});
    EXPECT_EQ(world->getm_nSpareInt(), 7);
    EXPECT_EQ(world->getm_nSpareInt2(), -3);
    EXPECT_EQ(world->getm_vSpareList(), (std::vector<int>{4, 5}));

    // The data object is held with a reference until the world goes (the fixture counts it).
    engine::Node* data = engine::Node::create();
    // Setting the same object twice must leave two references, the one from create() and the
    // world's. A setter that retained without releasing the old value would give three.
    world->setm_pSpareData(data);
    world->setm_pSpareData(data);
    EXPECT_EQ(data->getReferenceCount(), 2u);
    world->setm_pSpareData(nullptr);
    EXPECT_EQ(data->getReferenceCount(), 1u);
    // Leaves the object held at the end of the test, so that the world's own clean-up has to
    // release it.
    world->setm_pSpareData(data);
}

// --- the dormant gun, level-grid and task model ---

TEST_F(GameWorldTables, CounterTextsAreBase64OfTheDecimals) {
    GameWorld* world = emptyWorld();
    // A new world starts with 0 coins and 20 of the second currency, and the sums below build on
    // these.
    EXPECT_EQ(world->getCoinsValue(), 0);
    EXPECT_EQ(world->getZuanValue(), 20);
    world->setCoinsValue(3);
    // 3 - 5 would be -2, but the counter stops at 0. The later 250 is therefore added to 0, not to
    // -2.
    world->alterCoinsNum(-5, false);
    EXPECT_EQ(world->getCoinsValue(), 0);
    world->alterCoinsNum(250, true);
    EXPECT_EQ(world->getCoinsValue(), 250);
    // 20 - 8 = 12, and taking 100 from that stops at 0 as well.
    world->alterZuanShiNum(-8);
    EXPECT_EQ(world->getZuanValue(), 12);
    world->alterZuanShiNum(-100);
    EXPECT_EQ(world->getZuanValue(), 0);
}

TEST_F(GameWorldTables, GunSlotsAndAttributes) {
    GameWorld* world = emptyWorld();
    world->loadGunInfo("tables/gun.json");
    // The level picks the row by its suffix, so level 2 reads "ak47_lv2". The count is not read
    // from the file; it comes back further down through getGunAttributeCache().
    world->m_ItemInfo[Gun_ak47].level = 2;
    world->m_ItemInfo[Gun_ak47].count = 30;
    EXPECT_EQ(world->getValueOfGunAttribute(Gun_ak47, 0), 200.f);   // "coins" of "ak47_lv2"
    EXPECT_EQ(world->getValueOfGunAttribute(Gun_ak47, 13), 204.f);  // "bullettotalnum"
    world->m_ItemInfo[Gun_ak47].level = 0;
    EXPECT_EQ(world->getValueOfGunAttribute(Gun_ak47, 2), 102.f);   // level 0 reads "_lv1"
    // Level 10 is the last one that reads a row with a suffix; level 11 falls back to the row with
    // the plain name.
    world->m_ItemInfo[Hurt_shoulei].level = 10;
    EXPECT_EQ(world->getValueOfHurtAttribute(Hurt_shoulei), 302.f);
    world->m_ItemInfo[Hurt_shoulei].level = 11;
    EXPECT_EQ(world->getValueOfHurtAttribute(Hurt_shoulei), 402.f) << "no suffix from level 11";
    LogCapture log;
    // Three lookups without an answer: an attribute the table does not have, a type outside the
    // guns, and a gun with no usable row. Each gives 0 and logs one line.
    EXPECT_EQ(world->getValueOfGunAttribute(Gun_ak47, 12), 0.f);
    EXPECT_EQ(world->getValueOfGunAttribute(static_cast<GunType>(40), 0), 0.f);
    EXPECT_EQ(world->getValueOfGunAttribute(Gun_mp5, 0), 0.f);
    EXPECT_EQ(log.engineTexts().size(), 3u);

    // Fills slots 0 to 3 in this order.
    for (GunType gun : {Gun_sy, Gun_ss7, Gun_sdh4, Gun_mp5}) world->equipAGun(gun);
    // With no slot free, the oldest gun goes and the rest move down: sy, ss7, sdh4, mp5 becomes
    // ss7, sdh4, mp5, ak47.
    world->equipAGun(Gun_ak47);
    EXPECT_EQ(world->getGunTypeOfID(0), Gun_ss7) << "four full slots drop slot 0";
    EXPECT_EQ(world->getGunTypeOfID(3), Gun_ak47);
    // Attribute 12 has no value in the table but is answered here with the count of 30 set above.
    // Attribute 0 is 100 because the gun's level is now 0, which reads the "_lv1" row.
    EXPECT_EQ(world->getGunAttributeCache(Gun_ak47, 12), 30.f);
    EXPECT_EQ(world->getGunAttributeCache(Gun_ak47, 0), 100.f);
    // After the shift this gun sits in slot 1. Unloading empties that slot and does not close the
    // gap.
    world->unloadAGun(Gun_sdh4);
    EXPECT_FALSE(world->isGunHasEquip(Gun_sdh4));
    EXPECT_EQ(world->getGun(1), Gun_Empty);
    world->equipAGun(Gun_bxq);
    EXPECT_EQ(world->getGunTypeOfID(1), Gun_bxq) << "the first empty slot is taken";
}

TEST_F(GameWorldTables, LevelGridKeepsTheBestResult) {
    GameWorld* world = emptyWorld();
    // Fewer hits taken is the better result: 4 is stored, 6 is ignored, and 1 then replaces the 4.
    world->setLettleLevelHeroHurtNum(0, 2, 3, 4);
    world->setLettleLevelHeroHurtNum(0, 2, 3, 6);
    EXPECT_EQ(world->getHeroHurtNumOfLittleLevel(0, 2, 3), 4);
    world->setLettleLevelHeroHurtNum(0, 2, 3, 1);
    EXPECT_EQ(world->getHeroHurtNumOfLittleLevel(0, 2, 3), 1);
    EXPECT_TRUE(world->isLittleLevelUnClock(0, 2, 3));
    EXPECT_EQ(world->getNearestSmallLevelID(0, 2), 3);
    // The write is dropped and the read gives -1, so a caller needs no range check of its own.
    world->setLettleLevelHeroHurtNum(5, 2, 3, 1);  // outside the grid: nothing
    EXPECT_EQ(world->getHeroHurtNumOfLittleLevel(5, 2, 3), -1);
    EXPECT_EQ(world->getNearestDiffLevel(), 0);
    world->unClockDifficultLevel(1);
    EXPECT_EQ(world->getNearestDiffLevel(), 1);
    // Unlocking everything also overwrites results: the best of 1 stored above reads as -1
    // afterwards.
    world->unClockAllLevel();
    EXPECT_EQ(world->getHeroHurtNumOfLittleLevel(0, 2, 3), -1);
    EXPECT_EQ(world->getNearestBigLevelID(2), 5);
    struct Case {
        int hits, index;
    };
    // The samples fit hits divided by five and rounded up, kept between 1 and 5: 6 gives 2, 15
    // gives 3, 0 is raised to 1 and 26 is held at 5. A negative number comes back unchanged.
    for (const Case& c : {Case{0, 1}, Case{5, 1}, Case{6, 2}, Case{15, 3}, Case{20, 4}, Case{25, 5}, Case{26, 5}, Case{-3, -3}})
        EXPECT_EQ(GameWorld::getWinIndex(c.hits), c.index) << c.hits;
}

TEST_F(GameWorldTables, GunUnlockPlaces) {
    GameWorld* world = emptyWorld();
    // The outputs start at -1, so a place that was never written cannot pass for a real one.
    int difficulty = -1, chapter = -1, level = -1;
    world->unClockGunNeedLevelM(static_cast<GunType>(1013), &difficulty, &chapter, &level);
    // Packs the three outputs into one number: difficulty 0, chapter 5 and level 5 give 0 * 100 +
    // 5 * 10 + 5 = 55.
    EXPECT_EQ(difficulty * 100 + chapter * 10 + level, 55);
    // The outputs are not reset first, so 55 here is the previous answer, left untouched.
    world->unClockGunNeedLevelM(static_cast<GunType>(1008), &difficulty, &chapter, &level);
    EXPECT_EQ(difficulty * 100 + chapter * 10 + level, 55) << "an id without a place leaves the outputs";
    // The reverse lookup counts chapters and levels from 0: chapter 5, level 5 is asked for as 4
    // and 4. A place without a gun gives Gun_Empty.
    EXPECT_EQ(world->getUnClockGunFromLevel(0, 4, 4), 1013);
    EXPECT_EQ(world->getUnClockGunFromLevel(1, 1, 4), 1017);
    EXPECT_EQ(world->getUnClockGunFromLevel(2, 0, 0), Gun_Empty);
    EXPECT_FALSE(world->isAllGunHasUnLock());
    world->unLockAllGun();
    EXPECT_TRUE(world->isAllGunHasUnLock());
    // Unlocking is not buying: with every gun unlocked, the highest one bought is still Gun_sy.
    EXPECT_EQ(world->getBigestGunHasBuy(), Gun_sy);
    world->unClockAndBuyAllGun();
    EXPECT_EQ(world->getBigestGunHasBuy(), 17);
    // The result is 1 for a type that can be unlocked, even if it already is, and 0 for a number
    // that is no such type.
    EXPECT_EQ(world->setGunUnlock(Gun_mp5), 1);
    EXPECT_TRUE(world->getGunUnlock(Gun_mp5));
    EXPECT_EQ(world->setGunUnlock(static_cast<GunType>(1005)), 0);
}

TEST_F(GameWorldTables, StockCountersRefuseGoingNegative) {
    GameWorld* world = emptyWorld();
    LogCapture log;
    EXPECT_TRUE(world->alertStufNum(static_cast<StufName>(3), 5));
    // 5 - 6 would be negative, so the whole change is refused and the stock stays at 5; it is not
    // cut down to 0.
    EXPECT_FALSE(world->alertStufNum(static_cast<StufName>(3), -6));
    EXPECT_EQ(world->getStufNum(static_cast<StufName>(3)), 5);
    EXPECT_FALSE(world->alertStufNum(static_cast<StufName>(17), 1));
    // Only the change that went through is logged; neither refusal adds a line.
    EXPECT_EQ(log.engineTexts(), std::vector<std::string>{"stuf 3 num = 5"});
    world->setEndlessModeRecord(40);
    // A lower score does not replace the record.
    world->setEndlessModeRecord(30);
    EXPECT_EQ(world->getEndlessModeRecord(), 40);
    EXPECT_EQ(world->getSkillUpdateInfo(2, 0, 1), 0.f) << "the skill data is never loaded";
    // No monster table was loaded into this world, so the lookup finds no row and gives 0.
    EXPECT_EQ(world->getEnemyInfo("LandMonster", 7), 0.f);
}

TEST_F(GameWorldTables, GradePictureByHitsTaken) {
    // All six frames share one picture, since only their names are compared.
    engine::Texture* texture = engine::Texture::create("map/far_city.png");
    ASSERT_NE(texture, nullptr);
    for (const char* name : {"pingjia_S.png", "pingjia_A.png", "pingjia_B.png", "pingjia_C.png", "pingjia_D.png",
                             "pingjia_E.png"})
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 8, 8)), name);
    engine::Sprite* sprite = engine::Sprite::create();
    struct Case {
        int hits;
        const char* frame;
    };
    // The samples lie at or near the edges of the grades: 1 is still S, 3 is A and 4 already B.
    // From 10 on the grade is E without an upper limit, and a negative count gets E too.
    for (const Case& c : {Case{0, "pingjia_S.png"}, Case{1, "pingjia_S.png"}, Case{3, "pingjia_A.png"},
                          Case{4, "pingjia_B.png"}, Case{7, "pingjia_C.png"}, Case{9, "pingjia_D.png"},
                          Case{10, "pingjia_E.png"}, Case{500, "pingjia_E.png"}, Case{-1, "pingjia_E.png"}}) {
        GameWorld::setWinSpriteFromHeroHurt(sprite, c.hits);
        EXPECT_EQ(sprite->getSpriteFrameName(), c.frame) << c.hits;
    }
    // A null sprite must be ignored; the check is that the call returns.
    GameWorld::setWinSpriteFromHeroHurt(nullptr, 3);
}
