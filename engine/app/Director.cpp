#include "engine/app/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/Scheduler.h"
#include "engine/app/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {
Director* g_director = nullptr;
bool g_destroying = false;
}  // namespace

Director* Director::getInstance() {
    if (!g_director) {
        ENGINE_CHECK(!g_destroying, "Director::getInstance during destroyInstance");
        g_director = new Director();
    }
    return g_director;
}

Director* Director::peekInstance() { return g_destroying ? nullptr : g_director; }

void Director::destroyInstance() {
    if (!g_director) return;
    Director* d = g_director;
    // Scenes go first, while the managers still exist, so that exit hooks and destructors
    // find everything they use.
    if (d->m_nextScene) safeRelease(d->m_nextScene);
    if (Scene* running = d->m_runningScene) {
        if (running->isRunning()) {
            running->exitTransitionStartedTree();
            running->exitTree();
        }
        running->cleanup();
        d->m_runningScene = nullptr;
        running->release();
    }
    AutoreleasePool::shared().drain();
    // The caches hold frames and textures for the whole run; a fresh director starts without.
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    AutoreleasePool::shared().drain();
    g_destroying = true;
    delete d;
    g_director = nullptr;
    AutoreleasePool::shared().drain();
    g_destroying = false;
}

Director::Director() {
    m_scheduler = new Scheduler();
    m_actionManager = new ActionManager();
    m_eventDispatcher = new EventDispatcher();
}

Director::~Director() {
    safeRelease(m_view);
    m_eventDispatcher->release();
    m_actionManager->release();
    m_scheduler->release();
}

void Director::setOpenGLView(View* view) { assignRetained(m_view, view); }

Size Director::getWinSize() const {
    if (!m_view) return Size(854.f, 480.f);
    return m_view->getVisibleSize();
}

void Director::runWithScene(Scene* scene) {
    if (!ENGINE_ASSERT(scene != nullptr, "Director::runWithScene: scene is null")) return;
    if (!ENGINE_ASSERT(m_runningScene == nullptr, "Director::runWithScene: a scene is running already")) {
        replaceScene(scene);
        return;
    }
    assignRetained(m_runningScene, scene);
    scene->enterTree();
    scene->enterTransitionFinishedTree();
}

void Director::replaceScene(Scene* scene) {
    if (!ENGINE_ASSERT(scene != nullptr, "Director::replaceScene: scene is null")) return;
    if (!m_runningScene) {
        runWithScene(scene);
        return;
    }
    assignRetained(m_nextScene, scene);
}

bool Director::isInTransition() const {
    return (m_runningScene && m_runningScene->isTransition()) || (m_nextScene != nullptr && m_nextScene->isTransition());
}

void Director::setNextScene() {
    Scene* next = m_nextScene;
    m_nextScene = nullptr;  // our reference moves to m_runningScene below
    Scene* old = m_runningScene;
    if (next->isTransition()) {
        // The transition takes over the old scene (it keeps it until the fade ends).
        next->enterTree();
        m_runningScene = next;
        if (old) old->release();
        return;
    }
    if (old) {
        if (old->isRunning()) {
            old->exitTransitionStartedTree();
            old->exitTree();
        }
        old->cleanup();
    }
    m_runningScene = next;
    if (old) old->release();
    next->enterTree();
    next->enterTransitionFinishedTree();
}

void Director::finishTransition(Scene* transition, Scene* inScene) {
    if (m_runningScene != transition) return;
    inScene->retain();
    m_runningScene = inScene;
    transition->exitTree();
    transition->cleanup();
    // Released at the end of the frame: we are inside the transition's own timer.
    transition->autorelease();
    inScene->enterTransitionFinishedTree();
}

void Director::stopAnimation() { m_animating = false; }

void Director::startAnimation() {
    if (!m_animating) m_nextDeltaTimeZero = true;
    m_animating = true;
}

void Director::pause() { m_paused = true; }

void Director::resume() {
    if (m_paused) m_nextDeltaTimeZero = true;
    m_paused = false;
}

void Director::mainLoop() { mainLoop(static_cast<float>(m_animationInterval)); }

void Director::mainLoop(float dt) {
    // One frame, in this order:
    //   0. A stopped frame loop runs nothing. The first frame after a restart or a resume
    //      counts dt = 0, so stopped time never reaches the game.
    //   1. Input: functions queued for the main thread (host input, Java callbacks) run.
    //   2. Unless paused: scheduled updates, then interval timers (Scheduler::update).
    //   3. Unless paused: actions (ActionManager::update).
    //   4. Scene switch: a replaced scene exits, is cleaned up and released; the new one enters.
    //   5. Frame end: the frame-end handler runs (the game writes its profile once a frame).
    //   6. The autorelease pool drains.
    if (!m_animating) return;
    if (m_nextDeltaTimeZero) {
        dt = 0.f;
        m_nextDeltaTimeZero = false;
    }
    if (dt < 0.f || dt != dt) dt = 0.f;
    m_deltaTime = dt;
    ++m_totalFrames;

    m_scheduler->runQueuedFunctions();

    if (!m_paused) {
        m_runningTime += dt;
        m_scheduler->update(dt);
        m_actionManager->update(dt);
    }

    if (m_nextScene) setNextScene();

    if (m_frameEndHandler) m_frameEndHandler();

    AutoreleasePool::shared().drain();
}

}  // namespace engine
