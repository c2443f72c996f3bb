/*
 * Turns the properties of one map object into a rectangle and at most one bonus. init() looks each
 * property name up in a fixed key table, and a hit builds a DropGood that the retaining setter
 * stores. Names outside the table are skipped.
 */
#include "actors/DropPointInfo.h"

#include "actors/DropGood.h"
#include "shell/Tools.h"
#include "engine/base/Ref.h"

namespace {

struct BonusKey {
    const char* key;
    DropGoodsType type;
};

constexpr BonusKey kBonusKeys[] = {
    {"add_hurt", DropGoods_AddHurt},     {"add_fangyu", DropGoods_AddFangyu}, {"add_movespeed", DropGoods_AddMoveSpeed},
    {"add_hp", DropGoods_AddHp},         {"drop_huo", DropGoods_DropHuo},     {"drop_jl", DropGoods_DropJl},
    {"drop_coins", DropGoods_DropCoins},
};

const BonusKey* bonusKey(const std::string& key) {
    for (const BonusKey& bonus : kBonusKeys)
        if (key == bonus.key) return &bonus;
    return nullptr;
}

}  // namespace

DropPointInfo::~DropPointInfo() { engine::safeRelease(m_pDropGood); }

void DropPointInfo::setm_pDropGood(DropGood* good) {
    if (good == m_pDropGood) return;
    engine::assignRetained(m_pDropGood, good);
}

bool DropPointInfo::init(const engine::ValueMap& properties, int number) {
    m_nDropIndex = number - 1;
    m_rBoundingBox = Tools::getRectInValueMap(properties);
    for (const auto& [key, value] : properties) {
        const BonusKey* bonus = bonusKey(key);
        if (!bonus) continue;
        auto* good = new DropGood();
        good->autorelease();
        // The setter's reference keeps the bonus alive after the autorelease above.
        setm_pDropGood(good);
        // The value's meaning depends on the kind: "drop_coins" = 5 gives chance 100 and amount 5,
        // "add_hp" = 5 gives chance 5 and amount 0.
        if (bonus->type == DropGoods_DropCoins)
            good->init(DropGoods_DropCoins, DropGood::kCoinsProbability, value.asInt());
        else
            good->init(bonus->type, value.asInt(), 0);
    }
    return true;
}
