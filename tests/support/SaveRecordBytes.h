#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

// The save record "Tornvale2D_db" as plain fields, written and read by the tests themselves so
// that a test can prepare a record byte for byte and decode what the game wrote, without the
// game's own reader. 350 bytes, ints little-endian, bools one byte.
struct SaveRecordBytes {
    static constexpr std::size_t kBytes = 350;
    static constexpr int kChapters = 25;
    static constexpr int kVehicles = 5;

    struct Vehicle {
        int level = 1;
        int hp = 0;
        int maxHp = 0;
        int bear = 0;
        bool owned = false;
    };

    int coins = 0;
    int diamonds = 0;
    bool soundOn = true;
    Vehicle vehicles[2][kVehicles];
    // First bear kind 2, second bear kind 2, first bear kind 3, second bear kind 3 (file order).
    int fragments[4] = {};
    int stars[kChapters] = {};
    int energy = 20;
    int unlockedChapter = 1;
    bool reservedFlags[10] = {};
    bool menuGuide = false;
    int currentChapter = 1;
    int tutorialStep = 0;
    int claimDay = 0, claimMonth = 0, claimYear = 0;
    int signInStreak = 0;
    int reservedInts[3] = {};

    // A record as a first start writes it: sound on, 20 energy, chapter 1, every vehicle at level
    // 1 with full HP and each bear's vehicle 0 owned; the menu guide on.
    static SaveRecordBytes firstStart();
    // A record that wins: every vehicle of both bears owned at level 20 with full HP, plenty of
    // coins, diamonds and energy, the tutorial and the menu guide over, chapter 1 unlocked.
    static SaveRecordBytes strong();

    // Level-1 and level-20 HP of each bear's vehicles, as the hero table gives them.
    static int fullHp(int bear, int vehicle, int level);

    std::vector<unsigned char> bytes() const;
    // The record cut to `size` bytes, or followed by zero bytes up to it: a damaged copy.
    std::vector<unsigned char> bytesOfLength(std::size_t size) const;
    // Reads `bytes` (any length: missing bytes read as 0).
    static SaveRecordBytes decode(const std::vector<unsigned char>& bytes);

    bool writeTo(const std::string& path) const;
    // The record in `path`; `ok` false when it is missing or not 350 bytes long.
    static SaveRecordBytes readFrom(const std::string& path, bool* ok = nullptr);
};

}  // namespace testsupport
