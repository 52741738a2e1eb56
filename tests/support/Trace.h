#pragma once

#include <string>
#include <utility>

#include "platform/core/loop/AppWide.h"

namespace miravo {

/// The steps that a test's doubles have taken, as one line.
class Trace {
 public:
  static void Add(const std::string& step) {
    std::string& steps = AppWide<Trace>()._steps;
    steps.append(steps.empty() ? "" : " ").append(step);
  }

  /// The steps since the last call.
  static std::string Take() { return std::exchange(AppWide<Trace>()._steps, {}); }

 private:
  std::string _steps;
};

}  // namespace miravo
