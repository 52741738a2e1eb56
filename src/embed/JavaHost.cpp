// The entry points of a Java host: the native methods of com.vantor.miravo.Miravo, registered as
// the library loads. The module answers such a host through the Java bridge, so the host gives
// no callbacks; what fails throws IllegalStateException, or IllegalArgumentException for a wrong
// argument, in Java.

#include "embed/EmbeddedModule.h"
#include "platform/device/jni/JniBridge.h"

namespace miravo {
namespace {

// JNI's FindClass wants slashes between the packages, not dots.
constexpr const char* kHostClass = "com/vantor/miravo/Miravo";

/// Runs `action`; what it throws becomes the Java exception that the native method throws.
template <class Result = void, class Action>
Result Guarded(JNIEnv* env, Action&& action) noexcept {
  // Used from the catch blocks, since no C++ exception may cross into the Java VM. ThrowNew only
  // marks a Java exception as pending; it is thrown once the native method returns.
  const auto raise = [&](const char* type, const char* message) {
    // A Java exception that is already pending, say from a failed JNI call inside the action, is
    // kept as the more exact cause. Calling FindClass or ThrowNew on top of it is not allowed.
    if (!env->ExceptionCheck()) env->ThrowNew(env->FindClass(type), message);
  };
  const HostCall call;
  try {
    return std::forward<Action>(action)();
  } catch (const ArgumentError& error) {
    raise("java/lang/IllegalArgumentException", error.what());
  } catch (const std::exception& error) {
    raise("java/lang/IllegalStateException", error.what());
  } catch (...) {
    raise("java/lang/IllegalStateException", "The module failed.");
  }
  // Reached only after a failure. Java ignores this value because an exception is pending; for
  // Create it is 0, which ModuleOf rejects.
  return Result();
}

// The handle is the address that Create returned, and must not have been through Destroy. Zero is
// the one bad value that can be told apart here.
EmbeddedModule& ModuleOf(jlong module) {
  if (module == 0) throw ArgumentNullError("The module has been destroyed, or never was made.");
  return reinterpret_cast<miravo_module*>(module)->module;  // NOLINT(performance-no-int-to-ptr)
}

jlong Create(JNIEnv* env, jclass host, jstring persistentDataPath, jstring dataPath, jint platform,
             jboolean isEditor, jstring activityClass, jstring activityMember,
             jstring activitySignature) {
  return Guarded<jlong>(env, [&] {
    // The config below borrows the characters of these two strings, so both must live until the
    // module's constructor has returned.
    const std::string persistent = ReadJavaString(*env, persistentDataPath);
    const std::string data = ReadJavaString(*env, dataPath);
    std::optional<JavaMember> activity;
    // Without a class name the activity stays empty, and the member and signature are not read.
    if (activityClass) {
      activity =
          JavaMember{ReadJavaString(*env, activityClass), ReadJavaString(*env, activityMember),
                     ReadJavaString(*env, activitySignature)};
    }
    miravo_config config{};
    config.persistent_data_path = persistent.c_str();
    config.data_path = data.c_str();
    config.platform = static_cast<miravo_platform>(platform);
    config.is_editor = isEditor == JNI_TRUE;
    // Captures by reference, and `host` is a local reference of this native call, so this must not
    // be kept beyond Create. It moves `activity` out, so it can serve one call.
    const auto makeJava = [&]() -> Ref<IJavaBridge> {
      return Make<JniBridge>(*env, host, std::move(activity));
    };
    // Java holds the only pointer from here on, until Destroy deletes it. If the constructor
    // throws, nothing is left to free and Java gets no handle.
    return reinterpret_cast<jlong>(new miravo_module(config, makeJava));
  });
}

void Destroy(JNIEnv* env, jclass, jlong module) {
  Guarded(env, [&] {
    // Comes before the delete: if it throws, the module lives on and its handle stays good.
    ModuleOf(module).CheckCanEnd();
    delete reinterpret_cast<miravo_module*>(module);  // NOLINT(performance-no-int-to-ptr)
  });
}

void RunFrame(JNIEnv* env, jclass, jlong module, jdouble elapsedSeconds) {
  Guarded(env, [&] { ModuleOf(module).RunFrame(Seconds(elapsedSeconds)); });
}

void SendMessage(JNIEnv* env, jclass, jlong module, jstring message) {
  Guarded(env, [&] {
    if (!message) throw ArgumentNullError("A message to the module needs its text.");
    ModuleOf(module).SendMessage(ReadJavaString(*env, message));
  });
}

void Touch(JNIEnv* env, jclass, jlong module, jint finger, jint phase, jfloat x, jfloat y) {
  Guarded(env, [&] {
    // Checked before the cast to TouchPhase, which would take any number.
    if (phase < MIRAVO_TOUCH_BEGAN || phase > MIRAVO_TOUCH_CANCELED) {
      throw ArgumentOutOfRangeError("Unknown touch phase.");
    }
    ModuleOf(module).Touch(finger, static_cast<TouchPhase>(phase), {x, y});
  });
}

void Pause(JNIEnv* env, jclass, jlong module) {
  Guarded(env, [&] { ModuleOf(module).SetPaused(true); });
}

void Resume(JNIEnv* env, jclass, jlong module) {
  Guarded(env, [&] { ModuleOf(module).SetPaused(false); });
}

void SetScreen(JNIEnv* env, jclass, jlong module, jint width, jint height, jfloat dpi) {
  Guarded(env, [&] { ModuleOf(module).SetScreen(width, height, dpi); });
}

// Nothing compares the signature with the function's parameters, so change both together. For
// example, "(JIIFF)V" is a long, two ints, two floats and no result, which matches Touch after its
// environment and class.
template <class Function>
JNINativeMethod Native(const char* name, const char* signature, Function function) {
  return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

}  // namespace
}  // namespace miravo

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  using namespace miravo;  // NOLINT(google-build-using-namespace)
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  auto& java = *static_cast<JNIEnv*>(env);
  const jclass host = java.FindClass(kHostClass);
  // A failed FindClass leaves a Java exception pending, which would make the loading itself fail
  // if it were not cleared.
  if (!host) {
    // A process that loads the library for its C interface alone.
    java.ExceptionClear();
    return JNI_VERSION_1_6;
  }
  const JNINativeMethod methods[] = {
      Native("create",
             "(Ljava/lang/String;Ljava/lang/String;IZLjava/lang/String;Ljava/lang/String;"
             "Ljava/lang/String;)J",
             &Create),
      Native("destroy", "(J)V", &Destroy),
      Native("runFrame", "(JD)V", &RunFrame),
      Native("sendMessage", "(JLjava/lang/String;)V", &SendMessage),
      Native("touch", "(JIIFF)V", &Touch),
      Native("pause", "(J)V", &Pause),
      Native("resume", "(J)V", &Resume),
      Native("setScreen", "(JIIF)V", &SetScreen),
  };
  // Fails if the Java class lacks a native method of one of these names and signatures, and the
  // library then does not load.
  if (java.RegisterNatives(host, methods, std::size(methods)) != JNI_OK) return JNI_ERR;
  return JNI_VERSION_1_6;
}
