#pragma once

#include <string>
#include <vector>

namespace soak {

// What the soak asks of every record the game writes: 350 bytes, and each value the game's
// load would have to clamp already in range (vehicle level 1-20, bear 0-1, max HP 1 or more,
// HP 0 to max, stars 0-3, energy 0-20, unlocked and current chapter 1-25, sign-in streak 0 or
// more), with no currency or fragment count below zero.
class RecordCheck {
public:
    // "" for a sound record, else the first fault ("chapter 3 stars 4").
    static std::string fault(const std::vector<unsigned char>& bytes);
};

}  // namespace soak
