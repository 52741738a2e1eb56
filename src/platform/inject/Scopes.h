#pragma once

#include "platform/core/loop/AppWide.h"
#include "platform/inject/Container.h"

namespace miravo {

/// A component that fills the container of the `Context` on its object. If it is injectable, it
/// is injected from the container above before that.
class Installer : public Component {
 public:
  virtual void InstallBindings(Container& container) = 0;
};

/// Marks the object that carries a scope's installers: one in the project's template, and at most
/// one in a scene.
class Context : public Component {
 public:
  const Ref<Container>& GetContainer() const { return _container; }

 private:
  friend class Scopes;
  Ref<Container> _container;
};

/// The project's container, which lasts the whole run, and the current scene's below it:
/// `AppWide<Scopes>()`. From its first use on, every scene that loads is composed.
///
/// Composing runs the installers, injects the objects and creates the services that have hooks, all
/// before anything wakes; an error there fails the load. The services are initialised once the
/// objects are awake, and disposed before they are destroyed.
class Scopes : public Object {
 public:
  Scopes();

  /// Composes the project scope from a template, whose objects survive scene loads. Call it once,
  /// before the first scene is loaded.
  Ref<SceneObject> OpenProject(const Template& project);

  const Ref<Container>& Project() const { return _project; }
  /// Empty when the scene has no context, or when the object survives scene loads.
  Ref<Container> OfSceneOf(const SceneObject& object) const;
  /// Of the nearest context on or above the object; empty when there is none.
  static Ref<Container> Above(const SceneObject& object);

 private:
  static void Install(Context& context, Container& container);
  void ComposeScene(SceneObject& objects);
  void CloseScene();
  void Tick();

  Ref<Container> _project = Make<Container>();
  Ref<Container> _scene;
};

}  // namespace miravo
