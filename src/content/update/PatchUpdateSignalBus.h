#pragma once

#include <cstdint>

#include "foundation/async/AsyncTaskQueue.h"
#include "platform/core/tasks/Event.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Carries the patch update's progress from the parts that do the work to the views and loaders
/// that follow it. A singleton of the storybook scene.
///
/// Raising never waits. Deliveries queue up and run one at a time in the order raised: the handlers
/// of one signal all start together, and the next signal goes out only once every one of them has
/// ended. Each delivery calls the handlers there are when its turn comes, so a handler added after
/// the raise still hears it. A handler's error is logged and the later signals still go out; the
/// raiser never sees it. Main thread only.
class PatchUpdateSignalBus : public Service<> {
 public:
  using Signal = AsyncEvent<>;
  /// Given a count of bytes or of steps.
  using CountSignal = AsyncEvent<int64_t>;

  Signal OnPatchUpdateStartSignal;
  Signal OnFetchInitJsonSignal;
  Signal OnEndAssetBundlePreDownloadSignal;
  /// The total workload of the update's commands.
  CountSignal OnStartUpdateCommandExecution;
  /// The bytes of bundles downloaded so far in this update.
  CountSignal OnProgressUpdate;
  Signal OnFinishPatchUpdateSignal;
  Signal OnNetworkUnreachableSignal;
  Signal OnShowNetworkErrorSignal;
  /// The configuration files are stored and verified; loaders may serve models.
  Signal OnConfigReadySignal;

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

  /// Ends once every signal raised before this call has been delivered and handled.
  Task<> WhenDelivered();

 private:
  void Deliver(const Signal& signal);
  void Deliver(const CountSignal& signal, int64_t value);

  const Ref<AsyncTaskQueue> _taskQueue = Make<AsyncTaskQueue>();
};

}  // namespace miravo
