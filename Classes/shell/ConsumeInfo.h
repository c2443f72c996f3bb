#pragma once

#include <string>

// One currency change, as uiData::alert_coins and uiData::alert_diamonds hand it to
// GameWorld::sendConsumeLog, fields in this order.
struct ConsumeInfo {
    // Kinds of a change.
    static constexpr int kGain = 0;
    static constexpr int kSpend = 1;
    static constexpr int kLevelUpSpend = 4;  // a vehicle's level bought (upgrade screen, quick upgrade)

    int goodsId = 0;
    int reserved = -9999;
    int unlockedChapter = 0;
    int currency = 0;  // 2 coins, 1 diamonds
    int delta = 0;
    int pageId = 0;
    int kind = kGain;
    std::string text;
};
