#pragma once

#include <string>

#include "platform/core/tasks/Event.h"
#include "platform/device/HostApp.h"

namespace miravo {

/// The app around the simulated phone's module, as far as it listens: on Android through its Java
/// class, on iOS directly. It logs what it receives, so that a tour can wait for it.
class SimulatedHostApp final : public Object, public IHostApp {
 public:
  /// One envelope that the module sent.
  Event<const std::string&> Received;
  /// Name, build index, whether loaded, whether valid.
  Event<const std::string&, int, bool, bool> SceneLoaded;

  void OnMessage(const std::string& message) override;
  void OnSceneLoaded(const std::string& name, int buildIndex, bool isLoaded, bool isValid) override;
};

}  // namespace miravo
