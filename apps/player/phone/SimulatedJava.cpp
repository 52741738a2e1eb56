/*
 * Imitates the Java classes with two tables, one of static fields and one of methods and
 * constructors, whose entries pair a class, name and signature with a small function. Each bridge
 * call finds its entry through Find and runs the function on the shared SimulatedJava, which holds
 * the cameras, the SDK level and the started activities. Objects are handles to a SimObject and
 * carry just a class name, a value and an intent. Failures surface as JavaError with the text of
 * the Java exception.
 */
#include "player/phone/SimulatedJava.h"

#include <algorithm>

#include "platform/core/base/Format.h"
#include "platform/core/base/Strings.h"

namespace miravo {
namespace {

constexpr std::string_view kKeyType = "Landroid/hardware/camera2/CameraCharacteristics$Key;";
constexpr std::string_view kTorchAvailable = "android.flash.info.available";
constexpr std::string_view kTorchStrengthMax = "android.flash.info.strengthMaximumLevel";
constexpr int32_t kFirstSdkWithStrength = 33;

/// One simulated Java object. `value` is what a box, a URI, a key or a camera's characteristics
/// hold.
struct SimObject {
  // Kept in the slashed JNI form, because Call looks up an object's methods by this name.
  std::string className;
  JavaValue value;
  SimulatedJava::Intent intent;
};

using Arguments = std::span<const JavaValue>;
using Body = JavaValue (*)(SimulatedJava& java, SimObject* self, Arguments arguments);

// One entry of the tables. The body is a plain function pointer, so its lambda cannot capture and
// reaches all state through its parameters. `self` is null for static fields and static methods.
struct Member {
  std::string_view className;
  std::string_view name;
  std::string_view signature;
  Body body;
};

// The exception's class leads the text, as in "java.lang.NullPointerException: the object is
// null".
[[noreturn]] void Throw(std::string_view exception, std::string_view message) {
  throw JavaError(Format("{0}: {1}", exception, message));
}

// The handle shares ownership, so the object lives as long as some copy of the handle does.
JavaObject MakeObject(std::string className, JavaValue value = {}) {
  return JavaObject(
      std::make_shared<SimObject>(SimObject{std::move(className), std::move(value), {}}));
}

SimObject& Open(const JavaObject& object) {
  if (!object) Throw("java.lang.NullPointerException", "the object is null");
  // The cast is unchecked: a handle that gets here must come from MakeObject.
  return *static_cast<SimObject*>(object.Handle().get());
}

// The held type must be exactly T, with no conversion between, say, a number and a bool. A missing
// argument and one of another type throw alike, and the message counts from one: index 1 is
// reported as "argument 2". The result refers into the caller's arguments and is valid only as
// long as they are.
template <class T>
const T& Arg(Arguments arguments, size_t index) {
  const T* const typed = index < arguments.size() ? std::get_if<T>(&arguments[index]) : nullptr;
  if (!typed) Throw("java.lang.IllegalArgumentException", Format("argument {0}", index + 1));
  return *typed;
}

/// A text argument that may be null.
std::string TextArg(Arguments arguments, size_t index) {
  // An empty variant stands for Java's null and becomes empty text. An argument that is left out
  // altogether still throws, through Arg.
  if (index < arguments.size() && std::holds_alternative<std::monostate>(arguments[index])) {
    return {};
  }
  return Arg<std::string>(arguments, index);
}

// Returns the entry in `java.cameras` itself, not a copy, so that the torch methods change the
// state that a tour reads.
SimulatedJava::TorchCamera& CameraArg(SimulatedJava& java, Arguments arguments) {
  const std::string& id = Arg<std::string>(arguments, 0);
  auto* const camera = java.FindCamera(id);
  if (!camera) Throw("java.lang.IllegalArgumentException", Format("no camera with the id {0}", id));
  return *camera;
}

SimulatedJava::TorchCamera& TorchArg(SimulatedJava& java, Arguments arguments) {
  auto& camera = CameraArg(java, arguments);
  if (!camera.hasTorch) {
    Throw("java.lang.IllegalArgumentException", Format("camera {0} has no flash unit", camera.id));
  }
  return camera;
}

JavaValue CharacteristicsKey(SimulatedJava& java, std::string_view name) {
  // Below level 33 the field does not exist on the phone, so reading it fails as a missing field
  // would rather than giving null.
  if (name == kTorchStrengthMax && java.sdkLevel < kFirstSdkWithStrength) {
    Throw("java.lang.NoSuchFieldError", "FLASH_TORCH_STRENGTH_MAX_LEVEL");
  }
  return MakeObject("android/hardware/camera2/CameraCharacteristics$Key", std::string(name));
}

constexpr std::string_view kIntent = "android/content/Intent";
constexpr std::string_view kCameraManager = "android/hardware/camera2/CameraManager";
constexpr std::string_view kCharacteristics = "android/hardware/camera2/CameraCharacteristics";

// These bodies run with a null object and no arguments, so they may read only the SimulatedJava.
const Member kStaticFields[] = {
    {"android/os/Build$VERSION", "SDK_INT", "I",
     [](SimulatedJava& java, SimObject*, Arguments) -> JavaValue { return java.sdkLevel; }},
    {kCharacteristics, "FLASH_INFO_AVAILABLE", kKeyType,
     [](SimulatedJava& java, SimObject*, Arguments) {
       return CharacteristicsKey(java, kTorchAvailable);
     }},
    {kCharacteristics, "FLASH_TORCH_STRENGTH_MAX_LEVEL", kKeyType,
     [](SimulatedJava& java, SimObject*, Arguments) {
       return CharacteristicsKey(java, kTorchStrengthMax);
     }},
};

/// Static methods, constructors ("<init>") and methods of objects, by the object's class.
const Member kMethods[] = {
    {SimulatedJava::kHostClass, "onUnityMessage", "(Ljava/lang/String;)V",
     [](SimulatedJava& java, SimObject*, Arguments arguments) -> JavaValue {
       // With no host set, the message is dropped without an error.
       if (java.host) java.host->OnMessage(Arg<std::string>(arguments, 0));
       return {};
     }},
    {SimulatedJava::kHostClass, "onUnitySceneLoaded", "(Ljava/lang/String;IZZ)V",
     [](SimulatedJava& java, SimObject*, Arguments arguments) -> JavaValue {
       if (java.host) {
         java.host->OnSceneLoaded(Arg<std::string>(arguments, 0), Arg<int32_t>(arguments, 1),
                                  Arg<bool>(arguments, 2), Arg<bool>(arguments, 3));
       }
       return {};
     }},
    {"android/net/Uri", "fromParts",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Landroid/net/Uri;",
     [](SimulatedJava&, SimObject*, Arguments arguments) -> JavaValue {
       // The fragment may be null. "package", "com.example.app" and null give
       // "package:com.example.app", and a fragment "top" would add "#top".
       const std::string fragment = TextArg(arguments, 2);
       return MakeObject("android/net/Uri", Arg<std::string>(arguments, 0) + ":" +
                                                Arg<std::string>(arguments, 1) +
                                                (fragment.empty() ? "" : "#" + fragment));
     }},
    {kIntent, "<init>", "(Ljava/lang/String;)V",
     [](SimulatedJava&, SimObject* self, Arguments arguments) -> JavaValue {
       self->intent.action = Arg<std::string>(arguments, 0);
       return {};
     }},
    {kIntent, "<init>", "(Ljava/lang/String;Landroid/net/Uri;)V",
     [](SimulatedJava&, SimObject* self, Arguments arguments) -> JavaValue {
       self->intent.action = Arg<std::string>(arguments, 0);
       // The URI's text is copied into the intent, which needs the URI object no longer.
       self->intent.data = JavaAs<std::string>(Open(Arg<JavaObject>(arguments, 1)).value);
       return {};
     }},
    {kIntent, "addCategory", "(Ljava/lang/String;)Landroid/content/Intent;",
     [](SimulatedJava&, SimObject* self, Arguments arguments) -> JavaValue {
       self->intent.categories.push_back(Arg<std::string>(arguments, 0));
       // The empty result is not what the caller sees: the signature returns the intent's own
       // class, so Call gives the intent itself back. The two flag methods below rely on the same.
       return {};
     }},
    {kIntent, "setFlags", "(I)Landroid/content/Intent;",
     [](SimulatedJava&, SimObject* self, Arguments arguments) -> JavaValue {
       // This replaces the flags, while addFlags below joins them to those already set: setFlags
       // with 1 and then addFlags with 4 leaves 5.
       self->intent.flags = Arg<int32_t>(arguments, 0);
       return {};
     }},
    {kIntent, "addFlags", "(I)Landroid/content/Intent;",
     [](SimulatedJava&, SimObject* self, Arguments arguments) -> JavaValue {
       self->intent.flags |= Arg<int32_t>(arguments, 0);
       return {};
     }},
    {"android/app/Activity", "getPackageName", "()Ljava/lang/String;",
     [](SimulatedJava& java, SimObject*, Arguments) -> JavaValue { return java.packageName; }},
    {"android/app/Activity", "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;",
     [](SimulatedJava&, SimObject*, Arguments arguments) -> JavaValue {
       // A service other than the camera comes back as null.
       if (Arg<std::string>(arguments, 0) != "camera") return {};
       return MakeObject(std::string(kCameraManager));
     }},
    {"android/app/Activity", "startActivity", "(Landroid/content/Intent;)V",
     [](SimulatedJava& java, SimObject*, Arguments arguments) -> JavaValue {
       // The record is a copy, so changing the intent object afterwards does not alter it.
       java.startedActivities.push_back(Open(Arg<JavaObject>(arguments, 0)).intent);
       return {};
     }},
    {kCameraManager, "getCameraIdList", "()[Ljava/lang/String;",
     [](SimulatedJava& java, SimObject*, Arguments) -> JavaValue {
       std::vector<std::string> ids;
       ids.reserve(java.cameras.size());
       for (const auto& camera : java.cameras) ids.push_back(camera.id);
       return ids;
     }},
    {kCameraManager, "getCameraCharacteristics",
     "(Ljava/lang/String;)Landroid/hardware/camera2/CameraCharacteristics;",
     [](SimulatedJava& java, SimObject*, Arguments arguments) -> JavaValue {
       // The object holds only the camera's id, and `get` looks the camera up afresh each time. A
       // change to the camera therefore shows through characteristics fetched earlier.
       return MakeObject(std::string(kCharacteristics), CameraArg(java, arguments).id);
     }},
    {kCameraManager, "setTorchMode", "(Ljava/lang/String;Z)V",
     [](SimulatedJava& java, SimObject*, Arguments arguments) -> JavaValue {
       auto& camera = TorchArg(java, arguments);
       camera.isTorchOn = Arg<bool>(arguments, 1);
       // Plain switching on uses the strongest level, or 1 where none is reported: camera "0" goes
       // to 5 as it is set up by default. Off is strength 0.
       camera.strength = camera.isTorchOn ? camera.maxStrength.value_or(1) : 0;
       return {};
     }},
    {kCameraManager, "turnOnTorchWithStrengthLevel", "(Ljava/lang/String;I)V",
     [](SimulatedJava& java, SimObject*, Arguments arguments) -> JavaValue {
       // Checked before the camera and the strength, so on an older level the method is missing
       // whatever the arguments are.
       if (java.sdkLevel < kFirstSdkWithStrength) {
         Throw("java.lang.NoSuchMethodError", "turnOnTorchWithStrengthLevel");
       }
       auto& camera = TorchArg(java, arguments);
       const int32_t strength = Arg<int32_t>(arguments, 1);
       // Levels run from 1 to the camera's maximum, both included. A camera that reports no
       // maximum takes only 1, and 0 is refused, so the torch goes off through setTorchMode
       // instead.
       if (strength < 1 || strength > camera.maxStrength.value_or(1)) {
         Throw("java.lang.IllegalArgumentException",
               Format("the torch strength {0} is out of range", strength));
       }
       camera.isTorchOn = true;
       camera.strength = strength;
       return {};
     }},
    {kCharacteristics, "get",
     "(Landroid/hardware/camera2/CameraCharacteristics$Key;)Ljava/lang/Object;",
     [](SimulatedJava& java, SimObject* self, Arguments arguments) -> JavaValue {
       const auto& key = JavaAs<std::string>(Open(Arg<JavaObject>(arguments, 0)).value);
       const auto* const camera = java.FindCamera(JavaAs<std::string>(self->value));
       // This happens when the camera was taken out of `cameras` after its characteristics were
       // fetched.
       if (!camera) Throw("java.lang.IllegalStateException", "the camera is gone");
       // Results come back boxed, as Java's generic `get` returns objects. The caller unwraps them
       // with booleanValue or intValue, whose entries are at the end of this table.
       if (key == kTorchAvailable) return MakeObject("java/lang/Boolean", camera->hasTorch);
       if (key == kTorchStrengthMax && camera->maxStrength) {
         return MakeObject("java/lang/Integer", *camera->maxStrength);
       }
       // An unknown key gives null, and so does the strength key for a camera that reports no
       // maximum.
       return {};
     }},
    {"java/lang/Boolean", "booleanValue", "()Z",
     [](SimulatedJava&, SimObject* self, Arguments) { return self->value; }},
    {"java/lang/Integer", "intValue", "()I",
     [](SimulatedJava&, SimObject* self, Arguments) { return self->value; }},
};

constexpr std::string_view kNoField = "java.lang.NoSuchFieldError";
constexpr std::string_view kNoMethod = "java.lang.NoSuchMethodError";

// Lets callers write either form: "android.net.Uri" becomes "android/net/Uri", and a name with
// slashes stays as it is.
std::string JniName(std::string_view className) { return ReplaceAll(className, ".", "/"); }

/// `missing` is the Java error for a class that lacks the member.
const Member& Find(std::span<const Member> members, std::string_view missing,
                   std::string_view className, std::string_view name, std::string_view signature) {
  const std::string jniName = JniName(className);
  // The signature takes part in the match because it tells overloads apart: the two constructors
  // of an intent differ in nothing else.
  const auto found = std::ranges::find_if(members, [&](const Member& member) {
    return member.className == jniName && member.name == name && member.signature == signature;
  });
  if (found != members.end()) return *found;
  // A class counts as present when the searched table has some entry for it. That decides between
  // a missing class and a missing member, as Java reports them differently.
  const bool hasClass = std::ranges::any_of(
      members, [&](const Member& member) { return member.className == jniName; });
  if (!hasClass) Throw("java.lang.NoClassDefFoundError", jniName);
  Throw(missing, Format("{0}.{1} {2}", jniName, name, signature));
}

/// A method that gives its own object back, as the builders of an intent do.
bool ReturnsSelf(const Member& member, std::string_view className) {
  // Judged by the declared return type alone. For an intent, addCategory ends with
  // ")Landroid/content/Intent;" and matches, while an activity's getPackageName returns a string
  // and does not. The class name must be in slashed form.
  return member.signature.ends_with(Format(")L{0};", className));
}

}  // namespace

// Gives null for an unknown id. The pointer leads into the vector, so it must not be kept across
// adding or removing cameras.
SimulatedJava::TorchCamera* SimulatedJava::FindCamera(std::string_view id) {
  const auto found = std::ranges::find(cameras, id, &TorchCamera::id);
  return found != cameras.end() ? &*found : nullptr;
}

JavaValue SimulatedJava::GetStaticField(std::string_view className, std::string_view field,
                                        std::string_view signature) {
  return Find(kStaticFields, kNoField, className, field, signature).body(*this, nullptr, {});
}

JavaValue SimulatedJava::CallStatic(std::string_view className, std::string_view method,
                                    std::string_view signature, Arguments arguments) {
  return Find(kMethods, kNoMethod, className, method, signature).body(*this, nullptr, arguments);
}

JavaValue SimulatedJava::Call(const JavaObject& object, std::string_view method,
                              std::string_view signature, Arguments arguments) {
  // A null object throws here, before the method is looked up. The class comes from the object, so
  // the caller names only the method and its signature.
  SimObject& self = Open(object);
  const Member& member = Find(kMethods, kNoMethod, self.className, method, signature);
  // The body runs even when its result is then replaced by the object, since its effect on the
  // object is what counts.
  JavaValue result = member.body(*this, &self, arguments);
  return ReturnsSelf(member, self.className) ? JavaValue(object) : result;
}

JavaObject SimulatedJava::New(std::string_view className, std::string_view signature,
                              Arguments arguments) {
  // Looked up first, so an unknown class or constructor throws before an object is made.
  const Member& constructor = Find(kMethods, kNoMethod, className, "<init>", signature);
  JavaObject object = MakeObject(JniName(className));
  // The constructor fills the object in place and its empty result is ignored. If it throws on a
  // bad argument, the half-built object goes with its handle.
  constructor.body(*this, &Open(object), arguments);
  return object;
}

// Each call makes a new object. That loses nothing, because what an activity does is recorded in
// the SimulatedJava and not in the object.
JavaObject SimulatedJava::CurrentActivity() { return MakeObject("android/app/Activity"); }

}  // namespace miravo
