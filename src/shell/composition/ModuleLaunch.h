#pragma once

#include <string_view>

namespace miravo {

/// How a host starts the module, once the application, its phone and its resources are there. The
/// player and the embedded module start it alike.
class ModuleLaunch {
 public:
  /// The built-in template of the project scope, whose objects and services last the whole run.
  static constexpr std::string_view ProjectTemplate = "ProjectContext";
  /// The module's first scene. It waits for the host's start messages, and a leave to the host
  /// ends in it again.
  static constexpr std::string_view ClientStartScene = "ClientStart";
  /// The scenes as the host hears of them, by build index.
  static constexpr std::string_view SceneList[] = {ClientStartScene, "Loading", "Storybook"};

  /// Lets the resources' scenes and templates name every component of the module.
  static void RegisterComponents();

  /// Registers the components, opens the project scope from its template and loads the
  /// client-start scene, whose host receiver then takes the host's messages. The broker, which
  /// reads the build settings, is made first, so that the host hears of that scene too. Call it
  /// once per application, between frames. Throws what loading the files throws; the module
  /// cannot start without them.
  static void Start();
};

}  // namespace miravo
