#pragma once

#include <map>
#include <string>

#include "shell/GameDefine.h"

// One chapter's row of the level table ("level%d" of GameWorld::m_LevelInfo), copied, as the
// briefing, the result screen and the failed screen read it: a missing row or key reads as
// empty text, and a number is the leading decimal integer of the text, 0 when it has none.
class LevelRow {
public:
    // Goal kinds by the row's "Type": 1 "Rescue_Boss" with "boss_0", 2 with "boss_2",
    // 3 "Rescue_Animal_Mode", 4 "Limit_Time", 5 "Reach_End", 6 "Rescue_Animal"; 0 none.
    static constexpr int kGoalNone = 0;
    static constexpr int kGoalKinds = 6;

    // The fragments a row's "Debris" names: the bear, the profile's fragment kind (2 or 3)
    // and the award's icon.
    struct Debris {
        RoleType bear;
        int kind;
        const char* icon;
    };

    // The row of chapter `chapter` as it is now; the table is not changed.
    explicit LevelRow(int chapter);

    // The key's text; empty when the row or the key is missing.
    std::string text(const char* key) const;
    // The leading decimal integer of the key's text (a sign and leading spaces allowed),
    // clamped to the int range; 0 for empty text or text without digits.
    int number(const char* key) const;
    // The goal kind 0-6.
    int goalKind() const;
    // The row's text that goal kinds 3, 4 and 6 show in their label; empty for the others.
    std::string goalText() const;
    // The kind "Debris" names; null when it names none of the four.
    const Debris* debris() const;

private:
    std::map<std::string, std::string> m_Row;
};
