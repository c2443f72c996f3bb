/*
 * Judges two save records, the open screens, a log line or a reloaded profile by fixed rules and
 * answers with text: empty when no rule is broken, else the first fault found. The four checks are
 * static and remember nothing between calls, so the caller keeps the earlier record and says which
 * reasons apply to a frame. Since each check stops at its first fault, the order of the tests
 * inside it is part of its result. The helpers at the top build wording that the unit tests
 * compare exactly.
 */
#include "FrameCheck.h"

#include <set>

namespace soak {

namespace {

using testsupport::SaveRecordBytes;

std::string change(const std::string& what, int before, int after) {
    return what + " " + std::to_string(before) + " -> " + std::to_string(after);
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The record's fields by their first byte, to name a byte that differs.
std::string fieldAt(std::size_t offset) {
    struct Field {
        std::size_t from;
        const char* name;
    };
    static const Field kFields[] = {
        {0, "coins"}, {4, "diamonds"}, {8, "sound"}, {9, "vehicles"}, {179, "fragments"}, {195, "stars"},
        {295, "energy"}, {299, "unlocked chapter"}, {303, "reserved flags"}, {313, "menu guide"},
        {314, "current chapter"}, {318, "tutorial step"}, {322, "claim date"}, {334, "sign-in streak"},
        {338, "reserved ints"},
    };
    const char* name = "?";
    // The last start not past the offset wins, so the table must stay in ascending order: byte 203
    // is past 195 but short of 295 and is named stars.
    for (const Field& f : kFields)
        if (offset >= f.from) name = f.name;
    return name;
}

}  // namespace

std::string FrameCheck::progress(const SaveRecordBytes& before, const SaveRecordBytes& after, const Reasons& why) {
    // These losses are tested before `why` is looked at, so neither input nor a level's end
    // excuses them.
    if (after.unlockedChapter < before.unlockedChapter)
        return change("unlocked chapter", before.unlockedChapter, after.unlockedChapter);
    // Chapters are named from 1, so stars[2] is reported as chapter 3; bears, vehicles and
    // fragments keep their zero-based index.
    for (int c = 0; c < SaveRecordBytes::kChapters; ++c)
        if (after.stars[c] < before.stars[c]) return change("chapter " + std::to_string(c + 1) + " stars", before.stars[c], after.stars[c]);
    for (int bear = 0; bear < 2; ++bear)
        for (int i = 0; i < SaveRecordBytes::kVehicles; ++i) {
            const SaveRecordBytes::Vehicle& was = before.vehicles[bear][i];
            const SaveRecordBytes::Vehicle& is = after.vehicles[bear][i];
            const std::string name = "bear " + std::to_string(bear) + " vehicle " + std::to_string(i);
            if (is.level < was.level) return change(name + " level", was.level, is.level);
            if (was.owned && !is.owned) return name + " no longer owned";
        }
    // Input or a level's end excuses a change of the counts below in either direction. The timer
    // must not return here, as it accounts for energy alone.
    if (why.acted || why.levelEnded) return std::string();
    const std::string reason = " in a frame without input, a level's end or the energy timer";
    if (after.coins != before.coins) return change("coins", before.coins, after.coins) + reason;
    if (after.diamonds != before.diamonds) return change("diamonds", before.diamonds, after.diamonds) + reason;
    for (int i = 0; i < 4; ++i)
        if (after.fragments[i] != before.fragments[i])
            return change("fragments " + std::to_string(i), before.fragments[i], after.fragments[i]) + reason;
    // With the timer flag 12 -> 13 passes, while 12 -> 14 and 12 -> 11 remain faults.
    if (after.energy != before.energy && !(why.energyTimer && after.energy == before.energy + 1))
        return change("energy", before.energy, after.energy) + reason;
    return std::string();
}

std::string FrameCheck::screens(const std::vector<std::string>& shown) {
    // The title, the hub and the chapter map each fill the screen; the others open over one.
    static const std::set<std::string> kBase = {"MainCover", "SelectRole", "ChapterSelect"};
    std::string text;
    for (const std::string& part : shown) text += (text.empty() ? "" : " + ") + part;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Tested before duplicates, so a second MainCover is reported as a screen left under it,
        // not as two at once.
        if (i > 0 && kBase.count(shown[i])) return "a screen is left under " + shown[i] + " (" + text + ")";
        if (!seen.insert(shown[i]).second) return "two " + shown[i] + " screens at once (" + text + ")";
    }
    return std::string();
}

std::string FrameCheck::logLine(const std::string& line) {
    // The word " skipped" counts here only after "row " on the same line, which leaves "save
    // skipped" to the save test below.
    const std::size_t row = line.find("row ");
    if (contains(line, "could not be made") || contains(line, "is missing") || contains(line, "cannot open") ||
        (row != std::string::npos && line.find(" skipped", row) != std::string::npos))
        return "content failed: " + line;
    if (contains(line, "file is NULL") || contains(line, "save skipped") || contains(line, "save record cannot be opened") ||
        contains(line, "the bytes did not reach the disk"))
        return "a save failed: " + line;
    return std::string();
}

std::string FrameCheck::loaded(const SaveRecordBytes& profile, const std::vector<unsigned char>& written) {
    const std::vector<unsigned char> got = profile.bytes();
    // Equal sizes are settled first because the loop indexes both vectors with one counter.
    if (written.size() != got.size()) return "the last record written is " + std::to_string(written.size()) + " bytes";
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != written[i])
            return "the profile loaded differs from the last record written at byte " + std::to_string(i) + " (" +
                   fieldAt(i) + "): " + std::to_string(written[i]) + " written, " + std::to_string(got[i]) + " loaded";
    return std::string();
}

}  // namespace soak
