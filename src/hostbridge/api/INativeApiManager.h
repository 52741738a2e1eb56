#pragma once

#include <string>

#include "hostbridge/api/NativeHttpAPI.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

/// Reads the host's answer as a response whose body is a `T`.
template <class T>
Task<NativeHttpAPIResponse<T>> ReadNativeHttpAPIResponse(Task<std::string> answer) {
  co_return FromJson<NativeHttpAPIResponse<T>>(co_await std::move(answer),
                                               {.source = "API response"});
}

/// HTTP requests that the host performs, each matched to its answer by the request's id.
class INativeApiManager {
 public:
  virtual ~INativeApiManager() = default;

  /// The answer's JSON text, whenever it comes. A request whose id is waiting already fails, and
  /// so does one that cannot be sent; neither leaves anything waiting.
  virtual Task<std::string> SendRawRequestAsync(NativeHttpAPIRequest request) = 0;

  /// The answer, read with a body of type `T`. An answer that does not fit fails the task.
  template <class T>
  Task<NativeHttpAPIResponse<T>> SendRequestAsync(NativeHttpAPIRequest request) {
    return ReadNativeHttpAPIResponse<T>(SendRawRequestAsync(std::move(request)));
  }
};

}  // namespace miravo
