// The native method of the Java round trip's own class, which Java finds by its name.

#include <jni.h>

#include "EchoDriver.h"
#include "platform/core/loop/AppWide.h"

extern "C" JNIEXPORT void JNICALL Java_RoundTrip_installDriver(JNIEnv* env, jclass) {
  try {
    miravo::AppWide<miravo::EchoDriver>();
  } catch (const std::exception& error) {
    env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), error.what());
  }
}
