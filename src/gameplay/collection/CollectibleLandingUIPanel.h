#pragma once

#include <string_view>

#include "ui/landing/LandingPanel.h"

namespace miravo {

/// The landing screen of a storybook that is all about collectibles, under whatever key its UI
/// model maps to this template: start opens the book collection, to go on into another storybook.
class CollectibleLandingUIPanel : public LandingPanel {
 public:
  static constexpr std::string_view BookCollectionKey = "BookCollectionPage";

 protected:
  void Start() override;
};

}  // namespace miravo
