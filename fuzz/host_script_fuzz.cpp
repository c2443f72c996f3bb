// The host's input scripts (tornvale --script FILE): HostScript::parse of the input as a
// script. A script read must keep its promises: events in frame order, frames from 1, finger
// ids 0 or more, finite design points, each event's text and line as written; and the events
// written back as lines ("<frame> <text>") must read again as the same events. A script
// refused names its line and leaves no events behind.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostScript.h"
#include "InputScope.h"

namespace {

void fail(const char* what, int line) {
    std::fprintf(stderr, "fuzz: host script %s (line %d)\n", what, line);
    std::abort();
}

bool finitePoint(const engine::Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool sameEvent(const HostScript::Event& a, const HostScript::Event& b) {
    return a.frame == b.frame && a.kind == b.kind && a.point == b.point && a.point2 == b.point2 &&
           a.finger == b.finger && a.path == b.path && a.key == b.key && a.text == b.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    const std::string text(reinterpret_cast<const char*>(data), size);
    HostScript script;
    std::string error;
    if (!HostScript::parse(text, "fuzz.txt", script, error)) {
        if (error.rfind("fuzz.txt line ", 0) != 0) fail("refused without naming its line", 0);
        if (!script.empty()) fail("refused but kept events", 0);
        return 0;
    }
    if (!error.empty()) fail("read with an error message", 0);

    const std::vector<HostScript::Event> events = script.getEvents();
    std::string lines;
    long previous = 1;
    for (const HostScript::Event& e : events) {
        if (e.frame < previous) fail("events out of frame order", e.line);
        previous = e.frame;
        if (e.line < 1) fail("an event without its line", e.line);
        if (e.frame > HostScript::kLastFrame) fail("a frame beyond any run", e.line);
        for (const char c : e.text)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) fail("a control byte kept", e.line);
        if (e.finger < 0) fail("a negative finger id", e.line);
        if (!finitePoint(e.point) || !finitePoint(e.point2)) fail("a point that is not finite", e.line);
        if (e.text.empty()) fail("an event without its text", e.line);
        if (e.kind == HostScript::Kind::TapNode && e.path.empty()) fail("a tap on an empty path", e.line);
        lines += std::to_string(e.frame) + " " + e.text + "\n";
    }

    HostScript again;
    if (!HostScript::parse(lines, "again.txt", again, error)) fail("written back, refused", 0);
    const std::vector<HostScript::Event> read = again.getEvents();
    if (read.size() != events.size()) fail("written back, another event count", 0);
    for (std::size_t i = 0; i < read.size(); ++i)
        if (!sameEvent(read[i], events[i])) fail("written back, another event", events[i].line);
    return 0;
}
