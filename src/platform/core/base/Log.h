#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace miravo {

enum class LogLevel { Info, Warning, Error, Exception };

/// Receives each entry on the thread that wrote it, one entry at a time. It must not throw.
using LogSink = std::function<void(LogLevel level, std::string_view message)>;

/// The log. Any thread may write to it.
namespace Log {

void Write(LogLevel level, std::string_view message);
inline void Info(std::string_view message) { Write(LogLevel::Info, message); }
inline void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
inline void Error(std::string_view message) { Write(LogLevel::Error, message); }

/// Writes an exception entry, unless the error is only a cancellation.
void Exception(const std::exception_ptr& error);

/// Replaces the sink until the application ends. An empty sink means standard error.
void SetSink(LogSink sink);
void WriteToStandardError(LogLevel level, std::string_view message);

}  // namespace Log

/// The error's type and message, as in "FormatError: ...".
std::string Describe(const std::exception_ptr& error);

/// Runs `action` and logs what it throws. For the places where the platform calls other people's
/// code and has to go on whatever that does.
template <class Action>
void LogFailureOf(Action&& action) noexcept {
  try {
    std::forward<Action>(action)();
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

/// Runs an action when the block is left: by a return, by an error, or because its routine is
/// dropped.
template <class Action>
class [[nodiscard]] Finally {
 public:
  explicit Finally(Action action) : _action(std::move(action)) {}
  Finally(const Finally&) = delete;
  Finally& operator=(const Finally&) = delete;
  ~Finally() { LogFailureOf(_action); }

 private:
  Action _action;
};

}  // namespace miravo
