#pragma once

#include "platform/device/JavaBridge.h"

namespace miravo {

/// Android 11, from which apps reach the shared media only through the media store.
inline constexpr int32_t kAndroid11 = 30;

/// Android's OS version, `Build.VERSION.SDK_INT`, read from the Java side each time.
inline int32_t AndroidSdkLevel(IJavaBridge& java) {
  return JavaAs<int32_t>(java.GetStaticField("android/os/Build$VERSION", "SDK_INT", "I"));
}

}  // namespace miravo
