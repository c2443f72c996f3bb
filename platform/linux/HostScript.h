#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/app/EventKeyboard.h"

// Timed input for the host, one event a line (platform/linux/SCRIPT_FORMAT.md). Events are
// kept in frame order; events of one frame in the order of their lines. The script keeps its
// text once and a small record an event (where its line is), so that a long script costs
// little more than its text; an event is read out of its line when it is asked for.
class HostScript {
public:
    enum class Kind {
        TapPoint, TapNode, Swipe, Key, Back, Background, Foreground, VideoSuccess, VideoFail,
        // A finger by id, and a key held down or let go.
        FingerDown, FingerMove, FingerUp, FingerCancel, KeyDown, KeyUp,
        // The controls that would take a tap, printed (nothing is delivered to the game).
        Buttons
    };

    struct Event {
        long frame = 1;   // delivered before this frame runs (frames count from 1)
        Kind kind = Kind::Back;
        engine::Vec2 point;   // TapPoint, Swipe (where the finger goes down), FingerDown, FingerMove:
                              // design points, origin bottom-left
        engine::Vec2 point2;  // Swipe: where the finger lifts
        int finger = 0;       // FingerDown to FingerCancel: the finger's id, 0 or more
        std::string path;     // TapNode: node names from the running scene, '/'-separated
        engine::EventKeyboard::KeyCode key = engine::EventKeyboard::KeyCode::KEY_NONE;
        std::string text;     // the line as written (its words, one space apart), for the host's report
        int line = 0;
    };

    // The last frame a script may name, and the longest run (--frames): over three years of
    // game time at 60 frames a second, and within the records' 32 bits.
    static constexpr long kLastFrame = 4000000000L;
    // The largest script read (a line an event: some tens of millions of events).
    static constexpr std::size_t kMostBytes = std::size_t(512) << 20;

    // False with `error` ("<name> line <n>: ...") on the first bad line; `out` is then empty.
    static bool parse(const std::string& text, const std::string& name, HostScript& out, std::string& error);
    // parse() of the whole file; false when it cannot be read or is larger than kMostBytes.
    static bool load(const std::string& file, HostScript& out, std::string& error);

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    // The i-th event in frame order.
    Event event(std::size_t i) const;
    long frameOf(std::size_t i) const { return static_cast<long>(m_entries[i].frame); }
    // Every event, in frame order (made on each call: for a look at a short script).
    std::vector<Event> getEvents() const;
    // The memory the script holds: its text and its records.
    std::size_t bytesHeld() const { return m_text.capacity() + m_entries.capacity() * sizeof(Entry); }

private:
    // One event: its frame, its line's number and where its command's words lie in m_text.
    struct Entry {
        std::uint32_t frame;
        std::uint32_t line;
        std::uint32_t begin;
        std::uint32_t end;
    };
    static bool parseOwned(std::string text, const std::string& name, HostScript& out, std::string& error);

    std::string m_text;
    std::vector<Entry> m_entries;
};
