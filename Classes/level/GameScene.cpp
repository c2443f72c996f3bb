/*
 * Creates an autoreleased scene, or deletes it and returns null.
 */
#include "level/GameScene.h"

GameScene* GameScene::create() {
    auto* scene = new GameScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}
