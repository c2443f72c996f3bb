#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "LiveButtons.h"

namespace soak {

// The seeded player of the soak: each frame it looks at what the game shows and says what it
// does, as host script commands ("tap 427 240", "down 1 160 80", "back", "background").
// Taps on live buttons and anywhere, swipes, the stick and the fire button held as in a level,
// keys pressed and held, the Java back key, leaving for the background and coming back, and
// video reports. The same seed and the same game give the same commands.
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

private:
    int below(int n);  // 0 .. n-1
    int between(int low, int high);  // low .. high
    std::string point(int x, int y) const;
    void act(const View& view, std::vector<std::string>& out);
    void holdStick(std::vector<std::string>& out);
    void holdFire(std::vector<std::string>& out);
    void holdKey(std::vector<std::string>& out);
    void tapLive(const View& view, std::vector<std::string>& out);
    void release(std::vector<std::string>& out);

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
    long m_nLiveTaps = 0;
    long m_nBackPresses = 0;
    long m_nCommands = 0;
};

}  // namespace soak
