#pragma once

#include <functional>

#include "engine/app/EventKeyboard.h"
#include "engine/app/EventListener.h"

namespace engine {

// Keys going down and up. Every enabled keyboard listener of a running node, and every fixed
// one, hears each key, in the dispatcher's priority order, until a handler stops the event.
class EventListenerKeyboard : public EventListener {
public:
    using Callback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* create();

    // Each may be empty.
    Callback onKeyPressed;
    Callback onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
