/*
 * Plays dialogue lines one after another with a typewriter effect, on a separate pair of text rows
 * for each speaker. init turns the keys into parallel lists of speakers and lines, and
 * setDialogContent starts a line with a repeating action. That action calls ShowDialog, which
 * moves the byte position forward and, once the line is complete, schedules the next line or fades
 * the layer out and closes it. A touch completes the current line at once. The end callback runs
 * from close(), after the layer has left its parent.
 */
#include "level/DialogLayer.h"

#include "shell/GameWorld.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/EventListenerTouchOneByOne.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"

namespace {

constexpr const char* kLayout = "sceme_wenzijiemian.csb";
// The rows: Quarn's first and second, Velbo's first and second.
constexpr const char* kRowNames[4] = {"BitmapFontLabel_qn_1", "BitmapFontLabel_qn_2", "BitmapFontLabel_vb_1",
                                      "BitmapFontLabel_vb_2"};
constexpr const char* kQuarn = "qn";
constexpr const char* kVelbo = "vb";
// The typewriter's steps, bytes.
constexpr std::size_t kMarkStep = 1;
// A character of three UTF-8 bytes appears in one step, while plain ASCII letters appear three at
// a time.
constexpr std::size_t kCharStep = 3;

bool isMark(char c) { return c == ',' || c == '?' || c == '!' || c == '.'; }
// A UTF-8 continuation byte (10xxxxxx) lies inside a character.
bool insideCharacter(const std::string& s, std::size_t i) {
    return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
}
bool knownSpeaker(const std::string& s) { return s == kQuarn || s == kVelbo; }

}  // namespace

DialogLayer* DialogLayer::create(const std::vector<std::string>& keys, std::function<void()> onStart,
                                 std::function<void()> onEnd) {
    return engine::createAutoreleased<DialogLayer>(keys, std::move(onStart), std::move(onEnd));
}

DialogLayer::~DialogLayer() {
    if (m_pTouchListener) {
        // The layer can be destroyed without close() having run, and the listener's lambda holds a
        // raw this, so the listener must be unregistered here as well.
        if (engine::Director* director = engine::Director::peekInstance())
            director->getEventDispatcher()->removeEventListener(m_pTouchListener);
        engine::safeRelease(m_pTouchListener);
    }
}

bool DialogLayer::init(const std::vector<std::string>& keys, std::function<void()> onStart,
                       std::function<void()> onEnd) {
    if (!engine::Layer::init()) return false;
    setName("DialogLayer");
    // The closing fade runs on this layer; without the cascade its children would not fade along.
    setCascadeOpacityEnabled(true);
    // Runs before the keys are looked up, and even if none of them yields a line.
    if (onStart) onStart();
    m_tEndCallback = std::move(onEnd);

    m_pTouchListener = engine::EventListenerTouchOneByOne::create();
    m_pTouchListener->retain();
    m_pTouchListener->setSwallowTouches(true);
    m_pTouchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_pTouchListener,
                                                                                            kTouchPriority);

    m_pDialogLayout = engine::LayoutReader::createNode(kLayout);
    if (m_pDialogLayout) {
        for (int i = 0; i < 4; ++i) {
            m_pRows[i] = engine::findChildAs<engine::TextBMFont>(m_pDialogLayout, kRowNames[i]);
            if (!m_pRows[i]) engine::log("DialogLayer: %s has no row %s", kLayout, kRowNames[i]);
        }
        clearRows();
        addChild(m_pDialogLayout);
    } else {
        engine::log("DialogLayer: %s did not load; the lines are typed unseen", kLayout);
    }

    const engine::ValueMap* dictionary = GameWorld::shared()->m_pTextDictionary;
    for (const std::string& key : keys) {
        auto found = dictionary ? dictionary->find(key) : engine::ValueMap::const_iterator();
        if (!dictionary || found == dictionary->end()) {
            engine::log("DialogLayer: no text \"%s\" in the dictionary; the line is skipped", key.c_str());
            continue;
        }
        const std::string text = found->second.asString();
        // Only the first slash separates: "qn/1/2 done" gives the speaker "qn" and the line "1/2
        // done".
        const std::size_t slash = text.find('/');
        if (slash == std::string::npos) {
            engine::log("DialogLayer: the text \"%s\" names no speaker (no \"/\"); the line is skipped", key.c_str());
            continue;
        }
        // Speaker and line are pushed together, and skipped keys push neither, so one index serves
        // both lists.
        m_vSpeakers.push_back(text.substr(0, slash));
        m_vLines.push_back(text.substr(slash + 1));
    }
    if (hasLines()) setDialogContent();
    return true;
}

void DialogLayer::onEnter() {
    engine::Layer::onEnter();
    // Nothing to read: the box goes once the frame's actions run, not inside its parent's
    // addChild.
    if (!hasLines()) runAction(engine::CallFunc::create([this] { close(); }));
}

void DialogLayer::clearRows() {
    for (engine::TextBMFont* row : m_pRows)
        if (row) row->setString("");
}

void DialogLayer::showPortrait(const std::string& speaker, bool visible) {
    if (!m_pDialogLayout || !knownSpeaker(speaker)) return;
    if (engine::Node* portrait = engine::findChildByName(m_pDialogLayout, speaker)) portrait->setVisible(visible);
}

void DialogLayer::setDialogContent() {
    // The index moves first and is not tested here, so callers must make sure that another line
    // exists.
    ++m_nCurLine;
    m_nCharPos = 0;
    clearRows();
    if (!m_sCurSpeaker.empty()) showPortrait(m_sCurSpeaker, false);
    m_sCurLine = m_vLines[m_nCurLine];
    m_sCurSpeaker = m_vSpeakers[m_nCurLine];
    showPortrait(m_sCurSpeaker, true);
    engine::Action* typing = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kTypingSeconds), engine::CallFunc::create([this] { ShowDialog(); })));
    // The tag lets ShowDialog stop this action from inside its own callback.
    typing->setTag(kTypingTag);
    runAction(typing);
}

// Gives the next byte position to show up to, never inside a character. From 0, "ab,c" steps to 3,
// since a mark shortens the step only when it stands at pos. With a 2-byte character before a
// 3-byte one, 0 + 3 lands inside the second and moves on to 5.
std::size_t DialogLayer::nextStop(const std::string& line, std::size_t pos) {
    std::size_t next = pos + (pos < line.size() && isMark(line[pos]) ? kMarkStep : kCharStep);
    while (insideCharacter(line, next)) ++next;
    return std::min(next, line.size());
}

// Gives how many of the shown bytes belong on the first row, moved back to the start of a
// character. With a row of 10 bytes and a 3-byte character starting at byte 9, the cut is 9.
std::size_t DialogLayer::rowCut(const std::string& line, std::size_t bytes) {
    bytes = std::min(bytes, line.size());
    if (bytes <= std::size_t(kRowBytes)) return bytes;
    std::size_t cut = kRowBytes;
    while (cut > 0 && insideCharacter(line, cut)) --cut;
    return cut;
}

void DialogLayer::ShowDialog() {
    // The step that completes a line returns here as well; only the following tick goes past this
    // block, so the full text stays up for one more typing interval.
    if (m_nCharPos < int(m_sCurLine.size())) {
        m_nCharPos = int(nextStop(m_sCurLine, std::size_t(m_nCharPos)));
        ShowText(m_sCurLine, m_sCurSpeaker == kQuarn);
        return;
    }
    stopActionByTag(kTypingTag);  // the running step is ours: the engine stops it after this call
    // With two lines, index 0 schedules the next one, while index 1 goes on to the fade.
    if (m_nCurLine + 1 < int(m_vLines.size())) {
        engine::Action* next = engine::Sequence::create(engine::DelayTime::create(kNextLineSeconds),
                                                        engine::CallFunc::create([this] { setDialogContent(); }));
        next->setTag(kNextLineTag);
        runAction(next);
        return;
    }
    runAction(engine::Sequence::create(engine::FadeTo::create(kFadeSeconds, 0),
                                       engine::CallFunc::create([this] { close(); })));
}

void DialogLayer::ShowText(const std::string& line, bool isQN) {
    // Any speaker other than "qn" gets the second pair of rows.
    engine::TextBMFont* first = m_pRows[isQN ? 0 : 2];
    engine::TextBMFont* second = m_pRows[isQN ? 1 : 3];
    const std::size_t shown = std::min(std::size_t(std::max(m_nCharPos, 0)), line.size());
    // Both rows are rebuilt from the start of the line on each call. Once the first row is full
    // the cut no longer changes, so text does not jump between rows: with a cut of 9 and 12 bytes
    // shown, the second row holds bytes 9 to 11.
    const std::size_t cut = rowCut(line, shown);
    if (first) first->setString(line.substr(0, cut));
    if (second) second->setString(line.substr(cut, shown - cut));
}

// Leaves the typing action running: with the position at the end, its next tick in ShowDialog
// moves on. During the wait before the next line the index is still the old one, so a touch only
// redraws the finished line and does not shorten the wait.
void DialogLayer::ShowTotalDialog() {
    // Also covers a touch on a dialogue without lines before its close() has run.
    if (m_nCurLine < 0 || m_nCurLine >= int(m_vLines.size())) return;
    clearRows();
    showPortrait(m_sCurSpeaker, false);
    m_sCurLine = m_vLines[m_nCurLine];
    m_sCurSpeaker = m_vSpeakers[m_nCurLine];
    showPortrait(m_sCurSpeaker, true);
    m_nCharPos = int(m_sCurLine.size());
    ShowText(m_sCurLine, m_sCurSpeaker == kQuarn);
}

bool DialogLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    if (m_bClosed || !isRunning()) return false;
    // A pause of the level holds the typewriter: the box would take every touch for good,
    // and the screens opened over the paused level could not be used.
    if (engine::Director::getInstance()->getActionManager()->isTargetPaused(this)) return false;
    ShowTotalDialog();
    return true;
}

void DialogLayer::close() {
    if (m_bClosed) return;
    // Set before the removal and the callback, so a close() reached from either returns at once.
    m_bClosed = true;
    retain();  // the removal may drop the last other reference
    if (m_pTouchListener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_pTouchListener);
    // Moved to a local so that the callback runs once, after the removal, and does not depend on
    // the member while it runs.
    std::function<void()> end = std::move(m_tEndCallback);
    m_tEndCallback = nullptr;
    removeFromParentAndCleanup(true);
    if (end) end();
    release();
}
