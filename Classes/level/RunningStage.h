#pragma once

// How the objects of a level reach each other: through the running stage's getters, each
// null-safe so that a caller outside a level (a test, a screen) gets null instead of a crash.

#include "level/StageScene.h"

namespace RunningStage {

inline StageScene* stage() { return StageScene::stageScene; }
inline HTMXTiledMap* map() { return stage() ? stage()->getm_pHTMXTiledMap() : nullptr; }
inline Hero* hero() { return stage() ? stage()->getm_pHero() : nullptr; }
inline SecHero* wingman() { return stage() ? stage()->getm_pSecHero() : nullptr; }
inline HudLayer* hud() { return stage() ? stage()->getm_pHud() : nullptr; }
inline EnemyManager* enemies() { return stage() ? stage()->getm_pEnemyManager() : nullptr; }
inline WeaponManager* weapons() { return stage() ? stage()->getm_pWeaponManager() : nullptr; }
inline PropManager* props() { return stage() ? stage()->getm_pPropManager() : nullptr; }

// The map's direction lock (the level scrolls one way and the actors turn by backing up);
// false outside a level.
bool directionLocked();
// The HUD's horizontal stick sign, +1 right or -1 left; +1 outside a level.
int hudMoveRight();

}  // namespace RunningStage
