#pragma once

// The calls from the game into the Java activity: static void methods of the activity class,
// looked up by name and signature through the engine's Java bridge. A method the Java side
// does not have is skipped (the bridge logs the miss); nothing comes back to the caller.
class JniMethods {
public:
    // The activity class, in JNI's slash form.
    static constexpr const char* kActivityClass = "org/tornvale/game/AppActivity";

    // doAD(I)V: a forced advert at a place code.
    static void CallAD(int place);
    // doVideoQX(I)V: a rewarded video at a place code; answered by the native video callbacks.
    static void CallVideo(int place);
    // ShowTip(II)V: a reward tip; currency 0 coins, 1 diamonds.
    static void ShowTip_QX(int amount, int currency);
    // ExitGame()V: asks the Java side to quit.
    static void Exit();
};
