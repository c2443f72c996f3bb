#pragma once

// Every singleton and class-wide value of the game, put back as a fresh process has them.
// The game itself never calls it (its singletons live for the whole run); test fixtures and
// fuzz targets do, so that each test or input starts a fresh game and leaves nothing behind.
//
// A new singleton or static of the game must be added to resetAll (GameSingletons.cpp):
// one list, used by every fixture and fuzz target, so it is reset everywhere or nowhere.
class GameSingletons {
public:
    GameSingletons() = delete;

    // Destroys the singletons (level ones first, then the screens, the profile, the tables
    // and the run-long helpers) and sets the class-wide values back to their start values.
    // Safe to call at any time and more than once. Weak pointers to live nodes
    // (StageScene::stageScene, MapScene::mapScene) are left to those nodes' destructors,
    // which clear them: a node still alive stays reachable, and the leak check finds it.
    // The engine's own singletons (director, caches, audio, files) are the caller's.
    static void resetAll();
};
