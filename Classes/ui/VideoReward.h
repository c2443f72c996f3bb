#pragma once

class BaseUI;

// What a watched rewarded video pays on the screens that offer one: 2000 coins or 10 diamonds
// into the profile, with the reward tip. The video itself is GameWorld::do_video's: a failed
// video pays nothing, and the first report of a request is its only one.
class VideoReward {
public:
    static constexpr int kCoins = 2000;
    static constexpr int kDiamonds = 10;

    // The rewarded video of the prompt and the video offer, at `place`: a watched video pays
    // the coins, or the diamonds, then closes `screen` when it is still shown. A report that
    // comes after the screen closed pays all the same and touches nothing of it.
    static void askRewardedVideo(BaseUI* screen, int place, bool diamonds);
    // The rewarded video of the screens after a level, at `place`: a watched video pays the
    // diamonds and touches no screen, so it pays also when the asking screen has gone; the
    // screen stays open for another video.
    static void askDiamondVideo(int place);
    // One watched video's pay, with its tip.
    static void pay(bool diamonds);
};
