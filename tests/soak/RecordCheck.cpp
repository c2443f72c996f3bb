/*
 * Decodes a raw save record and tests its values one after another, returning the first fault as
 * text or an empty string. Length and flag bytes are judged on the raw data, the rest on the
 * decoded fields. Later tests rely on earlier ones: a value's range is settled before it is used
 * to look up or limit another. Moving a test can therefore change both the reported fault and what
 * the following tests may assume.
 */
#include "RecordCheck.h"

#include "support/SaveRecordBytes.h"

namespace soak {

namespace {

constexpr int kMaxLevel = 20;
constexpr int kMaxStars = 3;
constexpr int kMaxEnergy = 20;
constexpr int kLastTutorialStep = 5;  // the tutorial is over
// Years a claim date can come from: the game clock's dates.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 9999;

std::string outside(const std::string& what, int value) { return what + " " + std::to_string(value); }

bool realDate(int day, int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes kDays, where month 13 would read past the end.
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1) return false;
    // Century years are leap only when divisible by 400: 2000 has a 29 February, 2100 has not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace

std::string RecordCheck::fault(const std::vector<unsigned char>& bytes) {
    using testsupport::SaveRecordBytes;
    // Comes before decoding, so decode() is handed a record of the full length and the byte loop
    // below stays within `bytes`.
    if (bytes.size() != SaveRecordBytes::kBytes) return "record of " + std::to_string(bytes.size()) + " bytes";
    const SaveRecordBytes r = SaveRecordBytes::decode(bytes);
    // Written back, every int reads the same and every flag as 0 or 1: a byte that differs is a
    // flag that was neither.
    const std::vector<unsigned char> again = r.bytes();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != again[i]) return "flag byte " + std::to_string(i) + " of " + std::to_string(bytes[i]);
    if (r.coins < 0) return outside("coins", r.coins);
    if (r.diamonds < 0) return outside("diamonds", r.diamonds);
    for (int i = 0; i < 4; ++i)
        if (r.fragments[i] < 0) return outside("fragments " + std::to_string(i), r.fragments[i]);
    for (int bear = 0; bear < 2; ++bear)
        for (int i = 0; i < SaveRecordBytes::kVehicles; ++i) {
            const SaveRecordBytes::Vehicle& v = r.vehicles[bear][i];
            const std::string name = "bear " + std::to_string(bear) + " vehicle " + std::to_string(i);
            if (v.level < 1 || v.level > kMaxLevel) return outside(name + " level", v.level);
            if (v.bear < 0 || v.bear > 1) return outside(name + " bear", v.bear);
            // The level is known to be 1 to 20 by now. The table is asked for the bear and vehicle
            // of the slot, not for the bear number stored in it.
            const int tableHp = SaveRecordBytes::fullHp(bear, i, v.level);
            if (v.maxHp != tableHp)
                return outside(name + " max HP", v.maxHp) + " at level " + std::to_string(v.level) + " (table " +
                       std::to_string(tableHp) + ")";
            // maxHp already equals the table's value here, so a record cannot widen this limit by
            // raising its own maximum.
            if (v.hp < 0 || v.hp > v.maxHp)
                return outside(name + " HP", v.hp) + " of " + std::to_string(v.maxHp);
        }
    for (int c = 0; c < SaveRecordBytes::kChapters; ++c)
        if (r.stars[c] < 0 || r.stars[c] > kMaxStars) return outside("chapter " + std::to_string(c + 1) + " stars", r.stars[c]);
    if (r.energy < 0 || r.energy > kMaxEnergy) return outside("energy", r.energy);
    if (r.unlockedChapter < 1 || r.unlockedChapter > SaveRecordBytes::kChapters)
        return outside("unlocked chapter", r.unlockedChapter);
    if (r.currentChapter < 1 || r.currentChapter > SaveRecordBytes::kChapters)
        return outside("current chapter", r.currentChapter);
    // Both chapters are in range at this point, so this fault means just that their order is
    // wrong.
    if (r.currentChapter > r.unlockedChapter)
        return outside("current chapter", r.currentChapter) + " past unlocked " + std::to_string(r.unlockedChapter);
    // Index c is chapter c + 1, so the unlocked number is itself the index of the first locked
    // chapter: with 4 unlocked the loop starts at stars[4], chapter 5. With the last chapter
    // unlocked it does not run.
    for (int c = r.unlockedChapter; c < SaveRecordBytes::kChapters; ++c)
        if (r.stars[c] != 0)
            return outside("chapter " + std::to_string(c + 1) + " stars", r.stars[c]) + " while locked (unlocked " +
                   std::to_string(r.unlockedChapter) + ")";
    if (r.tutorialStep < 0 || r.tutorialStep > kLastTutorialStep) return outside("tutorial step", r.tutorialStep);
    // Only three zeros together mean never claimed; a partly filled date such as 0/1/2026 goes to
    // realDate() and fails on its day.
    if (!(r.claimDay == 0 && r.claimMonth == 0 && r.claimYear == 0) && !realDate(r.claimDay, r.claimMonth, r.claimYear))
        return "claim date " + std::to_string(r.claimDay) + "/" + std::to_string(r.claimMonth) + "/" +
               std::to_string(r.claimYear);
    if (r.signInStreak < 0) return outside("sign-in streak", r.signInStreak);
    return std::string();
}

}  // namespace soak
