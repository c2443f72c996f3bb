#pragma once

#include <utility>
#include <vector>

#include "engine/app/Event.h"

namespace engine {

class Touch;

// One phase of one or more touches.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    // The touches are not retained: whoever dispatches keeps them alive for the call.
    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), m_code(code), m_touches(std::move(touches)) {}

    EventCode getEventCode() const { return m_code; }
    const std::vector<Touch*>& getTouches() const { return m_touches; }

private:
    EventCode m_code;
    std::vector<Touch*> m_touches;
};

}  // namespace engine
