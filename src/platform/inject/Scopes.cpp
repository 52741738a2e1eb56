/*
 * Ties two dependency containers to the lives of the project's template and the current scene.
 * Once constructed, it is driven by events: the scene manager's signals compose, initialise and
 * close the scene's container, and the frame loop ticks both. Installers run before the objects
 * are injected, because those objects draw on what the installers bind. The scene's container is
 * null whenever no composed scene is open, so its users test it first.
 */
#include "platform/inject/Scopes.h"

#include "platform/core/loop/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/templates/ComponentRegistry.h"
#include "platform/scene/templates/Template.h"

namespace miravo {

Scopes::Scopes() {
  AppWide<ComponentRegistry>().Add<Context>();
  AppWide<FrameLoop>().On(Stage::Tick).Add(this, &Scopes::Tick);

  auto& scenes = AppWide<SceneManager>();
  scenes.OnSceneBuilt.Add(this, &Scopes::ComposeScene);
  scenes.OnSceneLoaded.Add(this, [this] {
    if (_scene) _scene->Initialize();
  });
  scenes.OnSceneUnloading.Add(this, &Scopes::CloseScene);
  scenes.OnClosing.Add(this, [this] { _project->Dispose(); });
}

Ref<SceneObject> Scopes::OpenProject(const Template& project) {
  Draft objects = Draft::CloneOf(project.Root());
  objects.Root().SetName(project.Root().Name());
  if (const auto context = objects.Root().GetComponentInChildren<Context>()) {
    Install(*context, *_project);
  }
  // The tree is injected while it is still a draft, so its objects have their services before
  // Place puts them into the running application.
  _project->InjectTree(objects.Root());
  const auto root = std::move(objects).Place(AppWide<SceneManager>().PersistentRoot());
  _project->Initialize();
  return root;
}

Ref<Container> Scopes::OfSceneOf(const SceneObject& object) const {
  return object.IsBelow(AppWide<SceneManager>().PersistentRoot()) ? nullptr : _scene;
}

Ref<Container> Scopes::Above(const SceneObject& object) {
  const auto context = object.GetComponentInParent<Context>();
  return context ? context->GetContainer() : nullptr;
}

void Scopes::Install(Context& context, Container& container) {
  context._container = container;
  const auto installers = context.Owner().GetComponents<Installer>();
  // The container is still empty, so all that they get comes from above it.
  for (const auto& installer : installers) {
    if (const auto injectable = installer.As<IInjectable>()) container.Inject(*injectable);
  }
  for (const auto& installer : installers) installer->InstallBindings(container);
}

void Scopes::ComposeScene(SceneObject& objects) {
  const auto context = objects.GetComponentInChildren<Context>();
  // Without a context no scene container is made, and the project's container serves the objects
  // directly.
  if (!context) return _project->InjectTree(objects);

  // Stored before the installers run, so that CloseScene can dispose of a half-composed scene if
  // one of them throws.
  _scene = Make<Container>(_project);
  try {
    Install(*context, *_scene);
    _scene->InjectTree(objects);
    _scene->CreateHookedServices();
  } catch (...) {
    CloseScene();
    throw;
  }
}

void Scopes::CloseScene() {
  if (_scene) _scene->Dispose();
  _scene = nullptr;
}

void Scopes::Tick() {
  // The project's services tick ahead of the scene's.
  _project->Tick();
  if (_scene) _scene->Tick();
}

}  // namespace miravo
