#pragma once

#include <string>

namespace soak {

// Watches, frame by frame, for a run that cannot go on: one screen it cannot leave (nothing
// changes for two minutes of game time outside a running level while the player pressed back
// at least ten times), and a level whose clock runs past 30 minutes of game time (a level that
// cannot end). A level whose clock runs moves on; so does a game in the background, which waits.
class StuckWatch {
public:
    static constexpr long kFramesPerSecond = 60;
    static constexpr long kStuckFrames = kFramesPerSecond * 120;
    static constexpr long kStuckBackPresses = 10;
    static constexpr float kLevelSecondsMax = 30.f * 60.f;

    struct Seen {
        long frame = 0;
        std::string shown;       // scene, screens and the level's state, as one text
        float levelTime = -1.f;  // the running level's clock, s; -1 outside a level
        bool background = false;
        long backPresses = 0;    // the player's totals so far
        long liveTaps = 0;
    };

    // "" while the run goes on, else the fault.
    std::string frame(const Seen& seen);

private:
    std::string m_sShown;
    float m_fLevelTime = -1.f;
    long m_nProgressFrame = 0;
    long m_nBackAtProgress = 0;
    long m_nLiveAtProgress = 0;
};

}  // namespace soak
