#pragma once

// The JNI types of the native entry points. With a JDK the real <jni.h> is used, so the
// entry points are checked against the declarations a Java VM binds to; without one, this
// shim declares the few types they take, with the same shapes. Nothing here calls into a VM.
#if defined(TORNVALE_HAVE_JNI)
#include <jni.h>
#else
#include <cstdint>

class _jobject {};
class _jstring : public _jobject {};
typedef _jobject* jobject;
typedef _jstring* jstring;
typedef int32_t jint;
struct JNIEnv_;
typedef JNIEnv_ JNIEnv;

#define JNIEXPORT __attribute__((visibility("default")))
#define JNICALL
#endif
