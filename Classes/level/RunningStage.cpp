/*
 * Reads direction state from the running stage's map and HUD, whose full types the header lacks.
 */
#include "level/RunningStage.h"

#include "map/HTMXTiledMap.h"
#include "level/HudLayer.h"

namespace RunningStage {

bool directionLocked() {
    HTMXTiledMap* m = map();
    return m && m->getm_bIsDirectionLock();
}

// A stage whose HUD is not set also gives 1.
int hudMoveRight() {
    HudLayer* h = hud();
    return h ? h->getm_nMoveRight() : 1;
}

}  // namespace RunningStage
