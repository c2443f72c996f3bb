#pragma once

// Page ids: one number names each screen. uiManager::ShowLayer opens the pages its table lists
// (uiManager.cpp); the others are opened by the typed openers (CreateShop to ShowTryLayer) or
// are ids a screen takes by itself. A screen counts its showings under its page id (BaseUI,
// 0-24 counted); the title, settings, sign-in, prompt and offer screens carry kNotCounted.
// The purchase log names the page a spend was made on by the same ids.
namespace page {
constexpr int kNotCounted = -1;
constexpr int kShop = 4;
constexpr int kSelectRole = 5;
constexpr int kSelectRoleSecondSide = 6;  // the hub once it has shown the second bear's side
constexpr int kUpGrade = 7;
constexpr int kUpGradeSecondBear = 8;  // the upgrade screen while it shows the second bear
constexpr int kChapterSelect = 9;
constexpr int kAddStrength = 10;
constexpr int kTreasureHunt = 11;
constexpr int kCongratulationGet = 12;
constexpr int kSettlement = 13;
constexpr int kFailGame = 14;
constexpr int kResurrection = 15;
constexpr int kRepairPrompt = 16;
constexpr int kRepair = 17;
constexpr int kStartGame = 18;
constexpr int kChapterUpGrade = 19;
constexpr int kTryoutRole = 20;
constexpr int kMainCover = 25;
constexpr int kSetting = 27;
constexpr int kLandingGift = 29;
constexpr int kShowCastView = 30;
constexpr int kUIForceAD = 31;

// The hub's previous-page value (SelectRole::setpreLayer): opened as page 5 (from the title or
// the chapter map), or brought back by the loading screen after a level.
constexpr int kHubFromPage5 = 25;
constexpr int kHubFromLevel = 26;
}  // namespace page

// The argument of page 30, the short-of-currency prompt's type.
namespace prompt {
constexpr int kCoinsShort = 0;
constexpr int kDiamondsShort = 1;
constexpr int kCoinOfferDeclined = 2;     // the forced coin video offer skipped
constexpr int kDiamondOfferDeclined = 3;  // the forced diamond video offer skipped
}  // namespace prompt

// The argument of page 31, the forced video offer's type.
namespace offer {
constexpr int kCoins = 0;
constexpr int kDiamonds = 1;
}  // namespace offer

// The argument of page 12: the coin draw; any other value is the diamond draw.
namespace draw {
constexpr int kDiamonds = 0;
constexpr int kCoins = 1;
}  // namespace draw

// The places the screens name when they ask the Java side for a rewarded video.
namespace videoPlace {
constexpr int kShortOfCurrency = -4;  // the short-of-currency prompt
constexpr int kForcedOffer = -5;      // the forced offer and the prompt after it was declined
constexpr int kHubDiamonds = -6;      // the hub's free-diamond video
constexpr int kSettlement = -7;
constexpr int kFailGame = -8;
}  // namespace videoPlace

// The places the screens name when they ask the Java side for an advert (GameWorld::do_AD_QX).
namespace advertPlace {
constexpr int kChapterSelect = 4;
constexpr int kLevelEnd = 5;  // the level-cleared and level-failed screens
}  // namespace advertPlace
