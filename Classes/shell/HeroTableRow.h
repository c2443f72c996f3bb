#pragma once

#include <map>
#include <string>

#include "shell/GameWorld.h"
#include "profile/RoleData.h"

// Reading a vehicle's row of the hero table (GameWorld::m_HeroInfo) and its profile record into
// the player's vehicle (Hero) or the wingman (SecHero). The two classes share no base but carry
// the same accessors, so the reading is written once, as a template over them.
namespace herotable {

// A missing column reads 0.
inline float tableValue(const std::map<std::string, float>& row, const char* column) {
    auto it = row.find(column);
    return it == row.end() ? 0.f : it->second;
}

// Sets the key and the table attributes (0 for a key without a row), then damage and maximum HP
// at the level of the record whose key matches, and the HP that record holds; a key no record
// matches counts as level 0 with 0 HP.
template <class HeroT, int N>
void readHeroProperties(HeroT& hero, const std::string& key, const char* const (&keys)[N],
                        const RoleData (&records)[N]) {
    hero.setm_sKey(key);
    std::map<std::string, float> row;
    const auto& table = GameWorld::shared()->m_HeroInfo;
    auto it = table.find(key);
    if (it != table.end()) row = it->second;

    hero.setm_fBaseHp(tableValue(row, "base_hp"));
    hero.setm_fHpAdd(tableValue(row, "hp_add"));
    hero.setm_fBaseDamage(tableValue(row, "base_damage"));
    hero.setm_fDamageAdd(tableValue(row, "damage_add"));
    hero.setm_fMinPercent(tableValue(row, "min_damage_percent"));
    hero.setm_fMaxPercent(tableValue(row, "max_damage_percent"));
    hero.setm_fMaxAngry(tableValue(row, "max_angry"));
    hero.setm_fAngryAdd(tableValue(row, "angry_add"));
    hero.setm_fBSpeed(tableValue(row, "b_speed"));
    hero.setm_fSSpeed(tableValue(row, "s_speed"));
    hero.setm_fHPHeight(tableValue(row, "hpheight"));

    int level = 0;
    int hp = 0;
    for (int i = 0; i < N; ++i) {
        if (key == keys[i]) {
            level = records[i].m_nLevel;
            hp = records[i].m_nHp;
            break;
        }
    }
    hero.setm_fBaseDamage(hero.getm_fBaseDamage() + float(level) * hero.getm_fDamageAdd());
    hero.setm_fMaxHP(hero.getm_fBaseHp() + float(level) * hero.getm_fHpAdd());
    hero.setm_fHP(float(hp));
}

}  // namespace herotable
