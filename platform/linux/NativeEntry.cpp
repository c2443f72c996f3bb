#include "NativeEntry.h"

#include <string>

#include "shell/GameApplication.h"
#include "shell/GameWorld.h"
#include "engine/base/Log.h"

namespace {

// A Java string as UTF-8, "" for a null string or environment. The text is data: it is only
// ever handed on as a string, never used as a format.
std::string textFromJava(JNIEnv* env, jstring text) {
#if defined(TORNVALE_HAVE_JNI)
    if (!env || !text) return std::string();
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return std::string();
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
#else
    (void)env;
    (void)text;
    return std::string();
#endif
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL tornvale_native_app_init(JNIEnv*, jobject) {
    engine::platformLog(engine::LogPriority::Debug, "main", "tornvale_native_app_init");
    // Kept by the engine as its current application; the program holds no pointer of its own.
    new GameApplication();
}

JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeOnKeyBackPressed(JNIEnv*, jobject) {
    GameWorld::shared()->onKeyBackPressed();
}

JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeRequestSendPageLog(JNIEnv*, jobject) {
    GameWorld::shared()->sendPageLog();
}

JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeGetChannelID(JNIEnv*, jobject, jint id) {
    GameWorld::shared()->getChannelIDCallBack(static_cast<int>(id));
}

JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeLogin360Callback(JNIEnv*, jobject) {
    GameWorld::shared()->login360SucCallback();
}

JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeVideoSuccessCallback(JNIEnv*, jobject) {
    GameWorld::shared()->video_success();
}

JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeVideoFailCallback(JNIEnv*, jobject) {
    GameWorld::shared()->video_fail();
}

JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeCallc(JNIEnv*, jobject) {}

JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeGetUID(JNIEnv* env, jobject, jstring uid) {
    GameWorld::shared()->getUIDCallBack(textFromJava(env, uid));
}

JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeSendAboutStr(JNIEnv* env, jobject, jstring text) {
    GameWorld::shared()->getAboutStrCallBack(textFromJava(env, text));
}

JNIEXPORT void JNICALL Java_org_tornvale_lib_TornvaleRenderer_nativeSendHelpStr(JNIEnv* env, jobject, jstring text) {
    GameWorld::shared()->getHelpStrCallBack(textFromJava(env, text));
}

}  // extern "C"
