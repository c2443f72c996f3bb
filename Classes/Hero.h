#pragma once

#include "ActionSprite.h"

// The player's vehicle. So far only what the level map needs of it: a node that the map keeps a
// reference on and parents at z 400. Its record, skeleton, actions and combat come with the
// heroes' own work.
class Hero : public ActionSprite {
public:
    Hero() = default;
};
