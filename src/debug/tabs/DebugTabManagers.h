#pragma once

#include "debug/menu/DebugTabManagerBase.h"

namespace miravo {

/// The account, collectible, toast and error panel buttons.
class UserDebugTabManager final : public DebugTabManagerBase {
 public:
  static constexpr std::string_view ContentPath = "Prefabs/DebugMenu/UserContentPanel";
  using DebugTabManagerBase::DebugTabManagerBase;

 protected:
  std::string_view ContentTemplatePath() const override { return ContentPath; }
};

/// The test locations and the jump into any storybook.
class GpsDebugTabManager final : public DebugTabManagerBase {
 public:
  static constexpr std::string_view ContentPath = "Prefabs/DebugMenu/GpsContentPanel";
  using DebugTabManagerBase::DebugTabManagerBase;

 protected:
  std::string_view ContentTemplatePath() const override { return ContentPath; }
};

/// The running storybook's own page.
class StoryBookDebugTabManager final : public DebugTabManagerBase {
 public:
  static constexpr std::string_view ContentPath = "Prefabs/DebugMenu/StoryBookContentPanel";
  using DebugTabManagerBase::DebugTabManagerBase;

 protected:
  std::string_view ContentTemplatePath() const override { return ContentPath; }
};

}  // namespace miravo
