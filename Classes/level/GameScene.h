#pragma once

#include "engine/scene/Scene.h"

// The scene of a running level. The level stage fills it (the stage and the HUD); so far it
// is the bare scene the scene switches create.
class GameScene : public engine::Scene {
public:
    // Autoreleased; null when initialising fails.
    static GameScene* create();

private:
    GameScene() = default;
};
