#pragma once

#include <functional>
#include <map>
#include <string>

#include "shell/GameDefine.h"
#include "profile/RoleData.h"

// The player profile: currencies, energy, fragments, chapter progress and stars, both bears'
// vehicle records, the daily sign-in state, the menu-guide flags and the values screens hand
// each other. Screens read most members directly; currency, fragment and energy changes go
// through the operations below, which refuse what would go negative, mark the profile changed
// (save; the frame's end writes it whole) and notify the listeners.
//
// Made by the first getInstance() call, after GameWorld (the vehicles' HP come from the hero
// table); it lives for the whole run. Main thread only.
//
// The save record "Tornvale2D_db" in the writable folder: 350 bytes, no header, ints as 4
// bytes little-endian and bools as 1 byte, in this order (byte offsets):
//     0 coins            4 diamonds         8 sound on
//     9 first bear's vehicles 0-4, 17 bytes each: level, HP, max HP, bear (ints), owned (bool)
//    94 second bear's vehicles, the same
//   179 fragments: first bear kind 2, second bear kind 2, first bear kind 3, second bear kind 3
//   195 best stars of chapters 1-25   295 energy   299 highest unlocked chapter
//   303 ten reserved flags   313 menu guide   314 current chapter   318 tutorial step
//   322 last claim day, month, year   334 sign-in streak   338 three reserved ints
class uiData {
public:
    static constexpr const char* kRecordName = "Tornvale2D";
    static constexpr int kRecordBytes = 350;
    static constexpr int kChapterCount = 25;
    static constexpr int kVehicleCount = 5;
    static constexpr int kMaxLevel = 20;
    static constexpr int kMaxEnergy = 20;
    static constexpr int kMaxStars = 3;
    static constexpr int kPageCount = 25;  // page ids 0-24 are counted

    static uiData* instance;
    static uiData* getInstance();
    // Destroys the profile (tests; the game never does).
    static void destroyInstance();

    // Prices and goods ids of the game's economy.
    static const int UpGradeCost[19];  // level n -> n + 1 at n - 1: 1-9 coins, 10-19 diamonds
    static const int BuyRoleCast[kVehicleCount];  // diamonds
    static const int BuyPetCast[kVehicleCount];
    static const int QN_goodsID[kVehicleCount];
    static const int VB_goodsID[kVehicleCount];
    static const int QN_Repair_goodsID[kVehicleCount];
    static const int VB_Repair_goodsID[kVehicleCount];
    static const int QN_Upgrade_goodsID[kVehicleCount];
    static const int VB_Upgrade_goodsID[kVehicleCount];

    virtual ~uiData();

    // Plain get and set; the setter does not save.
    virtual int getm_nCurEnergy() const { return m_nCurEnergy; }
    virtual void setm_nCurEnergy(int energy) { m_nCurEnergy = energy; }
    virtual bool getm_bHasGetUID() const { return m_bHasGetUID; }
    virtual void setm_bHasGetUID(bool v) { m_bHasGetUID = v; }

    // Stars, page counters, fragments and reserved ints 0; every vehicle at level 1 with full
    // HP, vehicle 0 of each bear owned.
    void initDatas();

    // Adds delta unless the balance would go below 0 (then false, nothing changes). Otherwise
    // saves, notifies the currency listeners and, for goods id > 0, hands a ConsumeInfo to
    // GameWorld::sendConsumeLog. kind: 1 spend, 0 gain, 4 quick-upgrade spend.
    bool alert_coins(int delta, int goodsId, int pageId, int kind);
    bool alert_diamonds(int delta, int goodsId, int pageId, int kind);
    int getCoins() const { return m_nCoins; }
    int getDiamond() const { return m_nDiamond; }

    // Currency listeners, run after every accepted currency change. The id is the smallest
    // one not in use, from 1; removing an unknown id changes nothing. A listener may add or
    // remove listeners: the run walks a snapshot of the ids and skips those removed meanwhile.
    int addCallback(const std::function<void()>& callback);
    void removeCallback(int id);

    // kind 2 or 3. Refuses (false) what would go below 0. Any other bear or kind changes no
    // counter but still saves and notifies. Logs "RoleFragment1 = %d" for bear 0 kind 3.
    bool SetFragment(RoleType bear, int kind, int delta);
    // 0 for any other bear or kind.
    int getFragment(RoleType bear, int kind) const;
    int addFragmentCallback(const std::function<void()>& callback);
    void removeFragmentCallback(int id);

    // A gain caps energy at 20; a spend that would go below 0 is refused. Saves when applied.
    bool alert_role_enegry(int delta);

    // Stats of a vehicle (0-4) at a level from its hero-table row; 0 for another vehicle.
    int getRoleHp(RoleType bear, int vehicle, int level);
    int getRoleAttack(RoleType bear, int vehicle, int level);
    int getRoleFight(RoleType bear, int vehicle, int level);
    // Raises a vehicle by `levels` (at most to 20) and repairs it fully; does not save.
    void BuyRoleLv(int vehicle, int levels);
    void BuyPetLv(int vehicle, int levels);
    // The first (second) bear's vehicles 1-4 are all owned.
    bool JudgeHaveAllTank() const;
    bool JudgeHaveAllPlane() const;

    // Reads today's date and decides whether the sign-in reward can be claimed (m_bCanGetGift,
    // also the result), by calendar day numbers: the day after the last claim continues the
    // streak; a later day restarts it (m_nLandDays 0); the day of the last claim, or a day
    // before it (a clock set back), cannot claim. With no valid last claim (0/0/0) any day
    // can claim and the streak starts at 0.
    bool GetTime();
    // The date of the last GetTime becomes the last claim; does not save.
    void SetGetGiftTime();
    // Counts one showing of a page id 0-24; other ids are ignored.
    void addUIShowTimes(int pageId);

    // Marks the profile changed: the end of the frame writes it (writePendingSave), so that
    // everything one frame changed reaches the disk together or not at all.
    void save();
    // Writes the profile to the record when it was marked changed: to a temporary file first,
    // renamed over the record once every byte is on disk, then the folder synced. On any
    // failure the old record stays, "file is NULL" is logged, the profile is left as it is and
    // the failure counted; "file is OK" after a good save. A profile whose vehicles took their
    // HP from a hero table without their rows is never written (logged, counted). Runs at the
    // end of each frame, on going to the background and at exit. False when a write failed.
    bool writePendingSave();
    bool isSavePending() const { return m_bSavePending; }
    // Writes that failed or were refused in this run.
    int getFailedSaves() const { return m_nFailedSaves; }
    // Reads the record. One that is not 350 bytes long is first copied aside, next to it
    // ("Tornvale2D_db.damaged", or ".damaged.2", ... when an earlier copy is there); fields
    // whose bytes are missing keep the first start's values. Then every value is brought into
    // range (logged): currencies and fragments at least 0, each vehicle's maximum HP the hero
    // table's for its level and its HP 0 to that, each bear's vehicle 0 owned, the values that
    // index tables within them. A record that exists but cannot be read, or a damaged one that
    // cannot be copied, leaves the defaults and blocks later saves, so that it is never
    // written over.
    void load();

    // --- operations no other part of the game calls ---
    void SetRoleHp(RoleType bear, int hp);
    void UpRoleMaxHp(int vehicle);
    void UpPetMaxHp(int vehicle);
    int getUnLockChapter() const { return m_nUnLockChapter; }
    int getCurChapterId() const { return m_nCurChapterId; }
    int getUIShowTimes(int pageId) const;
    void initTemporaryData();
    // "VoiceValue" in the key-value store.
    void SaveVoiceData();
    // Raises the current chapter's best stars, also under "ChapterStar%d" in the key-value
    // store, when they are above 0 and below `stars`.
    void setChapterStar(int stars);
    bool costMenoyEnough(T_IitemType kind, int amount) const;
    void updataGameSaveData(T_IitemType kind, int delta);
    // "%d_%d_%d," entries of goods id, count and level: coins, diamonds, owned vehicles.
    std::string getPlayerInfo() const;

    // --- the profile (screens read and write these directly; only save() makes it last) ---
    int m_nCoins = 0;
    int m_nDiamond = 0;
    int m_nLandDays = 0;          // sign-in claims in the current streak
    bool m_bVoice = true;         // sound on
    int m_nCurChapterId = 1;      // chapter of the run prepared or played, 1-25
    int m_nUnLockChapter = 1;     // highest unlocked chapter, 1-25
    int m_nChapterStar[kChapterCount] = {};  // best stars 0-3 of chapter c at c - 1
    bool m_bReserved[10] = {};
    bool m_bCanGetGift = true;    // not saved
    bool m_bMenuTeach = true;     // first-run menu guide active
    bool m_bTeachFreeUpgrade = false;
    // The guide's free level was granted in this run: it is given once. Not saved (the record
    // has no field for it).
    bool m_bFreeLevelGiven = false;
    int m_nGiftYear = 0;          // last claim: calendar year, month 1-12, day of month
    int m_nGiftMonth = 0;
    int m_nGiftDay = 0;
    int m_nTodayDay = 0;          // today as read by the last GetTime
    int m_nTodayMonth = 0;
    int m_nTodayYear = 0;
    int m_nCurRoleIndex = 0;      // first bear's selected vehicle 0-4; not saved
    int m_nCurPetIndex = 0;       // second bear's selected vehicle 0-4; not saved
    bool m_bCastCoins = false;    // currency of the next short-of-currency prompt: true coins
    bool m_bFromChapterSelect = false;
    bool m_bAutoShowLandGift = true;
    bool m_bChapterLock = true;
    bool m_bSelectRole = false;
    RoleData m_RoleInfo[kVehicleCount];
    RoleData m_PetInfo[kVehicleCount];
    int m_nFragment[4] = {};      // first bear kind 2, kind 3, second bear kind 2, kind 3
    int m_nCurStars = 0;
    int m_nCurEnergy = kMaxEnergy;
    int m_nReserved[3] = {};
    int m_nUIShowTimes[kPageCount] = {};
    bool m_bHasGetUID = false;
    std::map<std::string, float> m_HeroRow;  // hero-table row last used by the stats
    std::map<int, std::function<void()>> m_Callbacks;
    std::map<int, std::function<void()>> m_FragmentCallbacks;
    int m_nSavedTeachIndex = 0;   // the tutorial step exactly as read from the record

protected:
    uiData() = default;

private:
    // Smallest free id from 1.
    static int addListener(std::map<int, std::function<void()>>& listeners, const std::function<void()>& callback);
    static void notify(const std::map<int, std::function<void()>>& listeners);
    bool alertCurrency(int* balance, int delta, int currencyCode, int goodsId, int pageId, int kind);
    void loadHeroRow(RoleType bear, int vehicle);
    void buyLevels(RoleData* records, RoleType bear, int vehicle, int levels);

    bool writeRecordNow();

    // Set when an existing record could not be read; saves are then refused.
    bool m_bRecordUnreadable = false;
    bool m_bSavePending = false;
    int m_nFailedSaves = 0;
    // Some vehicle's stats were asked of a hero table without its row: values built from them
    // are not the player's, and no save writes them.
    bool m_bHeroRowMissing = false;
};
