/*
 * Derives the list of needed storybooks from the config it is given, asking that config again on
 * each call and keeping no list of its own.
 */
#pragma once

#include "content/bundles/IDependentStorybooksProvider.h"
#include "content/config/StoryBookConfig.h"
#include "platform/inject/Service.h"

namespace miravo {

class DependentStorybooksProvider : public Service<IDependentStorybooksProvider> {
 public:
  explicit DependentStorybooksProvider(Ref<IStoryBookConfig> storyBookConfig)
      : _storyBookConfig(std::move(storyBookConfig)) {}

  std::vector<std::string> GetDependentStorybooks() const override;

 private:
  Ref<IStoryBookConfig> _storyBookConfig;
};

}  // namespace miravo
