/*
 * Turns the update's signals into calls on the current download view and turns byte counts into a
 * fraction for its bar. OnStartUpdateCommandExecution sets the total and has to come before the
 * progress signals that are measured against it.
 */
#include "ui/download/DownloadViewFollower.h"

#include "ui/download/DownloadView.h"

namespace miravo {

Task<> DownloadViewFollower::OnFetchInitJsonSignal() {
  if (const Ref<DownloadView> view = View()) view->DisplayInitProcedureText();
  co_return;
}

Task<> DownloadViewFollower::OnNetworkUnreachableSignal() {
  if (const Ref<DownloadView> view = View()) view->ShowNetworkNotReachableErrorDialog();
  co_return;
}

Task<> DownloadViewFollower::OnShowNetworkErrorSignal() {
  if (const Ref<DownloadView> view = View()) view->ShowHttpErrorDialog();
  co_return;
}

Task<> DownloadViewFollower::OnProgressUpdate(int64_t downloadedBytes) {
  // Replaces the count instead of adding to it, so callers pass the running total.
  _currentDownloadedBytes = downloadedBytes;
  if (const Ref<DownloadView> view = View()) {
    // With a total of 200, a count of 50 gives 0.25. A total of 0, as before the update starts,
    // gives 0 and avoids the division.
    view->SetProgressBar(_totalProgress > 0 ? static_cast<float>(_currentDownloadedBytes) /
                                                  static_cast<float>(_totalProgress)
                                            : 0.0f);
  }
  co_return;
}

Task<> DownloadViewFollower::OnStartUpdateCommandExecution(int64_t totalBytes) {
  _totalProgress = totalBytes;
  _currentDownloadedBytes = 0;
  co_return;
}

}  // namespace miravo
