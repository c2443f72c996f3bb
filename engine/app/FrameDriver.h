#pragma once

#include <map>

#include "engine/base/Geometry.h"
#include "engine/app/EventKeyboard.h"

namespace engine {

class Touch;

// Drives the director by hand: whole frames of a fixed dt, and touches and keys delivered
// between frames through the director's event dispatcher (tests and the host's scripted
// input). Points are design points, origin bottom-left, y up.
class FrameDriver {
public:
    static constexpr float kFrameSeconds = 1.f / 60.f;

    FrameDriver() = default;
    // Touches still down are dropped without events: the director may be gone already.
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // `frames` calls of Director::mainLoop(dt); a negative count runs none (logged).
    void stepFrames(int frames, float dt = kFrameSeconds);
    // `seconds` as whole frames of dt, rounded to the nearest (0.3 s at 1/60 s: 18 frames).
    // Returns the frames run; negative, NaN or huge times, or a dt that is not above 0, run
    // none (logged).
    int stepSeconds(float seconds, float dt = kFrameSeconds);

    // A finger goes down. An id that is already down is cancelled first.
    void touchDown(int id, const Vec2& point);
    // An id that is not down is ignored (logged), for moves, ups and cancels alike.
    void touchMove(int id, const Vec2& point);
    // The finger lifts at `point` (its last location).
    void touchUp(int id, const Vec2& point);
    void touchCancel(int id);
    // Down and up at once at `point`, id 0.
    void tap(const Vec2& point);
    bool isTouchDown(int id) const { return m_touches.count(id) != 0; }

    void pressKey(EventKeyboard::KeyCode code);
    void releaseKey(EventKeyboard::KeyCode code);
    // Press, then release.
    void key(EventKeyboard::KeyCode code);

private:
    Touch* findTouch(int id, const char* what) const;
    void finishTouch(int id, bool cancelled, const Vec2* point);

    std::map<int, Touch*> m_touches;  // each retained from down until up or cancel
};

}  // namespace engine
