/*
 * Calls Java static fields, methods and constructors from C++ through JNI, with values carried as
 * `JavaValue`. A method or constructor call parses its signature first, then gets this thread's
 * `JNIEnv`, opens a `LocalFrame`, looks up the class or target and the member id, and converts the
 * arguments by the parameter types. The result is converted by the declared result type. Java
 * exceptions found pending are cleared and rethrown as `JavaError`. Objects that go back to the
 * caller are global references, since local ones die with the frame. The bridge itself shares
 * between threads a locked cache of classes and the class loader of the app.
 */
#include "platform/device/jni/JniBridge.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/base/Log.h"

namespace miravo {
namespace {

// ---- Texts. Java's own UTF-8 is not UTF-8 beyond the first plane, so texts cross as UTF-16.

constexpr char32_t kReplacement = 0xFFFD;

/// How many bytes a sequence that starts with `lead` has; 0 for a byte that starts none.
int SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start an overlong form of
  // a character below 0x80.
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  // From 0xF5 on, a lead byte would encode something above U+10FFFF, the last character there is.
  return lead < 0xF5 ? 4 : 0;
}

/// The character at `offset`, which moves past it. A sequence that is not UTF-8 is one U+FFFD.
char32_t NextCharacter(std::string_view text, size_t& offset) {
  // The cast to an unsigned byte matters where `char` is signed: 0xC3 would otherwise be negative
  // and count as ASCII. `offset` must be less than the text's size on entry.
  const auto lead = static_cast<uint8_t>(text[offset++]);
  const int length = SequenceLength(lead);
  if (length <= 1) return length == 1 ? lead : kReplacement;
  // Keeps the payload bits of the lead byte: five for a length of 2, four for 3, three for 4. For
  // the bytes C3 A9, 0xC3 & 0x1F is 3, and the loop then makes (3 << 6) | 0x29, which is 0xE9,
  // "é".
  char32_t character = lead & (0x7F >> length);
  for (int taken = 1; taken < length; ++taken) {
    if (offset == text.size() || (static_cast<uint8_t>(text[offset]) & 0xC0) != 0x80) {
      // The byte that broke the sequence is not consumed, so it starts the next character: E2 41
      // gives U+FFFD and then "A".
      return kReplacement;
    }
    character = (character << 6) | (static_cast<uint8_t>(text[offset++]) & 0x3F);
  }
  // The least character that needs this length. Anything below it is an overlong form, such as E0
  // 80 80 for zero, and is refused although its bits are well formed.
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  const bool isSurrogate = character >= 0xD800 && character < 0xE000;
  return character < least || isSurrogate || character > 0x10FFFF ? kReplacement : character;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  // Enough for any input: a sequence of one to three bytes gives one unit, and one of four bytes
  // gives two.
  units.reserve(text.size());
  for (size_t offset = 0; offset < text.size();) {
    char32_t character = NextCharacter(text, offset);
    if (character >= 0x10000) {
      // Splits the character into a surrogate pair of ten bits each. U+1F600 becomes 0xF600, whose
      // upper bits 0x3D give 0xD83D and whose lower bits 0x200 give 0xDE00.
      character -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (character >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (character & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(character));
    }
  }
  return units;
}

// Expects a character that is no surrogate and not above U+10FFFF, and does not check it; `ToUtf8`
// replaces lone surrogates before it calls. U+20AC, for example, takes the three-byte branch and
// becomes E2 82 AC.
void AppendUtf8(std::string& text, char32_t character) {
  if (character < 0x80) {
    text += static_cast<char>(character);
  } else if (character < 0x800) {
    text += static_cast<char>(0xC0 | (character >> 6));
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    text += static_cast<char>(0xE0 | (character >> 12));
    text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (character >> 18));
    text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  }
}

/// A surrogate without its other half becomes U+FFFD.
std::string ToUtf8(std::u16string_view units) {
  std::string text;
  // Only a lower bound, as a unit beyond ASCII takes more than one byte; the string grows when it
  // must.
  text.reserve(units.size());
  for (size_t index = 0; index < units.size(); ++index) {
    const char32_t unit = units[index];
    const bool isHigh = unit >= 0xD800 && unit < 0xDC00;
    const bool hasLow = isHigh && index + 1 < units.size() && units[index + 1] >= 0xDC00 &&
                        units[index + 1] < 0xE000;
    if (hasLow) {
      // The increment consumes the low half too, so the loop does not meet it again as a lone
      // surrogate. D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
      AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (units[++index] - 0xDC00));
    } else {
      AppendUtf8(text, unit >= 0xD800 && unit < 0xE000 ? kReplacement : unit);
    }
  }
  return text;
}

// ---- Threads, local references and exceptions.

/// Detaches, as the thread ends, the thread that the bridge attached.
struct Attachment {
  // Stays null on a thread that was attached by somebody else, so that such a thread is never
  // detached here.
  JavaVM* vm = nullptr;
  ~Attachment() {
    if (vm) vm->DetachCurrentThread();
  }
};

// A `JNIEnv` belongs to one thread, so it is asked for anew in each call and must not be stored or
// handed to another thread. A thread that Java does not know yet is attached on its first call and
// stays attached until it ends, which spares later calls the cost.
JNIEnv& EnvOf(JavaVM* vm) {
  void* env = nullptr;
  const jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (got == JNI_OK) return *static_cast<JNIEnv*>(env);
  if (got != JNI_EDETACHED) throw JavaError("This Java machine does not offer JNI 1.6.");
#ifdef __ANDROID__
  // Android's `jni.h` declares the first parameter of `AttachCurrentThread` as `JNIEnv**`, while
  // the desktop JDK's declares it as `void**`.
  JNIEnv* attached = nullptr;
  const jint result = vm->AttachCurrentThread(&attached, nullptr);
  env = attached;
#else
  const jint result = vm->AttachCurrentThread(&env, nullptr);
#endif
  if (result != JNI_OK) throw JavaError("This thread could not be attached to Java.");
  // Reached only after a successful attach. The `thread_local` object is made at that moment, and
  // its destructor runs when this thread ends.
  thread_local Attachment attachment;
  attachment.vm = vm;
  return *static_cast<JNIEnv*>(env);
}

// Must be called with no exception pending, because JNI allows hardly any call while there is one.
// `toString` is Java code and may itself throw or return null; both end in the fixed text, with
// the second exception cleared, so this never leaves one pending.
std::string DescribeThrowable(JNIEnv& env, jthrowable throwable) {
  const jclass type = env.GetObjectClass(throwable);
  const jmethodID toString = env.GetMethodID(type, "toString", "()Ljava/lang/String;");
  const auto text =
      toString ? static_cast<jstring>(env.CallObjectMethod(throwable, toString)) : nullptr;
  if (env.ExceptionCheck() || !text) {
    env.ExceptionClear();
    return "A Java exception that could not describe itself.";
  }
  const jsize length = env.GetStringLength(text);
  std::u16string units(static_cast<size_t>(length), u'\0');
  env.GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  return ToUtf8(units);
}

/// Turns a pending Java exception into a `JavaError`, and clears it.
void ThrowPending(JNIEnv& env) {
  if (!env.ExceptionCheck()) return;
  // The order counts: the throwable has to be fetched before the clearing forgets it, and the
  // clearing has to come before `DescribeThrowable` makes further JNI calls.
  const jthrowable throwable = env.ExceptionOccurred();
  env.ExceptionClear();
  throw JavaError(DescribeThrowable(env, throwable));
}

/// Releases every local reference made while it lives.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv& env) : _env(env) {
    // When this throws, the destructor does not run, which is right, as no frame was pushed that
    // it could pop. The 16 is the number of references the frame is sure to have room for, not a
    // limit on how many may be made.
    if (_env.PushLocalFrame(16) != JNI_OK) ThrowPending(_env);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  // Popping is among the few calls that JNI allows with an exception pending. The null says that
  // no local reference is carried over to the outer frame.
  ~LocalFrame() { _env.PopLocalFrame(nullptr); }

 private:
  JNIEnv& _env;
};

// `Class.forName` wants this form. A `$` is left alone, so "android/os/Build$VERSION" becomes
// "android.os.Build$VERSION", the name of the nested class.
std::string Dotted(std::string_view className) {
  std::string dotted(className);
  std::ranges::replace(dotted, '/', '.');
  return dotted;
}

std::string Slashed(std::string_view className) {
  std::string slashed(className);
  std::ranges::replace(slashed, '.', '/');
  return slashed;
}

// ---- Signatures.

constexpr std::string_view kString = "Ljava/lang/String;";
constexpr std::string_view kStrings = "[Ljava/lang/String;";

/// The types of a method's parameters and its result, as JNI spells each.
struct MethodTypes {
  // These are views into the signature that was parsed, so its characters must outlive this
  // struct.
  std::vector<std::string_view> parameters;
  std::string_view result;
};

/// The one type that `signature` starts with at `offset`, which it moves past it.
std::string_view NextType(std::string_view signature, size_t& offset) {
  // Leading brackets belong to the type: from "[[I)V" at offset 0 this takes "[[I" and leaves the
  // offset at the parenthesis.
  const size_t start = offset;
  while (offset < signature.size() && signature[offset] == '[') ++offset;
  if (offset < signature.size() && signature[offset] == 'L') {
    offset = signature.find(';', offset);
    if (offset == std::string_view::npos) offset = signature.size() - 1;
  } else if (offset >= signature.size() ||
             std::string_view("ZBCSIJFDV").find(signature[offset]) == std::string_view::npos) {
    throw JavaError(fmt::format("\"{}\" is not a JNI signature.", signature));
  }
  return signature.substr(start, ++offset - start);
}

// Splits "(I[Ljava/lang/String;)V" into the parameters "I" and "[Ljava/lang/String;" and the
// result "V". It works on the text alone, and callers run it before they touch the Java machine.
MethodTypes ParseMethod(std::string_view signature) {
  if (!signature.starts_with('(')) {
    throw JavaError(fmt::format("\"{}\" is not a method's JNI signature.", signature));
  }
  MethodTypes types;
  size_t offset = 1;
  while (offset < signature.size() && signature[offset] != ')') {
    types.parameters.push_back(NextType(signature, offset));
  }
  // Steps over the closing parenthesis. If that is missing, the offset is now past the end and
  // `NextType` throws.
  ++offset;
  types.result = NextType(signature, offset);
  // Something follows the result type, as in "()VV".
  if (offset != signature.size()) {
    throw JavaError(fmt::format("\"{}\" is not a method's JNI signature.", signature));
  }
  return types;
}

bool IsObjectType(std::string_view type) { return type[0] == 'L' || type[0] == '['; }

// ---- Values.

jstring NewString(JNIEnv& env, std::string_view text) {
  const std::u16string units = ToUtf16(text);
  const auto string =
      env.NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  // Throws if Java could not make the string, so callers get a usable local reference, which their
  // `LocalFrame` releases.
  ThrowPending(env);
  return string;
}

// `string` must not be null; `ReadJavaString` and `FromJava` check that first. The region call
// copies the units into our own buffer, so there is nothing to release afterwards.
std::string ReadString(JNIEnv& env, jstring string) {
  const jsize length = env.GetStringLength(string);
  std::u16string units(static_cast<size_t>(length), u'\0');
  env.GetStringRegion(string, 0, length, reinterpret_cast<jchar*>(units.data()));
  ThrowPending(env);
  return ToUtf8(units);
}

/// Texts of the argument kinds, for errors.
constexpr std::string_view kKindNames[] = {"null",     "a boolean", "an int", "a long",   "a float",
                                           "a double", "a text",    "texts",  "an object"};

/// A caller's value as the parameter type wants it. Objects that this makes are local.
jvalue ToJava(JNIEnv& env, std::string_view type, const JavaValue& value, size_t position) {
  const auto refuse = [&]() -> jvalue {
    // The names are indexed by the variant's alternative, so `kKindNames` has to keep the order of
    // the types in `JavaValue`. Positions count from 0 here and from 1 in the message.
    throw JavaError(fmt::format("Argument {} should be of the type {}, not {}.", position + 1, type,
                                kKindNames[value.index()]));
  };
  // Takes either integer width and judges by the number, not by its C++ type: an `int64_t` of 5
  // passes for an `I`, while 3000000000 is refused instead of being cut to 32 bits. A boolean is
  // not a number here.
  const auto integer = [&](int64_t least, int64_t most) {
    std::optional<int64_t> number;
    if (const auto* small = std::get_if<int32_t>(&value)) number = *small;
    if (const auto* large = std::get_if<int64_t>(&value)) number = *large;
    if (!number || *number < least || *number > most) refuse();
    return *number;
  };
  const auto real = [&]() -> std::optional<double> {
    if (const auto* number = std::get_if<float>(&value)) return *number;
    if (const auto* number = std::get_if<double>(&value)) return *number;
    // An `int32_t` fits a double exactly, so it is accepted. An `int64_t` may not fit and is
    // refused.
    if (const auto* number = std::get_if<int32_t>(&value)) return *number;
    return std::nullopt;
  };

  jvalue converted{};
  switch (type[0]) {
    case 'Z':
      if (!std::holds_alternative<bool>(value)) return refuse();
      converted.z = std::get<bool>(value) ? JNI_TRUE : JNI_FALSE;
      return converted;
    case 'B':
      converted.b = static_cast<jbyte>(integer(-128, 127));
      return converted;
    case 'C':
      converted.c = static_cast<jchar>(integer(0, 0xFFFF));
      return converted;
    case 'S':
      converted.s = static_cast<jshort>(integer(-32768, 32767));
      return converted;
    case 'I':
      converted.i = static_cast<jint>(
          integer(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
      return converted;
    case 'J':
      converted.j =
          integer(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
      return converted;
    case 'F':
      if (!real()) return refuse();
      converted.f = static_cast<jfloat>(*real());
      return converted;
    case 'D':
      if (!real()) return refuse();
      converted.d = *real();
      return converted;
    default:
      break;
  }

  if (std::holds_alternative<std::monostate>(value)) return converted;
  if (const auto* object = std::get_if<JavaObject>(&value)) {
    // Borrows the caller's reference without making a new one; the caller's `JavaObject` keeps it
    // alive during the call.
    converted.l = static_cast<jobject>(object->Handle().get());
    return converted;
  }
  // A Java string is also an `Object` and a `CharSequence`, so a text suits parameters of these
  // types as well.
  const bool takesText =
      type == kString || type == "Ljava/lang/Object;" || type == "Ljava/lang/CharSequence;";
  if (const auto* text = std::get_if<std::string>(&value); text && takesText) {
    converted.l = NewString(env, *text);
    return converted;
  }
  if (const auto* texts = std::get_if<std::vector<std::string>>(&value);
      texts && type == kStrings) {
    const jclass stringClass = env.FindClass("java/lang/String");
    const jobjectArray array =
        env.NewObjectArray(static_cast<jsize>(texts->size()), stringClass, nullptr);
    ThrowPending(env);
    for (size_t index = 0; index < texts->size(); ++index) {
      const jstring element = NewString(env, (*texts)[index]);
      env.SetObjectArrayElement(array, static_cast<jsize>(index), element);
      // Released at once rather than with the frame, so that a long list does not pile up one
      // local reference per element. The array keeps the string alive.
      env.DeleteLocalRef(element);
    }
    converted.l = array;
    return converted;
  }
  return refuse();
}

std::vector<jvalue> ToJava(JNIEnv& env, const MethodTypes& types,
                           std::span<const JavaValue> arguments) {
  // JNI reads as many values from the array as the method has parameters and is not told its
  // length, so a shorter list would be read past its end.
  if (arguments.size() != types.parameters.size()) {
    throw JavaError(fmt::format("The method takes {} arguments, not {}.", types.parameters.size(),
                                arguments.size()));
  }
  std::vector<jvalue> values;
  values.reserve(arguments.size());
  for (size_t index = 0; index < arguments.size(); ++index) {
    values.push_back(ToJava(env, types.parameters[index], arguments[index], index));
  }
  return values;
}

// Makes a reference that outlives the `LocalFrame` and may be used on any thread. The deleter
// keeps the machine's pointer and not `env`, since the last copy may go away on another thread; it
// does not need the bridge, so an object may outlive it. `EnvOf` can throw, hence `LogFailureOf`
// around it.
JavaObject Globally(JavaVM* vm, JNIEnv& env, jobject local) {
  const jobject global = env.NewGlobalRef(local);
  if (!global) ThrowPending(env);
  return JavaObject(std::shared_ptr<void>(global, [vm](void* reference) {
    LogFailureOf([&] { EnvOf(vm).DeleteGlobalRef(static_cast<jobject>(reference)); });
  }));
}

/// An object that Java gave, as the declared type says.
JavaValue FromJava(JavaVM* vm, JNIEnv& env, std::string_view type, jobject object) {
  // Null becomes `std::monostate` whatever the declared type, so `JavaAs<std::string>` throws for
  // a null string.
  if (!object) return {};
  // The declared type decides, not the object's class: a string returned by a method declared to
  // give `Object` arrives as a `JavaObject`.
  if (type == kString) return ReadString(env, static_cast<jstring>(object));
  if (type == kStrings) {
    const auto array = static_cast<jobjectArray>(object);
    std::vector<std::string> texts(static_cast<size_t>(env.GetArrayLength(array)));
    for (size_t index = 0; index < texts.size(); ++index) {
      const auto element =
          static_cast<jstring>(env.GetObjectArrayElement(array, static_cast<jsize>(index)));
      ThrowPending(env);
      // A null element stays an empty text, as the vector has no way to say null.
      if (element) texts[index] = ReadString(env, element);
      env.DeleteLocalRef(element);
    }
    return texts;
  }
  return Globally(vm, env, object);
}

/// The calls of one kind, static or not, for each result type.
template <class Target>
struct Invokers {
  // The order is that of the two tables below, which are filled by position. Each member has its
  // own result type, so swapped entries do not compile.
  void (JNIEnv::*call)(Target, jmethodID, const jvalue*);
  jboolean (JNIEnv::*callBoolean)(Target, jmethodID, const jvalue*);
  jbyte (JNIEnv::*callByte)(Target, jmethodID, const jvalue*);
  jchar (JNIEnv::*callChar)(Target, jmethodID, const jvalue*);
  jshort (JNIEnv::*callShort)(Target, jmethodID, const jvalue*);
  jint (JNIEnv::*callInt)(Target, jmethodID, const jvalue*);
  jlong (JNIEnv::*callLong)(Target, jmethodID, const jvalue*);
  jfloat (JNIEnv::*callFloat)(Target, jmethodID, const jvalue*);
  jdouble (JNIEnv::*callDouble)(Target, jmethodID, const jvalue*);
  jobject (JNIEnv::*callObject)(Target, jmethodID, const jvalue*);
};

constexpr Invokers<jclass> kStaticCalls{
    &JNIEnv::CallStaticVoidMethodA,   &JNIEnv::CallStaticBooleanMethodA,
    &JNIEnv::CallStaticByteMethodA,   &JNIEnv::CallStaticCharMethodA,
    &JNIEnv::CallStaticShortMethodA,  &JNIEnv::CallStaticIntMethodA,
    &JNIEnv::CallStaticLongMethodA,   &JNIEnv::CallStaticFloatMethodA,
    &JNIEnv::CallStaticDoubleMethodA, &JNIEnv::CallStaticObjectMethodA};

constexpr Invokers<jobject> kVirtualCalls{&JNIEnv::CallVoidMethodA,   &JNIEnv::CallBooleanMethodA,
                                          &JNIEnv::CallByteMethodA,   &JNIEnv::CallCharMethodA,
                                          &JNIEnv::CallShortMethodA,  &JNIEnv::CallIntMethodA,
                                          &JNIEnv::CallLongMethodA,   &JNIEnv::CallFloatMethodA,
                                          &JNIEnv::CallDoubleMethodA, &JNIEnv::CallObjectMethodA};

template <class Target>
JavaValue Invoke(JavaVM* vm, JNIEnv& env, const Invokers<Target>& calls, Target target,
                 jmethodID method, const MethodTypes& types, std::span<const JavaValue> arguments) {
  // Has to live until the call is over, because `data` points into it.
  const std::vector<jvalue> values = ToJava(env, types, arguments);
  const jvalue* const data = values.data();
  // Its argument is the call itself, which has therefore run by the time the check is made. After
  // an exception the returned value means nothing, so the check comes before it is used.
  const auto returned = [&](auto result) -> JavaValue {
    ThrowPending(env);
    return result;
  };
  switch (types.result[0]) {
    case 'V':
      (env.*calls.call)(target, method, data);
      return returned(std::monostate());
    case 'Z':
      return returned((env.*calls.callBoolean)(target, method, data) == JNI_TRUE);
    case 'B':
      // Bytes, chars and shorts are widened to `int32_t`, as `JavaValue` has no narrower integer;
      // a Java char 'A' arrives as 65.
      return returned(int32_t{(env.*calls.callByte)(target, method, data)});
    case 'C':
      return returned(int32_t{(env.*calls.callChar)(target, method, data)});
    case 'S':
      return returned(int32_t{(env.*calls.callShort)(target, method, data)});
    case 'I':
      return returned(int32_t{(env.*calls.callInt)(target, method, data)});
    case 'J':
      return returned(int64_t{(env.*calls.callLong)(target, method, data)});
    case 'F':
      return returned(float{(env.*calls.callFloat)(target, method, data)});
    case 'D':
      return returned(double{(env.*calls.callDouble)(target, method, data)});
    default: {
      const jobject object = (env.*calls.callObject)(target, method, data);
      // Checked before `FromJava`, which makes further JNI calls and would take the null result
      // for an ordinary null.
      ThrowPending(env);
      return FromJava(vm, env, types.result, object);
    }
  }
}

// JNI wants text that ends in a zero, which a view does not promise. The temporary copy lives
// until the end of the full expression, long enough for the lookup it is passed to.
std::string Text(std::string_view view) { return std::string(view); }

}  // namespace

// A null string reads as an empty one, so the caller cannot tell the two apart.
std::string ReadJavaString(JNIEnv& env, jstring string) {
  return string ? ReadString(env, string) : std::string();
}

// Call it on the thread that `env` belongs to. `appClass` is needed for its class loader alone: on
// a thread attached from native code, `JNIEnv::FindClass` searches the system's loader and misses
// the app's own classes.
JniBridge::JniBridge(JNIEnv& env, jclass appClass, std::optional<JavaMember> activity)
    : _activity(std::move(activity)) {
  if (env.GetJavaVM(&_vm) != JNI_OK) throw JavaError("The Java machine is not reachable.");
  LocalFrame frame(env);
  const jclass classClass = env.FindClass("java/lang/Class");
  ThrowPending(env);
  const jmethodID getClassLoader =
      env.GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  _forName = env.GetStaticMethodID(classClass, "forName",
                                   "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
  ThrowPending(env);
  const jobject classLoader = env.CallObjectMethod(appClass, getClassLoader);
  ThrowPending(env);
  // The global references come last, after everything that may throw, because the destructor does
  // not run for a constructor that failed.
  _classClass = static_cast<jclass>(env.NewGlobalRef(classClass));
  _classLoader = classLoader ? env.NewGlobalRef(classLoader) : nullptr;
}

// May run on any thread, as `EnvOf` attaches it if needed. The classes that `FindClass` returned
// become invalid here, so no call may still be under way.
JniBridge::~JniBridge() {
  LogFailureOf([&] {
    JNIEnv& env = EnvOf(_vm);
    for (const auto& [name, type] : _classes) env.DeleteGlobalRef(type);
    if (_classLoader) env.DeleteGlobalRef(_classLoader);
    env.DeleteGlobalRef(_classClass);
  });
}

// The result belongs to the cache: callers must not delete it. It may leave local references
// behind, so callers open a `LocalFrame` first. A class that was not found is not remembered, so
// the next call looks again.
jclass JniBridge::FindClass(JNIEnv& env, std::string_view className) {
  // The dotted form is the cache's key, so both spellings of a class share one entry.
  std::string dotted = Dotted(className);
  {
    std::lock_guard lock(_classesMutex);
    if (const auto found = _classes.find(dotted); found != _classes.end()) return found->second;
  }
  // The boot class loader stands for a null one, and finds only the platform's classes.
  jclass local = nullptr;
  if (_classLoader) {
    jvalue arguments[3];
    arguments[0].l = NewString(env, dotted);
    // Loads the class without running its static initialisers; Java runs those when a member is
    // first looked up or used.
    arguments[1].z = JNI_FALSE;
    arguments[2].l = _classLoader;
    local = static_cast<jclass>(env.CallStaticObjectMethodA(_classClass, _forName, arguments));
  } else {
    local = env.FindClass(Slashed(className).c_str());
  }
  ThrowPending(env);
  const auto global = static_cast<jclass>(env.NewGlobalRef(local));
  // The lock was free while Java loaded the class, so another thread may have added the same one
  // meanwhile. Then its entry stays, and the reference made here is given back.
  std::lock_guard lock(_classesMutex);
  const auto [entry, isNew] = _classes.emplace(std::move(dotted), global);
  if (!isNew) env.DeleteGlobalRef(global);
  return entry->second;
}

JavaValue JniBridge::GetStaticField(std::string_view className, std::string_view field,
                                    std::string_view signature) {
  JNIEnv& env = EnvOf(_vm);
  LocalFrame frame(env);
  const jclass type = FindClass(env, className);
  const jfieldID id = env.GetStaticFieldID(type, Text(field).c_str(), Text(signature).c_str());
  ThrowPending(env);
  // A field's signature is a single type, so its first character is enough to choose the getter.
  // The results are widened as in `Invoke`.
  switch (signature.empty() ? '?' : signature[0]) {
    case 'Z':
      return env.GetStaticBooleanField(type, id) == JNI_TRUE;
    case 'B':
      return int32_t{env.GetStaticByteField(type, id)};
    case 'C':
      return int32_t{env.GetStaticCharField(type, id)};
    case 'S':
      return int32_t{env.GetStaticShortField(type, id)};
    case 'I':
      return int32_t{env.GetStaticIntField(type, id)};
    case 'J':
      return int64_t{env.GetStaticLongField(type, id)};
    case 'F':
      return float{env.GetStaticFloatField(type, id)};
    case 'D':
      return double{env.GetStaticDoubleField(type, id)};
    default:
      return FromJava(_vm, env, signature, env.GetStaticObjectField(type, id));
  }
}

JavaValue JniBridge::CallStatic(std::string_view className, std::string_view method,
                                std::string_view signature, std::span<const JavaValue> arguments) {
  const MethodTypes types = ParseMethod(signature);
  JNIEnv& env = EnvOf(_vm);
  LocalFrame frame(env);
  const jclass type = FindClass(env, className);
  const jmethodID id = env.GetStaticMethodID(type, Text(method).c_str(), Text(signature).c_str());
  ThrowPending(env);
  return Invoke(_vm, env, kStaticCalls, type, id, types, arguments);
}

JavaValue JniBridge::Call(const JavaObject& object, std::string_view method,
                          std::string_view signature, std::span<const JavaValue> arguments) {
  // Checked here because JNI does not turn a null target into a Java exception.
  if (!object) throw JavaError(fmt::format("{} was called on null.", method));
  const MethodTypes types = ParseMethod(signature);
  JNIEnv& env = EnvOf(_vm);
  LocalFrame frame(env);
  const auto target = static_cast<jobject>(object.Handle().get());
  const jmethodID id =
      env.GetMethodID(env.GetObjectClass(target), Text(method).c_str(), Text(signature).c_str());
  ThrowPending(env);
  return Invoke(_vm, env, kVirtualCalls, target, id, types, arguments);
}

JavaObject JniBridge::New(std::string_view className, std::string_view signature,
                          std::span<const JavaValue> arguments) {
  const MethodTypes types = ParseMethod(signature);
  // JNI treats a constructor as a method named `<init>` that returns nothing; the new object comes
  // from `NewObjectA`.
  if (types.result != "V") throw JavaError("A constructor's signature returns V.");
  JNIEnv& env = EnvOf(_vm);
  LocalFrame frame(env);
  const jclass type = FindClass(env, className);
  const jmethodID id = env.GetMethodID(type, "<init>", Text(signature).c_str());
  ThrowPending(env);
  const std::vector<jvalue> values = ToJava(env, types, arguments);
  const jobject object = env.NewObjectA(type, id, values.data());
  ThrowPending(env);
  return Globally(_vm, env, object);
}

JavaObject JniBridge::CurrentActivity() {
  if (!_activity) throw JavaError("The host did not say where its activity is.");
  const JavaMember& where = *_activity;
  // The signature tells a field from a method: "Landroid/app/Activity;" is read as a static field,
  // while "()Landroid/app/Activity;" starts with a parenthesis and is called as a static method
  // without arguments. The activity is asked for on each call and not kept, so a replaced one is
  // noticed.
  const JavaValue activity = IsObjectType(where.signature)
                                 ? GetStaticField(where.className, where.name, where.signature)
                                 : CallStatic(where.className, where.name, where.signature);
  // A null activity arrives as `std::monostate` and so falls through to the error.
  if (const auto* object = std::get_if<JavaObject>(&activity)) return *object;
  throw JavaError(fmt::format("{}.{} gives no activity now.", where.className, where.name));
}

}  // namespace miravo
