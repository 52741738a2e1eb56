/*
 * Fetches text and pictures with coroutines that share one time-out setting. Get turns an
 * HttpError into an empty answer, while GetRemoteTexture lets it through to the caller.
 */
#include "hostbridge/web/WebHttpClient.h"

#include "platform/core/base/Log.h"
#include "platform/core/loop/Workers.h"
#include "platform/io/http/Http.h"
#include "platform/render/pictures/PictureFiles.h"

namespace miravo {

Task<std::optional<std::string>> WebHttpClient::Get(std::string url) {
  HttpRequest request{
      .url = url, .headers = {{"Content-Type", std::string(kContentType)}}, .timeout = _timeout};
  try {
    HttpResponse response = co_await SendHttp(std::move(request));
    co_return std::move(response.body);
  } catch (const HttpError& error) {
    Log::Error(Format("HttpError: {0} url: {1}", error.what(), url));
  } catch (const CanceledError&) {
    // Caught ahead of the catch-all, so that a cancelled request leaves no error line.
    throw;
  } catch (...) {
    Log::Error("HttpRequest error url: " + url);
    throw;
  }
  co_return std::nullopt;
}

Task<Ref<Texture>> WebHttpClient::GetRemoteTexture(std::string url) {
  HttpResponse response = co_await SendHttp({.url = url, .timeout = _timeout});
  // Decoding runs on a worker to keep the caller's thread free; the body is moved, not copied.
  Bitmap pixels = co_await RunOnWorker(
      [body = std::move(response.body), url] { return DecodePicture(body, url); });
  co_return Make<Texture>(std::move(pixels));
}

}  // namespace miravo
