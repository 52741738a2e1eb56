#pragma once

#include "content/config/StoryBookConfig.h"
#include "hostbridge/analytics/IAAManager.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Sends each event to the host as "AnalyticEvent", with the storybook's wildcards replaced.
class AAManager : public Service<IAAManager> {
 public:
  explicit AAManager(Ref<IStoryBookConfig> storyBookConfig)
      : _storyBookConfig(std::move(storyBookConfig)) {}

  void FireAnalyticEvent(ValueContent& value) override;

 private:
  Ref<IStoryBookConfig> _storyBookConfig;
};

}  // namespace miravo
