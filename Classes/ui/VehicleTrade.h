#pragma once

#include "shell/GameDefine.h"

struct RoleData;

// The trades on one vehicle that the hub, the upgrade screen and the quick upgrade popup share,
// each spending first and granting second: unlocking a vehicle not owned yet, one level up,
// and straight to level 20. A refused spend changes nothing; the caller opens the
// short-of-currency prompt and decides when to save (vehicle records are not saved here).
class VehicleTrade {
public:
    enum Result : int {
        Trade_Nothing = 0,          // nothing to buy (level 20, vehicle 0, already owned)
        Trade_Bought = 1,
        Trade_CoinsRefused = 2,     // prompt type 0
        Trade_DiamondsRefused = 3,  // prompt type 1
    };

    // Vehicles 2 and 3 can be paid with fragments of their own kind instead of diamonds.
    struct FragmentPrice {
        int vehicle;
        int kind;   // 2 or 3
        int count;
    };

    // The record of vehicle 0-4 of `bear`.
    static RoleData& record(RoleType bear, int vehicle);
    // The fragment price of vehicle `vehicle`; null for vehicles without one.
    static const FragmentPrice* fragmentPrice(int vehicle);
    // The bear holds the whole fragment price of `vehicle` (false where it has none).
    static bool fragmentsEnough(RoleType bear, int vehicle);
    // Unlock price in diamonds (uiData::BuyRoleCast / BuyPetCast).
    static int diamondPrice(RoleType bear, int vehicle);
    // "UI/tornvale/ui_denglu/..." picture of the bear's fragments of kind 2 or 3.
    static const char* fragmentPicture(RoleType bear, int kind);
    static constexpr const char* kDiamondPicture = "UI/tornvale/ui_denglu/ui_pic_diamond0.png";

    // Fragments when the bear holds them all, else the diamond price; then owned. Nothing for
    // vehicle 0, an index outside 1-4 or a vehicle owned already. `pageId` feeds the log.
    static Result unlock(RoleType bear, int vehicle, int pageId);
    // The price of the next level by the current level 1-19 (coins for 1-9, diamonds from
    // 10), then one level up with a full repair. Nothing at level 20.
    static Result buyOneLevel(RoleType bear, int vehicle, int pageId);
    // 200 diamonds for level 20 from any level; only the spend (the callers raise the vehicle
    // when their animation starts, with raise()).
    static bool spendTopLevel();
    // uiData::BuyRoleLv / BuyPetLv: `levels` up, at most to 20, fully repaired; not saved.
    static void raise(RoleType bear, int vehicle, int levels);
    // Short-of-currency prompt (page 30) for a refused trade; nothing for the others.
    static void promptIfRefused(Result result);

    // A stat as a bar's percent of its level-20 value, in whole numbers; 0 when the level-20
    // value is 0 (a vehicle without a hero-table row), so the bar shows empty.
    static int percentOf(int value, int top);
};
