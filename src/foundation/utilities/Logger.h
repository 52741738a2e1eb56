#pragma once

#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"

namespace miravo {

/// Writes the text form of any value to the log, with nothing added and nothing filtered.
class Logger {
 public:
  static void Log(const auto& message) { Log::Info(ToText(message)); }
  static void Warn(const auto& message) { Log::Warning(ToText(message)); }
  static void Error(const auto& message) { Log::Error(ToText(message)); }
};

}  // namespace miravo
