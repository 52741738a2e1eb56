#pragma once

#include <optional>
#include <string>

#include "platform/core/tasks/Callback.h"

namespace miravo {

struct ErrorMessageItemModel;

/// What an error or confirmation panel shows and does: localisation keys of its texts, the actions
/// of its two buttons and their analytics names. An action runs once the panel has left the stack;
/// without a `NoAction` the no button is hidden.
struct ErrorMessage {
  std::optional<std::string> Title;
  std::optional<std::string> Message;
  std::optional<std::string> YesButtonText;
  std::optional<std::string> NoButtonText;
  Callback<void()> YesAction;
  Callback<void()> NoAction;
  std::optional<std::string> YesAAId;
  std::optional<std::string> NoAAId;
  /// Carried for callers; the panel offers a close button whenever its template has one.
  bool ShowCloseButton = false;

  ErrorMessage() = default;
  /// The texts and analytics names of a configured message, with no actions.
  explicit ErrorMessage(const ErrorMessageItemModel& item);
};

}  // namespace miravo
