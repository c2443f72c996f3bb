#include "RecordCheck.h"

#include "support/SaveRecordBytes.h"

namespace soak {

namespace {

constexpr int kMaxLevel = 20;
constexpr int kMaxStars = 3;
constexpr int kMaxEnergy = 20;

std::string outside(const std::string& what, int value) { return what + " " + std::to_string(value); }

}  // namespace

std::string RecordCheck::fault(const std::vector<unsigned char>& bytes) {
    using testsupport::SaveRecordBytes;
    if (bytes.size() != SaveRecordBytes::kBytes) return "record of " + std::to_string(bytes.size()) + " bytes";
    const SaveRecordBytes r = SaveRecordBytes::decode(bytes);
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
            if (v.maxHp < 1) return outside(name + " max HP", v.maxHp);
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
    if (r.signInStreak < 0) return outside("sign-in streak", r.signInStreak);
    return std::string();
}

}  // namespace soak
