#pragma once

#include "shell/GameDefine.h"

// One vehicle's record in the profile, fields in save order.
struct RoleData {
    int m_nLevel = 1;        // 1-20
    int m_nHp = 0;           // current durability
    int m_nMaxHp = 0;        // durability at the current level
    RoleType m_eRole = Role_QN;
    bool m_bHave = false;    // owned

    // Broken: the durability, as a float, at most 1 % of the maximum (the product formed in
    // double, then rounded to float). The repair prompt and the briefing ask the same.
    bool isBroken() const {
        return static_cast<float>(m_nHp) <= static_cast<float>(static_cast<double>(m_nMaxHp) * 0.01);
    }
};
