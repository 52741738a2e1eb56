#pragma once

#include <string>

namespace miravo {

struct Scene;

/// The channel to the host. Both calls are fire-and-forget, on the main thread: the host gives no
/// acknowledgement.
class INativeMessageSender {
 public:
  virtual ~INativeMessageSender() = default;

  /// Tells the host that a scene finished loading.
  virtual void OnSceneLoaded(const Scene& scene) = 0;
  /// Hands one envelope's JSON text to the host.
  virtual void SendMessageToNative(const std::string& message) = 0;
};

}  // namespace miravo
