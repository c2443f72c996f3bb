#pragma once

#include <string>

// The record of a level's end that the failure and result screens hand to
// GameWorld::sendDeathLog, fields in this order.
struct DeathInfo {
    int chapter = 0;
    int revivals = 0;  // hero's and wingman's together
    int coins = 0;     // picked up in the level
    int seconds = 0;   // clear time, whole seconds
    int result = 0;    // 0 lost, 1 won
    std::string text;
};
