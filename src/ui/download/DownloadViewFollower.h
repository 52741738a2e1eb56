#pragma once

#include <cstdint>

#include "platform/core/tasks/Task.h"
#include "platform/inject/Service.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class DownloadView;

/// What the two download sub-managers do alike: they pass the patch update's signals to the
/// download view that they show, and count the bytes that make its progress. Until a sub-manager
/// has its view, the handlers only count.
class DownloadViewFollower : public Service<IInitializable> {
 protected:
  Task<> OnFetchInitJsonSignal();
  Task<> OnNetworkUnreachableSignal();
  Task<> OnShowNetworkErrorSignal();
  Task<> OnProgressUpdate(int64_t downloadedBytes);
  Task<> OnStartUpdateCommandExecution(int64_t totalBytes);

  /// The view component of a panel that the panel stack returned, on the panel's object or below
  /// it; empty without one.
  template <class View, class Panel>
  static Ref<View> FindView(const Ref<Panel>& panel) {
    if (!panel) return nullptr;
    return panel->Owner().template GetComponentInChildren<View>(Inactive::Included);
  }

  /// The view that the sub-manager shows; empty until it has one.
  virtual Ref<DownloadView> View() const = 0;

 private:
  int64_t _totalProgress = 0;
  int64_t _currentDownloadedBytes = 0;
};

}  // namespace miravo
