/*
 * Reads one chapter's settings from the level table and turns their texts into a number, a goal
 * kind or a fragment award. The constructor copies the row once, and the other methods fetch
 * values through text(), so a missing row or key needs no special case in them. Two constant
 * tables pair the texts with goal kinds and awards.
 */
#include "profile/LevelRow.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "shell/GameWorld.h"
#include "shell/Tools.h"

namespace {

struct GoalType {
    const char* type;
    const char* boss;       // the "Rescue_Boss" value the kind needs; null: any
    const char* labelKey;   // the key shown in the goal's label; null: none
};
// Goal kinds 1-6, in order.
constexpr GoalType kGoals[LevelRow::kGoalKinds] = {
    {"Rescue_Boss", "boss_0", nullptr},
    {"Rescue_Boss", "boss_2", nullptr},
    {"Rescue_Animal_Mode", nullptr, "Rescue_Animal_Mode"},
    {"Limit_Time", nullptr, "Limit_Time"},
    {"Reach_End", nullptr, nullptr},
    {"Rescue_Animal", nullptr, "Rescue_Animal"},
};

struct DebrisName {
    const char* name;
    LevelRow::Debris debris;
};
constexpr DebrisName kDebris[] = {
    {"Debris_Role1_3_TTC", {Role_QN, 2, "UI/tornvale/ui_denglu/tank_small_sp.png"}},
    {"Debris_Role1_4_ZDC", {Role_QN, 3, "UI/tornvale/ui_denglu/tank_big_sp.png"}},
    {"Debris_Role2_3_ZCJ", {Role_VB, 2, "UI/tornvale/ui_denglu/plane_small_sp.png"}},
    {"Debris_Role2_4_WLJ", {Role_VB, 3, "UI/tornvale/ui_denglu/plane_big_sp.png"}},
};

}  // namespace

LevelRow::LevelRow(int chapter) {
    const auto& table = GameWorld::shared()->m_LevelInfo;
    auto row = table.find(Tools::stringWithFormat("level%d", chapter));
    if (row != table.end()) m_Row = row->second;
}

std::string LevelRow::text(const char* key) const {
    auto it = m_Row.find(key);
    return it == m_Row.end() ? std::string() : it->second;
}

int LevelRow::number(const char* key) const {
    const std::string value = text(key);
    // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise be taken
    // for this call's.
    errno = 0;
    const long n = std::strtol(value.c_str(), nullptr, 10);
    // Where long is 64 bits, "3000000000" parses without ERANGE, so the int limits need their own
    // test.
    if (errno == ERANGE || n > INT_MAX) return n < 0 ? INT_MIN : INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

int LevelRow::goalKind() const {
    const std::string type = text("Type");
    const std::string boss = text("Rescue_Boss");
    // Kind is table index plus one. A "Rescue_Boss" type whose boss is neither "boss_0" nor
    // "boss_2" matches no entry and gives kGoalNone.
    for (int k = 0; k < kGoalKinds; ++k)
        if (type == kGoals[k].type && (!kGoals[k].boss || boss == kGoals[k].boss)) return k + 1;
    return kGoalNone;
}

std::string LevelRow::goalText() const {
    const int kind = goalKind();
    if (kind == kGoalNone || !kGoals[kind - 1].labelKey) return std::string();
    return text(kGoals[kind - 1].labelKey);
}

// The pointer leads into a constant table, so it outlives this LevelRow.
const LevelRow::Debris* LevelRow::debris() const {
    const std::string name = text("Debris");
    for (const DebrisName& d : kDebris)
        if (name == d.name) return &d.debris;
    return nullptr;
}
