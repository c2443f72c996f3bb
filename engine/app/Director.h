#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class View;

// The frame loop and the running scene. One director for the process; tests reset it with
// destroyInstance().
class Director {
public:
    static Director* getInstance();
    // Drops the scenes, the managers, the view and the sprite-frame and texture caches; the
    // next getInstance() starts afresh.
    static void destroyInstance();
    // The director if one exists and is not being destroyed, else null (for destructors).
    static Director* peekInstance();

    // --- view ---
    View* getOpenGLView() const { return m_view; }
    // Retained.
    void setOpenGLView(View* view);
    // The design resolution once set (854 × 480 for the game), else the view's frame size.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2(); }

    // --- scenes ---
    // The first scene: entered at once, no transition.
    void runWithScene(Scene* scene);
    // Switches in the scene-switch phase of the current (or next) frame. A transition scene
    // (TransitionFade) enters its new scene at once and keeps the old one until it ends.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }
    // True while a transition runs; input is not delivered then.
    bool isInTransition() const;

    // --- frame loop ---
    // One frame; see the phases at the top of Director.cpp.
    void mainLoop(float dt);
    // One frame of the frame interval.
    void mainLoop();
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }
    // Runs once at the end of every frame that runs (after the scene switch), paused or not:
    // where the game writes what the frame changed. Empty: nothing runs.
    void setFrameEndHandler(std::function<void()> handler) { m_frameEndHandler = std::move(handler); }
    // A stopped loop runs no frames; the first frame after a restart counts dt = 0.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    // While paused, scheduled updates, timers and actions stop; input is still delivered.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    unsigned getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_deltaTime; }
    // Frame time added up over the frames that ran unpaused, seconds.
    double getRunningTime() const { return m_runningTime; }

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }

    // Used by TransitionFade when it ends: the new scene becomes the running one without
    // entering again.
    void finishTransition(Scene* transition, Scene* inScene);

private:
    Director();
    ~Director();
    void setNextScene();

    View* m_view = nullptr;                  // retained
    Scene* m_runningScene = nullptr;         // retained
    Scene* m_nextScene = nullptr;            // retained until the switch phase
    Scheduler* m_scheduler = nullptr;        // owned
    ActionManager* m_actionManager = nullptr;  // owned
    EventDispatcher* m_eventDispatcher = nullptr;  // owned
    double m_animationInterval = 1.0 / 60.0;
    bool m_displayStats = false;
    bool m_animating = true;
    bool m_paused = false;
    bool m_nextDeltaTimeZero = false;
    unsigned m_totalFrames = 0;
    float m_deltaTime = 0.f;
    double m_runningTime = 0.0;
    std::function<void()> m_frameEndHandler;
};

}  // namespace engine
