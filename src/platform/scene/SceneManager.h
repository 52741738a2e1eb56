#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/loop/AppWide.h"
#include "platform/core/tasks/CompletionSource.h"
#include "platform/core/tasks/Event.h"
#include "platform/scene/Draft.h"

namespace miravo {

struct Scene {
  std::string name;
  /// The scene's position in the list of scenes; -1 when it is not listed.
  int buildIndex = -1;
};

/// Holds the one loaded scene and the objects that survive it: `AppWide<SceneManager>()`.
///
/// The scene "Name" is the built-in resource "Scenes/Name.scene", a template whose children are the
/// scene's top objects. A load reads the file first, so that a bad one leaves the old scene as it
/// is. It then destroys the old scene, ends its scope, and wakes the new objects; they start later.
class SceneManager : public Object {
 public:
  SceneManager();

  /// The old scene is still whole.
  Event<> OnSceneUnloading;
  /// The new objects, below the one given, are filled but asleep. A handler's error fails the load
  /// and leaves the scene empty.
  Event<SceneObject&> OnSceneBuilt;
  Event<const Scene&> OnSceneLoaded;
  /// The application quits: the scene is gone and the surviving objects are next.
  Event<> OnClosing;

  void SetSceneList(std::vector<std::string> names) { _sceneList = std::move(names); }
  const Scene& Current() const { return _current; }

  /// Between frames this loads the scene before it returns. Inside a frame or another load the
  /// scene is replaced as a frame next ends, not under the caller's feet, and an error is logged.
  void Load(const std::string& name);
  /// Loads the scene as the next frame begins. The task ends before its objects start.
  Task<> LoadAsync(std::string name);

  /// The unseen parents of the scene's top objects and of those that survive scene loads.
  SceneObject& SceneRoot() const { return *_sceneRoot; }
  SceneObject& PersistentRoot() const { return *_persistentRoot; }

  /// Every active object, parents first and survivors last.
  std::vector<Ref<SceneObject>> ActiveObjects() const;
  /// The first active object of that name.
  Ref<SceneObject> Find(std::string_view name) const;

  template <class T>
  Ref<T> FindComponent() const {
    const Ref<T> found = SceneRoot().GetComponentInChildren<T>();
    return found ? found : PersistentRoot().GetComponentInChildren<T>();
  }

 private:
  struct Request {
    std::string name;
    CompletionSource<> loaded;
  };

  static Ref<SceneObject> NewRoot();
  void Serve(std::deque<Request>& requests);
  void Replace(const std::string& name);
  void Unload();
  void Pause(bool isPaused);
  void Quit();

  Scene _current;
  std::vector<std::string> _sceneList;
  Ref<SceneObject> _sceneRoot = NewRoot();
  Ref<SceneObject> _persistentRoot = NewRoot();
  std::deque<Request> _atFrameBegin;
  std::deque<Request> _atFrameEnd;
  bool _isReplacing = false;
};

}  // namespace miravo
