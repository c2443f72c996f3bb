#include "SoakInput.h"

namespace soak {

namespace {

constexpr int kWidth = 854;
constexpr int kHeight = 480;
// The stick's and the fire button's centres in a level, and their reach.
constexpr int kStickX = 110, kStickY = 80;
constexpr int kFireX = 770, kFireY = 70;
constexpr int kReach = 90;
// Fingers: 0 for taps and swipes (the host's own), 1 the stick, 2 fire.
constexpr int kStickFinger = 1;
constexpr int kFireFinger = 2;

constexpr const char* kKeys[] = {"a", "d", "j", "back", "space", "enter", "menu", "left", "right", "up", "down", "k", "w", "s"};
constexpr const char* kHeldKeys[] = {"a", "d", "j"};

// Levels played the chapters' way: one in this many of a hundred, for 2 to 15 minutes.
constexpr int kPlayPercent = 70;
constexpr long kPlayFramesMin = 60L * 120;
constexpr long kPlayFramesMax = 60L * 900;
// The background: a few frames to a second and a half of frames, and meanwhile the clock moves
// on by up to a day (mostly minutes, at times hours: the energy timer, the sign-in's new day).
constexpr long kBackgroundSecondsMax[] = {600, 3600, 6L * 3600, 26L * 3600};

enum Choice { LiveTap, AnyTap, Swipe, Stick, Fire, Key, HeldKey, JavaBack, Background, Video, Cancel, ToLevel, kChoices };

// Weights of each choice in the menus and in a running level.
struct Weights {
    int menu;
    int level;
};
constexpr Weights kWeights[kChoices] = {
    /* LiveTap */ {44, 2},  /* AnyTap */ {12, 6}, /* Swipe */ {6, 2},      /* Stick */ {2, 30},
    /* Fire */ {1, 24},     /* Key */ {8, 4},     /* HeldKey */ {2, 14},   /* JavaBack */ {8, 1},
    /* Background */ {1, 1}, /* Video */ {3, 1},  /* Cancel */ {1, 2},    /* ToLevel */ {10, 0},
};

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

SoakInput::SoakInput(std::uint64_t seed) : m_rng(seed) {}

int SoakInput::below(int n) { return n <= 1 ? 0 : static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }

int SoakInput::between(int low, int high) { return low + below(high - low + 1); }

std::string SoakInput::point(int x, int y) const { return std::to_string(x) + " " + std::to_string(y); }

void SoakInput::reset(bool quit) {
    if (quit && !m_sLastTap.empty()) m_quits[m_sLastTap] = true;
    m_sLastTap.clear();
    m_nWait = 0;
    m_nStickLeft = m_nFireLeft = m_nKeyLeft = m_nBackgroundLeft = 0;
    m_sHeldKey.clear();
    m_nPlayLeft = 0;
    m_bLevelScreenShown = false;
}

std::vector<std::string> SoakInput::next(const View& view) {
    std::vector<std::string> out;
    if (m_nBackgroundLeft > 0) {
        // Nothing reaches a game in the background; it comes back when the stretch ends.
        if (--m_nBackgroundLeft == 0) out.push_back("foreground");
        m_nCommands += static_cast<long>(out.size());
        return out;
    }
    if (play(view, out)) {
        m_nCommands += static_cast<long>(out.size());
        return out;
    }
    release(out);
    if (m_nStickLeft > 0 && below(6) == 0)
        out.push_back("move 1 " + point(kStickX + between(-kReach, kReach), kStickY + between(-kReach / 2, kReach / 2)));
    if (m_nWait > 0) {
        --m_nWait;
    } else {
        m_sLastTap.clear();
        act(view, out);
        m_nWait = view.inLevel ? between(2, 30) : between(4, 45);
    }
    m_nCommands += static_cast<long>(out.size());
    return out;
}

void SoakInput::release(std::vector<std::string>& out) {
    if (m_nStickLeft > 0 && --m_nStickLeft == 0) out.push_back("up 1");
    if (m_nFireLeft > 0 && --m_nFireLeft == 0) out.push_back("up 2");
    if (m_nKeyLeft > 0 && --m_nKeyLeft == 0) out.push_back("keyup " + m_sHeldKey);
}

void SoakInput::releaseAll(std::vector<std::string>& out) {
    if (m_nStickLeft > 0) out.push_back("up 1");
    if (m_nFireLeft > 0) out.push_back("up 2");
    if (m_nKeyLeft > 0) out.push_back("keyup " + m_sHeldKey);
    m_nStickLeft = m_nFireLeft = m_nKeyLeft = 0;
}

bool SoakInput::play(const View& view, std::vector<std::string>& out) {
    if (view.levelFrame == 1 && below(100) < kPlayPercent) {
        releaseAll(out);
        m_nPlayLeft = kPlayFramesMin + below(static_cast<int>(kPlayFramesMax - kPlayFramesMin));
        m_choices.takeOffers = below(4) != 0;
        m_choices.payRevivals = below(3) != 0;
        m_bLevelScreenShown = false;
        ++m_nPlayedLevels;
    }
    if (m_nPlayLeft == 0) return false;
    if (view.levelFrame < 1 || --m_nPlayLeft == 0) {
        // The level is left or the stretch is over: the fingers of the chapters' way let go.
        m_nPlayLeft = 0;
        out.push_back("up 1");
        out.push_back("up 2");
        m_nWait = 0;
        return false;
    }
    ++m_nPlayFrames;
    if (view.levelScreen && !m_bLevelScreenShown) m_bLevelScreenRandom = below(2) == 0;
    m_bLevelScreenShown = view.levelScreen;
    if (view.levelScreen && m_bLevelScreenRandom) {
        // Random taps on it, at the menus' pace.
        if (m_nWait > 0) {
            --m_nWait;
        } else {
            act(view, out);
            m_nWait = between(4, 45);
        }
        return true;
    }
    for (std::string& command : testsupport::LevelPlay::commandsAt(view.levelFrame, m_choices))
        out.push_back(std::move(command));
    return true;
}

void SoakInput::act(const View& view, std::vector<std::string>& out) {
    int total = 0;
    for (const Weights& w : kWeights) total += view.inLevel ? w.level : w.menu;
    int pick = below(total);
    int choice = 0;
    for (; choice < kChoices; ++choice) {
        const int w = view.inLevel ? kWeights[choice].level : kWeights[choice].menu;
        if (pick < w) break;
        pick -= w;
    }
    // Back at the title quits the game (it starts again): one time in thirty it is let through.
    if (choice == JavaBack && view.atTitle && below(30) != 0) choice = LiveTap;
    switch (choice) {
        case LiveTap:
            tapLive(view, out);
            break;
        case AnyTap:
            out.push_back("tap " + point(below(kWidth), below(kHeight)));
            break;
        case Swipe:
            out.push_back("swipe " + point(below(kWidth), below(kHeight)) + " " + point(below(kWidth), below(kHeight)));
            break;
        case Stick:
            holdStick(out);
            break;
        case Fire:
            holdFire(out);
            break;
        case Key: {
            std::string key = kKeys[below(static_cast<int>(std::size(kKeys)))];
            if (key == "back" && view.atTitle && below(30) != 0) key = "enter";
            if (key == "back") ++m_nBackPresses;
            out.push_back("key " + key);
            break;
        }
        case HeldKey:
            holdKey(out);
            break;
        case JavaBack:
            ++m_nBackPresses;
            out.push_back("back");
            break;
        case Background:
            out.push_back("background");
            m_nBackgroundLeft = between(1, 90);
            m_nBackgroundSeconds = between(0, static_cast<int>(kBackgroundSecondsMax[below(
                                                  static_cast<int>(std::size(kBackgroundSecondsMax)))]));
            break;
        case Video:
            out.push_back(below(2) ? "video success" : "video fail");
            break;
        case ToLevel:
            towardLevel(view, out);
            break;
        case Cancel:
            if (m_nStickLeft > 0) {
                out.push_back("cancel 1");
                m_nStickLeft = 0;
            } else if (m_nFireLeft > 0) {
                out.push_back("cancel 2");
                m_nFireLeft = 0;
            }
            break;
        default:
            break;
    }
}

void SoakInput::holdStick(std::vector<std::string>& out) {
    if (m_nStickLeft > 0) out.push_back("up 1");
    // Mostly forward (right), as a player goes through a level.
    const int dx = below(4) ? between(kReach / 4, kReach) : between(-kReach, kReach);
    out.push_back("down 1 " + point(kStickX + dx, kStickY + between(-kReach / 2, kReach / 2)));
    m_nStickLeft = between(20, 400);
}

void SoakInput::holdFire(std::vector<std::string>& out) {
    if (m_nFireLeft > 0) out.push_back("up 2");
    out.push_back("down 2 " + point(kFireX + between(-30, 30), kFireY + between(-30, 30)));
    m_nFireLeft = between(10, 300);
}

void SoakInput::holdKey(std::vector<std::string>& out) {
    if (m_nKeyLeft > 0) out.push_back("keyup " + m_sHeldKey);
    m_sHeldKey = kHeldKeys[below(static_cast<int>(std::size(kHeldKeys)))];
    out.push_back("keydown " + m_sHeldKey);
    m_nKeyLeft = between(10, 240);
}

void SoakInput::towardLevel(const View& view, std::vector<std::string>& out) {
    using testsupport::LevelPlay;
    const std::string& shown = view.screens;
    if (shown == "MainCover") {
        out.push_back(LevelPlay::kTitleStart);
    } else if (shown == "SelectRole") {
        out.push_back(LevelPlay::kHubStart);
    } else if (endsWith(shown, "ShowCastView")) {
        out.push_back(LevelPlay::kHubOffer);
    } else if (shown == "ChapterSelect") {
        // Mostly the newest chapter, at times one played before.
        const int last = view.unlockedChapter < 1 ? 1 : view.unlockedChapter;
        out.push_back(LevelPlay::mapChapter(below(3) ? last : between(1, last)));
    } else if (endsWith(shown, "StartGame")) {
        out.push_back(LevelPlay::kBriefingStart);
    } else if (endsWith(shown, "AddStrength")) {
        out.push_back(LevelPlay::kBuyEnergy);
    } else if (endsWith(shown, "RepairPrompt")) {
        out.push_back(LevelPlay::kPayRepair);
    } else {
        tapLive(view, out);
    }
}

void SoakInput::tapLive(const View& view, std::vector<std::string>& out) {
    const std::vector<LiveButton> buttons = view.liveButtons ? view.liveButtons() : std::vector<LiveButton>();
    if (buttons.empty()) {
        out.push_back("tap " + point(below(kWidth), below(kHeight)));
        return;
    }
    // Mostly one of those tapped least on this screen (the way on is found), else any.
    const int count = static_cast<int>(buttons.size());
    std::vector<std::string> keys;
    int fewest = 0;
    for (const LiveButton& b : buttons) {
        keys.push_back(view.screens + "|" + b.name + "|" + point(static_cast<int>(b.centre.x), static_cast<int>(b.centre.y)));
        const int taps = m_tapsOn[keys.back()];
        if (keys.size() == 1 || taps < fewest) fewest = taps;
    }
    int index = below(count);
    if (below(10) < 7) {
        std::vector<int> least;
        for (int i = 0; i < count; ++i)
            if (m_tapsOn[keys[static_cast<std::size_t>(i)]] == fewest) least.push_back(i);
        index = least[static_cast<std::size_t>(below(static_cast<int>(least.size())))];
    }
    // A button that left the game before: one time in a hundred.
    if (m_quits.count(keys[static_cast<std::size_t>(index)]) && count > 1 && below(100) != 0)
        index = (index + 1 + below(count - 1)) % count;
    const LiveButton& b = buttons[static_cast<std::size_t>(index)];
    m_sLastTap = keys[static_cast<std::size_t>(index)];
    ++m_tapsOn[m_sLastTap];
    ++m_nLiveTaps;
    out.push_back("tap " + point(static_cast<int>(b.centre.x + 0.5f), static_cast<int>(b.centre.y + 0.5f)) + "  # " +
                  b.name);
}

}  // namespace soak
