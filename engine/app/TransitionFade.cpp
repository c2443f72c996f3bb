/*
 * Runs a timed change of scenes. onEnter takes the running scene as the outgoing one, enters the
 * incoming scene and schedules tick for every frame; tick adds up frame times until the duration
 * is reached, then finish takes the old scene down and hands the new one to the director. Both
 * scenes are retained, the outgoing one until finish or destruction.
 */
#include "engine/app/TransitionFade.h"

#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"

namespace engine {

namespace {
const char* const kTickKey = "TransitionFade::tick";
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (t->init() && t->initWithScene(duration, scene, color)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

TransitionFade::~TransitionFade() {
    safeRelease(m_inScene);
    safeRelease(m_outScene);
}

bool TransitionFade::initWithScene(float duration, Scene* scene, const Color3B& color) {
    if (!scene) {
        log("TransitionFade: no scene to fade to");
        return false;
    }
    m_duration = duration > 0.f ? duration : 0.f;
    m_fadeColor = color;
    assignRetained(m_inScene, scene);
    return true;
}

float TransitionFade::getProgress() const {
    // A zero duration counts as complete, which also avoids dividing by it.
    if (m_duration <= 0.f) return 1.f;
    double p = m_elapsed / m_duration;
    return static_cast<float>(p > 1.0 ? 1.0 : p);
}

void TransitionFade::onEnter() {
    Scene* out = Director::getInstance()->getRunningScene();
    // If the director already reports this transition as running, it must not become its own
    // outgoing scene and retain itself.
    if (out != this) assignRetained(m_outScene, out);
    if (m_outScene) m_outScene->exitTransitionStartedTree();
    m_inScene->enterTree();
    // The fade counts whole frame times, so a 0.4 s fade ends on frame 24 at 1/60 s.
    Director::getInstance()->getScheduler()->schedule([this](float dt) { tick(dt); }, this, 0.f, false, kTickKey);
}

void TransitionFade::tick(float dt) {
    m_elapsed += dt;
    if (m_elapsed + Scheduler::kTimeEpsilon >= m_duration) finish();
}

void TransitionFade::finish() {
    if (m_finished) return;
    m_finished = true;
    Director::getInstance()->getScheduler()->unschedule(kTickKey, this);
    if (m_outScene) {
        Scene* out = m_outScene;
        // The reference moves to the local pointer, so the destructor cannot release the scene a
        // second time.
        m_outScene = nullptr;
        if (out->isRunning()) out->exitTree();
        out->cleanup();
        out->release();
    }
    Director::getInstance()->finishTransition(this, m_inScene);
}

void TransitionFade::onExit() { Director::getInstance()->getScheduler()->unschedule(kTickKey, this); }

void TransitionFade::cleanup() {
    Director::getInstance()->getScheduler()->unschedule(kTickKey, this);
    Scene::cleanup();
}

}  // namespace engine
