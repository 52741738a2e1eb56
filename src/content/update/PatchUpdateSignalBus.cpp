/*
 * Turns each raise into an entry on a single task queue, and the entry invokes the event's
 * handlers when its turn comes. The Fire methods differ only in the event, its argument and
 * whether they write a log line; both Deliver overloads feed the same queue, so plain and counted
 * signals keep their common order.
 */
#include "content/update/PatchUpdateSignalBus.h"

#include "foundation/async/AsyncActionDispatcher.h"
#include "platform/core/tasks/CompletionSource.h"

namespace miravo {

// The queue goes with the bus, and with it every delivery that has not begun, so the functions may
// hold the bus by address.

void PatchUpdateSignalBus::Deliver(const Signal& signal) {
  _taskQueue->EnqueueAndRun([&signal] { return AsyncActionDispatcher::InvokeAsync(signal); });
}

// The count is captured by value because the parameter is gone by the time a queued delivery runs;
// the event is a member and is captured by reference.
void PatchUpdateSignalBus::Deliver(const CountSignal& signal, int64_t value) {
  _taskQueue->EnqueueAndRun(
      [&signal, value] { return AsyncActionDispatcher::InvokeAsync(signal, value); });
}

void PatchUpdateSignalBus::FireOnPatchUpdateStartSignal() {
  Log::Info("[SIGNAL] Patch Update Start");
  Deliver(OnPatchUpdateStartSignal);
}

void PatchUpdateSignalBus::FireOnFetchInitJsonSignal() {
  Log::Info("[SIGNAL] Fetch Init Json");
  Deliver(OnFetchInitJsonSignal);
}

void PatchUpdateSignalBus::FireOnEndAssetBundlePreDownloadSignal() {
  Log::Info("[SIGNAL] End AssetBundle Pre Download");
  Deliver(OnEndAssetBundlePreDownloadSignal);
}

void PatchUpdateSignalBus::FireOnStartUpdateCommandExecution(int64_t total) {
  Deliver(OnStartUpdateCommandExecution, total);
}

void PatchUpdateSignalBus::FireOnProgressUpdate(int64_t downloaded) {
  Deliver(OnProgressUpdate, downloaded);
}

void PatchUpdateSignalBus::FireOnFinishPatchUpdateSignal() {
  Log::Info("[SIGNAL] Finish Patch Update");
  Deliver(OnFinishPatchUpdateSignal);
}

void PatchUpdateSignalBus::FireOnNetworkUnreachableSignal() {
  Log::Info("[SIGNAL] Network Unreachable");
  Deliver(OnNetworkUnreachableSignal);
}

void PatchUpdateSignalBus::FireOnShowErrorSignal() {
  Log::Info("[SIGNAL] Show Error");
  Deliver(OnShowNetworkErrorSignal);
}

void PatchUpdateSignalBus::FireOnConfigReadySignal() { Deliver(OnConfigReadySignal); }

// Puts a marker behind the deliveries already queued; signals raised later are not waited for.
Task<> PatchUpdateSignalBus::WhenDelivered() {
  const CompletionSource<> delivered;
  _taskQueue->EnqueueAndRun([delivered] {
    // The result is set before the task is returned, so the marker itself does not hold up the
    // queue.
    delivered.SetResult();
    return delivered.GetTask();
  });
  return delivered.GetTask();
}

}  // namespace miravo
