/*
 * Fetches one file over HTTP into a folder while a second task reports how far it is. The request
 * only stores its latest fraction in `_progress`; `MonitorProgress` passes that on at intervals,
 * and `AsyncDownload` itself reports the final 1. The monitor runs for as long as `_webRequest` is
 * set and unfinished.
 */
#include "content/bundles/AssetBundleDownloader.h"

#include "platform/core/base/Log.h"
#include "platform/core/loop/Waits.h"
#include "platform/io/files/KeyPath.h"

namespace miravo {
namespace {

/// The last segment of the address's path: a query or fragment is no part of the file's name.
std::string LastSegment(std::string_view url) {
  // The query goes first because it may hold a slash: "a/b.ab?x=1/2" gives "b.ab". Text without a
  // slash is returned whole.
  url = url.substr(0, url.find_first_of("?#"));
  return std::string(url.substr(url.find_last_of('/') + 1));
}

}  // namespace

AssetBundleDownloader::AssetBundleDownloader(std::string url, std::string path, float size,
                                             ProgressCallback onProgressUpdate)
    : URL(std::move(url)),
      FileName(LastSegment(URL)),
      SaveFilePath(PathBelow(path.ends_with('/') ? path.substr(0, path.size() - 1) : path, FileName)
                       .string()),
      Size(size),
      _onProgressUpdate(std::move(onProgressUpdate)) {}

Task<bool> AssetBundleDownloader::AsyncDownload() {
  _isAborted = false;
  co_await Yield();
  // An abort during the yield is caught here, before any request is sent; one made before the call
  // was cleared by the reset above.
  if (_isAborted) co_return false;

  HttpRequest request{.url = URL, .timeout = kTimeout, .bodyFile = SaveFilePath};
  request.onProgress = [this](const HttpProgress& progress) { _progress = progress.Fraction(); };
  _webRequest = SendHttp(std::move(request));
  MonitorProgress().Forget();

  std::optional<std::string> error;
  try {
    co_await *_webRequest;
  } catch (const CanceledError&) {
    // A cancellation that no abort asked for goes on to the caller.
    if (!_isAborted) throw;
  } catch (const Error& failure) {
    error = failure.what();
  }
  // Cleared before the final report, so that the monitor cannot follow the 1 with an older
  // fraction.
  _webRequest.reset();
  if (_isAborted) co_return false;
  if (error) {
    Log::Error("Download Error: " + *error);
    Log::Error("Error Download Url: " + URL);
    co_return false;
  }
  _onProgressUpdate(*this, 1.0F);
  co_return true;
}

Task<> AssetBundleDownloader::MonitorProgress() {
  while (_webRequest && !_webRequest->IsDone()) {
    _onProgressUpdate(*this, _progress);
    co_await DelayUnscaled(kProgressInterval);
  }
}

void AssetBundleDownloader::AbortDownloadProgress() {
  // The flag goes up before the request stops, so that `AsyncDownload` takes the cancellation for
  // an abort and returns false.
  _isAborted = true;
  if (_webRequest) _webRequest->Stop();
  _webRequest.reset();
}

}  // namespace miravo
