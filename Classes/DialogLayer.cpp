/*
 * Turns dialogue keys into parallel speaker and line lists, and closes the box once, either from
 * the one-shot timer set in init or from nextLine past the end. Both paths meet in close, where
 * m_bClosed lets only the first call through. The start function runs inside init, before any line
 * is resolved.
 */
#include "DialogLayer.h"

#include "GameWorld.h"
#include "engine/base/Value.h"

DialogLayer* DialogLayer::create(const std::vector<std::string>& keys, std::function<void()> onStart,
                                 std::function<void()> onEnd) {
    auto* box = new DialogLayer();
    if (box->init(keys, std::move(onStart), std::move(onEnd))) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool DialogLayer::init(const std::vector<std::string>& keys, std::function<void()> onStart,
                       std::function<void()> onEnd) {
    if (!engine::Layer::init()) return false;
    if (onStart) onStart();
    m_tEndCallback = std::move(onEnd);
    setName("DialogLayer");
    scheduleOnce([this](float) { close(); }, 0.f, "close");
    const engine::ValueMap* dictionary = GameWorld::shared()->m_pTextDictionary;
    for (const std::string& key : keys) {
        auto found = dictionary ? dictionary->find(key) : engine::ValueMap::const_iterator();
        const bool known = dictionary && found != dictionary->end();
        const std::string text = known ? found->second.asString() : key;
        const std::size_t slash = text.find('/');
        // The split is at the first slash: "qn/Go/now" gives speaker "qn" and line "Go/now". Text
        // without a slash gets an empty speaker. An unknown key stands in as the text and is split
        // the same way.
        m_vSpeakers.push_back(slash == std::string::npos ? "" : text.substr(0, slash));
        m_vLines.push_back(slash == std::string::npos ? text : text.substr(slash + 1));
    }
    m_nCurLine = 0;
    return true;
}

void DialogLayer::nextLine() {
    if (m_bClosed) return;
    if (m_nCurLine + 1 < int(m_vLines.size())) {
        ++m_nCurLine;
        return;
    }
    close();
}

void DialogLayer::close() {
    if (m_bClosed) return;
    m_bClosed = true;
    retain();  // the removal may drop the last other reference
    // Moved to a local, so the call after the removal does not depend on the member.
    std::function<void()> end = std::move(m_tEndCallback);
    m_tEndCallback = nullptr;
    removeFromParentAndCleanup(true);
    if (end) end();
    release();
}
