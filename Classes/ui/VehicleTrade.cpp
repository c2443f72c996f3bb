/*
 * Looks up what a vehicle costs, asks the profile to take the payment and, once it agrees, changes
 * the vehicle's record. Nothing is kept here between calls: balances and records live in the
 * uiData profile. unlock and buyOneLevel return before the grant when no payment went through, and
 * promptIfRefused turns their result into the matching prompt. For level 20 the two halves are
 * split, so spendTopLevel must have returned true before raise is called.
 */
#include "ui/VehicleTrade.h"

#include "profile/RoleData.h"
#include "profile/uiData.h"
#include "shell/ConsumeInfo.h"
#include "ui/uiManager.h"

namespace {

constexpr VehicleTrade::FragmentPrice kFragmentPrices[] = {{2, 2, 200}, {3, 3, 500}};

// Fragment pictures by bear and kind 2, 3.
constexpr const char* kFragmentPictures[2][2] = {
    {"UI/tornvale/ui_denglu/tank_small_sp.png", "UI/tornvale/ui_denglu/tank_big_sp.png"},
    {"UI/tornvale/ui_denglu/plane_small_sp.png", "UI/tornvale/ui_denglu/plane_big_sp.png"},
};

// The last level a level-up is paid in coins; the top level's price, goods id and page.
constexpr int kLastCoinLevel = 9;
constexpr int kTopLevelDiamonds = 200;
constexpr int kTopLevelGoodsId = 21;
constexpr int kTopLevelPage = 8;

bool validVehicle(int vehicle) { return vehicle >= 0 && vehicle < uiData::kVehicleCount; }

}  // namespace

// The reference points into the profile's own array, so writing through it changes the profile at
// once. The index is not checked here; callers test it with validVehicle first.
RoleData& VehicleTrade::record(RoleType bear, int vehicle) {
    uiData* profile = uiData::getInstance();
    return (bear == Role_QN ? profile->m_RoleInfo : profile->m_PetInfo)[vehicle];
}

const VehicleTrade::FragmentPrice* VehicleTrade::fragmentPrice(int vehicle) {
    for (const FragmentPrice& p : kFragmentPrices)
        if (p.vehicle == vehicle) return &p;
    return nullptr;
}

bool VehicleTrade::fragmentsEnough(RoleType bear, int vehicle) {
    const FragmentPrice* price = fragmentPrice(vehicle);
    return price && uiData::getInstance()->getFragment(bear, price->kind) >= price->count;
}

int VehicleTrade::diamondPrice(RoleType bear, int vehicle) {
    if (!validVehicle(vehicle)) return 0;
    return bear == Role_QN ? uiData::BuyRoleCast[vehicle] : uiData::BuyPetCast[vehicle];
}

const char* VehicleTrade::fragmentPicture(RoleType bear, int kind) {
    return kFragmentPictures[bear == Role_QN ? 0 : 1][kind == 3 ? 1 : 0];
}

// The range tests come before record() because it indexes the array unchecked.
VehicleTrade::Result VehicleTrade::unlock(RoleType bear, int vehicle, int pageId) {
    // An owned vehicle is never paid for again.
    if (vehicle < 1 || !validVehicle(vehicle) || record(bear, vehicle).m_bHave) return Trade_Nothing;
    uiData* profile = uiData::getInstance();
    bool bought = false;
    // A refused fragment payment is not an error: bought stays false and the diamond price is
    // tried next. Vehicles 1 and 4 have no fragment row and go straight to diamonds.
    if (const FragmentPrice* fragments = fragmentPrice(vehicle))
        bought = profile->SetFragment(bear, fragments->kind, -fragments->count);
    if (!bought) {
        const int goodsId = bear == Role_QN ? uiData::QN_goodsID[vehicle] : uiData::VB_goodsID[vehicle];
        bought = profile->alert_diamonds(-diamondPrice(bear, vehicle), goodsId, pageId, ConsumeInfo::kSpend);
    }
    if (!bought) return Trade_DiamondsRefused;
    record(bear, vehicle).m_bHave = true;
    return Trade_Bought;
}

VehicleTrade::Result VehicleTrade::buyOneLevel(RoleType bear, int vehicle, int pageId) {
    if (!validVehicle(vehicle)) return Trade_Nothing;
    const int level = record(bear, vehicle).m_nLevel;
    if (level < 1 || level >= uiData::kMaxLevel) return Trade_Nothing;
    uiData* profile = uiData::getInstance();
    // The table starts at level 1, so level 1 reads entry 0 and level 19 entry 18; the level test
    // above keeps the index inside that range.
    const int price = uiData::UpGradeCost[level - 1];
    const int goodsId = bear == Role_QN ? uiData::QN_Upgrade_goodsID[vehicle] : uiData::VB_Upgrade_goodsID[vehicle];
    // One table serves both currencies: at level 9 entry 8 is taken in coins, at level 10 entry 9
    // in diamonds.
    if (level <= kLastCoinLevel) {
        if (!profile->alert_coins(-price, goodsId, pageId, ConsumeInfo::kLevelUpSpend)) return Trade_CoinsRefused;
    } else if (!profile->alert_diamonds(-price, goodsId, pageId, ConsumeInfo::kLevelUpSpend)) {
        return Trade_DiamondsRefused;
    }
    raise(bear, vehicle, 1);
    return Trade_Bought;
}

bool VehicleTrade::spendTopLevel() {
    return uiData::getInstance()->alert_diamonds(-kTopLevelDiamonds, kTopLevelGoodsId, kTopLevelPage, ConsumeInfo::kSpend);
}

void VehicleTrade::raise(RoleType bear, int vehicle, int levels) {
    if (bear == Role_QN)
        uiData::getInstance()->BuyRoleLv(vehicle, levels);
    else
        uiData::getInstance()->BuyPetLv(vehicle, levels);
}

void VehicleTrade::promptIfRefused(Result result) {
    if (result == Trade_CoinsRefused)
        uiManager::getInstance()->ShowLayer(page::kShowCastView, prompt::kCoinsShort, "", nullptr);
    else if (result == Trade_DiamondsRefused)
        uiManager::getInstance()->ShowLayer(page::kShowCastView, prompt::kDiamondsShort, "", nullptr);
}

// The product is widened to long long so that a large value times 100 cannot overflow an int. The
// division drops the fraction, so 1 of 3 gives 33, and a value above top gives more than 100.
int VehicleTrade::percentOf(int value, int top) {
    if (top == 0) return 0;
    return static_cast<int>(static_cast<long long>(value) * 100 / top);
}
