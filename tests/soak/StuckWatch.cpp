/*
 * Keeps a mark at the last frame that showed progress, together with the player's totals then, and
 * measures later frames against it, so one StuckWatch must be given its frames in rising order.
 */
#include "StuckWatch.h"

#include <cstdio>

namespace soak {

std::string StuckWatch::frame(const Seen& seen) {
    if (seen.levelTime > kLevelSecondsMax) {
        char text[96];
        std::snprintf(text, sizeof text, "the level's clock is at %.0f s: a level that cannot end", seen.levelTime);
        return text;
    }
    if (seen.shown != m_sShown || seen.levelTime > m_fLevelTime || seen.background) {
        m_sShown = seen.shown;
        m_fLevelTime = seen.levelTime;
        m_nProgressFrame = seen.frame;
        m_nBackAtProgress = seen.backPresses;
        m_nLiveAtProgress = seen.liveTaps;
        return std::string();
    }
    const long still = seen.frame - m_nProgressFrame;
    const long backs = seen.backPresses - m_nBackAtProgress;
    // Both limits must be reached: with the mark at frame 1 and a press every 300 frames, frame
    // 7201 gives 7200 still frames and 24 presses.
    if (still < kStuckFrames || backs < kStuckBackPresses) return std::string();
    return "stuck for " + std::to_string(still / kFramesPerSecond) + " s in " + seen.shown + " (" + std::to_string(backs) +
           " back presses, " + std::to_string(seen.liveTaps - m_nLiveAtProgress) + " taps on live buttons)";
}

}  // namespace soak
