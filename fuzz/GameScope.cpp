/*
 * Drops the game's state before and after one input and holds the clock fixed in between. Clearing
 * on entry too keeps leftovers of earlier code out of the input.
 */
#include "GameScope.h"

#include "shell/GameSingletons.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"

namespace fuzzsupport {

namespace {

void dropGame() {
    GameSingletons::resetAll();
    engine::AudioEngine::end();
    engine::UserDefault::destroyInstance();
}

}  // namespace

GameScope::GameScope() {
    dropGame();
    engine::Clock::setFixedDate(2025, 6, 15, 12, 0, 0);
}

GameScope::~GameScope() {
    dropGame();
    engine::Clock::useSystemTime();
}

}  // namespace fuzzsupport
