/*
 * Keeps the run-long game state in one shared object and links it to the scenes and the Java side.
 * The first shared() call builds the object and loads the monster, hero, level and music tables
 * and the text dictionary; setEnemyInfo later copies a monster row into a spawned enemy. The gun,
 * level and task code works on fixed arrays, lists and slot maps, with range checks in front of
 * the arrays, so an id outside them reads as a neutral value or changes nothing. Coins and
 * diamonds are held as encoded text and pass through one pair of helpers. The last part swaps
 * scenes with a fade and holds callbacks until the Java side reports back.
 */
#include "shell/GameWorld.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "level/GameScene.h"
#include "shell/JniMethods.h"
#include "shell/MusicHelper.h"
#include "shell/TableReader.h"
#include "level/Test.h"
#include "shell/Tools.h"
#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/platform/PlistReader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "extension/advance/base64.h"
#include "ui/Loading.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

namespace {

// --- the gun model ---
// Dormant: no running path reaches it.

const char* const kGunNames[GameWorld::kGunCount] = {"sy",  "ss7", "sdh4", "mp5",   "ak47", "nu",  "xwamk",
                                                     "ldp", "glp", "zhz",  "cddcp", "bbq",  "ldq", "bxq"};
// Indexed by weapon id minus Weapon_knife (14), so the order must follow WeaponType: id 16 gives
// entry 2, "dao".
const char* const kWeaponNames[] = {"knife", "futou", "dao", "deng", "tieqiao", "baoqiu", "jinbaoqiu", "dianju"};
// Indexed by damage source minus Hurt_shoulei (23), in the order of HurtType: id 27 gives entry 4,
// "skill_hongzha".
const char* const kHurtNames[] = {"shoulei",        "ranshaodan",     "youerzhadan",   "pijiuping",
                                  "skill_hongzha",  "skill_jiguang",  "skill_jinzhan", "skill_daodan",
                                  "skill_dajiguang", "skill_qiang",   "youtong",       "skill_bingdong"};

// Gun-table column of each attribute index; null where the index has none (12).
const char* gunColumn(int index) {
    // The position is the attribute index, so an insertion in the middle would shift every later
    // attribute. Index 12 has no column because fillGunCache puts the item's count in that cache
    // place.
    static const char* const kColumns[] = {"coins",      "diamond",    "hurt",        "bulletnum", "xuanyun",
                                           "baoji",      "baotou",     "bullettime",  "zhongliang", "bulletcoins",
                                           "bulletdiamond", "bulletspeed", nullptr,   "bullettotalnum"};
    if (index < 0 || index >= static_cast<int>(sizeof kColumns / sizeof kColumns[0])) return nullptr;
    return kColumns[index];
}

// "_lv1" for level 0 or 1, "_lvN" up to `maxLevel`; null beyond.
const char* levelSuffix(int level, int maxLevel) {
    // Level 0 shares the first row with level 1, so an item that was never upgraded still finds
    // its attributes.
    static const char* const kSuffixes[] = {"_lv1", "_lv1", "_lv2", "_lv3", "_lv4", "_lv5",
                                            "_lv6", "_lv7", "_lv8", "_lv9", "_lv10"};
    // The array has eleven entries, 0 to 10, so a caller may pass at most 10 as maxLevel; a larger
    // limit would let the index run past the end.
    if (level < 0 || level > maxLevel) return nullptr;
    return kSuffixes[level];
}

// Where a gun is unlocked, as unClockGunNeedLevelM reports it. Chapter and level count from 1
// here, unlike the indexes of the level grid.
struct GunUnlockPlace {
    int gun;
    int difficulty;
    int chapter;  // 1-based
    int level;    // 1-based
};
// Searched by gun id. A place changed here has to be changed in kLevelGuns too, with 1 taken off
// chapter and level: gun 1002 is {0, 2, 4} here and {0, 1, 3} there.
constexpr GunUnlockPlace kGunUnlockPlaces[] = {
    {999, 0, 6, 7},  {1000, 0, 1, 1}, {1001, 0, 1, 5}, {1002, 0, 2, 4}, {1003, 0, 2, 7}, {1004, 0, 6, 8},
    {1005, 0, 1, 8}, {1007, 0, 3, 2}, {1009, 0, 2, 2}, {1010, 0, 3, 8}, {1011, 0, 4, 3}, {1012, 0, 4, 8},
    {1013, 0, 5, 5}, {1014, 1, 1, 1}, {1015, 1, 1, 5}, {1016, 1, 2, 1}, {1017, 1, 2, 5},
};
// The same places, 0-based, for getUnClockGunFromLevel.
struct LevelGun {
    int difficulty, chapter, level, gun;
};
// Searched by place, so two rows with the same difficulty, chapter and level would hide the second
// one: the lookup returns the first match.
constexpr LevelGun kLevelGuns[] = {
    {0, 0, 0, 1000}, {0, 0, 4, 1001}, {0, 0, 7, 1005}, {0, 1, 1, 1009}, {0, 1, 3, 1002}, {0, 1, 6, 1003},
    {0, 2, 1, 1007}, {0, 2, 7, 1010}, {0, 3, 2, 1011}, {0, 3, 7, 1012}, {0, 4, 4, 1013}, {0, 5, 7, 1004},
    {1, 0, 0, 1014}, {1, 0, 4, 1015}, {1, 1, 0, 1016}, {1, 1, 4, 1017},
};

// The walks over the equipped guns cover all four slots, while equipGun and getGun accept only
// slots 0 and 1.
constexpr int kEquipSlots = 4;
constexpr int kAllGunIds = 18;       // unLockAllGun and unClockAndBuyAllGun cover ids 0-17
constexpr int kAllGunsUnlocked = 16; // isAllGunHasUnLock tests ids 0-15

// Guards the arrays that have one entry per gun-table gun. Melee weapons, damage sources and the
// ids from 999 up fail it, though they share the id space.
bool isGunId(int gun) { return gun >= 0 && gun < GameWorld::kGunCount; }

// Reverses encodeCounter: base64 to decimal digits, then to an int. Each read of a counter pays
// for this decoding.
int decodeCounter(const std::string& base64) { return engine::parseInt(base64_decode(base64)); }

// Stores the decimal text, not the bytes of the int: 20 becomes "20" and then "MjA=".
std::string encodeCounter(int value) {
    const std::string text = Tools::stringWithFormat("%d", value);
    return base64_encode(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()));
}

}  // namespace

GameWorld* GameWorld::s_instance = nullptr;

// Creates the object on first use, so that first call also carries the cost of reading the tables.
GameWorld* GameWorld::shared() {
    if (!s_instance) {
        s_instance = new GameWorld();
        // Loading runs after s_instance is set, not in the constructor: code reached from the
        // loaders that calls shared() gets this object instead of starting a second one.
        s_instance->initGameData();
    }
    return s_instance;
}

// Does nothing harmful when no instance exists, since deleting null is allowed. The next shared()
// call builds a new object and reads the tables again; pointers kept from before are dead.
void GameWorld::purgeShared() {
    delete s_instance;
    s_instance = nullptr;
}

// The counters are set through their setters so that the encoded strings hold a real number from
// the start: 0 coins and 20 diamonds.
GameWorld::GameWorld() {
    setCoinsValue(0);
    setZuanValue(20);
    m_nConstructDay = Tools::dayNow();
    // Owned by this object and deleted in the destructor. initGameData assigns into the map rather
    // than replacing it, so the pointer stays the same for the object's life.
    m_pTextDictionary = new engine::ValueMap();
}

// The dictionary is plain memory and is deleted, while the two engine objects are reference
// counted and only give up the reference their setters took.
GameWorld::~GameWorld() {
    delete m_pTextDictionary;
    engine::safeRelease(m_pTimeSchedule);
    engine::safeRelease(m_pSpareData);
}

// Setting the node already held returns early, so the reference count is not touched. Otherwise
// the held reference moves from the old node to the new one.
void GameWorld::setm_pTimeSchedule(engine::Node* node) {
    if (node == m_pTimeSchedule) return;
    engine::assignRetained(m_pTimeSchedule, node);
}

void GameWorld::setm_pSpareData(engine::Ref* data) {
    if (data != m_pSpareData) engine::assignRetained(m_pSpareData, data);
}

// --- configuration tables and text dictionary ---

void GameWorld::initGameData() {
    // The gun table is not part of this start-up load; m_GunInfo gets its rows through
    // loadGunInfo.
    loadEnemyInfo(kMonsterTablePath);
    LoadHeroInfo(kHeroTablePath);
    LoadLevelInfo(kLevelTablePath);
    loadMusicInfo(kMusicTablePath);
    *m_pTextDictionary = engine::PlistReader::valueMapFromFile(std::string() + kTextDictionaryPath);
}

void GameWorld::loadEnemyInfo(const char* path) { TableReader::loadMonsterTable(path, m_EnemyInfo); }

void GameWorld::LoadHeroInfo(const char* path) { TableReader::loadHeroTable(path, m_HeroInfo); }

void GameWorld::LoadLevelInfo(const char* path) { TableReader::loadLevelTable(path, m_LevelInfo); }

void GameWorld::loadGunInfo(const char* path) { TableReader::loadGunTable(path, m_GunInfo); }

// Hands the parsed table to MusicHelper and then has it load the interface and common effects. If
// the table can't be read, the method stops before touching MusicHelper, so no effects are loaded
// either.
void GameWorld::loadMusicInfo(const char* path) {
    TableReader::MusicTable table;
    if (!TableReader::loadMusicTable(path, table)) return;
    MusicHelper* music = MusicHelper::shared();
    music->MusicInfo(table);
    music->loadUIEffect();
    music->loadCOMMONEffect();
}

std::string GameWorld::GetStringValue(const rapidjson::Value& value) { return TableReader::stringValue(value); }

// Returns true only when the enemy's stats were written. A null name is looked up as the empty
// key, and a missing row leaves the enemy untouched, so callers can spawn it with the stats it
// already has.
bool GameWorld::setEnemyInfo(const char* name, Enemy* enemy) {
    const std::string key = name ? name : "";
    if (!enemy) {
        engine::log("setEnemyInfo: no enemy for [%s]", key.c_str());
        return false;
    }
    auto found = m_EnemyInfo.find(key);
    if (found == m_EnemyInfo.end()) {
        // Every spawn of the name asks again: one line says it.
        if (m_MissingMonsterRows.insert(key).second)
            engine::log("setEnemyInfo: no monster row [%s]; the enemy keeps its stats", key.c_str());
        return false;
    }
    // Rows are checked when the table loads, so every attribute below is there.
    const std::map<std::string, int> row = found->second;
    // Uses find rather than operator[], which would not compile on the const row; an absent
    // attribute reads as 0.
    auto get = [&row](const char* attribute) {
        auto it = row.find(attribute);
        return it == row.end() ? 0 : it->second;
    };
    enemy->setm_nGoldMax(get("Gold_max"));
    enemy->setm_nGoldMin(get("Gold_min"));
    enemy->setm_nBlood(get("blood"));
    enemy->setm_nBloodAdd(get("blood_add"));
    enemy->setm_fHurt(static_cast<float>(get("hurt")));
    enemy->setm_fHurtAdd(static_cast<float>(get("hurt_add")));
    enemy->setm_fSpeed(static_cast<float>(get("speed")));
    enemy->setm_fCanAttackDis(static_cast<float>(get("can_attack_dis")));
    enemy->setm_fSkill1(static_cast<float>(get("skill1")));
    enemy->setm_fSkill2(static_cast<float>(get("skill2")));
    // Files without a "skill3" column use the second skill's value for the third.
    enemy->setm_fSkill3(static_cast<float>(row.count("skill3") ? get("skill3") : get("skill2")));
    enemy->setm_fHitBack(static_cast<float>(get("hitback")));
    enemy->setm_fBulletSpeed(static_cast<float>(get("bulletspeed")));
    return true;
}

bool GameWorld::isThisTeachingComplete(int type) const {
    return std::find(m_vCompleteTeachTypes.begin(), m_vCompleteTeachTypes.end(), type) != m_vCompleteTeachTypes.end();
}

// The list holds each type at most once, however often a lesson is reported as complete.
void GameWorld::doCompleteTeachingType(int type) {
    if (!isThisTeachingComplete(type)) m_vCompleteTeachTypes.push_back(type);
}

// --- gun attributes ---

float GameWorld::gunTableValue(const std::string& rowKey, const char* column) const {
    // A missing row and a missing column each write a log line and give 0, so the caller can't
    // tell either from a stored 0.
    auto row = m_GunInfo.find(rowKey);
    if (row == m_GunInfo.end()) {
        engine::log("gun table: no row [%s]", rowKey.c_str());
        return 0.f;
    }
    auto value = row->second.find(column);
    if (value == row->second.end()) {
        engine::log("gun table: row [%s] has no [%s]", rowKey.c_str(), column);
        return 0.f;
    }
    return static_cast<float>(value->second);
}

// Builds the row key from gun name and item level, then reads one column. Gun 4 at level 3 with
// index 2 reads "hurt" from row "ak47_lv3"; a level above 5 has no suffix and gives 0 with a log
// line.
float GameWorld::getValueOfGunAttribute(GunType gun, int index) {
    const char* column = gunColumn(index);
    // m_ItemInfo is indexed only after the id has passed the check; an id such as 999 must not
    // reach the array.
    const char* suffix = isGunId(gun) ? levelSuffix(m_ItemInfo[gun].level, 5) : nullptr;
    if (!isGunId(gun) || !column || !suffix) {
        engine::log("getValueOfGunAttribute: no attribute %d of gun %d", index, static_cast<int>(gun));
        return 0.f;
    }
    return gunTableValue(std::string(kGunNames[gun]) + suffix, column);
}

// Works like getValueOfGunAttribute and reads the same table, with the names of ids 14 to 21.
// Weapon 16 at level 0 with index 2 reads "hurt" from "dao_lv1".
float GameWorld::getValueOfWeaponAttribute(WeaponType weapon, int index) {
    const bool known = weapon >= Weapon_knife && weapon <= Weapon_dianju;
    const char* column = gunColumn(index);
    const char* suffix = known ? levelSuffix(m_ItemInfo[weapon].level, 5) : nullptr;
    if (!known || !column || !suffix) {
        engine::log("getValueOfWeaponAttribute: no attribute %d of weapon %d", index, static_cast<int>(weapon));
        return 0.f;
    }
    return gunTableValue(std::string(kWeaponNames[weapon - Weapon_knife]) + suffix, column);
}

// Damage sources have just the "hurt" column to read, so there is no attribute index, and their
// levels go up to 10 instead of 5.
float GameWorld::getValueOfHurtAttribute(HurtType hurt) {
    if (hurt < Hurt_shoulei || hurt > Hurt_skill_bingdong) {
        engine::log("getValueOfHurtAttribute: no damage source %d", static_cast<int>(hurt));
        return 0.f;
    }
    // Levels 11 and up, and negative ones, name the row without a suffix.
    const char* suffix = levelSuffix(m_ItemInfo[hurt].level, 10);
    return gunTableValue(std::string(kHurtNames[hurt - Hurt_shoulei]) + (suffix ? suffix : ""), "hurt");
}

// --- guns ---

void GameWorld::equipGun(int slot, GunType gun) {
    // Writes the slot without refreshing the attribute cache, unlike equipAGun;
    // paddingGunAttribute has to run before the cache reflects the change.
    if (slot == 0 || slot == 1) m_EquipGuns[slot] = gun;
}

GunType GameWorld::getGun(int slot) const {
    if (slot != 0 && slot != 1) return Gun_Empty;
    return getGunTypeOfID(slot);
}

void GameWorld::equipSkill(int slot, SillButtonID id) {
    if (slot >= 0 && slot < kEquipSlots) m_EquipSkills[slot] = id;
}

SillButtonID GameWorld::getSkill(int slot) const {
    // Looks the slot up without inserting it. A slot with no skill reads as Skill_First, so the
    // result can't be told from skill 0 being equipped there.
    auto it = m_EquipSkills.find(slot);
    return it == m_EquipSkills.end() ? Skill_First : it->second;
}

GunType GameWorld::getGunTypeOfID(int slot) const {
    // A slot never equipped is empty.
    auto it = m_EquipGuns.find(slot);
    return it == m_EquipGuns.end() ? Gun_Empty : it->second;
}

// Takes the first empty slot. With all four full, the guns move down one slot, the one in slot 0
// drops out and the new gun goes last: 1, 2, 3, 4 plus gun 5 becomes 2, 3, 4, 5.
void GameWorld::equipAGun(GunType gun) {
    int free = -1;
    for (int slot = 0; slot < kEquipSlots && free < 0; ++slot)
        if (getGunTypeOfID(slot) == Gun_Empty) free = slot;
    if (free < 0) {
        // Runs upwards so that each slot is read before the next step overwrites it; running
        // downwards would copy the last gun into every slot.
        for (int slot = 1; slot < kEquipSlots; ++slot) m_EquipGuns[slot - 1] = getGunTypeOfID(slot);
        free = kEquipSlots - 1;
    }
    m_EquipGuns[free] = gun;
    // The cache is rebuilt for the guns now equipped, since the new gun's attributes may never
    // have been read.
    paddingGunAttribute();
}

// Empties every slot that holds the gun, duplicates included. The other guns keep their slots, so
// a gap may remain, which equipAGun fills first.
void GameWorld::unloadAGun(GunType gun) {
    for (int slot = 0; slot < kEquipSlots; ++slot)
        if (getGunTypeOfID(slot) == gun) m_EquipGuns[slot] = Gun_Empty;
}

bool GameWorld::isGunHasEquip(GunType gun) const {
    for (int slot = 0; slot < kEquipSlots; ++slot)
        if (getGunTypeOfID(slot) == gun) return true;
    return false;
}

// Rebuilds the gun's whole cache row: table attributes in 0 to 11, the item's count in 12, and
// zeros in 13 and 14. Values written through setGunAttributeCache are lost when this runs.
void GameWorld::fillGunCache(GunType gun) {
    if (!isGunId(gun)) return;  // weapon ids 999 and up have no table rows
    float* cache = m_fGunAttribute[gun];
    for (int i = 0; i < 12; ++i) cache[i] = getValueOfGunAttribute(gun, i);
    cache[12] = static_cast<float>(m_ItemInfo[gun].count);
    cache[13] = 0.f;
    cache[14] = 0.f;
}

// Refreshes only the guns in the slots; the cache row of a gun that was taken off keeps its last
// values.
void GameWorld::paddingGunAttribute() {
    for (int slot = 0; slot < kEquipSlots; ++slot) {
        const GunType gun = getGunTypeOfID(slot);
        if (gun != Gun_Empty) fillGunCache(gun);
    }
}

void GameWorld::setTempGunAttribute() {
    const GunType gun = getGunTypeOfID(kTempGunSlot);
    if (gun != Gun_Empty) fillGunCache(gun);
}

// Returns what the last fill or setGunAttributeCache left, without reading the table, so a level
// change shows up only after the next fill.
float GameWorld::getGunAttributeCache(GunType gun, int index) const {
    if (!isGunId(gun) || index < 0 || index >= kGunCacheSize) return 0.f;
    return m_fGunAttribute[gun][index];
}

void GameWorld::setGunAttributeCache(GunType gun, int index, float value) {
    if (!isGunId(gun) || index < 0 || index >= kGunCacheSize) return;
    m_fGunAttribute[gun][index] = value;
}

bool GameWorld::isGunHasBuy(GunType gun) const {
    return std::find(m_vBuyGuns.begin(), m_vBuyGuns.end(), gun) != m_vBuyGuns.end();
}

// Gift ids count from 1 and the array from 0: gift 6 uses entry 5. Other ids are ignored.
void GameWorld::setGunGiftPlaced(int giftId) {
    if (giftId >= 1 && giftId <= 6) m_nGunGiftPlaced[giftId - 1] = 1;
}

int GameWorld::getGunGiftPlaced(int giftId) const {
    return giftId >= 1 && giftId <= 6 ? m_nGunGiftPlaced[giftId - 1] : 0;
}

bool GameWorld::isGunHasUnClock(GunType gun) const {
    return std::find(m_vUnlockGuns.begin(), m_vUnlockGuns.end(), gun) != m_vUnlockGuns.end();
}

// The enum values are compared as numbers, so this is the highest id bought, not the latest
// purchase. With nothing bought it returns Gun_sy, because max_element on an empty list has
// nothing to point to.
GunType GameWorld::getBigestGunHasBuy() const {
    if (m_vBuyGuns.empty()) return Gun_sy;
    return *std::max_element(m_vBuyGuns.begin(), m_vBuyGuns.end());
}

// Appends without looking for the gun first. A repeated entry does not change the answer of
// isGunHasUnClock, which only searches for one match.
void GameWorld::unClockAGun(GunType gun) { m_vUnlockGuns.push_back(gun); }

// Goes past the 14 guns: ids 14 to 17 are melee weapons and are unlocked with them. Entries
// already in the list are not added again.
void GameWorld::unLockAllGun() {
    for (int id = 0; id < kAllGunIds; ++id)
        if (!isGunHasUnClock(static_cast<GunType>(id))) m_vUnlockGuns.push_back(static_cast<GunType>(id));
}

bool GameWorld::isAllGunHasUnLock() const {
    for (int id = 0; id < kAllGunsUnlocked; ++id)
        if (!isGunHasUnClock(static_cast<GunType>(id))) return false;
    return true;
}

void GameWorld::unClockAndBuyAllGun() {
    m_bAllGunUnlocked = true;
    for (int id = 0; id < kAllGunIds; ++id) {
        m_vUnlockGuns.push_back(static_cast<GunType>(id));
        m_vBuyGuns.push_back(static_cast<GunType>(id));
    }
}

// Raises the grade by one step per call, with no upper limit here.
void GameWorld::updateGunAttributeOnce(GunType gun, int attribute) {
    if (isGunId(gun) && attribute >= 0 && attribute < kGunGradeSize) ++m_nGunGrade[gun][attribute];
}

int GameWorld::getGradeOfGunAttribute(GunType gun, int attribute) const {
    if (!isGunId(gun) || attribute < 0 || attribute >= kGunGradeSize) return 0;
    return m_nGunGrade[gun][attribute];
}

int GameWorld::getGunLevel(GunType gun) const {
    return gun >= 0 && gun < kGunRecordCount ? m_GunRecord[gun].level : 0;
}

bool GameWorld::getGunUnlock(GunType gun) const {
    return gun >= 0 && gun < kGunRecordCount && m_GunRecord[gun].unlockCount > 0;
}

// Adds one level rather than setting a given one, in the records that getGunLevel reads; the table
// lookups take their level from m_ItemInfo instead.
void GameWorld::setGunLevel(GunType gun) {
    if (gun >= 0 && gun < kGunRecordCount) ++m_GunRecord[gun].level;
}

// Returns the new unlock count, so 1 marks the first unlock and 0 an id out of range.
int GameWorld::setGunUnlock(GunType gun) {
    if (gun < 0 || gun >= kGunRecordCount) return 0;
    return ++m_GunRecord[gun].unlockCount;
}

// Each output pointer may be null. A gun without an entry leaves the outputs as they were, so
// callers should set them beforehand. Gun 1010 gives difficulty 0, chapter 3, level 8.
void GameWorld::unClockGunNeedLevelM(GunType gun, int* difficulty, int* chapter, int* level) const {
    for (const GunUnlockPlace& place : kGunUnlockPlaces) {
        if (place.gun != gun) continue;
        if (difficulty) *difficulty = place.difficulty;
        if (chapter) *chapter = place.chapter;
        if (level) *level = place.level;
        return;
    }
}

// The inverse lookup, with chapter and level counted from 0: (0, 2, 7) gives gun 1010. A level
// that unlocks nothing gives Gun_Empty.
GunType GameWorld::getUnClockGunFromLevel(int difficulty, int chapter, int level) const {
    for (const LevelGun& entry : kLevelGuns)
        if (entry.difficulty == difficulty && entry.chapter == chapter && entry.level == level)
            return static_cast<GunType>(entry.gun);
    return Gun_Empty;
}

// --- level grid ---

GameWorld::LittleLevelRecord* GameWorld::littleLevel(int difficulty, int chapter, int level) {
    // The one range check for access to a single level: the level methods go through this pointer
    // and treat null as a level that does not exist.
    if (difficulty < 0 || difficulty >= kDifficultyCount || chapter < 0 || chapter >= kChapterCount || level < 0 ||
        level >= kLittleLevelCount)
        return nullptr;
    return &m_LittleLevelInfo[difficulty][chapter][level];
}

// Reuses the check of the non-const version. The cast is harmless because that version only
// computes an address, and the result is const again.
const GameWorld::LittleLevelRecord* GameWorld::littleLevel(int difficulty, int chapter, int level) const {
    return const_cast<GameWorld*>(this)->littleLevel(difficulty, chapter, level);
}

void GameWorld::unClockDifficultLevel(int difficulty) {
    if (difficulty >= 0 && difficulty < kDifficultyCount) m_nDifficultUnlock[difficulty] = 1;
}

bool GameWorld::isDifficultLevelUnClock(int difficulty) const {
    return difficulty >= 0 && difficulty < kDifficultyCount && m_nDifficultUnlock[difficulty] == 1;
}

// Sets the chapter's own flag only; its difficulty and its levels have separate flags and stay as
// they are.
void GameWorld::unClockBigLevel(int difficulty, int chapter) {
    if (difficulty >= 0 && difficulty < kDifficultyCount && chapter >= 0 && chapter < kChapterCount)
        m_BigLevelInfo[difficulty][chapter].unlocked = 1;
}

bool GameWorld::isBigLevelUnClock(int difficulty, int chapter) const {
    return difficulty >= 0 && difficulty < kDifficultyCount && chapter >= 0 && chapter < kChapterCount &&
           m_BigLevelInfo[difficulty][chapter].unlocked == 1;
}

void GameWorld::unClockLittleLevel(int difficulty, int chapter, int level) {
    if (LittleLevelRecord* r = littleLevel(difficulty, chapter, level)) r->unlocked = 1;
}

bool GameWorld::isLittleLevelUnClock(int difficulty, int chapter, int level) const {
    const LittleLevelRecord* r = littleLevel(difficulty, chapter, level);
    return r && r->unlocked == 1;
}

// Keeps the fewest hits taken and unlocks the level on the way. First result 7 is stored, a later
// 9 is ignored, and a later 3 replaces it.
void GameWorld::setLettleLevelHeroHurtNum(int difficulty, int chapter, int level, int hits) {
    LittleLevelRecord* r = littleLevel(difficulty, chapter, level);
    if (!r) return;
    // A level played for the first time has no best result yet, whatever the zeroed grid says.
    const bool noneStored = r->unlocked != 1 || r->best < 0;
    // Must come after noneStored is worked out: set earlier, the flag would make a first result
    // compete with the zeroed best of 0 and never be stored.
    r->unlocked = 1;
    if (noneStored || hits < r->best) r->best = hits;
}

// -1 stands for no result, both for a level outside the grid and for one unlocked without being
// played.
int GameWorld::getHeroHurtNumOfLittleLevel(int difficulty, int chapter, int level) const {
    const LittleLevelRecord* r = littleLevel(difficulty, chapter, level);
    return r ? r->best : -1;
}

bool GameWorld::isLittleLevelHasGiveJiangli(int difficulty, int chapter, int level) const {
    const LittleLevelRecord* r = littleLevel(difficulty, chapter, level);
    return r && r->rewardGiven == 1;
}

void GameWorld::setLittleLevelHasGiveJiangli(int difficulty, int chapter, int level) {
    if (LittleLevelRecord* r = littleLevel(difficulty, chapter, level)) r->rewardGiven = 1;
}

int GameWorld::getNearestDiffLevel() const {
    if (isDifficultLevelUnClock(2)) return 2;
    if (isDifficultLevelUnClock(1)) return 1;
    return 0;
}

// Searches from the last chapter down, so gaps below the highest unlocked one don't matter. 0
// means either that chapter 0 is the highest or that none is unlocked.
int GameWorld::getNearestBigLevelID(int difficulty) const {
    for (int chapter = kChapterCount - 1; chapter >= 0; --chapter)
        if (isBigLevelUnClock(difficulty, chapter)) return chapter;
    return 0;
}

int GameWorld::getNearestSmallLevelID(int difficulty, int chapter) const {
    for (int level = kLittleLevelCount - 1; level >= 0; --level)
        if (isLittleLevelUnClock(difficulty, chapter, level)) return level;
    return 0;
}

// Replaces each level's whole record, not just its unlock flag: earlier best results and the marks
// for rewards already given are wiped.
void GameWorld::unClockAllLevel() {
    for (int d = 0; d < kDifficultyCount; ++d) {
        m_nDifficultUnlock[d] = 1;
        for (int c = 0; c < kChapterCount; ++c) {
            m_BigLevelInfo[d][c].unlocked = 1;
            for (int l = 0; l < kLittleLevelCount; ++l) m_LittleLevelInfo[d][c][l] = {1, -1, 0};
        }
    }
}

// Bands of five hits: 0 to 5 gives 1, 6 to 10 gives 2, and more than 20 gives 5. A negative count
// comes back unchanged, so the -1 for no result passes through.
int GameWorld::getWinIndex(int hits) {
    if (hits < 0) return hits;
    if (hits <= 5) return 1;
    if (hits <= 10) return 2;
    if (hits <= 15) return 3;
    if (hits <= 20) return 4;
    return 5;
}

void GameWorld::setWinSpriteFromHeroHurt(engine::Sprite* sprite, int hits) {
    if (!sprite || hits < 0) return;
    static const char* const kGrades[] = {"pingjia_S.png", "pingjia_A.png", "pingjia_B.png",
                                          "pingjia_C.png", "pingjia_D.png", "pingjia_E.png"};
    // Two hits per grade, a finer scale than getWinIndex: 7 / 2 is 3, which shows the C picture.
    // The minimum keeps 10 hits and more on the last entry.
    sprite->setSpriteFrame(kGrades[std::min(hits / 2, 5)]);
}

// --- counters and tasks ---

int GameWorld::getCoinsValue() const { return decodeCounter(m_sCoinsValue); }

int GameWorld::getZuanValue() const { return decodeCounter(m_sZuanValue); }

void GameWorld::setCoinsValue(int coins) { m_sCoinsValue = encodeCounter(coins); }

void GameWorld::setZuanValue(int diamonds) { m_sZuanValue = encodeCounter(diamonds); }

// Adds in 64 bits, so the sum can't overflow before it is clamped to 0 and the largest int.
// Spending more than is there leaves 0 and reports nothing to the caller.
void GameWorld::alterCoinsNum(int delta, bool) {
    const long long coins = static_cast<long long>(getCoinsValue()) + delta;
    setCoinsValue(coins < 0 ? 0 : static_cast<int>(std::min<long long>(coins, 2147483647)));
}

// Clamps like alterCoinsNum and also feeds the daily task for spent diamonds.
void GameWorld::alterZuanShiNum(int delta) {
    const int before = getZuanValue();
    const long long after = static_cast<long long>(before) + delta;
    const int stored = after < 0 ? 0 : static_cast<int>(std::min<long long>(after, 2147483647));
    setZuanValue(stored);
    // Counts what really left the balance, not what was asked: with 20 diamonds, a delta of -50
    // adds 20 to the task. A gain is skipped.
    if (stored <= before) setDailyTaskNum(DailyTask_DiamondsSpent, before - stored);
}

// Returns true only on the call that brings the count up to the target, so a caller can announce
// completion once. With target 5 and count 3, adding 2 returns true and the next call false.
bool GameWorld::setDailyTaskNum(DAILYTASK task, int amount) {
    if (task < 0 || task >= kDailyTaskCount) return false;
    DailyTaskRecord& r = m_DailyTask[task];
    if (r.count >= r.target) {
        r.done = 1;
        return false;
    }
    if (r.count + amount >= r.target) {
        // The count stops at the target, so it never shows more than is needed, whatever the last
        // amount was.
        r.count = r.target;
        r.done = 1;
        return true;
    }
    r.count += amount;
    return false;
}

int GameWorld::getDailyTaskNum(DAILYTASK task) const {
    return task >= 0 && task < kDailyTaskCount ? m_DailyTask[task].count : 0;
}

bool GameWorld::getDailyTaskGot(DAILYTASK task) const {
    return task >= 0 && task < kDailyTaskCount && m_DailyTask[task].done == 1;
}

void GameWorld::setDailyTaskGot(DAILYTASK task) {
    if (task >= 0 && task < kDailyTaskCount) m_DailyTask[task].done = 1;
}

// Targets are kept; only progress and the done marks start over.
void GameWorld::resetDailyTaskNum() {
    for (DailyTaskRecord& r : m_DailyTask) {
        r.count = 0;
        r.done = 0;
    }
}

void GameWorld::resetAllTask() {
    for (auto& row : m_nTaskInfo)
        for (int& v : row) v = -1;
}

int GameWorld::getStufNum(StufName name) const { return name >= 0 && name < kStufCount ? m_nStufNum[name] : 0; }

// Refuses a change that would leave the int range or go below zero, instead of clamping as the
// coins do: a stock of 2 with delta -3 stays 2 and returns false. Callers must check the result
// before handing anything out.
bool GameWorld::alertStufNum(StufName name, int delta) {
    if (name < 0 || name >= kStufCount) return false;
    const long long next = static_cast<long long>(m_nStufNum[name]) + delta;
    if (next < 0 || next > 2147483647) return false;
    m_nStufNum[name] = static_cast<int>(next);
    engine::log("stuf %d num = %d", static_cast<int>(name), m_nStufNum[name]);
    return true;
}

// A lower record than the stored one changes nothing.
void GameWorld::setEndlessModeRecord(int record) { m_nEndlessModeRecord = std::max(m_nEndlessModeRecord, record); }

// --- skills and the data dictionaries ---

bool GameWorld::isSkillUnLocked(int) const { return true; }

int GameWorld::getGradeOfSkillUpdate(int) const { return 1; }

void GameWorld::updateGradeOfSkillUpdate(int skill) {
    if (skill >= 0 && skill < kSkillCount) ++m_nSkillGrade[skill];
}

namespace {

// Entry `index` of the array `name` in `entry`; Null when absent.
const engine::Value& arrayEntry(const engine::ValueMap& entry, const char* name, int index) {
    // Covers a missing array as well, which has no entry to return. Callers pass grade - 1, so
    // grade 0 arrives as -1 and gives Null.
    const engine::ValueVector& list = engine::valueForKey(entry, name).asValueVector();
    if (index < 0 || index >= static_cast<int>(list.size())) return engine::Value::Null;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

// Grades count from 1. Kinds 0 and 1 are the prices in coins and diamonds, kind 2 the number in
// the first part of "curvalue", and kind 3 the "gradeNum" field, which ignores the grade. An
// unknown kind gives 0.
float GameWorld::getSkillUpdateInfo(int skill, int kind, int grade) const {
    const engine::ValueMap& entry = engine::valueForKey(m_SkillData, Tools::stringWithFormat("skill_%d", skill)).asValueMap();
    switch (kind) {
        case 0: return arrayEntry(entry, "coins", grade - 1).asFloat();
        case 1: return arrayEntry(entry, "zuanshi", grade - 1).asFloat();
        case 2: return engine::parseFloat(Tools::getFirstSplit_OfChar(arrayEntry(entry, "curvalue", grade - 1).asString()));
        case 3: return engine::valueForKey(entry, "gradeNum").asFloat();
        default: return 0.f;
    }
}

// The other half of the "curvalue" entry whose first part getSkillUpdateInfo returns as a number.
// Any kind but 2 gives an empty string.
std::string GameWorld::getSkillUpdateInfoStrOfCURVALUE(int skill, int kind, int grade) const {
    if (kind != 2) return std::string();
    const engine::ValueMap& entry = engine::valueForKey(m_SkillData, Tools::stringWithFormat("skill_%d", skill)).asValueMap();
    return Tools::getSecondSplit_OfChar(arrayEntry(entry, "curvalue", grade - 1).asString());
}

// The grade is 1 for every skill, so this reads the first entry of the skill's "curvalue" list.
float GameWorld::getCurSkillUpdateValue(int skill) const {
    return getSkillUpdateInfo(skill, 2, getGradeOfSkillUpdate(skill));
}

// Reads the m_EnemyData dictionary, not the monster table that setEnemyInfo uses, so the two can
// differ for one name. Kind 5 has no case and gives 0, as unknown kinds do.
float GameWorld::getEnemyInfo(const char* name, int kind) const {
    const engine::ValueMap& entry = engine::valueForKey(m_EnemyData, name ? name : "").asValueMap();
    auto inner = [&entry](const char* group, const char* key) {
        return engine::valueForKey(engine::valueForKey(entry, group).asValueMap(), key).asFloat();
    };
    switch (kind) {
        case 0: return inner("coins", "max");
        case 1: return inner("coins", "min");
        case 2: return inner("coins", "probability");
        case 3: return engine::valueForKey(entry, "huojiantong").asFloat();
        case 4: return engine::valueForKey(entry, "jiatelin").asFloat();
        case 6: return inner("sunshine", "probability");
        case 7: return engine::valueForKey(entry, "hp").asFloat();
        case 8: return engine::valueForKey(entry, "hurtHPToHero").asFloat();
        case 9: return inner("sunshine", "max");
        case 10: return inner("sunshine", "min");
        case 11: return engine::valueForKey(entry, "moveSpeed").asFloat();
        case 12: return engine::valueForKey(entry, "attackdis").asFloat();
        default: return 0.f;
    }
}

// --- scene switches ---

namespace {

constexpr float kSceneFadeSeconds = 0.4f;
// The in-level sprite sheets.
constexpr const char* kLevelBloodSheet = "pic/picInGameBlood.plist";
constexpr const char* kLevelBloodTexture = "pic/picInGameBlood.png";
constexpr const char* kLevelMapSheet = "map/mapPic.plist";
constexpr const char* kLevelMapTexture = "map/mapPic.png";

// The running scene is replaced by the transition, which carries the new scene and shows it after
// the fade.
void replaceWithFade(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kSceneFadeSeconds, scene));
}

}  // namespace

void GameWorld::replaceToLoading() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(Test::create());
    replaceWithFade(scene);
}

void GameWorld::replaceToBigLevelUI() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(Loading::create(true));
    replaceWithFade(scene);
}

void GameWorld::replaceToGaming() {
    // GameScene::create already returns a scene, so no wrapper is needed as for the layers in the
    // two switches above.
    replaceWithFade(GameScene::create());
    m_nGameState = 6;
}

// Makes room before loading the level sheets. Unused frames go before unused textures, because a
// cached frame keeps its texture in use; loading comes last so that the fresh sheets are not swept
// out again.
void GameWorld::releaseAndRetainCCSpriteFrameCache_UI2Game() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    frames->addSpriteFramesWithFile(kLevelBloodSheet, kLevelBloodTexture);
    frames->addSpriteFramesWithFile(kLevelMapSheet, kLevelMapTexture);
}

void GameWorld::releaseAndRetainCCSpriteFrameCache_Game2UI() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    // Takes out the two sheets that the switch into the level added, by the same plist paths.
    frames->removeSpriteFramesFromFile(kLevelMapSheet);
    frames->removeSpriteFramesFromFile(kLevelBloodSheet);
}

void GameWorld::onKeyBackPressed() { uiManager::getInstance()->onBackKeyPressed(); }

// Writes one line of page:count pairs for the pages shown at least once. Page 0 shown twice and
// page 3 once gives "0:2,3:1,"; with no page shown the text is empty.
void GameWorld::sendPageLog() {
    std::string text;
    const uiData* profile = uiData::getInstance();
    for (int page = 0; page < uiData::kPageCount; ++page) {
        const int count = profile->m_nUIShowTimes[page];
        if (count != 0) text += std::to_string(page) + ":" + std::to_string(count) + ",";
    }
    engine::logText(text);
}

// --- the Java side ---

void GameWorld::do_AD_QX(int place) { JniMethods::CallAD(place); }

// Only one request is held: a second call before the report replaces both callbacks, and the next
// report then runs the newer ones.
void GameWorld::do_video(int place, std::function<void()> onSuccess, std::function<void()> onFail) {
    m_tVideoSuccess = std::move(onSuccess);
    m_tVideoFail = std::move(onFail);
    // Set before the Java call, so a report that arrives while CallVideo is still running finds
    // the request and its callbacks in place.
    m_bVideoPending = true;
    JniMethods::CallVideo(place);
}

void GameWorld::video_success() {
    // Kept for good, a callback would pay again on every further report, and a report for no
    // request would run the one before.
    if (!m_bVideoPending) return;
    // Moved to a local so that the members can be cleared first; a do_video call made by the
    // callback then stores its request without having it wiped afterwards.
    std::function<void()> callback = std::move(m_tVideoSuccess);
    m_tVideoSuccess = nullptr;
    m_tVideoFail = nullptr;
    m_bVideoPending = false;
    // Run last: the callback may ask for the next video.
    if (callback) callback();
}

// Settles the request the same way as video_success and drops the success callback too, so a late
// success report for it pays nothing.
void GameWorld::video_fail() {
    if (!m_bVideoPending) return;
    std::function<void()> callback = std::move(m_tVideoFail);
    m_tVideoSuccess = nullptr;
    m_tVideoFail = nullptr;
    m_bVideoPending = false;
    if (callback) callback();
}

void GameWorld::ShowTip(int amount, int currency) { JniMethods::ShowTip_QX(amount, currency); }

void GameWorld::ExitGame() {
    // The Java side ends the process without calling back: nothing may be left unwritten.
    if (uiData::instance) uiData::instance->writePendingSave();
    JniMethods::Exit();
}

// Answers one request: the callback is cleared after it has run, so a repeated report calls
// nothing.
void GameWorld::getChannelIDCallBack(int id) {
    if (m_tChannelIDCallback) m_tChannelIDCallback(id);
    m_tChannelIDCallback = nullptr;
}

// The callback runs before m_bHasLogin360 is set, so code inside it still sees the earlier value.
// The flag is set even when no callback was waiting.
void GameWorld::login360SucCallback() {
    if (m_tLoginCallback) m_tLoginCallback();
    m_bHasLogin360 = true;
    m_tLoginCallback = nullptr;
}
