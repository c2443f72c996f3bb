#include "ui/Settlement.h"

#include "GameWorld.h"

Settlement* Settlement::create(int clearSeconds, float heroHp, float wingmanHp, int levelCoins) {
    return engine::createAutoreleased<Settlement>(clearSeconds, heroHp, wingmanHp, levelCoins);
}

bool Settlement::init(int clearSeconds, float heroHp, float wingmanHp, int levelCoins) {
    if (!BaseUI::init()) return false;
    setName("Settlement");
    m_nClearSeconds = clearSeconds;
    m_fHeroHp = heroHp;
    m_fWingmanHp = wingmanHp;
    m_nLevelCoins = levelCoins;
    return true;
}

void Settlement::onBackKeyPressed() { GameWorld::shared()->replaceToBigLevelUI(); }
