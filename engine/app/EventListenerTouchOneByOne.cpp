/*
 * Keeps the touch ids a listener has claimed in a small list without duplicates. claimTouch and
 * dropClaim are private, so changing the claims is left to the dispatcher, a friend.
 */
#include "engine/app/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimedTouch(int touchId) const {
    return std::find(m_claimedTouchIds.begin(), m_claimedTouchIds.end(), touchId) != m_claimedTouchIds.end();
}

void EventListenerTouchOneByOne::claimTouch(int touchId) {
    if (!hasClaimedTouch(touchId)) m_claimedTouchIds.push_back(touchId);
}

// Dropping an id that was not claimed changes nothing.
void EventListenerTouchOneByOne::dropClaim(int touchId) {
    m_claimedTouchIds.erase(std::remove(m_claimedTouchIds.begin(), m_claimedTouchIds.end(), touchId),
                            m_claimedTouchIds.end());
}

}  // namespace engine
