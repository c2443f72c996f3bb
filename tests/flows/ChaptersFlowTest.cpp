#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "ChapterPlay.h"
#include "engine/base/Ref.h"
#include "rapidjson/document.h"
#include "support/SaveRecordBytes.h"

using namespace flowtest;
using testsupport::SaveRecordBytes;

namespace {

constexpr int kChapters = SaveRecordBytes::kChapters;
constexpr float kPageWidth = 854.f;
constexpr int kChaptersAPage = 5;
constexpr int kMaxEnergy = 20;
constexpr int kEnergyPrice = 5;                  // diamonds a point
constexpr long kEnergyFrames = 600L * 60;        // the energy timer's interval

// The chapters a run plays, each leg from its own first record, the chapters in order. The
// plain build plays all 25 from the strong record; the sanitizer build, several times slower,
// a cut: the first five, then the last from a record that has won chapters 1 to 24.
struct Leg {
    SaveRecordBytes first;
    int from, to;
};

std::vector<Leg> legs() {
#ifdef TORNVALE_SANITIZED_BUILD
    SaveRecordBytes late = SaveRecordBytes::strong();
    late.unlockedChapter = kChapters;
    for (int c = 0; c < kChapters - 1; ++c) late.stars[c] = 1 + c % 3;
    return {{SaveRecordBytes::strong(), 1, 5}, {late, kChapters, kChapters}};
#else
    return {{SaveRecordBytes::strong(), 1, kChapters}};
#endif
}

// The level table's row of a chapter, the values this test needs.
struct LevelRow {
    std::string type, boss;
    int waves = 0, kills = 0, seconds = 0, twoStars = 0, threeStars = 0;
};

LevelRow levelRow(int chapter) {
    rapidjson::Document doc;
    doc.Parse(readText(testsupport::resourcePath("data/level.json")).c_str());
    LevelRow row;
    if (!doc.IsArray()) return row;
    const std::string key = "level" + std::to_string(chapter);
    for (const auto& r : doc.GetArray()) {
        if (!r.IsObject() || !r.HasMember("Chapters") || !r["Chapters"].IsString() || key != r["Chapters"].GetString())
            continue;
        auto text = [&r](const char* k) { return r.HasMember(k) && r[k].IsString() ? std::string(r[k].GetString()) : std::string(); };
        auto number = [&r](const char* k) { return r.HasMember(k) && r[k].IsInt() ? r[k].GetInt() : 0; };
        row.type = text("Type");
        row.boss = text("Rescue_Boss");
        row.waves = number("Rescue_Animal_Mode");
        row.kills = number("Rescue_Animal");
        row.seconds = number("Limit_Time");
        row.twoStars = number("Stars_Two");
        row.threeStars = number("Stars_Three");
    }
    return row;
}

// The mission kind a row names: 1 waves, 2 kills, 3 hold out, 4 reach, 5 and 6 the bosses.
int missionKind(const LevelRow& row) {
    if (row.type == "Rescue_Animal_Mode") return 1;
    if (row.type == "Rescue_Animal") return 2;
    if (row.type == "Limit_Time") return 3;
    if (row.type == "Reach_End") return 4;
    if (row.type == "Rescue_Boss") return row.boss == "boss_0" ? 5 : row.boss == "boss_2" ? 6 : 0;
    return 0;
}

std::vector<std::smatch> matches(const std::string& text, const std::regex& pattern) {
    return {std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()};
}

std::vector<int> counters(const std::string& lines, int& kind) {
    std::vector<int> values;
    kind = -1;
    for (const std::smatch& m : matches(lines, std::regex(": mission (\\d) counter (-?\\d+)\n"))) {
        const int k = std::stoi(m[1]);
        if (kind >= 0 && k != kind) ADD_FAILURE() << "the mission changed kind: " << kind << " then " << k;
        kind = k;
        values.push_back(std::stoi(m[2]));
    }
    return values;
}

std::vector<int> countDown(int from, int to) {
    std::vector<int> values;
    for (int v = from; v >= to; --v) values.push_back(v);
    return values;
}

// Each mission kind ends as it must: the waves one by one to the last, the kills down to the
// last one, the clock to 0 at the limit, the hero inside the target, a boss that was there.
void checkMission(const ChapterRun& run, const LevelRow& row) {
    int kind = -1;
    const std::vector<int> values = counters(run.lines, kind);
    ASSERT_FALSE(values.empty()) << "no mission line";
    EXPECT_EQ(kind, missionKind(row));
    EXPECT_EQ(run.missionKind, kind);
    EXPECT_TRUE(run.missionComplete);
    switch (kind) {
        case 1: EXPECT_EQ(values, countDown(row.waves, 1)) << "a wave at a time, the last completes"; break;
        case 2:
            EXPECT_EQ(values.front(), row.kills);
            EXPECT_EQ(values.back(), 1) << "the last kill completes while the counter shows 1";
            EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()));
            EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end());
            break;
        case 3:
            EXPECT_EQ(values, countDown(row.seconds, 0));
            EXPECT_TRUE(contains(run.lines, "level state 2 (complete): time " + std::to_string(row.seconds) + ".0 s"));
            break;
        case 4:
            EXPECT_EQ(values, std::vector<int>{0});
            EXPECT_GT(run.missionTarget.size.width, 0.f);
            EXPECT_TRUE(run.missionTarget.containsPoint(run.heroAtCompletion))
                << "hero at " << run.heroAtCompletion.x << ", target from " << run.missionTarget.origin.x;
            break;
        case 5:
        case 6:
            EXPECT_EQ(values, std::vector<int>{0});
            EXPECT_TRUE(run.bossSeen) << "the boss was on the map before the level completed";
            break;
        default: ADD_FAILURE() << "no mission kind " << kind;
    }
    // The stage's states: the intro, running, each destruction revived, then complete.
    std::string states;
    for (const std::smatch& m : matches(run.lines, std::regex(": level state (\\d+) \\(\\w+\\): "))) states += m[1].str() + " ";
    EXPECT_TRUE(std::regex_match(states, std::regex("13 1 (3 1 )*2 "))) << states;
}

// The map shows the newest unlocked chapter's page and its marker on that chapter's button,
// highlighted; the chapters beyond are locked, each chapter's best stars are marked, and the
// arrows offer only the pages there are.
void checkMap(const ChapterRun& run, const SaveRecordBytes& before) {
    const int c = run.chapter;
    ASSERT_TRUE(run.mapSeen);
    EXPECT_EQ(run.mapUnlocked, c);
    EXPECT_FLOAT_EQ(run.mapContainerX, -kPageWidth * static_cast<float>((c - 1) / kChaptersAPage)) << "the chapter's page";
    EXPECT_EQ(run.markerPosition, run.unlockedButtonPosition) << "the marker on the chapter";
    const float onScreen = run.unlockedButtonPosition.x + run.mapContainerX;
    EXPECT_TRUE(onScreen >= 0.f && onScreen < kPageWidth) << onScreen;
    EXPECT_TRUE(run.unlockedButtonEnabled);
    EXPECT_FALSE(run.nextButtonEnabled) << "the chapter after the newest is locked";
    EXPECT_FLOAT_EQ(run.containerXAtChapterTap, run.mapContainerX) << "the page buttons went there and back";
    const int page = (c - 1) / kChaptersAPage;
    EXPECT_EQ(run.leftArrowShown, page > 0);
    EXPECT_EQ(run.rightArrowShown, page < kChapters / kChaptersAPage - 1);
    ASSERT_EQ(run.mapStarMarks.size(), static_cast<std::size_t>(kChapters));
    for (int i = 0; i < kChapters; ++i) EXPECT_EQ(run.mapStarMarks[i], before.stars[i]) << "chapter " << i + 1;
}

// One energy spent by the briefing, after the map's energy button bought back what was short.
int checkEnergy(const ChapterRun& run, const SaveRecordBytes& before, const SaveRecordBytes& after) {
    EXPECT_EQ(run.energyAtMap, before.energy);
    const int bought = kMaxEnergy - run.energyAtMap;
    EXPECT_EQ(run.energyAtBriefing, kMaxEnergy);
    EXPECT_EQ(run.diamondsAtBriefing, run.diamondsAtMap - kEnergyPrice * bought);
    EXPECT_EQ(run.energyInLevel, kMaxEnergy - 1);
    EXPECT_EQ(after.energy, std::min<long>(kMaxEnergy, kMaxEnergy - 1 + run.frames / kEnergyFrames));
    return bought;
}

int expectedStars(const ChapterRun& run, const LevelRow& row) {
    std::smatch m;
    if (!std::regex_search(run.lines, m, std::regex(": result: clear (\\d+) s, "))) return 0;
    const int seconds = std::stoi(m[1]);
    return seconds <= row.threeStars ? 3 : seconds <= row.twoStars ? 2 : 1;
}

struct Played {
    std::vector<ChapterRun> runs;
    std::vector<SaveRecordBytes> before;  // the record each chapter started from
    SaveRecordBytes end;                  // read from the folder after the last chapter
    bool endRead = false;
};

Played playLegs() {
    Played played;
    for (const Leg& leg : legs()) {
        ChapterPlayer player(leg.first.bytes());
        SaveRecordBytes record = leg.first;
        for (int c = leg.from; c <= leg.to; ++c) {
            played.before.push_back(record);
            played.runs.push_back(player.play(c));
            played.runs.back().lines = normalised(played.runs.back().lines, player.writable());
            record = SaveRecordBytes::decode(played.runs.back().record);
        }
        played.end = SaveRecordBytes::readFrom(player.writable() + kRecordFile, &played.endRead);
    }
    return played;
}

}  // namespace

// From the strong record, a player's script wins each chapter in order through the host: the
// map follows the newest chapter, each win unlocks the next and keeps its stars, each mission
// kind ends as it must, and the record after the last chapter holds it all. Twice alike.
TEST(ChaptersFlow, AScriptedPlayerWinsEveryChapterInOrder) {
    const int liveBefore = engine::Ref::liveObjectCount();
    const Played played = playLegs();
    EXPECT_EQ(engine::Ref::liveObjectCount(), liveBefore) << "each run tears the game down";

    int bought = 0, refills = 0;
    std::vector<int> stars(kChapters, 0);
    for (std::size_t i = 0; i < played.runs.size(); ++i) {
        const ChapterRun& run = played.runs[i];
        const int c = run.chapter;
        SCOPED_TRACE("chapter " + std::to_string(c));
        ASSERT_EQ(run.record.size(), SaveRecordBytes::kBytes);
        const SaveRecordBytes& before = played.before[i];
        const SaveRecordBytes after = SaveRecordBytes::decode(run.record);
        const LevelRow row = levelRow(c);
        EXPECT_TRUE(run.backAtHub) << "the result screen leads back to the hub\n" << run.lines;
        ASSERT_TRUE(contains(run.lines, ": result: clear ")) << run.lines;
        checkMap(run, before);
        checkMission(run, row);
        EXPECT_EQ(after.unlockedChapter, std::min(c + 1, kChapters));
        EXPECT_EQ(after.currentChapter, c);
        EXPECT_EQ(after.stars[c - 1], std::max(before.stars[c - 1], expectedStars(run, row)));
        EXPECT_TRUE(after.stars[c - 1] >= 1 && after.stars[c - 1] <= 3);
        for (int k = 0; k < kChapters; ++k) {
            if (k == c - 1) continue;
            EXPECT_EQ(after.stars[k], before.stars[k]) << "chapter " << k + 1 << " untouched";
        }
        const int boughtHere = checkEnergy(run, before, after);
        if (c >= legs().back().from) {  // the last leg's energy, tallied for its end
            bought += boughtHere;
            refills += static_cast<int>(run.frames / kEnergyFrames);
        }
        stars[c - 1] = after.stars[c - 1];
    }

    // The record after the last chapter, read back from the folder the game wrote.
    const Leg last = legs().back();
    ASSERT_TRUE(played.endRead) << "350 bytes in the folder";
    const SaveRecordBytes& end = played.end;
    EXPECT_EQ(end.unlockedChapter, kChapters);
    for (int c = 1; c <= kChapters; ++c) {
        const int expected = c >= last.from ? stars[c - 1] : last.first.stars[c - 1];
        EXPECT_EQ(end.stars[c - 1], expected) << "chapter " << c;
        EXPECT_TRUE(end.stars[c - 1] >= 1 && end.stars[c - 1] <= 3) << "chapter " << c;
    }
    const int spent = last.to - last.from + 1;
    EXPECT_EQ(end.energy, std::min(kMaxEnergy, last.first.energy - spent + bought + refills)) << "energy: spent "
        << spent << ", bought " << bought << ", refilled " << refills;

    const Played again = playLegs();
    ASSERT_EQ(again.runs.size(), played.runs.size());
    for (std::size_t i = 0; i < played.runs.size(); ++i) {
        SCOPED_TRACE("chapter " + std::to_string(played.runs[i].chapter));
        EXPECT_EQ(again.runs[i].lines, played.runs[i].lines);
        EXPECT_EQ(again.runs[i].record, played.runs[i].record);
    }
}
