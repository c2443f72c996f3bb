#pragma once

#include "JniTypes.h"

// The native side of the Java renderer class org.tornvale.lib.TornvaleRenderer and the
// engine's native start hook. The Java side must call them on the thread that runs the frame
// loop: they act at once on the game. The host passes null for the environment and the
// calling object, and null strings.
extern "C" {

// Once, when the library starts: logs under the tag "main" and constructs the application
// (the engine keeps it).
JNIEXPORT void JNICALL tornvale_native_app_init(JNIEnv* env, jobject activity);

// ()V: the back key, straight to the topmost visible screen (no busy guard).
JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeOnKeyBackPressed(JNIEnv* env, jobject thiz);
// ()V: the page-show counts to the engine log.
JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeRequestSendPageLog(JNIEnv* env, jobject thiz);
// (I)V
JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeGetChannelID(JNIEnv* env, jobject thiz, jint id);
// ()V
JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeLogin360Callback(JNIEnv* env, jobject thiz);
// ()V: the rewarded video asked for last was watched, or failed.
JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeVideoSuccessCallback(JNIEnv* env, jobject thiz);
JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeVideoFailCallback(JNIEnv* env, jobject thiz);
// ()V: nothing.
JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeCallc(JNIEnv* env, jobject thiz);
// (Ljava/lang/String;)V: texts the game takes and ignores.
JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeGetUID(JNIEnv* env, jobject thiz, jstring uid);
JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeSendAboutStr(JNIEnv* env, jobject thiz, jstring text);
JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeSendHelpStr(JNIEnv* env, jobject thiz, jstring text);

}  // extern "C"
