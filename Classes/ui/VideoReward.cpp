#include "ui/VideoReward.h"

#include <functional>

#include "shell/GameWorld.h"
#include "ui/BaseUI.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

namespace {

// The reward tip's currency codes.
constexpr int kTipCoins = 0;
constexpr int kTipDiamonds = 1;

}  // namespace

void VideoReward::pay(bool diamonds) {
    uiData* profile = uiData::getInstance();
    if (diamonds) {
        profile->alert_diamonds(kDiamonds, 0, 0, 0);
        uiManager::ShowUITip(kDiamonds, kTipDiamonds);
    } else {
        profile->alert_coins(kCoins, 0, 0, 0);
        uiManager::ShowUITip(kCoins, kTipCoins);
    }
}

void VideoReward::askRewardedVideo(BaseUI* screen, int place, bool diamonds) {
    // The report may come after the screen closed: the reward goes through the profile and
    // only the handle reaches the screen.
    const BaseUI::Handle handle = screen->getHandle();
    auto paid = [handle, diamonds] {
        pay(diamonds);
        if (BaseUI* shown = handle.get()) shown->removeFromParent();  // may release it
    };
    GameWorld::shared()->do_video(place, paid, std::function<void()>());
}

void VideoReward::askDiamondVideo(int place) {
    GameWorld::shared()->do_video(place, [] { pay(true); }, std::function<void()>());
}
