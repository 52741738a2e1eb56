#pragma once

#include <type_traits>

#include "platform/core/tasks/Event.h"

namespace miravo {

class AsyncActionDispatcher {
 public:
  /// Starts every handler of `fn`, in the order they were added, and succeeds when all have, with
  /// their results in that order. The first error ends it at once, and the other handlers run on.
  ///
  /// The event shares one list of handlers between all raises until they change, so none is copied.
  template <class Result, class... Args>
  static auto InvokeAsync(const Multicast<Task<Result>(Args...)>& fn,
                          std::type_identity_t<Args>... arg) {
    return fn.Raise(arg...);
  }
};

}  // namespace miravo
