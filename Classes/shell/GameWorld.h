#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "shell/ConsumeInfo.h"
#include "shell/DeathInfo.h"
#include "shell/GameDefine.h"
#include "shell/TableReader.h"
#include "engine/base/Value.h"

namespace engine {
class Node;
class Ref;
class Sprite;
}
class Enemy;

// The process-wide shared state that is not the player profile: the configuration tables and
// the text dictionary, the in-level tutorial step, the level to load, the copy of monster rows
// into enemies, and a gun, level-grid and task model (Dormant: no running path reaches it).
//
// Made by the first shared() call (the launch handler's), which loads every table and the
// dictionary; it then lives for the whole run. Must exist before the profile (uiData takes
// each vehicle's maximum HP from the hero table). Main thread only.
class GameWorld {
public:
    // Row key -> attribute name -> value; keys in ascending byte order. A key that comes twice
    // in a file keeps its first row.
    using IntTable = TableReader::IntTable;
    using FloatTable = TableReader::FloatTable;
    using TextTable = TableReader::TextTable;

    static constexpr const char* kMonsterTablePath = "data/monster_property.json";
    static constexpr const char* kHeroTablePath = "data/hero_property.json";
    static constexpr const char* kLevelTablePath = "data/level.json";
    static constexpr const char* kMusicTablePath = "data/musicinfo.json";
    static constexpr const char* kTextDictionaryPath = "plist/chinese.plist";

    // The instance, made on the first call; never null.
    static GameWorld* shared();
    // Destroys the instance (tests; nothing in the game calls it).
    static void purgeShared();

    virtual ~GameWorld();

    // --- accessor pairs, in this order ---
    virtual bool getm_bShowEquipJiaTL() const { return m_bShowEquipJiaTL; }
    virtual void setm_bShowEquipJiaTL(bool v) { m_bShowEquipJiaTL = v; }
    virtual bool getm_bUpdateUIStore() const { return m_bUpdateUIStore; }
    virtual void setm_bUpdateUIStore(bool v) { m_bUpdateUIStore = v; }
    virtual bool getm_bIsShowGameTask() const { return m_bIsShowGameTask; }
    virtual void setm_bIsShowGameTask(bool v) { m_bIsShowGameTask = v; }
    virtual bool getm_bStoreBtnEnable() const { return m_bStoreBtnEnable; }
    virtual void setm_bStoreBtnEnable(bool v) { m_bStoreBtnEnable = v; }
    // Number of the level to load (1-25): set by the level loader from the chosen chapter.
    virtual int getm_nCurLevelID() const { return m_nCurLevelID; }
    virtual void setm_nCurLevelID(int v) { m_nCurLevelID = v; }
    // The in-level tutorial step, saved with the profile.
    virtual TeachIndex getm_CurTeachIndex() const { return m_CurTeachIndex; }
    virtual void setm_CurTeachIndex(TeachIndex v) { m_CurTeachIndex = v; }
    // Retained; the same node again changes nothing.
    virtual engine::Node* getm_pTimeSchedule() const { return m_pTimeSchedule; }
    virtual void setm_pTimeSchedule(engine::Node* node);
    virtual bool getm_bHasLogin360() const { return m_bHasLogin360; }
    virtual void setm_bHasLogin360(bool v) { m_bHasLogin360 = v; }

    // --- configuration tables and text dictionary ---

    // Loads the monster, hero, level and music tables in this order, then the dictionary.
    void initGameData();
    // Each fills its table from a JSON array of row objects through TableReader. A missing file
    // logs "json file is not find [%s]", one that does not parse or is no array logs
    // "get json data err!"; the table then stays as it was. A row whose key or one of whose
    // attributes is missing or of another kind is skipped with a log line naming the file,
    // the row and the member; elements that are not objects are skipped silently.
    void loadEnemyInfo(const char* path);
    void LoadHeroInfo(const char* path);
    void LoadLevelInfo(const char* path);
    // File name -> category ("GAME", "UI", "COMMON"), handed to MusicHelper, which then
    // preloads the "UI" and "COMMON" effects. A missing or unreadable file does nothing.
    void loadMusicInfo(const char* path);
    // The gun table of the gun model. Dormant: no running path reaches it.
    void loadGunInfo(const char* path);
    // The value's string if it is a JSON string, else its integer as "%d".
    static std::string GetStringValue(const rapidjson::Value& value);

    // Copies the monster row `name` into the enemy's stats; true when it did. A name without a
    // row (logged once a name), or a null enemy, leaves the enemy as it is: false.
    bool setEnemyInfo(const char* name, Enemy* enemy);

    // Completed tutorial types.
    bool isThisTeachingComplete(int type) const;
    void doCompleteTeachingType(int type);

    // Consume log hook: takes the record and does nothing with it.
    void sendConsumeLog(const ConsumeInfo& info) { (void)info; }

    // --- gun, level-grid and task model ---
    // Dormant: no running path reaches it.

    float getValueOfGunAttribute(GunType gun, int index);
    float getValueOfWeaponAttribute(WeaponType weapon, int index);
    float getValueOfHurtAttribute(HurtType hurt);

    void equipGun(int slot, GunType gun);
    GunType getGun(int slot) const;
    void equipSkill(int slot, SillButtonID id);
    SillButtonID getSkill(int slot) const;
    void equipAGun(GunType gun);
    void unloadAGun(GunType gun);
    bool isGunHasEquip(GunType gun) const;
    GunType getGunTypeOfID(int slot) const;
    void paddingGunAttribute();
    // Slot 2 holds the gun a pick-up hands over for the moment (Hero::changeCurGun);
    // setTempGunAttribute fills its cache.
    void setTempGun(GunType gun) { m_EquipGuns[kTempGunSlot] = gun; }
    void setTempGunAttribute();
    // Entry `index` (0-14) of a gun's attribute cache (the gun HUD reads 12 and 13); 0
    // outside the cache.
    float getGunAttributeCache(GunType gun, int index) const;
    // Entries of a gun's attribute cache that the ammunition model reads and writes.
    static constexpr int kGunMagazineEntry = 3;      // "bulletnum"
    static constexpr int kGunBulletCountEntry = 12;  // bullets left
    // Writes one entry; a gun or index outside the cache is ignored.
    void setGunAttributeCache(GunType gun, int index, float value);

    bool isGunHasBuy(GunType gun) const;
    // Marks of the gun gifts the map has placed, by gift id 1-6 (the map's "gift_point"
    // reader sets them; nothing reads them). Other ids are ignored and read 0.
    void setGunGiftPlaced(int giftId);
    int getGunGiftPlaced(int giftId) const;
    bool isGunHasUnClock(GunType gun) const;
    GunType getBigestGunHasBuy() const;
    void unClockAGun(GunType gun);
    void unLockAllGun();
    bool isAllGunHasUnLock() const;
    void unClockAndBuyAllGun();
    void updateGunAttributeOnce(GunType gun, int attribute);
    int getGradeOfGunAttribute(GunType gun, int attribute) const;
    int getGunLevel(GunType gun) const;
    bool getGunUnlock(GunType gun) const;
    void setGunLevel(GunType gun);
    int setGunUnlock(GunType gun);
    void unClockGunNeedLevelM(GunType gun, int* difficulty, int* chapter, int* level) const;
    GunType getUnClockGunFromLevel(int difficulty, int chapter, int level) const;

    void unClockDifficultLevel(int difficulty);
    bool isDifficultLevelUnClock(int difficulty) const;
    void unClockBigLevel(int difficulty, int chapter);
    bool isBigLevelUnClock(int difficulty, int chapter) const;
    void unClockLittleLevel(int difficulty, int chapter, int level);
    bool isLittleLevelUnClock(int difficulty, int chapter, int level) const;
    void setLettleLevelHeroHurtNum(int difficulty, int chapter, int level, int hits);
    int getHeroHurtNumOfLittleLevel(int difficulty, int chapter, int level) const;
    bool isLittleLevelHasGiveJiangli(int difficulty, int chapter, int level) const;
    void setLittleLevelHasGiveJiangli(int difficulty, int chapter, int level);
    int getNearestDiffLevel() const;
    int getNearestBigLevelID(int difficulty) const;
    int getNearestSmallLevelID(int difficulty, int chapter) const;
    void unClockAllLevel();
    static int getWinIndex(int hits);
    // The grade picture "pingjia_S.png" (0-1 hits) to "pingjia_E.png" (10 or more) on the
    // sprite; a negative count or a null sprite changes nothing.
    static void setWinSpriteFromHeroHurt(engine::Sprite* sprite, int hits);

    int getCoinsValue() const;
    int getZuanValue() const;
    void setCoinsValue(int coins);
    void setZuanValue(int diamonds);
    void alterCoinsNum(int delta, bool unused);
    void alterZuanShiNum(int delta);
    bool setDailyTaskNum(DAILYTASK task, int amount);
    int getDailyTaskNum(DAILYTASK task) const;
    bool getDailyTaskGot(DAILYTASK task) const;
    void setDailyTaskGot(DAILYTASK task);
    void resetDailyTaskNum();
    void resetAllTask();
    int getStufNum(StufName name) const;
    bool alertStufNum(StufName name, int delta);
    void setEndlessModeRecord(int record);
    int getEndlessModeRecord() const { return m_nEndlessModeRecord; }
    bool getEndlessMode() const { return m_bEndlessMode; }
    void setEndlessMode(bool on) { m_bEndlessMode = on; }

    bool isSkillUnLocked(int skill) const;
    int getGradeOfSkillUpdate(int skill) const;
    void updateGradeOfSkillUpdate(int skill);
    float getSkillUpdateInfo(int skill, int kind, int grade) const;
    std::string getSkillUpdateInfoStrOfCURVALUE(int skill, int kind, int grade) const;
    float getCurSkillUpdateValue(int skill) const;
    float getEnemyInfo(const char* name, int kind) const;

    // Members nothing reads, in declaration order: a spare int, a spare flag (false), two spare
    // flags (true), the third data object (retained; never loaded), a second spare int, a spare
    // list, the gun model's second flag and three more endless-mode flags (false).
    int getm_nSpareInt() const { return m_nSpareInt; }
    void setm_nSpareInt(int v) { m_nSpareInt = v; }
    bool getm_bSpareFlag() const { return m_bSpareFlag; }
    void setm_bSpareFlag(bool v) { m_bSpareFlag = v; }
    bool getm_bSpareFlag2() const { return m_bSpareFlag2; }
    void setm_bSpareFlag2(bool v) { m_bSpareFlag2 = v; }
    bool getm_bSpareFlag3() const { return m_bSpareFlag3; }
    void setm_bSpareFlag3(bool v) { m_bSpareFlag3 = v; }
    // Retained; the same object again changes nothing.
    engine::Ref* getm_pSpareData() const { return m_pSpareData; }
    void setm_pSpareData(engine::Ref* data);
    int getm_nSpareInt2() const { return m_nSpareInt2; }
    void setm_nSpareInt2(int v) { m_nSpareInt2 = v; }
    const std::vector<int>& getm_vSpareList() const { return m_vSpareList; }
    void setm_vSpareList(const std::vector<int>& list) { m_vSpareList = list; }
    bool getm_bGunModelFlag2() const { return m_bGunModelFlag2; }
    void setm_bGunModelFlag2(bool v) { m_bGunModelFlag2 = v; }
    bool getm_bEndlessMode2() const { return m_bEndlessMode2; }
    void setm_bEndlessMode2(bool v) { m_bEndlessMode2 = v; }
    bool getm_bEndlessMode3() const { return m_bEndlessMode3; }
    void setm_bEndlessMode3(bool v) { m_bEndlessMode3 = v; }
    bool getm_bEndlessMode4() const { return m_bEndlessMode4; }
    void setm_bEndlessMode4(bool v) { m_bEndlessMode4 = v; }

    // Operations of the model that do nothing.
    void replaceToMainMenu() {}
    void runHelloWorld() {}
    void runMainMenu() {}
    void replaceToUIStore() {}
    void replaceToLittleLevelUI() {}
    void retainCCSpriteFrameCache_Game2UI() {}
    void retainCGCCSpriteFrameCache() {}
    void runBeforeGameCG_1() {}
    void replaceToGameCG_1() {}
    void replaceToGameCG_2() {}
    void replaceToGameCG_3() {}
    void replaceToGameCG_4() {}
    void runUILoadingGameLayer() {}
    void doGameWin() {}
    void updateGunAllAttribute(GunType) {}
    void resetATask(int, bool) {}
    void fillTaskInfo(int, int) {}

    // --- tables and state other classes read directly ---

    // Key -> display text; loaded at construction, never null.
    engine::ValueMap* m_pTextDictionary = nullptr;  // owned
    IntTable m_EnemyInfo;    // monster name -> attribute -> int
    FloatTable m_HeroInfo;   // vehicle key -> attribute -> float
    TextTable m_LevelInfo;   // "level%d" -> attribute -> text
    IntTable m_GunInfo;      // gun level key -> attribute -> int; never loaded in play

    int m_nGameState = 0;    // 6 once a level scene is entered; no reader
    int m_nTouchMode = 1;    // never changed: the HUD's touch handling is mode 1
    int m_nCurDifficult = 0;
    int m_nCurBigLevel = 0;
    int m_nCurLittleLevel = 0;
    int m_nConstructDay = 0;  // Tools::dayNow() at construction; no reader
    int m_nCurGunIndex = 0;
    GunType m_eDefaultGun = Gun_Default;

    // The model's data dictionaries (skill data, enemy data); never loaded in play.
    engine::ValueMap m_SkillData;
    engine::ValueMap m_EnemyData;

    static constexpr int kItemCount = 36;
    static constexpr int kDifficultyCount = 3;
    static constexpr int kChapterCount = 6;
    static constexpr int kLittleLevelCount = 8;
    static constexpr int kGunCount = 14;
    static constexpr int kGunCacheSize = 15;
    static constexpr int kTempGunSlot = 2;
    static constexpr int kGunGradeSize = 8;
    static constexpr int kGunRecordCount = 20;

    struct ItemRecord {
        int level = 0;
        int count = 0;
        int spare = 0;
    };
    // Indexed by the gun, weapon and damage-source ids 0-35.
    ItemRecord m_ItemInfo[kItemCount];

    // --- scene switches ---
    // Enters a level: a new scene holding the level loader, replacing the running one through
    // a 0.4 s fade (through black). The old scene goes when the fade ends.
    void replaceToLoading();
    // Leaves a level for the menus: the same with the boot loading screen in its way back to
    // the vehicle hub.
    void replaceToBigLevelUI();
    // Straight into a level scene with the same fade, then m_nGameState 6.
    // Dormant: no running path reaches it.
    void replaceToGaming();
    // Before a level (the level loader's frame 9): drops the sprite frames, then the textures,
    // that nothing uses, and adds the level sheets "pic/picInGameBlood.plist" and
    // "map/mapPic.plist" with their textures.
    void releaseAndRetainCCSpriteFrameCache_UI2Game();
    // The reverse: drops what is unused, then the frames of the two level sheets.
    // Dormant: no running path reaches it, so the level sheets stay loaded after a level.
    void releaseAndRetainCCSpriteFrameCache_Game2UI();
    // The back key straight to the topmost visible screen, without the screen manager's busy
    // guard.
    void onKeyBackPressed();
    // One engine-log line of "page:count," for each page id 0-24 shown in this run ("" when
    // none). The counts are not reset.
    void sendPageLog();

    // --- the Java side ---
    // A forced advert at a place code; nothing comes back.
    void do_AD_QX(int place);
    // A rewarded video at a place code. The two callbacks replace any request still pending
    // (also by empty ones); the first report for it runs one of them and clears both, so a
    // reward is paid at most once. The Java side may report long after the asking screen has
    // closed: a callback that touches its screen reaches it through BaseUI::getHandle(), and
    // pays the reward through the profile whatever became of the screen.
    void do_video(int place, std::function<void()> onSuccess, std::function<void()> onFail);
    // A request is waiting for its report.
    bool isVideoPending() const { return m_bVideoPending; }
    // The Java side's reports. With no request pending they do nothing.
    void video_success();
    void video_fail();
    // A reward tip (currency 0 coins, 1 diamonds), and the request to quit.
    static void ShowTip(int amount, int currency);
    static void ExitGame();
    // Runs the channel-id callback, if any, then empties it.
    void getChannelIDCallBack(int id);
    // Runs the login callback, if any, marks the login, then empties the callback.
    void login360SucCallback();
    // Texts from the Java side; taken and ignored.
    void getUIDCallBack(const std::string& uid) { (void)uid; }
    void getAboutStrCallBack(const std::string& text) { (void)text; }
    void getHelpStrCallBack(const std::string& text) { (void)text; }
    // Requests the Java side never answers: the callbacks are neither kept nor called.
    void getAbout(std::function<void(const char*)> callback) { (void)callback; }
    void getHelp(std::function<void(const char*)> callback) { (void)callback; }
    void getChannelID(std::function<void(int)> callback) { (void)callback; }
    void do_login360(std::function<void()> callback) { (void)callback; }
    void requestToAndroid() {}
    // Log hook for the end of a level: takes the record and does nothing with it.
    void sendDeathLog(const DeathInfo& info) { (void)info; }

protected:
    GameWorld();

    // Tests reach the bought-gun list through it: nothing in the game buys the gift guns.
    friend struct GameWorldTestAccess;

private:
    std::set<std::string> m_MissingMonsterRows;  // names setEnemyInfo has logged without a row
    struct BigLevelRecord {
        int unlocked = 0;
        int spare = 0;
    };
    struct LittleLevelRecord {
        int unlocked = 0;
        int best = 0;  // fewest hits taken; -1 none
        int rewardGiven = 0;
    };
    struct DailyTaskRecord {
        int count = 0;
        int target = 0;
        int done = 0;
        int spare = 0;
    };
    struct GunRecord {
        int unlockCount = 0;
        int level = 0;
    };

    float gunTableValue(const std::string& rowKey, const char* column) const;
    LittleLevelRecord* littleLevel(int difficulty, int chapter, int level);
    const LittleLevelRecord* littleLevel(int difficulty, int chapter, int level) const;
    void fillGunCache(GunType gun);

    bool m_bShowEquipJiaTL = false;
    bool m_bUpdateUIStore = false;
    bool m_bIsShowGameTask = false;
    bool m_bStoreBtnEnable = true;
    int m_nCurLevelID = 0;
    TeachIndex m_CurTeachIndex = Teach_Move;
    engine::Node* m_pTimeSchedule = nullptr;  // retained; never set in play
    bool m_bHasLogin360 = false;
    int m_nSpareInt = 0;

    BigLevelRecord m_BigLevelInfo[kDifficultyCount][kChapterCount];
    int m_nDifficultUnlock[kDifficultyCount] = {};
    LittleLevelRecord m_LittleLevelInfo[kDifficultyCount][kChapterCount][kLittleLevelCount];
    int m_nTaskInfo[5][6] = {};
    int m_nStufNum[kStufCount] = {};
    bool m_bSpareFlag = false;
    bool m_bSpareFlag2 = true;
    bool m_bSpareFlag3 = true;
    engine::Ref* m_pSpareData = nullptr;  // retained: released in the destructor
    std::map<int, GunType> m_EquipGuns;
    std::map<int, SillButtonID> m_EquipSkills;
    int m_nSpareInt2 = 0;
    float m_fGunAttribute[kGunCount][kGunCacheSize] = {};
    DailyTaskRecord m_DailyTask[kDailyTaskCount];
    int m_nSkillGrade[kSkillCount] = {};
    int m_nGunGrade[kGunCount][kGunGradeSize] = {};
    GunRecord m_GunRecord[kGunRecordCount];
    std::vector<int> m_vSpareList;
    std::vector<GunType> m_vBuyGuns;
    int m_nGunGiftPlaced[6] = {};  // gift id - 1 -> 1 once placed
    std::vector<GunType> m_vUnlockGuns;
    std::vector<DoTaskType> m_vTaskList;
    std::string m_sCoinsValue;  // Base64 of the decimal text
    std::string m_sZuanValue;
    bool m_bAllGunUnlocked = false;
    bool m_bGunModelFlag2 = false;
    std::vector<int> m_vCompleteTeachTypes;
    int m_nEndlessModeRecord = 0;
    bool m_bEndlessMode = false;
    bool m_bEndlessMode2 = false;
    bool m_bEndlessMode3 = false;
    bool m_bEndlessMode4 = false;

    // Callbacks of the Java side.
    std::function<void(const char*)> m_tAboutCallback;  // never stored
    std::function<void(const char*)> m_tHelpCallback;   // never stored
    std::function<void(int)> m_tChannelIDCallback;      // never stored: run and cleared
    std::function<void()> m_tLoginCallback;             // never stored: run and cleared
    // The pending rewarded video; both cleared by its first report.
    std::function<void()> m_tVideoSuccess;
    std::function<void()> m_tVideoFail;
    bool m_bVideoPending = false;

    static GameWorld* s_instance;
};
