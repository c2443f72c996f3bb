#pragma once

#include <string>
#include <vector>

#include "StandInActivity.h"

// The host's command line.
struct HostOptions {
    // Without --frames the run lasts until the game asks to exit, or this many frames
    // (an hour at 60 frames a second).
    static constexpr long kSafetyFrames = 60L * 60 * 60;

    long frames = -1;                 // -1: until ExitGame (or the safety limit)
    bool hasSeed = false;
    long seed = 0;                    // srand48 seed; the time when none is given
    std::string writablePath;         // "" before defaults are applied
    std::string resources;            // "" before defaults are applied
    std::string scriptFile;           // "" for none
    // --level: straight into that chapter's level after the launch (1 to 25); 0 for none.
    static constexpr long kChapters = 25;
    long level = 0;
    bool hasClock = false;
    long clockSeconds = 0;            // the game clock's start, seconds since the epoch
    StandInActivity::VideoAnswer videos = StandInActivity::VideoAnswer::Succeed;
    bool verbose = false;
    bool buttonsAtEnd = false;        // --buttons: the live controls listed at the last frame
    bool help = false;

    // Reads argv[1..]. False with `error` set on an unknown option, a missing or malformed
    // value; --help stops the reading (help set, true).
    static bool parse(const std::vector<std::string>& args, HostOptions& out, std::string& error);
    // $XDG_DATA_HOME/tornvale/, else $HOME/.local/share/tornvale/; "" when neither is set.
    static std::string defaultWritablePath();
    static std::string usage();
};
