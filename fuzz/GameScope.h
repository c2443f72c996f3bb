#pragma once

namespace fuzzsupport {

// Brackets one input of a game target, inside its InputScope. On entry and on exit every game
// singleton and class-wide value (GameSingletons::resetAll), the audio engine and the key-value
// store are dropped, as a restart of the app would,
// so each input starts a fresh game and leaves no object for the leak check to find. The
// clock is fixed to one date, so that date checks do not depend on the day of the run.
class GameScope {
public:
    GameScope();
    ~GameScope();
    GameScope(const GameScope&) = delete;
    GameScope& operator=(const GameScope&) = delete;
};

}  // namespace fuzzsupport
