#include "ui/StartGame.h"

StartGame* StartGame::create() { return engine::createAutoreleased<StartGame>(); }

bool StartGame::init() {
    if (!BaseUI::init()) return false;
    setName("StartGame");
    return true;
}
