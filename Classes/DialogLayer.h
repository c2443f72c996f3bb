#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

// The story dialogue box of a level, in its smallest shape: the map dialogue's text keys are
// resolved through the text dictionary into speaker and line ("qn/..." or "vb/..."), and on the
// next frame the box closes by itself: it leaves its parent and then runs the end function once
// (nextLine moves on by hand). Its layout, portraits, typewriter and touches come with the
// dialogues' own work.
class DialogLayer : public engine::Layer {
public:
    // keys: text keys in reading order. onStart runs at once when set; onEnd after the box has
    // gone. Autoreleased.
    static DialogLayer* create(const std::vector<std::string>& keys, std::function<void()> onStart,
                               std::function<void()> onEnd);
    bool init(const std::vector<std::string>& keys, std::function<void()> onStart,
              std::function<void()> onEnd);

    // The line on show and its speaker; -1 before the first.
    int getCurLine() const { return m_nCurLine; }
    const std::vector<std::string>& getLines() const { return m_vLines; }
    const std::vector<std::string>& getSpeakers() const { return m_vSpeakers; }
    // Shows the next line; past the last one, closes. May release this box.
    void nextLine();
    // Leaves the parent, then runs the end function; only the first call acts. May release
    // this box.
    void close();

private:
    std::vector<std::string> m_vSpeakers;
    std::vector<std::string> m_vLines;
    int m_nCurLine = -1;
    bool m_bClosed = false;
    std::function<void()> m_tEndCallback;
};
