#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/base/Errors.h"

namespace miravo {

/// A Java exception, or a class, field or method that is not there. The message is the
/// exception's own text.
MIRAVO_ERROR(JavaError, Error);

/// A reference to a Java object. Copies share it, and the last one releases it, so every object
/// that a step needs is released when the step is over. Only the bridge that made it can use it.
class JavaObject {
 public:
  JavaObject() = default;
  explicit JavaObject(std::shared_ptr<void> handle) : _handle(std::move(handle)) {}

  explicit operator bool() const { return _handle != nullptr; }
  const std::shared_ptr<void>& Handle() const { return _handle; }

 private:
  std::shared_ptr<void> _handle;
};

/// An argument or a result. `std::monostate` is null, or the result of a void method; a
/// `String[]` is a vector of texts. Which Java type each becomes, the signature says.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                               std::vector<std::string>, JavaObject>;

/// Calls into the Java side of an Android app. Classes are named as in Java ("android.os.Build")
/// or as in JNI ("android/os/Build$VERSION"); signatures are JNI's, such as
/// "(Ljava/lang/String;)V".
///
/// Any thread may call it. Every call either gives its result or throws `JavaError`; a Java
/// exception is cleared before that, so the next call is unaffected.
class IJavaBridge {
 public:
  virtual ~IJavaBridge() = default;

  virtual JavaValue GetStaticField(std::string_view className, std::string_view field,
                                   std::string_view signature) = 0;
  virtual JavaValue CallStatic(std::string_view className, std::string_view method,
                               std::string_view signature,
                               std::span<const JavaValue> arguments) = 0;
  virtual JavaValue Call(const JavaObject& object, std::string_view method,
                         std::string_view signature, std::span<const JavaValue> arguments) = 0;
  virtual JavaObject New(std::string_view className, std::string_view signature,
                         std::span<const JavaValue> arguments) = 0;

  /// The activity that shows the app. Throws when there is none.
  virtual JavaObject CurrentActivity() = 0;

  // The same with the arguments in line.

  template <class... Arguments>
  JavaValue CallStatic(std::string_view className, std::string_view method,
                       std::string_view signature, Arguments&&... arguments) {
    const JavaValue values[] = {JavaValue(std::forward<Arguments>(arguments))..., {}};
    return CallStatic(className, method, signature, std::span(values, sizeof...(Arguments)));
  }
  template <class... Arguments>
  JavaValue Call(const JavaObject& object, std::string_view method, std::string_view signature,
                 Arguments&&... arguments) {
    const JavaValue values[] = {JavaValue(std::forward<Arguments>(arguments))..., {}};
    return Call(object, method, signature, std::span(values, sizeof...(Arguments)));
  }
  template <class... Arguments>
  JavaObject New(std::string_view className, std::string_view signature, Arguments&&... arguments) {
    const JavaValue values[] = {JavaValue(std::forward<Arguments>(arguments))..., {}};
    return New(className, signature, std::span(values, sizeof...(Arguments)));
  }
};

/// The value as a `T`; throws `JavaError` when it is another kind, such as null for an object.
template <class T>
T JavaAs(const JavaValue& value) {
  if (const T* const typed = std::get_if<T>(&value)) return *typed;
  throw JavaError("A Java call gave another kind of value than expected.");
}

}  // namespace miravo
