#pragma once

#include "engine/scene/Node.h"

// The bonus kind of a map drop point, equal to the pick-up kind of the drop box that hands it
// out.
enum DropGoodsType : int {
    DropGoods_AddHurt = 0,       // attack up, property "add_hurt"
    DropGoods_AddFangyu = 1,     // defence up, "add_fangyu"
    DropGoods_AddMoveSpeed = 2,  // move speed up, "add_movespeed"
    DropGoods_AddHp = 3,         // HP up, "add_hp"
    DropGoods_DropHuo = 4,       // rocket launcher, "drop_huo"
    DropGoods_DropJl = 5,        // gatling gun, "drop_jl"
    DropGoods_DropCoins = 6,     // coins, "drop_coins"
};

// The bonus a drop point carries: its kind, its chance and, for coins, how many. Plain data,
// made only by DropPointInfo::init; nothing steps it.
class DropGood : public engine::Node {
public:
    // Chance given to a coin bonus, whatever the map says.
    static constexpr int kCoinsProbability = 100;

    DropGood() = default;

    virtual DropGoodsType getm_eType() const { return m_eType; }
    virtual void setm_eType(DropGoodsType type) { m_eType = type; }
    // Chance of the bonus in percent. Dormant: no running path reaches it.
    virtual int getm_nProbability() const { return m_nProbability; }
    virtual void setm_nProbability(int probability) { m_nProbability = probability; }
    // Number of coins for kind 6, 0 for the others.
    virtual int getm_nNum() const { return m_nNum; }
    virtual void setm_nNum(int num) { m_nNum = num; }

    // The kind through the virtual setter, then the chance and the amount. Always true; the
    // node's own initialisation is not run.
    virtual bool init(DropGoodsType type, int probability, int num);

private:
    DropGoodsType m_eType = DropGoods_AddHurt;
    int m_nProbability = 0;
    int m_nNum = 0;
};
