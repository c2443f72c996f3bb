#include "ui/FailGame.h"

#include "GameWorld.h"

FailGame* FailGame::create(float heroHp, float wingmanHp) { return engine::createAutoreleased<FailGame>(heroHp, wingmanHp); }

bool FailGame::init(float heroHp, float wingmanHp) {
    if (!BaseUI::init()) return false;
    setName("FailGame");
    m_fHeroHp = heroHp;
    m_fWingmanHp = wingmanHp;
    return true;
}

void FailGame::onBackKeyPressed() { GameWorld::shared()->replaceToBigLevelUI(); }
