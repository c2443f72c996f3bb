/*
 * Turns scripted time and input into calls on the director: frames go to its main loop, and each
 * touch phase or key goes to its event dispatcher at once, without waiting for a frame. One Touch
 * per finger stays in m_touches from down until up or cancel, so all its phases carry the same
 * object. Later phases find it by id through findTouch, and up and cancel share finishTouch.
 */
#include "engine/app/FrameDriver.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/EventTouch.h"
#include "engine/app/Touch.h"

namespace engine {

namespace {

// A day of frames at 60 per second: far beyond any script, and keeps the count in an int.
constexpr double kMaxFrames = 60.0 * 60 * 60 * 24;

// The event lives on the stack, so a handler must not keep its pointer after the call.
void dispatchTouch(EventTouch::EventCode code, Touch* touch) {
    EventTouch event(code, {touch});
    Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(&event);
}

void dispatchKey(EventKeyboard::KeyCode code, bool pressed) {
    EventKeyboard event(code, pressed);
    Director::getInstance()->getEventDispatcher()->dispatchKeyboardEvent(&event);
}

}  // namespace

FrameDriver::~FrameDriver() {
    for (auto& entry : m_touches) entry.second->release();
}

void FrameDriver::stepFrames(int frames, float dt) {
    if (frames < 0) {
        log("FrameDriver: cannot step %d frames; stepping none", frames);
        return;
    }
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) director->mainLoop(dt);
}

int FrameDriver::stepSeconds(float seconds, float dt) {
    // A dt that is not above 0 becomes -1, which the check below refuses. 0.04 s at 1/60 s is 2.4
    // frames and runs 2.
    const double frames = dt > 0.f ? std::round(static_cast<double>(seconds) / dt) : -1.0;
    // NaN fails every comparison, so the negated form refuses it too. The upper bound, 5184000
    // frames, keeps the casts to int in range.
    if (!(frames >= 0.0) || frames > kMaxFrames) {
        log("FrameDriver: cannot step %f seconds in frames of %f seconds; stepping none",
            static_cast<double>(seconds), static_cast<double>(dt));
        return 0;
    }
    stepFrames(static_cast<int>(frames), dt);
    return static_cast<int>(frames);
}

Touch* FrameDriver::findTouch(int id, const char* what) const {
    auto it = m_touches.find(id);
    if (it != m_touches.end()) return it->second;
    log("FrameDriver: touch %d is not down; %s ignored", id, what);
    return nullptr;
}

void FrameDriver::touchDown(int id, const Vec2& point) {
    if (isTouchDown(id)) {
        log("FrameDriver: touch %d is already down; cancelling it first", id);
        touchCancel(id);
    }
    auto* touch = new Touch();  // our reference: released when the finger lifts
    touch->setTouchInfo(id, point);
    // Stored before the dispatch, so isTouchDown is already true inside the began handlers.
    m_touches[id] = touch;
    dispatchTouch(EventTouch::EventCode::BEGAN, touch);
}

void FrameDriver::touchMove(int id, const Vec2& point) {
    Touch* touch = findTouch(id, "move");
    if (!touch) return;
    touch->moveTo(point);
    dispatchTouch(EventTouch::EventCode::MOVED, touch);
}

void FrameDriver::touchUp(int id, const Vec2& point) { finishTouch(id, false, &point); }

void FrameDriver::touchCancel(int id) { finishTouch(id, true, nullptr); }

void FrameDriver::finishTouch(int id, bool cancelled, const Vec2* point) {
    Touch* touch = findTouch(id, cancelled ? "cancel" : "up");
    if (!touch) return;
    // Off the map before the handlers run, so that one of them may put the same id down again.
    m_touches.erase(id);
    // A cancel passes no point and leaves the touch at its last location.
    if (point) touch->moveTo(*point);
    dispatchTouch(cancelled ? EventTouch::EventCode::CANCELLED : EventTouch::EventCode::ENDED, touch);
    // The map's reference is held through the dispatch; a handler that keeps the touch longer must
    // retain it.
    touch->release();
}

void FrameDriver::tap(const Vec2& point) {
    touchDown(0, point);
    touchUp(0, point);
}

void FrameDriver::pressKey(EventKeyboard::KeyCode code) { dispatchKey(code, true); }

void FrameDriver::releaseKey(EventKeyboard::KeyCode code) { dispatchKey(code, false); }

void FrameDriver::key(EventKeyboard::KeyCode code) {
    pressKey(code);
    releaseKey(code);
}

}  // namespace engine
