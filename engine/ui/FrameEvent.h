#pragma once

#include <string>

namespace engine {

class Node;
class TimelineAction;

// One event frame of a timeline, as its frame-event callback receives it. The pointers are
// valid during the call only.
struct FrameEvent {
    int frame = 0;
    std::string name;  // the event's text; may be empty
    // The node that carries the event: the timeline's target unless the file names another.
    // Never null.
    Node* node = nullptr;
    TimelineAction* timeline = nullptr;  // the timeline that reached the frame; never null
};

}  // namespace engine
