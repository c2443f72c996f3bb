/*
 * Keeps the player's profile in memory and carries it to and from one save record of fixed layout.
 * Currency, fragment and energy changes check the balance first, then alter it and mark a save as
 * pending; the file is written only when writePendingSave runs. Loading starts from first-start
 * values, lays over them whatever the file holds, mends values out of range and only then fills
 * the profile. Vehicle HP is worked out from the hero table, so that table has to be in place
 * before the profile is created or loaded. Two flags, one for an unreadable record and one for a
 * missing hero row, block writing so that a good record is not replaced.
 */
#include "profile/uiData.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "shell/GameWorld.h"
#include "level/Test.h"
#include "shell/Tools.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "extension/io/IOHelper.h"
#include "profile/RecordStore.h"

namespace {

// getPlayerInfo writes the same two codes as plain numbers at the head of its text.
constexpr int kCoinsCode = 2;     // currency codes of the consume log
constexpr int kDiamondsCode = 1;

// Element of m_nFragment for (bear, kind); -1 for any other pair.
int fragmentIndex(int bear, int kind) {
    // Callers use the result as an array index only after testing it for -1.
    if (bear == Role_QN && kind == 2) return 0;
    if (bear == Role_QN && kind == 3) return 1;
    if (bear == Role_VB && kind == 2) return 2;
    if (bear == Role_VB && kind == 3) return 3;
    return -1;
}

// The file stores the fragments in another order than the profile: element of m_nFragment
// at each file position.
constexpr int kFragmentFileOrder[4] = {0, 2, 1, 3};

// Truncation toward zero that stays defined for any float the table may hold. Values are kept
// within int range: the stats are ints in the end, and a product of two such values (a stat
// times a level, or times a weight) still fits a long long, which products of values up to
// 9.2e18 did not.
long long truncToLong(float v) {
    // NaN is the only float that differs from itself, and converting it to an integer is
    // undefined.
    if (!(v == v)) return 0;
    // The float literal rounds up to 2147483648, so the test catches everything from 2^31 on; the
    // largest float that passes is 2147483520.
    if (v >= 2147483647.f) return INT_MAX;
    if (v <= -2147483648.f) return INT_MIN;
    return static_cast<long long>(v);
}

int clampToInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
long long civilDayNumber(int year, int month, int day) {
    // The year is counted from March, which puts the leap day at its very end: January and
    // February belong to the year before. For 2000-03-01, era is 5 and yoe, doy and doe are 0,
    // giving 5 * 146097 - 719468 = 11017.
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    // Division rounds toward zero, so a negative year is shifted by 399 first to land in the era
    // below it.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // March becomes 0 and February 11.
    const long long mp = (month + 9) % 12;
    // The fraction gives the days before each month counted from March: 31 for April (155 / 5), 61
    // for May (308 / 5).
    const long long doy = (153 * mp + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 Gregorian years; 719468 moves day 0 from 0000-03-01 to
    // 1970-01-01.
    return era * 146097 + doe - 719468;
}

// GetTime relies on this to tell a real claim date from none: a date of zeros fails at the year.
// February has 29 days in 2000 and 28 in 1900.
bool isValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int inMonth = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= inMonth;
}

// Brings a loaded value into [low, high], logging when it was outside.
int clampLoaded(const char* field, int value, int low, int high) {
    if (value >= low && value <= high) return value;
    const int fixed = value < low ? low : high;
    engine::logWarning("save record: %s %d out of range %d-%d, set to %d", field, value, low, high, fixed);
    return fixed;
}

// Every field of the record in file order, read or written in one place.
struct Record {
    int coins = 0;
    int diamonds = 0;
    bool voice = false;
    // The first index is the bear: 0 is filled from m_RoleInfo, 1 from m_PetInfo. One vehicle
    // takes 17 bytes in the file, four ints and a bool.
    RoleData vehicles[2][uiData::kVehicleCount];
    int fragmentsInFileOrder[4] = {};
    int stars[uiData::kChapterCount] = {};
    int energy = 0;
    int unlockedChapter = 0;
    // Reserved values are carried from load to save unchanged, so rewriting the record does not
    // lose them.
    bool reservedFlags[10] = {};
    bool menuTeach = false;
    int currentChapter = 0;
    // The one field that comes from GameWorld rather than from the profile.
    int teachIndex = 0;
    int giftDay = 0;
    int giftMonth = 0;
    int giftYear = 0;
    int landDays = 0;
    int reservedInts[3] = {};
};

// The file has no field names or tags, so position alone gives a value its meaning: this order and
// the one in readRecord must change together. After the first failed write the remaining ones are
// skipped, and the false result makes commitRecordStore drop the temporary file.
bool writeRecord(FILE* f, const Record& r) {
    bool ok = IOHelper::writeInt(f, r.coins);
    ok = ok && IOHelper::writeInt(f, r.diamonds);
    ok = ok && IOHelper::writeBool(f, r.voice);
    for (const auto& bear : r.vehicles)
        for (const RoleData& v : bear) {
            ok = ok && IOHelper::writeInt(f, v.m_nLevel);
            ok = ok && IOHelper::writeInt(f, v.m_nHp);
            ok = ok && IOHelper::writeInt(f, v.m_nMaxHp);
            ok = ok && IOHelper::writeInt(f, v.m_eRole);
            ok = ok && IOHelper::writeBool(f, v.m_bHave);
        }
    for (int v : r.fragmentsInFileOrder) ok = ok && IOHelper::writeInt(f, v);
    for (int v : r.stars) ok = ok && IOHelper::writeInt(f, v);
    ok = ok && IOHelper::writeInt(f, r.energy);
    ok = ok && IOHelper::writeInt(f, r.unlockedChapter);
    for (bool v : r.reservedFlags) ok = ok && IOHelper::writeBool(f, v);
    ok = ok && IOHelper::writeBool(f, r.menuTeach);
    ok = ok && IOHelper::writeInt(f, r.currentChapter);
    ok = ok && IOHelper::writeInt(f, r.teachIndex);
    ok = ok && IOHelper::writeInt(f, r.giftDay);
    ok = ok && IOHelper::writeInt(f, r.giftMonth);
    ok = ok && IOHelper::writeInt(f, r.giftYear);
    ok = ok && IOHelper::writeInt(f, r.landDays);
    for (int v : r.reservedInts) ok = ok && IOHelper::writeInt(f, v);
    return ok;
}

// Reads the fields in file order while their bytes last: a field whose bytes are missing (a
// record cut short) keeps the value `r` came with.
class FieldReader {
public:
    // `bytes` is what the file holds from the current position on; it is counted down here instead
    // of waiting for the end of the file.
    FieldReader(FILE* f, long bytes) : m_file(f), m_left(bytes) {}
    void read(int& v) {
        if (take(4)) v = IOHelper::readInt(m_file);
    }
    void read(bool& v) {
        if (take(1)) v = IOHelper::readBool(m_file);
    }
    // The int starts from the current value, so missing bytes leave the bear unchanged. Any number
    // can come out of the file; load checks it against the two known bears.
    void read(RoleType& v) {
        int bear = v;
        read(bear);
        v = static_cast<RoleType>(bear);
    }

private:
    bool take(long n) {
        if (m_left < n) {
            // Once a field does not fit, nothing after it may be read either. With 3 bytes left an
            // int fails, and a bool behind it would otherwise pick up a byte of that torn int.
            m_left = 0;
            return false;
        }
        m_left -= n;
        return true;
    }
    FILE* m_file;
    long m_left;
};

// Mirrors writeRecord field by field. Bytes beyond the last field stay unread; load notices them
// by the file size.
void readRecord(FILE* f, long bytes, Record& r) {
    FieldReader in(f, bytes);
    in.read(r.coins);
    in.read(r.diamonds);
    in.read(r.voice);
    for (auto& bear : r.vehicles)
        for (RoleData& v : bear) {
            in.read(v.m_nLevel);
            in.read(v.m_nHp);
            in.read(v.m_nMaxHp);
            in.read(v.m_eRole);
            in.read(v.m_bHave);
        }
    for (int& v : r.fragmentsInFileOrder) in.read(v);
    for (int& v : r.stars) in.read(v);
    in.read(r.energy);
    in.read(r.unlockedChapter);
    for (bool& v : r.reservedFlags) in.read(v);
    in.read(r.menuTeach);
    in.read(r.currentChapter);
    in.read(r.teachIndex);
    in.read(r.giftDay);
    in.read(r.giftMonth);
    in.read(r.giftYear);
    in.read(r.landDays);
    for (int& v : r.reservedInts) in.read(v);
}

// Bytes of an open file, -1 when they cannot be had.
long fileBytes(FILE* f) {
    // The position has to go back to the start, because load reads the fields from the same handle
    // right after this.
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(f);
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) return -1;
    return size;
}

// The first free name for a copy of a damaged record: "<record>.damaged", then ".damaged.2",
// ".damaged.3", ...: an earlier copy is never replaced.
std::string damagedCopyPath(const std::string& record) {
    for (int n = 1; n < 1000; ++n) {
        const std::string path = record + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
        // Only a clear "nothing there" makes a name free; any other answer moves on to the next
        // number.
        if (engine::FileUtils::getInstance()->getSystemCalls().entry(path) == engine::FileUtils::SystemCalls::Entry::kNone)
            return path;
    }
    // After 999 taken names there is no path, which keepDamagedCopy treats as a failed copy.
    return std::string();
}

// The profile's saved fields in file order.
Record recordOf(const uiData& p) {
    Record r;
    r.coins = p.m_nCoins;
    r.diamonds = p.m_nDiamond;
    r.voice = p.m_bVoice;
    for (int i = 0; i < uiData::kVehicleCount; ++i) {
        r.vehicles[0][i] = p.m_RoleInfo[i];
        r.vehicles[1][i] = p.m_PetInfo[i];
    }
    // File position 1 takes element 2, the Role_VB count of kind 2. load applies the same table
    // the other way round, so the two must stay in step.
    for (int i = 0; i < 4; ++i) r.fragmentsInFileOrder[i] = p.m_nFragment[kFragmentFileOrder[i]];
    // The length is that of the Record's array, so the profile's array must have the same element
    // type and at least as many elements. The same holds for the two reserved arrays below.
    std::memcpy(r.stars, p.m_nChapterStar, sizeof r.stars);
    r.energy = p.m_nCurEnergy;
    r.unlockedChapter = p.m_nUnLockChapter;
    std::memcpy(r.reservedFlags, p.m_bReserved, sizeof r.reservedFlags);
    r.menuTeach = p.m_bMenuTeach;
    r.currentChapter = p.m_nCurChapterId;
    r.teachIndex = GameWorld::shared()->getm_CurTeachIndex();
    r.giftDay = p.m_nGiftDay;
    r.giftMonth = p.m_nGiftMonth;
    r.giftYear = p.m_nGiftYear;
    r.landDays = p.m_nLandDays;
    std::memcpy(r.reservedInts, p.m_nReserved, sizeof r.reservedInts);
    return r;
}

// Copies a record of `size` bytes (not 350) aside; false after a log line when it cannot.
bool keepDamagedCopy(long size) {
    const std::string record = RecordStore::getRecordPath(uiData::kRecordName);
    const std::string copy = damagedCopyPath(record);
    std::vector<unsigned char> bytes;
    bool copied = false;
    if (!copy.empty()) {
        errno = 0;
        FILE* in = engine::FileUtils::getInstance()->getSystemCalls().open(record, "rb");
        if (in) {
            unsigned char buffer[4096];
            std::size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
            // fread returns 0 both at the end of the file and on an error; only ferror tells a
            // whole copy from a partial one.
            copied = std::ferror(in) == 0;
            std::fclose(in);
        }
        // Nothing is written unless the whole record was read.
        copied = copied && engine::FileUtils::getInstance()->writeDataToFile(bytes, copy);
    }
    if (!copied) {
        engine::logError("save record: %ld bytes, not %d, and no copy of it can be kept: it is not saved over", size,
                         uiData::kRecordBytes);
        return false;
    }
    engine::logWarning("save record: %ld bytes, not %d: kept as [%s]; missing fields take a first start's values",
                       size, uiData::kRecordBytes, copy.c_str());
    return true;
}

}  // namespace

uiData* uiData::instance = nullptr;

// One price for each step from level 1 to level 20, so the top level has no entry.
const int uiData::UpGradeCost[19] = {500, 600, 800, 1000, 2000, 3000, 5000, 8000, 10000, 10,
                                     15,  20,  25,  30,   40,   50,   80,   100,  150};
// Indexed by vehicle, like the tables below. Vehicle 0 costs nothing because it is owned from the
// start.
const int uiData::BuyRoleCast[kVehicleCount] = {0, 50, 200, 200, 300};
const int uiData::BuyPetCast[kVehicleCount] = {0, 50, 150, 200, 300};
// getPlayerInfo reports owned vehicles under the ids of this table and the next.
const int uiData::QN_goodsID[kVehicleCount] = {11, 12, 13, 14, 15};
const int uiData::VB_goodsID[kVehicleCount] = {16, 17, 18, 19, 20};
const int uiData::QN_Repair_goodsID[kVehicleCount] = {47, 48, 49, 50, 51};
const int uiData::VB_Repair_goodsID[kVehicleCount] = {52, 53, 54, 55, 56};
const int uiData::QN_Upgrade_goodsID[kVehicleCount] = {67, 68, 69, 70, 71};
const int uiData::VB_Upgrade_goodsID[kVehicleCount] = {72, 73, 74, 75, 76};

// The pointer is set before initDatas runs, so a call back into getInstance from there would find
// the object instead of creating a second one. The record is not read here: until load runs, the
// profile holds first-start values.
uiData* uiData::getInstance() {
    if (!instance) {
        instance = new uiData();
        instance->initDatas();
    }
    return instance;
}

// A pending save is not written here, so writePendingSave has to come first if the last changes
// are to be kept. The next getInstance begins again from defaults.
void uiData::destroyInstance() {
    delete instance;
    instance = nullptr;
}

uiData::~uiData() = default;

// Gives each vehicle level 1 with full HP and makes only vehicle 0 of each bear owned. load builds
// the same values for fields its record lacks, so a change here belongs there too.
void uiData::initDatas() {
    for (int& v : m_nChapterStar) v = 0;
    for (int& v : m_nUIShowTimes) v = 0;
    for (int& v : m_nFragment) v = 0;
    for (int& v : m_nReserved) v = 0;
    for (int i = 0; i < kVehicleCount; ++i) {
        const int roleHp = getRoleHp(Role_QN, i, 1);
        // The braces follow RoleData's field order: level, HP, maximum HP, bear, owned.
        m_RoleInfo[i] = {1, roleHp, roleHp, Role_QN, i == 0};
        const int petHp = getRoleHp(Role_VB, i, 1);
        m_PetInfo[i] = {1, petHp, petHp, Role_VB, i == 0};
    }
}

// --- currencies and listeners ---

int uiData::addListener(std::map<int, std::function<void()>>& listeners, const std::function<void()>& callback) {
    // The ids are kept in order, so the first gap (or the end) is the smallest free id.
    int id = 1;
    // With ids 1, 2 and 4 in use the loop stops at 4 and gives out 3. Ids are reused, so a caller
    // must forget its id once it has removed the listener, or it could later remove someone
    // else's.
    for (const auto& entry : listeners) {
        if (entry.first != id) break;
        ++id;
    }
    listeners.emplace(id, callback);
    return id;
}

void uiData::notify(const std::map<int, std::function<void()>>& listeners) {
    // A listener may add or remove listeners (a screen closing removes its own): walk the ids
    // as they were, skip any removed meanwhile, and call a copy so that removing the running
    // one is safe.
    std::vector<int> ids;
    ids.reserve(listeners.size());
    for (const auto& entry : listeners) ids.push_back(entry.first);
    for (int id : ids) {
        // Looked up afresh each time, since an earlier callback may have changed the map. A
        // listener added during the walk waits for the next notify, unless it was given the freed
        // id of one still to come.
        auto it = listeners.find(id);
        // Calling an empty std::function throws, so an empty one is passed over.
        if (it == listeners.end() || !it->second) continue;
        std::function<void()> callback = it->second;
        callback();
    }
}

int uiData::addCallback(const std::function<void()>& callback) { return addListener(m_Callbacks, callback); }

void uiData::removeCallback(int id) { m_Callbacks.erase(id); }

int uiData::addFragmentCallback(const std::function<void()>& callback) {
    return addListener(m_FragmentCallbacks, callback);
}

void uiData::removeFragmentCallback(int id) { m_FragmentCallbacks.erase(id); }

// A balance of 30 with delta -50 would become -20: the call returns false and nothing is changed,
// saved, announced or logged.
bool uiData::alertCurrency(int* balance, int delta, int currencyCode, int goodsId, int pageId, int kind) {
    // Summed in long long because two ints can overflow an int; a gain past INT_MAX is then cut to
    // INT_MAX.
    const long long next = static_cast<long long>(*balance) + delta;
    if (next < 0) return false;
    *balance = clampToInt(next);
    save();
    // Comes after the new balance is stored, so that listeners read the new amount.
    notify(m_Callbacks);
    // A goods id of 0 or less changes the balance without a consume log entry.
    if (goodsId > 0) {
        ConsumeInfo info;
        info.goodsId = goodsId;
        info.unlockedChapter = m_nUnLockChapter;
        info.currency = currencyCode;
        info.delta = delta;
        info.pageId = pageId;
        info.kind = kind;
        GameWorld::shared()->sendConsumeLog(info);
    }
    return true;
}

bool uiData::alert_coins(int delta, int goodsId, int pageId, int kind) {
    return alertCurrency(&m_nCoins, delta, kCoinsCode, goodsId, pageId, kind);
}

bool uiData::alert_diamonds(int delta, int goodsId, int pageId, int kind) {
    return alertCurrency(&m_nDiamond, delta, kDiamondsCode, goodsId, pageId, kind);
}

// --- fragments and energy ---

bool uiData::SetFragment(RoleType bear, int kind, int delta) {
    // A pair without a counter gives -1: no count changes, yet the save is marked, the listeners
    // run and the answer is true.
    const int index = fragmentIndex(bear, kind);
    if (index == 1) engine::log("RoleFragment1 = %d", m_nFragment[1]);
    if (index >= 0) {
        const long long next = static_cast<long long>(m_nFragment[index]) + delta;
        if (next < 0) return false;
        m_nFragment[index] = clampToInt(next);
    }
    save();
    notify(m_FragmentCallbacks);
    return true;
}

int uiData::getFragment(RoleType bear, int kind) const {
    const int index = fragmentIndex(bear, kind);
    return index >= 0 ? m_nFragment[index] : 0;
}

bool uiData::alert_role_enegry(int delta) {
    const long long next = static_cast<long long>(m_nCurEnergy) + delta;
    // A gain always succeeds and stops at kMaxEnergy, while a cost that would go below zero is
    // refused whole. A delta of 0 takes the second branch. No listeners are called for energy.
    if (delta > 0) {
        m_nCurEnergy = next > kMaxEnergy ? kMaxEnergy : static_cast<int>(next);
    } else {
        if (next < 0) return false;
        m_nCurEnergy = static_cast<int>(next);
    }
    save();
    return true;
}

// --- vehicle stats ---

void uiData::loadHeroRow(RoleType bear, int vehicle) {
    const char* key = Test::vehicleKey(bear == Role_QN ? 0 : 1, vehicle);
    const GameWorld::FloatTable& heroes = GameWorld::shared()->m_HeroInfo;
    auto row = key ? heroes.find(key) : heroes.end();
    if (row == heroes.end()) {
        engine::logWarning("hero table has no row [%s]; its stats read 0", key ? key : "(no such vehicle)");
        // With no row the HP comes out as 0. The flag makes writeRecordNow refuse, so these zeros
        // never replace the HP in the record.
        m_bHeroRowMissing = true;
        m_HeroRow = nullptr;
        return;
    }
    // Points into GameWorld's table without owning the row. The stat methods load it again before
    // reading, so the pointer is not relied on from one call to the next.
    m_HeroRow = &row->second;
}

namespace {

// The hero table's columns, made once: the stats are read for every vehicle at every load.
const std::string kBaseHp = "base_hp";
const std::string kHpAdd = "hp_add";
const std::string kBaseAttack = "base_attack";
const std::string kAttackAdd = "attack_add";
const std::string kFightHp = "fight_hp";
const std::string kFightAttack = "fight_attack";

// A missing row and a missing column both read as 0, so the stat formulas need no checks of their
// own.
float rowValue(const std::map<std::string, float>* row, const std::string& name) {
    if (!row) return 0.f;
    auto it = row->find(name);
    return it == row->end() ? 0.f : it->second;
}

}  // namespace

// Base plus gain times level, so level 1 already includes one gain: base 100 and gain 20 give 120
// at level 1 and 160 at level 3. Each table value is truncated before the multiplication, so a
// gain of 20.7 counts as 20.
int uiData::getRoleHp(RoleType bear, int vehicle, int level) {
    if (vehicle < 0 || vehicle >= kVehicleCount) return 0;
    loadHeroRow(bear, vehicle);
    return clampToInt(truncToLong(rowValue(m_HeroRow, kBaseHp)) +
                      truncToLong(rowValue(m_HeroRow, kHpAdd)) * level);
}

int uiData::getRoleAttack(RoleType bear, int vehicle, int level) {
    if (vehicle < 0 || vehicle >= kVehicleCount) return 0;
    loadHeroRow(bear, vehicle);
    return clampToInt(truncToLong(rowValue(m_HeroRow, kBaseAttack)) +
                      truncToLong(rowValue(m_HeroRow, kAttackAdd)) * level);
}

// Attack 50 with weight 2 and HP 160 with weight 0.5 give 100 + 80 = 180. The attack weight is
// truncated before it multiplies, while the HP weight keeps its fraction and only the product is
// truncated.
int uiData::getRoleFight(RoleType bear, int vehicle, int level) {
    if (vehicle < 0 || vehicle >= kVehicleCount) return 0;
    const int attack = getRoleAttack(bear, vehicle, level);
    // Both calls leave m_HeroRow on this vehicle's row, which the two weights below are read from;
    // they must run first.
    const int hp = getRoleHp(bear, vehicle, level);
    // A single-precision product, as the power shown on the menus has always been computed.
    const float hpPart = static_cast<float>(hp) * rowValue(m_HeroRow, kFightHp);
    return clampToInt(static_cast<long long>(attack) * truncToLong(rowValue(m_HeroRow, kFightAttack)) +
                      truncToLong(hpPart));
}

// Takes no payment and marks no save: both are left to the caller. Buying 5 levels at level 18
// ends at 20. The vehicle comes out with full HP at the new maximum.
void uiData::buyLevels(RoleData* records, RoleType bear, int vehicle, int levels) {
    if (vehicle < 0 || vehicle >= kVehicleCount) return;
    RoleData& r = records[vehicle];
    // Added in long long so that a huge count cannot overflow before the clamp.
    const long long level = static_cast<long long>(r.m_nLevel) + levels;
    // The level indexes the price table: keep it within 1-20.
    r.m_nLevel = level > kMaxLevel ? kMaxLevel : (level < 1 ? 1 : static_cast<int>(level));
    r.m_nMaxHp = getRoleHp(bear, vehicle, r.m_nLevel);
    r.m_nHp = r.m_nMaxHp;
}

void uiData::BuyRoleLv(int vehicle, int levels) { buyLevels(m_RoleInfo, Role_QN, vehicle, levels); }

void uiData::BuyPetLv(int vehicle, int levels) { buyLevels(m_PetInfo, Role_VB, vehicle, levels); }

bool uiData::JudgeHaveAllTank() const {
    // Starts at 1 because vehicle 0 is owned from the start and tells nothing about purchases.
    for (int i = 1; i < kVehicleCount; ++i)
        if (!m_RoleInfo[i].m_bHave) return false;
    return true;
}

bool uiData::JudgeHaveAllPlane() const {
    for (int i = 1; i < kVehicleCount; ++i)
        if (!m_PetInfo[i].m_bHave) return false;
    return true;
}

// --- daily sign-in and page counters ---

bool uiData::GetTime() {
    const std::tm today = engine::Clock::localTime();
    m_nTodayDay = today.tm_mday;
    // std::tm counts months from 0 and years from 1900.
    m_nTodayMonth = today.tm_mon + 1;
    m_nTodayYear = today.tm_year + 1900;
    // Whole calendar days, so that 31 January to 1 February is one day, not a new month.
    if (!isValidDate(m_nGiftYear, m_nGiftMonth, m_nGiftDay)) {
        m_bCanGetGift = true;
        // Without a valid last claim there is no streak to continue.
        m_nLandDays = 0;
        return true;
    }
    const long long days = civilDayNumber(m_nTodayYear, m_nTodayMonth, m_nTodayDay) -
                           civilDayNumber(m_nGiftYear, m_nGiftMonth, m_nGiftDay);
    // Claimed yesterday: the streak in m_nLandDays stays as it is. With a gap of two days or more
    // it falls back to 0.
    if (days == 1) {
        m_bCanGetGift = true;
    } else if (days > 1) {
        m_bCanGetGift = true;
        m_nLandDays = 0;
    } else {
        // The day of the last claim, or a clock set back before it.
        m_bCanGetGift = false;
    }
    return m_bCanGetGift;
}

// Copies the date that GetTime stored, so GetTime has to run first on the same day. It marks no
// save itself.
void uiData::SetGetGiftTime() {
    m_nGiftDay = m_nTodayDay;
    m_nGiftMonth = m_nTodayMonth;
    m_nGiftYear = m_nTodayYear;
}

void uiData::addUIShowTimes(int pageId) {
    // These counters are not part of the save record; they last only as long as the profile
    // object.
    if (pageId >= 0 && pageId < kPageCount) ++m_nUIShowTimes[pageId];
}

int uiData::getUIShowTimes(int pageId) const {
    return pageId >= 0 && pageId < kPageCount ? m_nUIShowTimes[pageId] : 0;
}

// --- the save record ---

void uiData::save() { m_bSavePending = true; }

// However many changes called save() since the last time, they cost one write here. True also
// means that nothing was waiting.
bool uiData::writePendingSave() {
    if (!m_bSavePending) return true;
    // Cleared before the attempt, so a failed write is counted but not tried again until something
    // calls save() once more.
    m_bSavePending = false;
    if (writeRecordNow()) return true;
    ++m_nFailedSaves;
    return false;
}

bool uiData::writeRecordNow() {
    // Set by load when a record exists but could not be read or copied aside. Writing now would
    // put the defaults over the player's progress.
    if (m_bRecordUnreadable) {
        engine::logWarning("save skipped: the save record could not be read and is kept as it is");
        return false;
    }
    if (m_bHeroRowMissing) {
        engine::logError("save refused: the hero table did not load, so the vehicles' HP are not the player's; the record is kept as it is");
        return false;
    }
    // All values are gathered before the file is opened, so the writing below works on a fixed
    // copy.
    const Record r = recordOf(*this);
    FILE* file = RecordStore::openRecordStore(kRecordName, RMS_Write);
    if (!file) {
        engine::logError("file is NULL");
        return false;
    }
    const bool written = writeRecord(file, r);
    // Called even when writing failed, because it is also what closes the file and removes the
    // temporary one.
    if (!RecordStore::commitRecordStore(kRecordName, file, written)) {
        engine::logError("file is NULL");
        return false;
    }
    engine::log("file is OK");
    return true;
}

void uiData::load() {
    // Tested on its own because openRecordStore returns null for an empty path without opening
    // anything, so errno would say nothing about the record.
    if (RecordStore::getRecordPath(kRecordName).empty()) {
        engine::log("no writable folder: the profile keeps its defaults");
        return;
    }
    // Cleared so that the ENOENT test below judges this open and not an earlier failure.
    errno = 0;
    FILE* file = RecordStore::openRecordStore(kRecordName, RMS_Read);
    if (!file) {
        // Only a missing file counts as a first start, and saving stays allowed. With any other
        // error a record may still be there, so saving is blocked.
        if (errno == ENOENT) {
            engine::log("no save record: the profile keeps its defaults");
            return;
        }
        engine::logError("save record cannot be opened (%s): the profile keeps its defaults", std::strerror(errno));
        m_bRecordUnreadable = true;
        return;
    }
    // Fields the record does not hold take the values of a first start, not 0: a record cut
    // short must still give a profile that can be played.
    Record r;
    r.voice = true;
    r.energy = kMaxEnergy;
    r.unlockedChapter = 1;
    r.menuTeach = true;
    r.currentChapter = 1;
    for (int bear = 0; bear < 2; ++bear)
        for (int i = 0; i < kVehicleCount; ++i) {
            // The loop index doubles as the RoleType: 0 is Role_QN, 1 is Role_VB.
            const int hp = getRoleHp(static_cast<RoleType>(bear), i, 1);
            r.vehicles[bear][i] = {1, hp, hp, static_cast<RoleType>(bear), i == 0};
        }
    const long size = fileBytes(file);
    // With an unknown size no field is read; the failure test below then ends the load.
    readRecord(file, size < 0 ? 0 : size, r);
    // The stream's error state has to be taken before fclose, after which the handle may not be
    // used. Up to here the profile itself is untouched, so returning leaves its defaults in place.
    const bool failed = size < 0 || std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        engine::logError("save record cannot be read: the profile keeps its defaults");
        m_bRecordUnreadable = true;
        return;
    }
    // A short or overlong record is still used, but only once its original bytes are kept under
    // another name.
    if (size != kRecordBytes && !keepDamagedCopy(size)) {
        // Without a copy the only one would be gone with the next save.
        m_bRecordUnreadable = true;
        return;
    }
    m_bRecordUnreadable = false;

    // A mended record is written back, so that the next start finds it sound and does not
    // keep another copy of the same damage.
    bool mended = size != kRecordBytes;
    // Clamps a value and notes in `mended` whether that changed it, so a single altered field is
    // enough to have the record rewritten.
    auto fix = [&mended](const char* field, int value, int low, int high) {
        const int fixed = clampLoaded(field, value, low, high);
        mended = mended || fixed != value;
        return fixed;
    };
    m_nCoins = fix("coins", r.coins, 0, INT_MAX);
    m_nDiamond = fix("diamonds", r.diamonds, 0, INT_MAX);
    m_bVoice = r.voice;
    for (int bear = 0; bear < 2; ++bear) {
        RoleData* records = bear == 0 ? m_RoleInfo : m_PetInfo;
        for (int i = 0; i < kVehicleCount; ++i) {
            RoleData v = r.vehicles[bear][i];
            // The level is settled first, because the maximum HP below is computed from it.
            v.m_nLevel = fix("vehicle level", v.m_nLevel, 1, kMaxLevel);
            // The enum was cast from a raw int, so it can hold a number that is neither bear.
            if (v.m_eRole != Role_QN && v.m_eRole != Role_VB) {
                engine::logWarning("save record: vehicle bear %d out of range 0-1, set to %d", static_cast<int>(v.m_eRole), bear);
                v.m_eRole = static_cast<RoleType>(bear);
                mended = true;
            }
            // The maximum is the hero table's for the level, whatever the record says: the
            // game itself never stores another.
            const int maxHp = getRoleHp(static_cast<RoleType>(bear), i, v.m_nLevel);
            if (v.m_nMaxHp != maxHp) {
                engine::logWarning("save record: vehicle %d:%d max HP %d, set to %d from the hero table", bear, i,
                                   v.m_nMaxHp, maxHp);
                // No maximum at all (0/0 of a record zeroed out) says nothing of the damage
                // taken: the vehicle is whole, as a first start has it.
                if (v.m_nMaxHp < 1) v.m_nHp = maxHp;
                v.m_nMaxHp = maxHp;
                mended = true;
            }
            // Must follow the maximum's correction, since that is the upper limit. If the maximum
            // is 0, the HP becomes 0 as well.
            v.m_nHp = fix("vehicle HP", v.m_nHp, 0, v.m_nMaxHp > 0 ? v.m_nMaxHp : 0);
            // Nothing sells vehicle 0: without it a bear has nothing to play with.
            if (i == 0 && !v.m_bHave) {
                engine::logWarning("save record: vehicle %d:0 not owned, set to owned", bear);
                v.m_bHave = true;
                mended = true;
            }
            records[i] = v;
        }
    }
    for (int i = 0; i < 4; ++i)
        m_nFragment[kFragmentFileOrder[i]] = fix("fragments", r.fragmentsInFileOrder[i], 0, INT_MAX);
    for (int c = 0; c < kChapterCount; ++c) m_nChapterStar[c] = fix("chapter stars", r.stars[c], 0, kMaxStars);
    m_nCurEnergy = fix("energy", r.energy, 0, kMaxEnergy);
    m_nUnLockChapter = fix("unlocked chapter", r.unlockedChapter, 1, kChapterCount);
    std::memcpy(m_bReserved, r.reservedFlags, sizeof m_bReserved);
    m_bMenuTeach = r.menuTeach;
    m_nCurChapterId = fix("current chapter", r.currentChapter, 1, kChapterCount);
    // Keeps the index as the record had it, beside the one GameWorld starts from.
    m_nSavedTeachIndex = r.teachIndex;
    // An unfinished tutorial starts again from its first lesson.
    GameWorld::shared()->setm_CurTeachIndex(r.teachIndex == Teach_Over ? Teach_Over : Teach_Move);
    // Taken over unclamped, because GetTime checks the date and treats an impossible one as no
    // claim.
    m_nGiftDay = r.giftDay;
    m_nGiftMonth = r.giftMonth;
    m_nGiftYear = r.giftYear;
    m_nLandDays = fix("sign-in streak", r.landDays, 0, INT_MAX);
    std::memcpy(m_nReserved, r.reservedInts, sizeof m_nReserved);
    // Only marks the save; the mended record reaches the disk with the next writePendingSave.
    if (mended) save();
}

// --- operations no other part of the game calls ---

void uiData::SetRoleHp(RoleType bear, int hp) {
    // Applies to the bear's currently chosen vehicle and stores the HP as given, without comparing
    // it to the maximum. An index out of range changes no vehicle.
    if (bear == Role_QN && m_nCurRoleIndex >= 0 && m_nCurRoleIndex < kVehicleCount) m_RoleInfo[m_nCurRoleIndex].m_nHp = hp;
    else if (bear == Role_VB && m_nCurPetIndex >= 0 && m_nCurPetIndex < kVehicleCount) m_PetInfo[m_nCurPetIndex].m_nHp = hp;
    save();
}

// Recomputes only the maximum for the present level; the current HP stays as it is and no save is
// marked.
void uiData::UpRoleMaxHp(int vehicle) {
    if (vehicle < 0 || vehicle >= kVehicleCount) return;
    m_RoleInfo[vehicle].m_nMaxHp = getRoleHp(Role_QN, vehicle, m_RoleInfo[vehicle].m_nLevel);
}

void uiData::UpPetMaxHp(int vehicle) {
    if (vehicle < 0 || vehicle >= kVehicleCount) return;
    m_PetInfo[vehicle].m_nMaxHp = getRoleHp(Role_VB, vehicle, m_PetInfo[vehicle].m_nLevel);
}

// Resets choices that are not part of the save record, so no save is needed.
void uiData::initTemporaryData() {
    m_bFromChapterSelect = false;
    m_bSelectRole = true;
    m_nCurRoleIndex = 0;
    m_nCurPetIndex = 0;
    m_bTeachFreeUpgrade = false;
}

// Stores the voice setting in UserDefault, apart from the copy in the save record.
void uiData::SaveVoiceData() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey("VoiceValue", m_bVoice);
    store->flush();
}

void uiData::setChapterStar(int stars) {
    if (m_nCurChapterId < 1 || m_nCurChapterId > kChapterCount) return;
    // Chapters count from 1 and the array from 0, so chapter 1 uses element 0.
    int& best = m_nChapterStar[m_nCurChapterId - 1];
    // Raises an existing rating, from 2 to 3 for example, but never lowers one and leaves a rating
    // of 0 alone.
    if (best > 0 && best < stars) {
        best = stars;
        engine::UserDefault::getInstance()->setIntegerForKey(Tools::stringWithFormat("ChapterStar%d", m_nCurChapterId), stars);
    }
}

bool uiData::costMenoyEnough(T_IitemType kind, int amount) const {
    // Kind 2 never counts as affordable here, and a kind not listed always does.
    switch (static_cast<int>(kind)) {
        case Item_Coins: return m_nCoins >= amount;
        case Item_Diamonds: return m_nDiamond >= amount;
        case 2: return false;
        default: return true;
    }
}

void uiData::updataGameSaveData(T_IitemType kind, int delta) {
    int* balance = kind == Item_Coins ? &m_nCoins : (kind == Item_Diamonds ? &m_nDiamond : nullptr);
    if (balance) {
        // Unlike alertCurrency, a cost above the balance is not refused: 30 with -50 ends at 0. No
        // listeners are called either.
        const long long next = static_cast<long long>(*balance) + delta;
        *balance = next <= 0 ? 0 : clampToInt(next);
    }
    save();
}

// Joins triples that each end in a comma, the last one included. With 500 coins, 20 diamonds and
// only tank 0 at level 3, the text is "2_500_0,1_20_0,11_1_3,", and owned planes would follow in
// the same form.
std::string uiData::getPlayerInfo() const {
    std::string text = Tools::stringWithFormat("%d_%d_%d,", 2, m_nCoins, 0);
    text += Tools::stringWithFormat("%d_%d_%d,", 1, m_nDiamond, 0);
    for (int i = 0; i < kVehicleCount; ++i)
        if (m_RoleInfo[i].m_bHave) text += Tools::stringWithFormat("%d_%d_%d,", QN_goodsID[i], 1, m_RoleInfo[i].m_nLevel);
    for (int i = 0; i < kVehicleCount; ++i)
        if (m_PetInfo[i].m_bHave) text += Tools::stringWithFormat("%d_%d_%d,", VB_goodsID[i], 1, m_PetInfo[i].m_nLevel);
    return text;
}
