#pragma once

// What the benchmarks of frames and levels run on: the director, headless, at the game's
// design size, with an empty scene running. Director::destroyInstance() ends it.

#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/scene/Scene.h"

namespace benchsupport {

// The running scene (the director holds it).
inline engine::Scene* runEmptyScene() {
    auto* director = engine::Director::getInstance();
    auto* view = engine::View::create("bench");
    view->setDesignResolutionSize(854, 480, engine::ResolutionPolicy::ExactFit);
    director->setOpenGLView(view);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    return scene;
}

}  // namespace benchsupport
