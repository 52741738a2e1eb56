/*
 * Two loaders obtain the text of an init file, one over HTTP and one from the local disk, and both
 * pass it to `ParseInitResponse`. That function parses the JSON and then records the server
 * address, version and storybook, from which the response later builds its URLs.
 */
#include "content/update/AppInitLoader.h"

#include "platform/core/json/Json.h"
#include "platform/core/loop/Workers.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo {

void InitResponse::Init(std::string cdnPath, std::string version, std::string storybook) {
  _cdnPath = std::move(cdnPath);
  _version = std::move(version);
  _storybook = std::move(storybook);
}

std::optional<InitResponse> ParseInitResponse(const std::optional<std::string>& text,
                                              const std::string& cdnPath,
                                              const std::string& version,
                                              const std::string& storybook) {
  if (!text) return std::nullopt;
  auto response = FromJson<std::optional<InitResponse>>(
      *text, {.manner = JsonManner::ExactFields, .source = "init.json"});
  // The origin is not among the JSON fields, so it has to be set here: with "cdn", "1.0" and
  // "book", a `config_url` of "/cfg" becomes "cdn/1.0/book/cfg".
  if (response) response->Init(cdnPath, version, storybook);
  return response;
}

AppInitLoader::AppInitLoader(Ref<AppVersionModel> appVersionModel, Ref<IHttpClient> httpClient)
    : _appVersionModel(std::move(appVersionModel)), _httpClient(std::move(httpClient)) {}

// The strings are taken by value so that the coroutine still owns them after it suspends.
Task<std::optional<InitResponse>> AppInitLoader::GetInit(std::string cdnPath,
                                                         std::string storybookName) {
  const std::string& version = _appVersionModel->Version;
  const auto text =
      co_await _httpClient->Get(cdnPath + "/" + version + "/" + storybookName + "/init.json");
  co_return ParseInitResponse(text, cdnPath, version, storybookName);
}

LocalAppInitLoader::LocalAppInitLoader(Ref<AppVersionModel> appVersionModel)
    : _appVersionModel(std::move(appVersionModel)) {}

Task<std::optional<InitResponse>> LocalAppInitLoader::GetInit(std::string cdnPath,
                                                              std::string storybookName) {
  const std::string text =
      co_await RunOnWorker([] { return ReadWholeFile("Assets/Local/init.json"); });
  co_return ParseInitResponse(text, cdnPath, _appVersionModel->Version, storybookName);
}

}  // namespace miravo
