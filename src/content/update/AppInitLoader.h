#pragma once

#include <optional>
#include <string>

#include "content/bundles/AppVersionModel.h"
#include "content/update/InitResponse.h"
#include "hostbridge/web/IHttpClient.h"
#include "platform/inject/Service.h"

namespace miravo {

/// A storybook's init file.
class IAppInitLoader {
 public:
  virtual ~IAppInitLoader() = default;
  /// None when the file could not be had or is empty; text that is no JSON object throws.
  virtual Task<std::optional<InitResponse>> GetInit(std::string cdnPath,
                                                    std::string storybookName) = 0;
};

/// Reads the init file from the content server: cdnPath/version/storybook/init.json.
class AppInitLoader : public Service<IAppInitLoader> {
 public:
  AppInitLoader(Ref<AppVersionModel> appVersionModel, Ref<IHttpClient> httpClient);

  Task<std::optional<InitResponse>> GetInit(std::string cdnPath,
                                            std::string storybookName) override;

 private:
  Ref<AppVersionModel> _appVersionModel;
  Ref<IHttpClient> _httpClient;
};

/// Reads the init file that authors keep beside the project, "Assets/Local/init.json" below the
/// working folder.
class LocalAppInitLoader : public Service<IAppInitLoader> {
 public:
  explicit LocalAppInitLoader(Ref<AppVersionModel> appVersionModel);

  Task<std::optional<InitResponse>> GetInit(std::string cdnPath,
                                            std::string storybookName) override;

 private:
  Ref<AppVersionModel> _appVersionModel;
};

/// Parses an init file and says where it came from; none for an empty text.
std::optional<InitResponse> ParseInitResponse(const std::optional<std::string>& text,
                                              const std::string& cdnPath,
                                              const std::string& version,
                                              const std::string& storybook);

}  // namespace miravo
