#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

// The story dialogue box of a level, in its smallest shape: the map dialogue's text keys are
// resolved through the text dictionary into speaker and line ("qn/..." or "vb/..."), a touch
// moves on to the next line, and the touch after the last line closes the box: it leaves its
// parent and then runs the end function once. Its layout, portraits and typewriter come with the
// dialogues' own work.
class DialogLayer : public engine::Layer {
public:
    // keys: text keys in reading order. onStart runs at once when set; onEnd after the box has
    // gone. Autoreleased.
    static DialogLayer* create(const std::vector<std::string>& keys, std::function<void()> onStart,
                               std::function<void()> onEnd);
    bool init(const std::vector<std::string>& keys, std::function<void()> onStart,
              std::function<void()> onEnd);

    // A touch: the next line, or after the last one the end. Swallowed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The line on show and its speaker; -1 before the first.
    int getCurLine() const { return m_nCurLine; }
    const std::vector<std::string>& getLines() const { return m_vLines; }
    const std::vector<std::string>& getSpeakers() const { return m_vSpeakers; }
    // Shows the next line; past the last one, closes. May release this box.
    void nextLine();

private:
    std::vector<std::string> m_vSpeakers;
    std::vector<std::string> m_vLines;
    int m_nCurLine = -1;
    bool m_bClosed = false;
    std::function<void()> m_tEndCallback;
};
