#pragma once

#include <functional>
#include <vector>

#include "engine/app/EventListener.h"

namespace engine {

class Event;
class Touch;

// Touches one at a time. A listener whose onTouchBegan returns true claims that touch (by its
// id); only claimers get the touch's moved, ended and cancelled calls. A swallowing claimer
// keeps the touch to itself: later listeners see neither its began nor its later phases.
class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using Callback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();

    // Each may be empty; without onTouchBegan the listener claims nothing.
    BeganCallback onTouchBegan;
    Callback onTouchMoved;
    Callback onTouchEnded;
    Callback onTouchCancelled;

    // Off by default.
    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }
    // Whether the touch with this id is claimed by this listener.
    bool hasClaimedTouch(int touchId) const;

private:
    friend class EventDispatcher;

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    void claimTouch(int touchId);
    void dropClaim(int touchId);

    bool m_swallowTouches = false;
    std::vector<int> m_claimedTouchIds;
};

}  // namespace engine
