/*
 * Drives a whole game frame by frame with the seeded player and stops at the first fault. A frame
 * goes through feed, which turns what is shown into commands for the host, then the host's step,
 * then readOutput, which sorts the host's text into figures, shown screens and faults, and then
 * the checks of record, level and profile. Those checks rely on that order, as readOutput and
 * checkProgress set flags which checkProfile reads last. A requested exit destroys the host and
 * launches a new one on the same folder, while the frame count, the figures and the last record
 * carry over.
 */
#include "SoakRun.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "FrameCheck.h"
#include "RecordCheck.h"
#include "level/StageScene.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "shell/GameWorld.h"
#include "support/SaveRecordBytes.h"
#include "support/TestPaths.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

namespace soak {

namespace {

constexpr const char* kRecordFile = "Tornvale2D_db";
// 2026-01-01 00:00 UTC; each seed starts on another of 60 days at another hour and half hour,
// so that runs start late as well as early (midnight: the sign-in board's new day).
constexpr long kClockBase = 1767225600L;
// The day is seed * 7 modulo this; 7 and 60 share no factor, so 60 seeds in a row start on 60
// different days.
constexpr long kClockDays = 60;
constexpr long kSecondsADay = 86400;
constexpr long kFramesPerSecond = StuckWatch::kFramesPerSecond;
// The energy timer's interval (TimeSchdule::kEnergyIntervalSeconds), and the frames after its
// due time in which its point may show.
constexpr double kEnergyIntervalSeconds = 600.0;
constexpr long kEnergyTickFrames = 2;

// The screens that end or interrupt a level.
const std::set<std::string> kLevelScreens = {"Settlement", "FailGame", "Resurrection", "TryoutRole"};

// The frame and the prefix live outside the object so that a crash report can get at them through
// static methods. Both are shared by the whole process, so they describe one run at a time.
std::atomic<long> g_frame{0};
char g_prefix[160] = "soak: failed at frame ";

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool startsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

// "a + b + c" as its parts.
std::vector<std::string> parts(const std::string& text) {
    // For "SelectRole + Shop" the separator is found at 10, the first part is the 10 characters
    // before it and the search goes on at 13. Text without a separator comes back as one part, and
    // so does empty text.
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(" + ", start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 3;
    }
}

bool shownIn(const std::vector<std::string>& shown, const std::string& name) {
    for (const std::string& s : shown)
        if (s == name) return true;
    return false;
}

// The profile as the game would write it now; `asLoaded`: the tutorial step as the record
// gave it (the load starts an unfinished tutorial again from its first lesson).
testsupport::SaveRecordBytes profileNow(bool asLoaded) {
    // The profile must exist here, so both callers test uiData::instance first. launch passes true
    // to compare with the record just loaded, checkProfile passes false to follow the step the
    // game is really at.
    const uiData* p = uiData::instance;
    testsupport::SaveRecordBytes r;
    r.coins = p->m_nCoins;
    r.diamonds = p->m_nDiamond;
    r.soundOn = p->m_bVoice;
    for (int i = 0; i < uiData::kVehicleCount; ++i)
        for (int bear = 0; bear < 2; ++bear) {
            const RoleData& v = bear == 0 ? p->m_RoleInfo[i] : p->m_PetInfo[i];
            r.vehicles[bear][i] = {v.m_nLevel, v.m_nHp, v.m_nMaxHp, static_cast<int>(v.m_eRole), v.m_bHave};
        }
    // The order matters, as the records are compared field by field: first part 2 of both roles,
    // then part 3 of both.
    r.fragments[0] = p->getFragment(Role_QN, 2);
    r.fragments[1] = p->getFragment(Role_VB, 2);
    r.fragments[2] = p->getFragment(Role_QN, 3);
    r.fragments[3] = p->getFragment(Role_VB, 3);
    for (int c = 0; c < uiData::kChapterCount; ++c) r.stars[c] = p->m_nChapterStar[c];
    r.energy = p->m_nCurEnergy;
    r.unlockedChapter = p->m_nUnLockChapter;
    for (int i = 0; i < 10; ++i) r.reservedFlags[i] = p->m_bReserved[i];
    r.menuGuide = p->m_bMenuTeach;
    r.currentChapter = p->m_nCurChapterId;
    r.tutorialStep = asLoaded ? p->m_nSavedTeachIndex : static_cast<int>(GameWorld::shared()->getm_CurTeachIndex());
    r.claimDay = p->m_nGiftDay;
    r.claimMonth = p->m_nGiftMonth;
    r.claimYear = p->m_nGiftYear;
    r.signInStreak = p->m_nLandDays;
    for (int i = 0; i < 3; ++i) r.reservedInts[i] = p->m_nReserved[i];
    return r;
}

}  // namespace

// Doubling the seed leaves room for the kind of start in the lowest bit: seed 7 gives the player
// 14 when fresh and 15 when rich, so the two runs do not share their input.
SoakRun::SoakRun(const Options& options)
    : m_options(options), m_input(static_cast<std::uint64_t>(options.seed) * 2 + (options.start == Start::Rich ? 1 : 0)) {
    std::snprintf(g_prefix, sizeof g_prefix, "soak: seed %ld (%s) failed at frame ", options.seed, startName(options.start));
    if (!options.trace.empty()) m_trace.open(options.trace, std::ios::trunc);
}

SoakRun::~SoakRun() {
    m_host.reset();
    g_frame = 0;
    // A failed run keeps its folder for a look at what the game wrote (the failure names it).
    if (!m_sFailure.empty()) m_folder.keep();
}

const char* SoakRun::startName(Start start) { return start == Start::Rich ? "rich" : "fresh"; }

long SoakRun::runningFrame() { return g_frame; }

const char* SoakRun::failurePrefix() { return g_prefix; }

std::vector<unsigned char> SoakRun::richRecord() {
    testsupport::SaveRecordBytes r = testsupport::SaveRecordBytes::strong();
    r.unlockedChapter = 12;
    r.currentChapter = 12;
    // The stars repeat 1, 2, 3 over the eleven won chapters, ending with 2 for the eleventh.
    // Chapter 12 is open but keeps the stars that strong() gave it.
    for (int c = 0; c < 11; ++c) r.stars[c] = 1 + c % 3;
    r.fragments[0] = 3;
    r.fragments[3] = 7;
    r.energy = 12;
    return r.bytes();
}

// Serves the first start and the restarts alike. What belongs to one process of the game is set
// back here, while m_nFrame, m_lastRecord and the figures go on. A fault is recorded through fail,
// so a caller may ignore the result and look at m_sFailure.
bool SoakRun::launch() {
    HostOptions options;
    options.writablePath = m_sFolder;
    options.hasSeed = true;
    options.seed = m_options.seed;
    options.hasClock = true;
    // A restart carries on at the time the game had reached.
    options.clockSeconds = clockSeconds();
    // Seeds divisible by 3 play with videos that fail, the others with videos that succeed, so
    // both answers come up over a range of seeds.
    options.videos = m_options.seed % 3 == 0 ? StandInActivity::VideoAnswer::Fail : StandInActivity::VideoAnswer::Succeed;
    options.verbose = true;  // the engine log, for its failed assertions
    m_host = std::make_unique<Host>(options, HostScript(), m_out);
    // step counts the restart before it calls launch, so this is false for the first start and
    // true after the game has asked to exit.
    m_input.reset(m_nRestarts > 0);
    m_nLaunchFrame = m_nFrame;
    // The scheduler's time is measured from the launch, so a due frame from the earlier process
    // must not excuse an energy point in this one.
    m_dRunningSeconds = 0;
    m_nEnergyDueFrame = 0;
    // The first profile seen after a launch becomes the new starting point instead of being
    // compared with the one from before, since loading may set the tutorial step back.
    m_bHaveProfile = false;
    // Forgetting the stage makes the next one count as a new level even if it is created at the
    // same address.
    m_pStage = nullptr;
    std::string error;
    if (!m_host->launch(error)) {
        fail("the host did not launch: " + error);
        return false;
    }
    // The launch's own lines are read first, so a failed assertion or a mended record is reported
    // rather than the profile difference it may cause.
    readOutput();
    // The profile the game loaded is the last record it wrote.
    if (m_sFailure.empty() && !m_lastRecord.empty()) {
        if (!uiData::instance) {
            fail("the game launched without its profile");
        } else {
            ++m_nLoadsChecked;
            const std::string fault = FrameCheck::loaded(profileNow(true), m_lastRecord);
            if (!fault.empty()) fail(fault);
        }
    }
    return m_sFailure.empty();
}

// For seed 7 the start is 49 days on (49 % 60), at 11 hours (35 % 24) and a half, which is
// 2026-02-19 11:30 UTC. The frames run add whole seconds, the remainder being dropped, and the
// background time is added on top.
long SoakRun::clockSeconds() const {
    const long seed = m_options.seed;
    const long start = kClockBase + (seed * 7) % kClockDays * kSecondsADay + (seed * 5) % 24 * 3600 + seed % 2 * 1800;
    return start + m_nFrame / kFramesPerSecond + m_nSkippedSeconds;
}

bool SoakRun::run() {
    if (m_folder.path().empty()) {
        fail("no temporary folder can be made");
        return false;
    }
    m_sFolder = m_folder.path() + "save/";
    m_sRecord = m_sFolder + kRecordFile;
    std::filesystem::create_directories(m_sFolder);
    if (m_options.start == Start::Rich) {
        const std::vector<unsigned char> record = richRecord();
        std::ofstream out(m_sRecord, std::ios::binary);
        out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    }
    const auto begin = std::chrono::steady_clock::now();
    // Set before the launch, so that a rich start has its loaded profile checked too. A fresh
    // start leaves it empty and the first load goes unchecked.
    if (m_options.start == Start::Rich) m_lastRecord = richRecord();
    if (!launch()) return false;
    // The stamp still has size -1 here, so a record that exists after the launch is read whether
    // or not a save was logged.
    checkRecord(false);
    while (m_sFailure.empty() && m_nFrame < m_options.frames) step();
    m_dWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Back to 0, which tells runningFrame's callers that no frame is being run.
    g_frame = 0;
    return m_sFailure.empty();
}

// Builds the player's view partly from the game as it is now and partly from what the last frame
// left in m_shown and m_pStage, then posts the commands in the order they were given.
void SoakRun::feed() {
    SoakInput::View view;
    StageScene* stage = StageScene::stageScene;
    view.inLevel = stage && stage->isRunning() && stage->getm_nGameState() == StageScene::kStateRunning;
    view.screens = Host::describeScreens(uiManager::getInstance()->getm_Layer_In_Show());
    view.atTitle = view.screens == "MainCover";
    view.liveButtons = [] { return LiveButtons::find(engine::Director::getInstance()->getRunningScene()); };
    if (uiData::instance) view.unlockedChapter = uiData::instance->m_nUnLockChapter;
    // checkProgress notes the level after a frame and step has already counted the next one: a
    // level first seen after frame 500 gives 1 when frame 501 is fed.
    view.levelFrame = m_pStage ? m_nFrame - m_nLevelStartFrame : -1;
    for (const std::string& s : m_shown)
        if (kLevelScreens.count(s)) view.levelScreen = true;
    // Cleared before the commands, as the flag speaks for this frame alone. readOutput may set it
    // again later when a video's report arrives.
    m_bActed = false;
    for (const std::string& command : m_input.next(view)) {
        if (m_trace.is_open()) m_trace << (m_nFrame - m_nLaunchFrame) << " " << command << "\n";
        HostScript script;
        std::string error;
        // A script line starts with a frame number, so one is put in front for the parser. The
        // events are then posted directly.
        if (!HostScript::parse("1 " + command, "soak", script, error)) {
            fail("the player's command '" + command + "' does not parse: " + error);
            return;
        }
        // Leaving and coming back are not taken as a reason for the profile to change, unlike the
        // other commands.
        if (command != "background" && command != "foreground") m_bActed = true;
        for (const HostScript::Event& event : script.getEvents()) m_host->post(event);
        if (command == "background") {
            // Time passes while the game is away: the energy timer does not count it, the
            // sign-in's day does.
            ++m_nBackgrounds;
            const long seconds = m_input.getm_nBackgroundSeconds();
            // The clock takes milliseconds. The same seconds are summed up as well, because a
            // later launch computes its clock from that sum and would otherwise fall back in time.
            engine::Clock::advance(static_cast<double>(seconds) * 1000.0);
            m_nSkippedSeconds += seconds;
            if (m_trace.is_open()) m_trace << "# the clock moves on " << seconds << " s\n";
        }
    }
}

// The frame number is raised and published before anything else, so that a fault or crash during
// the input is already reported with this frame.
void SoakRun::step() {
    ++m_nFrame;
    g_frame = m_nFrame;
    feed();
    if (!m_sFailure.empty()) return;
    const auto begin = std::chrono::steady_clock::now();
    engine::Director* director = engine::Director::getInstance();
    const unsigned framesBefore = director->getTotalFrames();
    ::alarm(kFrameAlarmSeconds);
    // The alarm is set just before this call and cancelled just after it, so the limit applies to
    // the game's frame and not to the input or the checks.
    m_host->stepFrame();
    ::alarm(0);
    // The energy timer counts the frame time the scheduler ran (not the background's).
    director = engine::Director::getInstance();
    // A step in which the director ran no frame, or after which it is paused, adds nothing,
    // because its last delta time would be counted a second time or without the timer having run.
    if (director->getTotalFrames() != framesBefore && !director->isPaused()) {
        const double before = m_dRunningSeconds;
        m_dRunningSeconds += director->getDeltaTime();
        const double eps = engine::Scheduler::kTimeEpsilon;
        // The timer is due when the count of whole intervals goes up: from 599.99 s to 600.01 s it
        // goes from 0 to 1. The epsilon lets a sum that rounding left just short of 600 count as
        // having reached it.
        if (std::floor((m_dRunningSeconds + eps) / kEnergyIntervalSeconds) > std::floor((before + eps) / kEnergyIntervalSeconds))
            m_nEnergyDueFrame = m_nFrame;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    if (ms > m_dSlowestFrameMs) m_dSlowestFrameMs = ms;
    const long savesBefore = m_nSaves;
    // Cleared before checkProgress, which sets it again on a frame where a level ends or its end
    // is shown.
    m_bLevelEnded = false;
    readOutput();
    // A save seen in this frame's log forces the record to be read even if its file stamp looks
    // the same.
    checkRecord(m_nSaves != savesBefore);
    checkProgress();
    checkProfile();
    // After a fault the game is left as it is; otherwise the restart belongs to the same frame
    // number.
    if (m_sFailure.empty() && m_host->getActivity().isExitRequested()) {
        // The process would end here; the player starts the game again.
        ++m_nRestarts;
        // The host goes first, so that the lines it writes while closing are read as the old
        // process's and the new one starts with an empty output.
        m_host.reset();
        readOutput();
        launch();
        checkRecord(true);
    }
}

// Works on complete text taken from the host since the last call. A line may match several tests,
// for example an assertion is offered to FrameCheck and also kept for its second line. Faults do
// not stop the reading, since fail keeps the first.
void SoakRun::readOutput() {
    const std::string text = m_out.str();
    // Emptied at once, so that no line is counted or reported twice.
    m_out.str(std::string());
    // The host's own lines go into the trace as comments: it still reads as a script.
    if (m_trace.is_open())
        for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
            end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            m_trace << "# " << text.substr(at, end - at) << "\n";
        }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // "frame N: what"
        if (startsWith(line, "frame ")) {
            // "frame 12: log: file is OK" becomes "log: file is OK", so the tests below need to
            // know one form only.
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos) line = line.substr(colon + 2);
        }
        // The message waited for this line. If it starts with "log assert: ", the rest from
        // position 12 is added in brackets; if not, the message is reported alone. In both cases
        // the line still goes through the tests below.
        if (!m_sPendingAssert.empty()) {
            // The assertion's second line names where it failed.
            fail(m_sPendingAssert + (startsWith(line, "log assert: ") ? " (" + line.substr(12) + ")" : ""));
            m_sPendingAssert.clear();
        }
        if (startsWith(line, "log: ")) {
            const std::string fault = FrameCheck::logLine(line.substr(5));
            if (!fault.empty()) fail(fault);
        }
        if (line.find("reports video") != std::string::npos) m_bActed = true;
        if (startsWith(line, "log: Assert failed")) {
            m_sPendingAssert = line.substr(5);
        } else if (startsWith(line, "log: file is OK")) {
            ++m_nSaves;
        } else if (startsWith(line, "log: save record: ")) {
            // The load had to mend a record this game wrote (the rich one is sound too).
            fail("the game's load mended its own record: " + line.substr(5));
        } else if (startsWith(line, "scene ")) {
            std::string scene = line.substr(6);
            // A fade names the scene it leads to, so "fade to X" and "X" are entered in the set as
            // the same scene.
            if (startsWith(scene, "fade to ")) scene = scene.substr(8);
            for (const std::string& part : parts(scene)) m_scenes.insert(part);
        } else if (startsWith(line, "screens ")) {
            std::vector<std::string> shown = parts(line.substr(8));
            // "none" stands for no screen at all; kept as a name it would be checked and listed as
            // one.
            if (shown.size() == 1 && shown[0] == "none") shown.clear();
            for (const std::string& part : shown) m_screens.insert(part);
            if (std::string fault = FrameCheck::screens(shown); !fault.empty()) fail(fault);
            m_shown = std::move(shown);
        } else if (startsWith(line, "revival: ")) {
            ++m_nRevivals;
        }
    }
    // The text ended right after an assertion's first line. It is reported now, so that it carries
    // this frame's number and is not lost if the run ends.
    if (!m_sPendingAssert.empty()) {
        fail(m_sPendingAssert);
        m_sPendingAssert.clear();
    }
}

void SoakRun::checkRecord(bool saved) {
    if (!m_sFailure.empty()) return;
    struct stat st {};
    FileStamp stamp;
    // A failed stat leaves the stamp's size at -1, which is how a missing record is told from an
    // empty one.
    if (::stat(m_sRecord.c_str(), &st) == 0)
        stamp = {static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                 static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_ino)};
    if (stamp.size < 0) {
        // No record is normal until one has been written or prepared; after that it must stay.
        if (!m_lastRecord.empty()) fail("the record is gone");
        return;
    }
    // This spares reading the file in frames that did not touch it. A logged save overrides the
    // comparison, as a quick rewrite of the same size can leave times and size equal.
    if (!saved && stamp == m_stamp) return;
    m_stamp = stamp;
    std::vector<unsigned char> bytes = readAll(m_sRecord);
    if (bytes == m_lastRecord) return;
    ++m_nRecordsChecked;
    const std::string fault = RecordCheck::fault(bytes);
    if (!fault.empty()) fail("the record written holds " + fault);
    // Kept for the next launch, whose loaded profile is compared with these bytes.
    m_lastRecord = std::move(bytes);
}

void SoakRun::checkProgress() {
    if (!m_sFailure.empty()) return;
    StageScene* stage = StageScene::stageScene;
    const bool level = stage && stage->isRunning();
    const int state = level ? stage->getm_nGameState() : 0;
    // A different pointer means a new level, also when one level follows another without a frame
    // between. The last state goes back to 0 so that the new level's result is counted even if it
    // equals the old one's.
    if (level && stage != m_pStage) {
        ++m_nLevels;
        m_chapters.insert(uiData::getInstance()->m_nCurChapterId);
        m_nLastState = 0;
        m_nLevelStartFrame = m_nFrame;
    }
    if (!level && m_pStage) m_bLevelEnded = true;
    m_pStage = level ? stage : nullptr;
    if (level) ++m_nLevelFrames;
    // Wins and losses are counted on the change of state, so a result that stays for many frames
    // counts once.
    if (level && state != m_nLastState) {
        if (state == StageScene::kStateComplete) ++m_nWon;
        if (state == StageScene::kStateFailed) ++m_nLost;
        if (state == StageScene::kStateComplete || state == StageScene::kStateFailed) m_bLevelEnded = true;
        m_nLastState = state;
    }
    // A revival prompt that closes on a level that goes on: the player revived.
    const bool revival = shownIn(m_shown, "Resurrection");
    // m_bRevivalShown still holds the frame before, so this sees the prompt closing. A failed
    // state or the failure screen means that the revival was refused.
    if (m_bRevivalShown && !revival && level && state != StageScene::kStateFailed && !shownIn(m_shown, "FailGame"))
        ++m_nRevived;
    m_bRevivalShown = revival;
    // The flag stays set for as long as one of these screens is shown, so a change to the profile
    // while it is up still has its reason.
    for (const char* end : {"Settlement", "FailGame"})
        if (shownIn(m_shown, end)) m_bLevelEnded = true;

    // StuckWatch gets the visible situation as one text, together with the level's time and the
    // player's counts of taps and back presses. Outside a level the time is -1 and the state 0.
    StuckWatch::Seen seen;
    seen.frame = m_nFrame;
    seen.shown = Host::describeScene(engine::Director::getInstance()->getRunningScene()) + " | " +
                 Host::describeScreens(uiManager::getInstance()->getm_Layer_In_Show()) + " | state " +
                 std::to_string(state);
    seen.levelTime = level ? stage->getm_fGameTime() : -1.f;
    seen.background = m_input.isBackground();
    seen.backPresses = m_input.getm_nBackPresses();
    seen.liveTaps = m_input.getm_nLiveTaps();
    if (std::string fault = m_stuck.frame(seen); !fault.empty()) fail(fault);
}

void SoakRun::checkProfile() {
    if (!m_sFailure.empty() || !uiData::instance) return;
    testsupport::SaveRecordBytes now = profileNow(false);
    if (m_bHaveProfile) {
        FrameCheck::Reasons why;
        why.acted = m_bActed;
        why.levelEnded = m_bLevelEnded;
        // With the interval passed in frame 1000, a new point is accepted in frames 1000 to 1002.
        // The test for more than 0 keeps the first frames of a run from passing as due.
        why.energyTimer = m_nEnergyDueFrame > 0 && m_nFrame - m_nEnergyDueFrame <= kEnergyTickFrames;
        if (m_trace.is_open() && now.energy != m_profile.energy)
            m_trace << "# energy " << m_profile.energy << " -> " << now.energy << " after " << m_dRunningSeconds
                    << " s of the scheduler's time\n";
        ++m_nChecksOfProfile;
        if (std::string fault = FrameCheck::progress(m_profile, now, why); !fault.empty()) fail(fault);
    }
    // Stored after the comparison, so a change has to be explained in the very frame it appears.
    m_profile = now;
    m_bHaveProfile = true;
}

void SoakRun::fail(const std::string& reason) {
    // The first reason stands, as later faults are often its consequences. A set m_sFailure also
    // ends run's loop and skips the remaining checks.
    if (!m_sFailure.empty()) return;
    m_sFailure = g_prefix + std::to_string(m_nFrame) + ": " + reason;
}

std::string SoakRun::summary() const {
    // Takes sets of numbers as well as of strings, which is why the items go through a stream.
    auto list = [](const auto& items) {
        std::string text;
        for (const auto& item : items) {
            std::ostringstream s;
            s << item;
            text += (text.empty() ? "" : " ") + s.str();
        }
        return text.empty() ? std::string("none") : text;
    };
    char timing[160];
    std::snprintf(timing, sizeof timing, "%ld frames in %.1f s (slowest frame %.1f ms), %ld restarts, %ld backgrounds",
                  m_nFrame, m_dWallSeconds, m_dSlowestFrameMs, m_nRestarts, m_nBackgrounds);
    // clockSeconds gives the time reached by now, so the frames' seconds and the background time
    // are taken off again to show where the clock started.
    const std::time_t start = static_cast<std::time_t>(clockSeconds() - m_nFrame / kFramesPerSecond - m_nSkippedSeconds);
    std::tm day {};
    gmtime_r(&start, &day);
    char clockStart[32];
    std::strftime(clockStart, sizeof clockStart, "%Y-%m-%d %H:%M UTC", &day);
    std::ostringstream s;
    s << "soak: seed " << m_options.seed << " (" << startName(m_options.start) << "): " << timing << "\n";
    s << "soak:   " << m_input.getm_nCommands() << " commands, " << m_input.getm_nLiveTaps() << " taps on live buttons, "
      << m_input.getm_nBackPresses() << " back presses\n";
    s << "soak:   levels entered " << m_nLevels << " (" << m_nLevelFrames / kFramesPerSecond << " s in levels; "
      << m_input.getm_nPlayedLevels() << " played the chapters' way for " << m_input.getm_nPlayFrames() / kFramesPerSecond
      << " s), chapters " << list(m_chapters) << "\n";
    s << "soak:   won " << m_nWon << ", lost " << m_nLost << ", revival prompts " << m_nRevivals << ", revived " << m_nRevived
      << "\n";
    s << "soak:   saves " << m_nSaves << ", records checked " << m_nRecordsChecked << ", loads checked " << m_nLoadsChecked
      << ", profile checked in "
      << m_nChecksOfProfile << " frames; clock from " << clockStart << ", " << m_nSkippedSeconds
      << " s passed in the background\n";
    s << "soak:   screens (" << m_screens.size() << ") " << list(m_screens) << "\n";
    s << "soak:   scenes " << list(m_scenes) << "\n";
    return s.str();
}

}  // namespace soak
