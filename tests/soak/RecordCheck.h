#pragma once

#include <string>
#include <vector>

namespace soak {

// What the soak asks of every record the game writes: 350 bytes; each value the game's load
// would have to clamp already in range (vehicle level 1-20, bear 0-1, HP 0 to max, stars 0-3,
// energy 0-20, unlocked and current chapter 1-25, sign-in streak 0 or more), no currency or
// fragment count below zero; and what the game itself keeps true: every flag byte 0 or 1, a
// tutorial step the record can hold (0-5), the current chapter at most the unlocked one, no
// stars on a locked chapter, each vehicle's maximum HP the hero table's for its level, and the
// sign-in's claim date a real date or 0/0/0 (never claimed).
class RecordCheck {
public:
    // "" for a sound record, else the first fault ("chapter 3 stars 4").
    static std::string fault(const std::vector<unsigned char>& bytes);
};

}  // namespace soak
