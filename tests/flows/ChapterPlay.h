#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FlowSupport.h"
#include "engine/base/Geometry.h"

namespace flowtest {

// One chapter played through the host's script as a player plays it: from the title through
// the sign-in board, the hub (each bear's strongest vehicle chosen and repaired), the chapter
// map (energy topped up, the chapter's page), the briefing and the level (dialogue taps, stick
// and fire held, skills, a look behind now and then, trial offers taken, revivals paid) to the
// result screen and back to the hub. A fresh launch a chapter: a level's length is known only
// once it is played, and a script's frames are fixed, so each chapter starts where the menus
// sit at known frames; the record in the one writable folder carries everything on.
namespace chapterplay {

constexpr long kClock = 1700000000;  // the game clock's start: dates and draws alike each run
constexpr long kSeed = 11;
// The frame the level's scene comes in (the menus' frames below are fixed).
constexpr long kLevelFrame = 980;
// A level that has not ended by then is counted as hung.
constexpr long kLevelFrames = 60L * 60 * 15;

// The script of one chapter, the newest unlocked one.
std::string script(int chapter);

}  // namespace chapterplay

// What the test saw of one chapter's run.
struct ChapterRun {
    int chapter = 0;
    std::string lines;  // the host's output of this run
    long frames = 0;    // frames stepped until the hub came back (or the limit)
    bool backAtHub = false;
    // The chapter map when it first showed.
    bool mapSeen = false;
    int mapUnlocked = 0;              // the profile's unlocked chapter then
    float mapContainerX = 1.f;        // the map's inner container x (0, -854, ... -3416)
    engine::Vec2 markerPosition;      // the marker of the newest unlocked chapter
    engine::Vec2 unlockedButtonPosition;
    bool unlockedButtonEnabled = false;  // enabled, bright and highlighted
    bool nextButtonEnabled = true;    // the chapter after it (chapter 25: none, false)
    std::vector<int> mapStarMarks;    // star marks shown on each chapter's button
    float containerXAtChapterTap = 1.f;  // where the map stood as the briefing opened,
    bool leftArrowShown = false, rightArrowShown = false;  // and its page arrows
    int energyAtMap = -1, energyAtBriefing = -1, energyInLevel = -1;
    int diamondsAtMap = -1, diamondsAtBriefing = -1;
    // The level.
    int missionKind = -1;
    engine::Rect missionTarget;       // the reach mission's target rect
    engine::Vec2 heroAtCompletion;    // the hero's map position as the mission completed
    bool bossSeen = false;            // an enemy of the mission's boss kind was alive
    bool missionComplete = false;
    // The record after the run.
    std::vector<unsigned char> record;
};

// Plays chapters one after another in one writable folder.
class ChapterPlayer {
public:
    explicit ChapterPlayer(const std::vector<unsigned char>& firstRecord);
    ChapterRun play(int chapter);
    const std::string& writable() const { return m_sWritable; }

private:
    testsupport::TempFolder m_dir;
    std::string m_sWritable;
};

}  // namespace flowtest
