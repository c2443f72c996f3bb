/*
 * Forwards each request to a static void method of the activity; the JNI signature has to match
 * the boxed arguments in number and type, as "(II)V" does for two ints.
 */
#include "shell/JniMethods.h"

#include "engine/platform/JavaBridge.h"

void JniMethods::CallAD(int place) {
    engine::JavaBridge::callVoid(kActivityClass, "doAD", "(I)V", {engine::Value(place)});
}

void JniMethods::CallVideo(int place) {
    engine::JavaBridge::callVoid(kActivityClass, "doVideoQX", "(I)V", {engine::Value(place)});
}

void JniMethods::ShowTip_QX(int amount, int currency) {
    engine::JavaBridge::callVoid(kActivityClass, "ShowTip", "(II)V",
                                 {engine::Value(amount), engine::Value(currency)});
}

void JniMethods::Exit() { engine::JavaBridge::callVoid(kActivityClass, "ExitGame", "()V"); }
