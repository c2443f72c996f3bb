#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Host.h"
#include "SoakInput.h"
#include "StuckWatch.h"
#include "support/SaveRecordBytes.h"
#include "support/TempFolder.h"

namespace soak {

// One soak: the game booted by the host from a fresh writable folder or from a prepared rich
// record, fed the seeded player's input for a number of frames, and checked after every frame:
// the record, whenever it is written, is sound (RecordCheck); the profile moves on only for a
// reason and the screens shown are sound (FrameCheck); the engine logs no failed assertion, no
// content that failed to load and no failed save, and the load clamps nothing the game wrote
// itself; the run is never stuck in one screen nor in a level that cannot end (StuckWatch). A
// crash or a frame that never returns is caught by the program (main.cpp) with the frame this
// run is at. When the game asks to exit, it is started again on the same folder, as a player
// would, and the profile it loads must be the last record written. The game clock starts at a
// day and an hour of the seed and moves on by the player's time in the background.
//
// The run's folder (a "tornvale-" one in the system's temporary folder) is removed as the run
// ends; a failed run keeps it, for replay, and names it.
class SoakRun {
public:
    enum class Start { Fresh, Rich };
    struct Options {
        long seed = 1;
        long frames = 3000;
        Start start = Start::Fresh;
        // "": none; else every command, "<frame> <command>", to this file, with the host's lines
        // as comments between them (frames count from each launch, as in a host script).
        std::string trace;
    };
    // A frame still running after this long raises SIGALRM (main.cpp reports it as a hang).
    static constexpr unsigned kFrameAlarmSeconds = 60;

    explicit SoakRun(const Options& options);
    ~SoakRun();
    SoakRun(const SoakRun&) = delete;
    SoakRun& operator=(const SoakRun&) = delete;

    // Every frame; false at the first fault, with getm_sFailure() set.
    bool run();
    // "soak: seed 7 (fresh) failed at frame 12345: <reason>", or "".
    const std::string& getm_sFailure() const { return m_sFailure; }
    // The run's figures, a few lines.
    std::string summary() const;
    // The game's writable folder, in the run's own temporary folder ("" before run()).
    const std::string& getm_sFolder() const { return m_sFolder; }

    static const char* startName(Start start);
    // The record a rich start begins from: every vehicle at level 20, chapters 1-11 won with
    // some stars, chapter 12 open.
    static std::vector<unsigned char> richRecord();
    // The frame a run in this process is at (0 outside a frame), for the crash report.
    static long runningFrame();
    // "soak: seed S (start) failed at frame F: " for the frame being run.
    static const char* failurePrefix();

private:
    bool launch();
    void feed();
    void step();
    void readOutput();
    void checkRecord(bool saved);
    void checkProgress();
    // The profile against the frame before (FrameCheck::progress).
    void checkProfile();
    void fail(const std::string& reason);
    // The game clock at a launch: the seed's day and hour, the frames run and the time spent
    // in the background.
    long clockSeconds() const;

    Options m_options;
    testsupport::TempFolder m_folder;  // kept when the run fails
    std::string m_sFolder;             // the writable folder in it
    std::string m_sRecord;
    SoakInput m_input;
    std::ostringstream m_out;
    std::unique_ptr<Host> m_host;
    std::ofstream m_trace;
    long m_nFrame = 0;
    long m_nLaunchFrame = 0;
    std::string m_sFailure;
    std::string m_sPendingAssert;

    // The record last seen on disk.
    struct FileStamp {
        long long size = -1, seconds = 0, nanos = 0, inode = 0;
        bool operator==(const FileStamp& o) const {
            return size == o.size && seconds == o.seconds && nanos == o.nanos && inode == o.inode;
        }
    };
    FileStamp m_stamp;
    std::vector<unsigned char> m_lastRecord;

    StuckWatch m_stuck;
    const void* m_pStage = nullptr;  // weak: only compared
    long m_nLevelStartFrame = 0;     // the frame the running level was first seen after

    // The profile after the frame before, and why this frame may change it.
    testsupport::SaveRecordBytes m_profile;
    bool m_bHaveProfile = false;
    bool m_bActed = false;
    bool m_bLevelEnded = false;
    // The scheduler's time since the launch, s (what the energy timer counts), and the frame
    // it last passed a whole interval of the timer (0: not yet).
    double m_dRunningSeconds = 0;
    long m_nEnergyDueFrame = 0;
    // Seconds the clock was moved on in the background, over the whole run.
    long m_nSkippedSeconds = 0;
    // The screens shown last, and whether a revival prompt was among them.
    std::vector<std::string> m_shown;
    bool m_bRevivalShown = false;

    // Figures.
    double m_dWallSeconds = 0;
    double m_dSlowestFrameMs = 0;
    long m_nRestarts = 0;
    long m_nLevels = 0;
    long m_nWon = 0;
    long m_nLost = 0;
    long m_nRevivals = 0;
    long m_nRevived = 0;
    long m_nSaves = 0;
    long m_nRecordsChecked = 0;
    long m_nBackgrounds = 0;
    long m_nLevelFrames = 0;
    int m_nLastState = 0;
    std::set<std::string> m_screens;
    long m_nChecksOfProfile = 0;
    long m_nLoadsChecked = 0;
    std::set<std::string> m_scenes;
    std::set<int> m_chapters;
};

}  // namespace soak
