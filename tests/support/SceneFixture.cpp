/*
 * Brackets each test with the same director teardown and pool drain, so that the live-object
 * counts taken before and after it can be compared.
 */
#include "support/SceneFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/scene/Scene.h"

namespace testsupport {

void SceneFixture::SetUp() {
    engine::Director::destroyInstance();
    engine::AutoreleasePool::shared().drain();
    // Counted only after the drain, so objects still awaiting release from earlier don't raise the
    // baseline.
    m_liveBefore = engine::Ref::liveObjectCount();
    auto* director = engine::Director::getInstance();
    auto* view = engine::View::create("test");
    view->setDesignResolutionSize(854, 480, engine::ResolutionPolicy::ExactFit);
    director->setOpenGLView(view);
    scene = engine::Scene::create();
    director->runWithScene(scene);
}

void SceneFixture::TearDown() {
    engine::Director::destroyInstance();
    // Autoreleased objects still in the pool would otherwise count as leaks.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(engine::Ref::liveObjectCount(), m_liveBefore) << "engine objects leaked by the test";
}

void SceneFixture::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(dt);
}

}  // namespace testsupport
