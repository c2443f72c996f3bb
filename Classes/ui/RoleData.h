#pragma once

#include "GameDefine.h"

// One vehicle's record in the profile, fields in save order.
struct RoleData {
    int m_nLevel = 1;        // 1-20
    int m_nHp = 0;           // current durability
    int m_nMaxHp = 0;        // durability at the current level
    RoleType m_eRole = Role_QN;
    bool m_bHave = false;    // owned
};
