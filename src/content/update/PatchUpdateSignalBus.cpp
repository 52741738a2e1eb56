#include "content/update/PatchUpdateSignalBus.h"

#include "foundation/async/AsyncActionDispatcher.h"

namespace miravo {

void PatchUpdateSignalBus::FireOnPatchUpdateStartSignal() {
  Fire(OnPatchUpdateStartSignal, "[SIGNAL] Patch Update Start");
}

void PatchUpdateSignalBus::FireOnFetchInitJsonSignal() {
  Fire(OnFetchInitJsonSignal, "[SIGNAL] Fetch Init Json");
}

void PatchUpdateSignalBus::FireOnEndAssetBundlePreDownloadSignal() {
  Fire(OnEndAssetBundlePreDownloadSignal, "[SIGNAL] End AssetBundle Pre Download");
}

void PatchUpdateSignalBus::FireOnStartUpdateCommandExecution(int64_t total) {
  Fire(OnStartUpdateCommandExecution, total);
}

void PatchUpdateSignalBus::FireOnProgressUpdate(int64_t downloaded) {
  Fire(OnProgressUpdate, downloaded);
}

void PatchUpdateSignalBus::FireOnFinishPatchUpdateSignal() {
  Fire(OnFinishPatchUpdateSignal, "[SIGNAL] Finish Patch Update");
}

void PatchUpdateSignalBus::FireOnNetworkUnreachableSignal() {
  Fire(OnNetworkUnreachableSignal, "[SIGNAL] Network Unreachable");
}

void PatchUpdateSignalBus::FireOnShowErrorSignal() {
  Fire(OnShowNetworkErrorSignal, "[SIGNAL] Show Error");
}

void PatchUpdateSignalBus::FireOnConfigReadySignal() { Fire(OnConfigReadySignal, {}); }

void PatchUpdateSignalBus::Fire(const AsyncEvent<>& signal, std::string_view logLine) {
  if (!logLine.empty()) Log::Info(logLine);
  // The handlers are read when the delivery's turn comes, not now.
  _taskQueue.EnqueueAndRun([&signal] { return AsyncActionDispatcher::InvokeAsync(signal); });
}

void PatchUpdateSignalBus::Fire(const AsyncEvent<int64_t>& signal, int64_t value) {
  _taskQueue.EnqueueAndRun(
      [&signal, value] { return AsyncActionDispatcher::InvokeAsync(signal, value); });
}

}  // namespace miravo
