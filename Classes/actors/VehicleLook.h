#pragma once

#include "shell/GameDefine.h"

// How one vehicle is shown on the menus, by bear and vehicle index 0-4: its key (the hero-table
// row and skeleton the level builds it from, as Test::QN and Test::VB give them), its name panel
// under "abs" and its model node under "juese" in the vehicle hub's layout, the model's timeline
// file and its voice clip. Looks follow the key: the second bear's vehicle 3 is "vb_xinji" with
// "XJ", 4 "vb_weilai" with "WL". Prices and owned flags stay by index (uiData).
struct VehicleLook {
    static constexpr int kVehicleCount = 5;

    const char* key;
    const char* panel;
    const char* model;
    const char* modelTimeline;
    const char* voice;

    // The row of vehicle `index` of `bear`; null for an index outside 0-4.
    static const VehicleLook* get(RoleType bear, int index);
};
