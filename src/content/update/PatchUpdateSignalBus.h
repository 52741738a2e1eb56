#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/async/AsyncTaskQueue.h"
#include "platform/core/tasks/Event.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Carries the patch update's progress from the parts that do the work to the parts that show it
/// or wait for it. Raising never waits: deliveries are queued and run one at a time, in the order
/// they were raised, and all handlers of one signal run together. A handler sees the signals
/// delivered while it is subscribed, not those raised while it was. Main thread only.
///
/// A handler's error is logged and the next signal is delivered all the same; the part that raised
/// the signal never hears of it.
class PatchUpdateSignalBus : public Service<> {
 public:
  AsyncEvent<> OnPatchUpdateStartSignal;
  AsyncEvent<> OnFetchInitJsonSignal;
  AsyncEvent<> OnEndAssetBundlePreDownloadSignal;
  /// The total workload of the update's commands.
  AsyncEvent<int64_t> OnStartUpdateCommandExecution;
  /// The bytes downloaded so far.
  AsyncEvent<int64_t> OnProgressUpdate;
  AsyncEvent<> OnFinishPatchUpdateSignal;
  AsyncEvent<> OnNetworkUnreachableSignal;
  AsyncEvent<> OnShowNetworkErrorSignal;
  /// The configuration files are in place.
  AsyncEvent<> OnConfigReadySignal;

  void FireOnPatchUpdateStartSignal();
  void FireOnFetchInitJsonSignal();
  void FireOnEndAssetBundlePreDownloadSignal();
  void FireOnStartUpdateCommandExecution(int64_t total);
  void FireOnProgressUpdate(int64_t downloaded);
  void FireOnFinishPatchUpdateSignal();
  void FireOnNetworkUnreachableSignal();
  /// Raises `OnShowNetworkErrorSignal`.
  void FireOnShowErrorSignal();
  void FireOnConfigReadySignal();

 private:
  /// Queues the delivery; an empty `logLine` writes nothing.
  void Fire(const AsyncEvent<>& signal, std::string_view logLine);
  void Fire(const AsyncEvent<int64_t>& signal, int64_t value);

  AsyncTaskQueue _taskQueue;
};

}  // namespace miravo
