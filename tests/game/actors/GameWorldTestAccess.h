#pragma once

#include "shell/GameWorld.h"

// Reaches GameWorld's bought-gun list: nothing in the game buys the gun gifts' guns.
struct GameWorldTestAccess {
    static void buy(GunType gun) { GameWorld::shared()->m_vBuyGuns.push_back(gun); }
};
