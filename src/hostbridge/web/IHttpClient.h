#pragma once

#include <optional>
#include <string>

#include "platform/core/tasks/Task.h"
#include "platform/render/pictures/Texture.h"

namespace miravo {

/// How content comes from the content server.
class IHttpClient {
 public:
  virtual ~IHttpClient() = default;

  /// The body of the answer to a GET, as text; none after a failed request, which is logged.
  virtual Task<std::optional<std::string>> Get(std::string url) = 0;
  /// A PNG or JPEG picture. A failure is the task's error.
  virtual Task<Ref<Texture>> GetRemoteTexture(std::string url) = 0;
};

}  // namespace miravo
