#pragma once

// Only the JNI layer and the entry points of a Java host include this header: the module reaches
// Java through `IJavaBridge` alone.
#include <jni.h>

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/lifetime/Object.h"
#include "platform/device/JavaBridge.h"

namespace miravo {

/// A static member of one of the app's classes.
struct JavaMember {
  /// Dotted or slashed, as "com.example.App" or "com/example/App".
  std::string className;
  std::string name;
  /// JNI's: a field's type, as "Landroid/app/Activity;", or a method's that takes nothing, as
  /// "()Landroid/app/Activity;". A signature that starts with "(" names a method.
  std::string signature;
};

/// A Java string as UTF-8; empty for null.
std::string ReadJavaString(JNIEnv& env, jstring string);

/// `IJavaBridge` over the Java virtual machine that runs the app.
///
/// A thread that Java does not know is attached on its first call, and detached when it ends.
/// Classes are found through the class loader of the class that the bridge is made with, so that
/// threads that Java did not start find the app's classes too. Each call releases the local
/// references that it made; a `JavaObject` is a global reference, which its last copy releases,
/// on whatever thread that happens.
class JniBridge final : public Object, public IJavaBridge {
 public:
  /// Made on a thread that Java runs, such as inside a native method. `appClass` is any class of
  /// the app. `activity` says where `CurrentActivity` reads the activity that shows the app;
  /// without it there is none.
  JniBridge(JNIEnv& env, jclass appClass, std::optional<JavaMember> activity = {});
  ~JniBridge() override;

  JavaValue GetStaticField(std::string_view className, std::string_view field,
                           std::string_view signature) override;
  JavaValue CallStatic(std::string_view className, std::string_view method,
                       std::string_view signature, std::span<const JavaValue> arguments) override;
  JavaValue Call(const JavaObject& object, std::string_view method, std::string_view signature,
                 std::span<const JavaValue> arguments) override;
  JavaObject New(std::string_view className, std::string_view signature,
                 std::span<const JavaValue> arguments) override;
  JavaObject CurrentActivity() override;

  using IJavaBridge::Call;
  using IJavaBridge::CallStatic;
  using IJavaBridge::New;

 private:
  /// A global reference, kept until the bridge goes.
  jclass FindClass(JNIEnv& env, std::string_view className);

  JavaVM* _vm = nullptr;
  jobject _classLoader = nullptr;
  jclass _classClass = nullptr;
  jmethodID _forName = nullptr;
  std::optional<JavaMember> _activity;

  std::mutex _classesMutex;
  std::unordered_map<std::string, jclass> _classes;
};

}  // namespace miravo
