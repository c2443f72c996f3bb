#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class TextBMFont;
}  // namespace engine

// The story dialogue box of a level: the bears talk in turns, one line at a time, each typed
// out beside its speaker's portrait on the layout "sceme_wenzijiemian.csb"; a touch shows the
// rest of the line at once. After the last line the box fades out in 0.5 s, removes itself
// and runs its end function once.
//
// Texts: each key names a dictionary entry "speaker/line". A missing key or an entry without
// "/" is skipped with a log line; a speaker other than "qn" and "vb" writes in Velbo's rows and
// shows no portrait. A box left without a line closes as soon as it enters the scene.
//
// Lines: the typewriter shows 0.1 s a step (action tag 512): one byte for the marks ",", "?",
// "!" and ".", else three, always on to the next character boundary. A row holds 36 bytes
// (twelve three-byte characters); a longer line goes on in the second row from the last
// character boundary at or below 36. A complete line waits 0.7 s (tag 256), then the next
// begins.
//
// Touches: a one-by-one listener at the fixed priority -9999, so the box comes before every
// listener of the scene graph and swallows what it takes; the stage is not paused by it. While
// the box's own actions are paused (the level paused under it, as by a destroyed vehicle's
// revival prompt) it claims no touch, so the screens over the level can be used.
class DialogLayer : public engine::Layer {
public:
    static constexpr int kTypingTag = 512;
    static constexpr int kNextLineTag = 256;
    static constexpr float kTypingSeconds = 0.1f;
    static constexpr float kNextLineSeconds = 0.7f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kRowBytes = 36;
    static constexpr int kTouchPriority = -9999;

    // keys: text keys in reading order. onStart runs at once when set; onEnd after the box has
    // gone. Autoreleased. The caller adds the box to the scene.
    static DialogLayer* create(const std::vector<std::string>& keys, std::function<void()> onStart,
                               std::function<void()> onEnd);
    DialogLayer() = default;
    // Takes the listener off the dispatcher.
    ~DialogLayer() override;
    bool init(const std::vector<std::string>& keys, std::function<void()> onStart, std::function<void()> onEnd);
    // A box without a line closes here (removes itself, then its end function).
    void onEnter() override;

    // Whether any key gave a line.
    bool hasLines() const { return !m_vLines.empty(); }
    int getCurLine() const { return m_nCurLine; }
    int getCharPos() const { return m_nCharPos; }
    const std::vector<std::string>& getLines() const { return m_vLines; }
    const std::vector<std::string>& getSpeakers() const { return m_vSpeakers; }
    const std::string& getCurSpeaker() const { return m_sCurSpeaker; }
    // The rows: Quarn's first and second, Velbo's first and second; null when the layout
    // lacks one.
    engine::TextBMFont* getRow(int index) const { return index >= 0 && index < 4 ? m_pRows[index] : nullptr; }
    engine::Node* getDialogLayout() const { return m_pDialogLayout; }

    // The next line starts: rows cleared, the portrait swapped, the typewriter on.
    void setDialogContent();
    // One typewriter step; a complete line goes on to the wait, or after the last to the fade.
    // May release this box (the end of the fade).
    void ShowDialog();
    // The rows of one speaker show the first m_nCharPos bytes of `line`.
    void ShowText(const std::string& line, bool isQN);
    // The whole line at once.
    void ShowTotalDialog();
    // Any touch while the box's actions run: the whole line; taken and swallowed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Where a row of `line` showing `bytes` bytes cuts into its second row: the last character
    // boundary at or below 36 (the whole shown part when it fits).
    static std::size_t rowCut(const std::string& line, std::size_t bytes);
    // The typewriter's next position from `pos`: one byte past a mark, else three, moved on to
    // the next character boundary and kept within the line.
    static std::size_t nextStop(const std::string& line, std::size_t pos);

private:
    // Leaves the parent, then the end function; only the first call acts. May release this box.
    void close();
    void clearRows();
    void showPortrait(const std::string& speaker, bool visible);

    std::vector<std::string> m_vSpeakers;
    std::vector<std::string> m_vLines;
    int m_nCurLine = -1;
    std::string m_sCurLine;
    std::string m_sCurSpeaker;
    int m_nCharPos = 0;  // bytes of the line shown
    engine::Node* m_pDialogLayout = nullptr;      // weak: a child of the box
    engine::TextBMFont* m_pRows[4] = {};          // weak: children of the layout
    engine::EventListenerTouchOneByOne* m_pTouchListener = nullptr;  // retained: released in the destructor
    std::function<void()> m_tEndCallback;
    bool m_bClosed = false;
};
