/*
 * Replaces the one scene with another and keeps a second root whose objects outlast that. A
 * request either runs at once through Replace or waits in one of two queues, which Serve works off
 * one entry at a time at the beginning and at the cleanup of a frame. Replace clones the scene
 * file first, then Unload swaps in a fresh root, and at last the clone's children wake below it.
 */
#include "platform/scene/SceneManager.h"

#include "platform/scene/ComponentScheduler.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/scene/templates/Template.h"

namespace miravo {

SceneManager::SceneManager() {
  // The scheduler subscribes first, so a scene is replaced after the frame's destructions.
  AppWide<ComponentScheduler>();
  auto& loop = AppWide<FrameLoop>();
  loop.On(Stage::Begin).Add(this, [this] { Serve(_atFrameBegin); });
  loop.On(Stage::Cleanup).Add(this, [this] { Serve(_atFrameEnd); });
  loop.OnPause.Add(this, &SceneManager::Pause);
  loop.OnQuit.Add(this, &SceneManager::Quit);
}

void SceneManager::Load(const std::string& name) {
  if (!AppWide<FrameLoop>().IsInFrame() && !_isReplacing) return Replace(name);
  _atFrameEnd.push_back({name, {}});
}

Task<> SceneManager::LoadAsync(std::string name) {
  _atFrameBegin.push_back({std::move(name), {}});
  return _atFrameBegin.back().loaded.GetTask();
}

std::vector<Ref<SceneObject>> SceneManager::ActiveObjects() const {
  std::vector<Ref<SceneObject>> objects;
  for (const auto& root : {_sceneRoot, _persistentRoot}) {
    root->Walk(Inactive::Skipped, [&](SceneObject& object) {
      if (!object._isSceneRoot) objects.emplace_back(object);
    });
  }
  return objects;
}

Ref<SceneObject> SceneManager::Find(std::string_view name) const {
  for (const auto& object : ActiveObjects()) {
    if (object->Name() == name) return object;
  }
  return nullptr;
}

Ref<SceneObject> SceneManager::NewRoot() {
  const Ref root(new SceneObject(""));
  // The flags are set by hand, as no hook is due: a new root has only its transform.
  root->_isSceneRoot = root->_isActiveInHierarchy = true;
  return root;
}

void SceneManager::Serve(std::deque<Request>& requests) {
  // One a frame, so that every scene gets to start.
  if (requests.empty()) return;
  // The request leaves the queue before Replace runs, so a failed load is not tried again and a
  // handler may queue another one meanwhile.
  const Request request = std::move(requests.front());
  requests.pop_front();
  try {
    Replace(request.name);
    request.loaded.SetResult();
  } catch (...) {
    request.loaded.SetError(std::current_exception());
  }
}

void SceneManager::Replace(const std::string& name) {
  _isReplacing = true;
  const Finally done([this] { _isReplacing = false; });
  const auto file = Resources().Load<Template>("Scenes/" + name + ".scene");
  const Draft objects = Draft::CloneOf(file->Root());
  Unload();

  // With "Menu" and "Level" listed, "Level" gets index 1 and "Intro" gets -1.
  const auto listed = std::ranges::find(_sceneList, name);
  _current = {name,
              listed == _sceneList.end() ? -1 : static_cast<int>(listed - _sceneList.begin())};
  // Unlike the last event below, this one lets an error out, and `objects` then destroys the tree
  // it still owns.
  OnSceneBuilt.Raise(objects.Root());
  SceneRoot().AdoptChildrenOf(objects.Root());
  OnSceneLoaded.RaiseAndLogErrors(_current);
}

void SceneManager::Unload() {
  OnSceneUnloading.RaiseAndLogErrors();
  // What the destroy hooks create lands in an interim root and goes with that.
  std::exchange(_sceneRoot, NewRoot())->DestroyNow();
  // Survivors that were closed with the scene end in its scope, and their routines with them.
  AppWide<ComponentScheduler>().CleanUp();
  std::exchange(_sceneRoot, NewRoot())->DestroyNow();
  _current = {};
  Lifetime::EndScope();
}

void SceneManager::Pause(bool isPaused) {
  ComponentScheduler::NotifyPause(SceneRoot(), isPaused);
  ComponentScheduler::NotifyPause(PersistentRoot(), isPaused);
}

void SceneManager::Quit() {
  // Not reset here, so a Load from a hook below is queued and cannot replace the scene in the
  // midst of closing.
  _isReplacing = true;
  ComponentScheduler::NotifyQuit(SceneRoot());
  ComponentScheduler::NotifyQuit(PersistentRoot());
  Unload();
  OnClosing.RaiseAndLogErrors();
  PersistentRoot().DestroyNow();
  // Comes last, because what the survivors' destroy hooks create without a parent lands here.
  SceneRoot().DestroyNow();
}

}  // namespace miravo
