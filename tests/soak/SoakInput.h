#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "LiveButtons.h"
#include "support/LevelPlay.h"

namespace soak {

// The seeded player of the soak: each frame it looks at what the game shows and says what it
// does, as host script commands ("tap 427 240", "down 1 160 80", "back", "background").
// Taps on live buttons and anywhere, swipes, the stick and the fire button held as in a level,
// keys pressed and held, the Java back key, leaving for the background and coming back, and
// video reports. For some levels it plays as the chapters' player does (LevelPlay) for a
// seeded stretch, taking or refusing the offers and paying or refusing the revivals by the
// seed, and the screens that end or interrupt a level then get either the chapters' taps or
// random ones. The same seed and the same game give the same commands.
class SoakInput {
public:
    // What the player sees this frame. The live buttons are asked for only when a tap on one
    // is chosen (a walk of the scene).
    struct View {
        bool inLevel = false;  // a level runs and takes the stick, fire and keys
        // The title alone is shown, where back leaves the game: a player seldom presses it.
        bool atTitle = false;
        // What is shown ("SelectRole + Shop"): taps on live buttons go first to those tapped
        // least on it.
        std::string screens;
        std::function<std::vector<LiveButton>()> liveButtons;
        // The newest unlocked chapter (the map's chapter buttons 1 to it are live).
        int unlockedChapter = 1;
        // Frames since the level's scene came in (1 the first frame after), -1 outside a level.
        long levelFrame = -1;
        // A screen that ends or interrupts a level is shown (result, revival, failure, trial).
        bool levelScreen = false;
    };

    explicit SoakInput(std::uint64_t seed);

    // The commands before the next frame, in order.
    std::vector<std::string> next(const View& view);
    // The game started again (a new process): nothing is held any more. `quit`: the game had
    // asked to exit; a live button tapped just before is then seldom tapped again, as a
    // player learns which one leaves.
    void reset(bool quit);

    // Totals, for the checks and the soak's summary.
    long getm_nLiveTaps() const { return m_nLiveTaps; }
    long getm_nBackPresses() const { return m_nBackPresses; }
    long getm_nCommands() const { return m_nCommands; }
    bool isBackground() const { return m_nBackgroundLeft > 0; }
    // Levels played the chapters' way, and the frames of it.
    long getm_nPlayedLevels() const { return m_nPlayedLevels; }
    long getm_nPlayFrames() const { return m_nPlayFrames; }
    // Seconds of the clock that pass in the background stretch begun by the last
    // "background" (0 before any); the soak moves the game clock on by it.
    long getm_nBackgroundSeconds() const { return m_nBackgroundSeconds; }

private:
    int below(int n);  // 0 .. n-1
    int between(int low, int high);  // low .. high
    std::string point(int x, int y) const;
    void act(const View& view, std::vector<std::string>& out);
    void holdStick(std::vector<std::string>& out);
    void holdFire(std::vector<std::string>& out);
    void holdKey(std::vector<std::string>& out);
    void tapLive(const View& view, std::vector<std::string>& out);
    // A step on the chapters' player's way to a level from what is shown, else a live tap.
    void towardLevel(const View& view, std::vector<std::string>& out);
    void release(std::vector<std::string>& out);
    // Lets go of everything held, at once.
    void releaseAll(std::vector<std::string>& out);
    // The chapters' way, while a stretch of it runs; false when it does not (any more).
    bool play(const View& view, std::vector<std::string>& out);

    std::mt19937_64 m_rng;
    std::map<std::string, int> m_tapsOn;  // by screens, button name and centre
    std::string m_sLastTap;               // the key of the last live button tapped
    std::map<std::string, bool> m_quits;  // live buttons that left the game
    int m_nWait = 0;  // frames until the next choice
    // Held things: frames left (0: not held).
    int m_nStickLeft = 0;
    int m_nFireLeft = 0;
    int m_nKeyLeft = 0;
    std::string m_sHeldKey;
    int m_nBackgroundLeft = 0;
    long m_nBackgroundSeconds = 0;
    // A stretch of the chapters' way: frames left (0: none), its choices, and whether the
    // level's end and offer screens get random taps this time they show.
    long m_nPlayLeft = 0;
    testsupport::LevelPlay::Choices m_choices;
    bool m_bLevelScreenShown = false;
    bool m_bLevelScreenRandom = false;
    long m_nPlayedLevels = 0;
    long m_nPlayFrames = 0;
    long m_nLiveTaps = 0;
    long m_nBackPresses = 0;
    long m_nCommands = 0;
};

}  // namespace soak
