#pragma once

#include <string>

// One currency change, as uiData::alert_coins and uiData::alert_diamonds hand it to
// GameWorld::sendConsumeLog, fields in this order.
struct ConsumeInfo {
    int goodsId = 0;
    int reserved = -9999;
    int unlockedChapter = 0;
    int currency = 0;  // 2 coins, 1 diamonds
    int delta = 0;
    int pageId = 0;
    int kind = 0;      // 1 spend, 0 gain, 4 quick-upgrade spend
    std::string text;
};
