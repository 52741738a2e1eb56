/*
 * Writes each call from the module to the log first and then raises the matching event, so the log
 * line precedes whatever the listeners log.
 */
#include "player/phone/SimulatedHostApp.h"

#include "platform/core/base/Format.h"

namespace miravo {

void SimulatedHostApp::OnMessage(const std::string& message) {
  Log::Info("The host received " + message);
  Received.Raise(message);
}

void SimulatedHostApp::OnSceneLoaded(const std::string& name, int buildIndex, bool isLoaded,
                                     bool isValid) {
  Log::Info(Format("The host heard that the scene '{0}' ({1}) has loaded.", name, buildIndex));
  SceneLoaded.Raise(name, buildIndex, isLoaded, isValid);
}

}  // namespace miravo
