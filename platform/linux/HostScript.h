#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/app/EventKeyboard.h"

// Timed input for the host, one event a line (platform/linux/SCRIPT_FORMAT.md). Events are
// kept in frame order; events of one frame in the order of their lines.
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
        std::string text;     // the line as written, for the host's report
        int line = 0;
    };

    // False with `error` ("<name> line <n>: ...") on the first bad line; `out` is then empty.
    static bool parse(const std::string& text, const std::string& name, HostScript& out, std::string& error);
    // parse() of the whole file; false when it cannot be read.
    static bool load(const std::string& file, HostScript& out, std::string& error);

    const std::vector<Event>& getEvents() const { return m_events; }
    bool empty() const { return m_events.empty(); }

private:
    std::vector<Event> m_events;
};
