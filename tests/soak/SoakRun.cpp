#include "SoakRun.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "RecordCheck.h"
#include "level/StageScene.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "support/SaveRecordBytes.h"
#include "support/TestPaths.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

namespace soak {

namespace {

constexpr const char* kRecordFile = "Tornvale2D_db";
// 2026-01-01 00:00 UTC; each seed starts at another half hour of the day, so that some runs
// cross midnight (the sign-in board's new day) within their hour.
constexpr long kClockBase = 1767225600L;
constexpr long kFramesPerSecond = 60;

std::atomic<long> g_frame{0};
char g_prefix[160] = "soak: failed at frame ";

std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool startsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

// "a + b + c" as its parts.
std::vector<std::string> parts(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(" + ", start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 3;
    }
}

}  // namespace

SoakRun::SoakRun(const Options& options)
    : m_options(options), m_input(static_cast<std::uint64_t>(options.seed) * 2 + (options.start == Start::Rich ? 1 : 0)) {
    std::snprintf(g_prefix, sizeof g_prefix, "soak: seed %ld (%s) failed at frame ", options.seed, startName(options.start));
    if (!options.trace.empty()) m_trace.open(options.trace, std::ios::trunc);
}

SoakRun::~SoakRun() {
    m_host.reset();
    g_frame = 0;
    // A failed run keeps its folder for a look at what the game wrote.
    if (!m_sFailure.empty()) m_folder.keep();
}

const char* SoakRun::startName(Start start) { return start == Start::Rich ? "rich" : "fresh"; }

long SoakRun::runningFrame() { return g_frame; }

const char* SoakRun::failurePrefix() { return g_prefix; }

std::vector<unsigned char> SoakRun::richRecord() {
    testsupport::SaveRecordBytes r = testsupport::SaveRecordBytes::strong();
    r.unlockedChapter = 12;
    r.currentChapter = 12;
    for (int c = 0; c < 11; ++c) r.stars[c] = 1 + c % 3;
    r.fragments[0] = 3;
    r.fragments[3] = 7;
    r.energy = 12;
    return r.bytes();
}

bool SoakRun::launch() {
    HostOptions options;
    options.writablePath = m_sFolder;
    options.hasSeed = true;
    options.seed = m_options.seed;
    options.hasClock = true;
    // A restart carries on at the time the game had reached.
    options.clockSeconds = kClockBase + (m_options.seed % 48) * 1800 + m_nFrame / kFramesPerSecond;
    options.videos = m_options.seed % 3 == 0 ? StandInActivity::VideoAnswer::Fail : StandInActivity::VideoAnswer::Succeed;
    options.verbose = true;  // the engine log, for its failed assertions
    m_host = std::make_unique<Host>(options, HostScript(), m_out);
    m_input.reset(m_nRestarts > 0);
    m_nLaunchFrame = m_nFrame;
    std::string error;
    if (!m_host->launch(error)) {
        fail("the host did not launch: " + error);
        return false;
    }
    readOutput();
    return m_sFailure.empty();
}

bool SoakRun::run() {
    m_sFolder = m_folder.path() + "save/";
    m_sRecord = m_sFolder + kRecordFile;
    std::filesystem::create_directories(m_sFolder);
    if (m_options.start == Start::Rich) {
        const std::vector<unsigned char> record = richRecord();
        std::ofstream out(m_sRecord, std::ios::binary);
        out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    }
    const auto begin = std::chrono::steady_clock::now();
    if (!launch()) return false;
    checkRecord(false);
    while (m_sFailure.empty() && m_nFrame < m_options.frames) step();
    m_dWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    g_frame = 0;
    return m_sFailure.empty();
}

void SoakRun::feed() {
    SoakInput::View view;
    StageScene* stage = StageScene::stageScene;
    view.inLevel = stage && stage->isRunning() && stage->getm_nGameState() == StageScene::kStateRunning;
    view.screens = Host::describeScreens(uiManager::getInstance()->getm_Layer_In_Show());
    view.atTitle = view.screens == "MainCover";
    view.liveButtons = [] { return LiveButtons::find(engine::Director::getInstance()->getRunningScene()); };
    for (const std::string& command : m_input.next(view)) {
        if (m_trace.is_open()) m_trace << (m_nFrame - m_nLaunchFrame) << " " << command << "\n";
        HostScript script;
        std::string error;
        if (!HostScript::parse("1 " + command, "soak", script, error)) {
            fail("the player's command '" + command + "' does not parse: " + error);
            return;
        }
        if (command == "background") ++m_nBackgrounds;
        for (const HostScript::Event& event : script.getEvents()) m_host->post(event);
    }
}

void SoakRun::step() {
    ++m_nFrame;
    g_frame = m_nFrame;
    feed();
    if (!m_sFailure.empty()) return;
    const auto begin = std::chrono::steady_clock::now();
    ::alarm(kFrameAlarmSeconds);
    m_host->stepFrame();
    ::alarm(0);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    if (ms > m_dSlowestFrameMs) m_dSlowestFrameMs = ms;
    const long savesBefore = m_nSaves;
    readOutput();
    checkRecord(m_nSaves != savesBefore);
    checkProgress();
    if (m_sFailure.empty() && m_host->getActivity().isExitRequested()) {
        // The process would end here; the player starts the game again.
        ++m_nRestarts;
        m_host.reset();
        readOutput();
        launch();
        checkRecord(true);
    }
}

void SoakRun::readOutput() {
    const std::string text = m_out.str();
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
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos) line = line.substr(colon + 2);
        }
        if (!m_sPendingAssert.empty()) {
            // The assertion's second line names where it failed.
            fail(m_sPendingAssert + (startsWith(line, "log assert: ") ? " (" + line.substr(12) + ")" : ""));
            m_sPendingAssert.clear();
        }
        if (startsWith(line, "log: Assert failed")) {
            m_sPendingAssert = line.substr(5);
        } else if (startsWith(line, "log: file is OK")) {
            ++m_nSaves;
        } else if (startsWith(line, "log: save record: ")) {
            // The load had to mend a record this game wrote (the rich one is sound too).
            fail("the game's load mended its own record: " + line.substr(5));
        } else if (startsWith(line, "scene ")) {
            std::string scene = line.substr(6);
            if (startsWith(scene, "fade to ")) scene = scene.substr(8);
            for (const std::string& part : parts(scene)) m_scenes.insert(part);
        } else if (startsWith(line, "screens ")) {
            const std::vector<std::string> shown = parts(line.substr(8));
            for (const std::string& part : shown)
                if (part != "none") m_screens.insert(part);
            checkScreens(shown);
        } else if (startsWith(line, "revival: ")) {
            ++m_nRevivals;
        }
    }
    if (!m_sPendingAssert.empty()) {
        fail(m_sPendingAssert);
        m_sPendingAssert.clear();
    }
}

void SoakRun::checkScreens(const std::vector<std::string>& shown) {
    // The title, the hub and the chapter map each fill the screen; the others open over one.
    static const std::set<std::string> kBase = {"MainCover", "SelectRole", "ChapterSelect"};
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (i > 0 && kBase.count(shown[i])) {
            std::string text;
            for (const std::string& part : shown) text += (text.empty() ? "" : " + ") + part;
            fail("a screen is left under " + shown[i] + " (" + text + ")");
            return;
        }
}

void SoakRun::checkRecord(bool saved) {
    if (!m_sFailure.empty()) return;
    struct stat st {};
    FileStamp stamp;
    if (::stat(m_sRecord.c_str(), &st) == 0)
        stamp = {static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                 static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_ino)};
    if (stamp.size < 0) {
        if (!m_lastRecord.empty()) fail("the record is gone");
        return;
    }
    if (!saved && stamp == m_stamp) return;
    m_stamp = stamp;
    std::vector<unsigned char> bytes = readAll(m_sRecord);
    if (bytes == m_lastRecord) return;
    ++m_nRecordsChecked;
    const std::string fault = RecordCheck::fault(bytes);
    if (!fault.empty()) fail("the record written holds " + fault);
    m_lastRecord = std::move(bytes);
}

void SoakRun::checkProgress() {
    if (!m_sFailure.empty()) return;
    StageScene* stage = StageScene::stageScene;
    const bool level = stage && stage->isRunning();
    const int state = level ? stage->getm_nGameState() : 0;
    if (level && stage != m_pStage) {
        ++m_nLevels;
        m_chapters.insert(uiData::getInstance()->m_nCurChapterId);
        m_nLastState = 0;
    }
    m_pStage = level ? stage : nullptr;
    if (level) ++m_nLevelFrames;
    if (level && state != m_nLastState) {
        if (state == StageScene::kStateComplete) ++m_nWon;
        if (state == StageScene::kStateFailed) ++m_nLost;
        m_nLastState = state;
    }

    const std::string shown = Host::describeScene(engine::Director::getInstance()->getRunningScene()) + " | " +
                              Host::describeScreens(uiManager::getInstance()->getm_Layer_In_Show()) + " | state " +
                              std::to_string(state);
    const float time = level ? stage->getm_fGameTime() : -1.f;
    // A level whose clock runs moves on; so does a game in the background, which waits.
    if (shown != m_sShown || time > m_fLevelTime || m_input.isBackground()) {
        m_sShown = shown;
        m_fLevelTime = time;
        m_nProgressFrame = m_nFrame;
        m_nBackAtProgress = m_input.getm_nBackPresses();
        m_nLiveAtProgress = m_input.getm_nLiveTaps();
        return;
    }
    const long still = m_nFrame - m_nProgressFrame;
    const long backs = m_input.getm_nBackPresses() - m_nBackAtProgress;
    if (still >= kStuckFrames && backs >= kStuckBackPresses)
        fail("stuck for " + std::to_string(still / kFramesPerSecond) + " s in " + shown + " (" + std::to_string(backs) +
             " back presses, " + std::to_string(m_input.getm_nLiveTaps() - m_nLiveAtProgress) +
             " taps on live buttons)");
}

void SoakRun::fail(const std::string& reason) {
    if (!m_sFailure.empty()) return;
    m_sFailure = g_prefix + std::to_string(m_nFrame) + ": " + reason;
}

std::string SoakRun::summary() const {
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
    std::ostringstream s;
    s << "soak: seed " << m_options.seed << " (" << startName(m_options.start) << "): " << timing << "\n";
    s << "soak:   " << m_input.getm_nCommands() << " commands, " << m_input.getm_nLiveTaps() << " taps on live buttons, "
      << m_input.getm_nBackPresses() << " back presses\n";
    s << "soak:   levels entered " << m_nLevels << " (" << m_nLevelFrames / kFramesPerSecond << " s in levels; won " << m_nWon << ", lost " << m_nLost << ", revival prompts "
      << m_nRevivals << "), chapters " << list(m_chapters) << "\n";
    s << "soak:   saves " << m_nSaves << ", records checked " << m_nRecordsChecked << "\n";
    s << "soak:   screens (" << m_screens.size() << ") " << list(m_screens) << "\n";
    s << "soak:   scenes " << list(m_scenes) << "\n";
    return s.str();
}

}  // namespace soak
