/*
 * Turns a save record into a flat run of bytes and back, for tests that make or check save files.
 * The layout holds no names, lengths or padding, so a field's place depends on everything before
 * it: bytes() and decode() must go through the same fields in the same order, and a change to one
 * needs the same change in the other. writeTo() and readFrom() put a file around that pair, while
 * firstStart() and strong() build ready-made records.
 */
#include "SaveRecordBytes.h"

#include <fstream>
#include <iterator>

namespace testsupport {

namespace {

// base HP and HP per level of each bear's vehicles 0-4, from Resources/data/hero_property.json.
constexpr int kBaseHp[2][SaveRecordBytes::kVehicles] = {{1000, 1300, 1600, 1600, 2200}, {800, 1000, 1200, 1400, 1700}};
constexpr int kHpAdd[2][SaveRecordBytes::kVehicles] = {{50, 65, 80, 80, 110}, {40, 50, 60, 70, 85}};

class Writer {
public:
    // Lowest byte first whatever the host's own order: 900000 (0x000DBBA0) becomes A0 BB 0D 00.
    // The cast to unsigned makes the shifts well defined for negative values, so -1 becomes four
    // FF bytes.
    void i32(int value) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF));
    }
    void flag(bool value) { out.push_back(value ? 1 : 0); }
    std::vector<unsigned char> out;
};

class Reader {
public:
    // Keeps a reference, so the vector must outlive the reader.
    explicit Reader(const std::vector<unsigned char>& bytes) : in(bytes) {}
    int i32() {
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<unsigned>(byte()) << (8 * i);
        return static_cast<int>(value);
    }
    bool flag() { return byte() != 0; }

private:
    // Past the end every byte reads as 0, so a short input still decodes, its missing fields
    // coming out as 0 or false.
    unsigned char byte() { return at < in.size() ? in[at++] : (++at, 0); }
    const std::vector<unsigned char>& in;
    std::size_t at = 0;
};

}  // namespace

// Level 1 already includes one step: bear 0's vehicle 0 has 1000 + 50 * 1 = 1050, and 2000 at
// level 20. A bear or vehicle out of range gives 0; the level is not checked.
int SaveRecordBytes::fullHp(int bear, int vehicle, int level) {
    if (bear < 0 || bear > 1 || vehicle < 0 || vehicle >= kVehicles) return 0;
    return kBaseHp[bear][vehicle] + kHpAdd[bear][vehicle] * level;
}

SaveRecordBytes SaveRecordBytes::firstStart() {
    SaveRecordBytes r;
    for (int bear = 0; bear < 2; ++bear)
        for (int i = 0; i < kVehicles; ++i) {
            const int hp = fullHp(bear, i, 1);
            // Both HP values start full, and each bear owns only vehicle 0.
            r.vehicles[bear][i] = {1, hp, hp, bear, i == 0};
        }
    r.menuGuide = true;
    return r;
}

SaveRecordBytes SaveRecordBytes::strong() {
    // Fields not set below keep their first-start values.
    SaveRecordBytes r = firstStart();
    r.coins = 900000;
    r.diamonds = 90000;
    for (int bear = 0; bear < 2; ++bear)
        for (int i = 0; i < kVehicles; ++i) {
            const int hp = fullHp(bear, i, 20);
            r.vehicles[bear][i] = {20, hp, hp, bear, true};
        }
    r.menuGuide = false;
    r.tutorialStep = 5;  // the tutorial is over
    return r;
}

std::vector<unsigned char> SaveRecordBytes::bytes() const {
    Writer w;
    w.i32(coins);
    w.i32(diamonds);
    w.flag(soundOn);
    for (const auto& bear : vehicles)
        for (const Vehicle& v : bear) {
            // One vehicle takes 4 * 4 + 1 = 17 bytes, and all of bear 0's come before bear 1's.
            w.i32(v.level);
            w.i32(v.hp);
            w.i32(v.maxHp);
            w.i32(v.bear);
            w.flag(v.owned);
        }
    for (int f : fragments) w.i32(f);
    for (int s : stars) w.i32(s);
    w.i32(energy);
    w.i32(unlockedChapter);
    for (bool f : reservedFlags) w.flag(f);
    w.flag(menuGuide);
    w.i32(currentChapter);
    w.i32(tutorialStep);
    w.i32(claimDay);
    w.i32(claimMonth);
    w.i32(claimYear);
    w.i32(signInStreak);
    for (int v : reservedInts) w.i32(v);
    return w.out;
}

// A smaller size cuts fields off the end, a larger one adds zero bytes after the record.
std::vector<unsigned char> SaveRecordBytes::bytesOfLength(std::size_t size) const {
    std::vector<unsigned char> out = bytes();
    out.resize(size, 0);
    return out;
}

SaveRecordBytes SaveRecordBytes::decode(const std::vector<unsigned char>& bytes) {
    Reader in(bytes);
    SaveRecordBytes r;
    r.coins = in.i32();
    r.diamonds = in.i32();
    r.soundOn = in.flag();
    for (auto& bear : r.vehicles)
        for (Vehicle& v : bear) {
            v.level = in.i32();
            v.hp = in.i32();
            v.maxHp = in.i32();
            v.bear = in.i32();
            v.owned = in.flag();
        }
    for (int& f : r.fragments) f = in.i32();
    for (int& s : r.stars) s = in.i32();
    r.energy = in.i32();
    r.unlockedChapter = in.i32();
    for (bool& f : r.reservedFlags) f = in.flag();
    r.menuGuide = in.flag();
    r.currentChapter = in.i32();
    r.tutorialStep = in.i32();
    r.claimDay = in.i32();
    r.claimMonth = in.i32();
    r.claimYear = in.i32();
    r.signInStreak = in.i32();
    for (int& v : r.reservedInts) v = in.i32();
    return r;
}

bool SaveRecordBytes::writeTo(const std::string& path) const {
    const std::vector<unsigned char> out = bytes();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

SaveRecordBytes SaveRecordBytes::readFrom(const std::string& path, bool* ok) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Only the length is checked, not the values. A file that cannot be opened reads as empty and
    // also gives false, yet a record is returned either way, so callers that care must pass ok.
    if (ok) *ok = in.size() == kBytes;
    return decode(in);
}

}  // namespace testsupport
